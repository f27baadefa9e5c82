// The custom view and report windows as the window catalogue opens them for their
// pictures: shown modeless over the main window, gone when closed.
#pragma once

class QWidget;

namespace bw::app {

struct AppContext;

QWidget* openViewsShot(AppContext& c, QWidget* main);
QWidget* openViewBuilderShot(AppContext& c, QWidget* main);
QWidget* openLayoutsShot(AppContext& c, QWidget* main);
QWidget* openLayoutBuilderShot(AppContext& c, QWidget* main);
QWidget* openCustomReportsShot(AppContext& c, QWidget* main);

} // namespace bw::app
