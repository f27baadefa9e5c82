// Openers for the window catalogue: each golfer or score window shown without
// waiting over the main window, on the main grid's current golfer.
#pragma once

class QWidget;

namespace bw::app {

struct AppContext;

QWidget* openGolferEditorShot(AppContext& ctx, QWidget* mainWindow);
QWidget* openScoreEntryShot(AppContext& ctx, QWidget* mainWindow);
QWidget* openScoreCardShot(AppContext& ctx, QWidget* mainWindow);
QWidget* openNineCombineShot(AppContext& ctx, QWidget* mainWindow);
QWidget* openScoreListShot(AppContext& ctx, QWidget* mainWindow);
QWidget* openExplainShot(AppContext& ctx, QWidget* mainWindow);

} // namespace bw::app
