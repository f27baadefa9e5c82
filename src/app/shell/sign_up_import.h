// The hand-over of "ImportSheet:<type>": the text import wizard in its sign-up
// mode over the main window, after which the program ends.
#pragma once
#include <QString>

class QWidget;

namespace bw::app {

struct AppContext;

void runSignUpImport(AppContext& ctx, QWidget* mainWindow, const QString& importType);

} // namespace bw::app
