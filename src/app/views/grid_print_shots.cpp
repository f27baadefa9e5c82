#include "views/grid_print_shots.h"

#include "sheet_printer.h"
#include "shell/main_window.h"
#include "views/grid_preview.h"
#include "views/grid_print_list.h"
#include "widgets/qt_text.h"

#include <QPrinter>

namespace bw::app {

namespace {

// The windows hold the grid and printer by reference; these outlive them.
bw::print::PrintGrid& mainPrintGrid(QWidget* main) {
    static bw::print::PrintGrid grid;
    static bw::Sheet empty;
    auto* window = qobject_cast<MainWindow*>(main);
    grid.sheet = window ? &window->mainGrid().grid : &empty;
    return grid;
}

QString viewName(QWidget* main) {
    auto* window = qobject_cast<MainWindow*>(main);
    return window ? toQtUtf8(window->mainGrid().viewName) : QString();
}

QWidget* opened(QWidget* window) {
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

} // namespace

QWidget* openPrintOptionsShot(AppContext& c, QWidget* main) {
    return opened(new GridPrintList(c, mainPrintGrid(main), viewName(main), 23, main));
}

QWidget* openPreviewShot(AppContext& c, QWidget* main) {
    static QPrinter printer;
    bw::print::PrintGrid& grid = mainPrintGrid(main);
    // The preview shows the grid as the view's printing options leave it.
    GridPrintList options(c, grid, viewName(main), 23);
    options.ApplyPrintSetupToGrid();
    return opened(new GridPreview(c, grid, printer, main));
}

} // namespace bw::app
