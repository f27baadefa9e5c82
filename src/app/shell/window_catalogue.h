// The program's named windows, for `brackwell --screenshot FILE --window NAME` and
// `brackwell --list-windows`: each opens its window over the main window on the
// current golfer, as a user would, but modeless so that it can be photographed.
#pragma once
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace bw::app {

struct AppContext;

struct CatalogueWindow {
    QString name;    // what --window takes: lower case, no spaces ("main", "help")
    QString caption; // the window's caption as the user sees it
    // Opens the window (shown, not exec'd) and returns it; mainWindow is the program's
    // main window with its roster already open (or its no-roster notice).
    std::function<QWidget*(AppContext& ctx, QWidget* mainWindow)> open;
};

const std::vector<CatalogueWindow>& windowCatalogue();
// nullptr for a name the catalogue does not hold.
const CatalogueWindow* findCatalogueWindow(const QString& name);

} // namespace bw::app
