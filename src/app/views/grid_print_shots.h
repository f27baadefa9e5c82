// The grid printing windows as the window catalogue opens them for their pictures:
// over the main window's grid and view, shown modeless, gone when closed.
#pragma once

class QWidget;

namespace bw::app {

struct AppContext;

QWidget* openPrintOptionsShot(AppContext& c, QWidget* main);
QWidget* openPreviewShot(AppContext& c, QWidget* main);

} // namespace bw::app
