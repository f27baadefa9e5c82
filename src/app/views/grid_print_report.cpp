#include "views/grid_print_report.h"

#include "shell/app_context.h"

namespace bw::app {

struct GridPrintReport::Ui {};

GridPrintReport::GridPrintReport(AppContext& ctx, bw::print::PrintGrid& workingGrid,
                                 QWidget* parent)
    : QDialog(parent), ctx_(ctx), grid_(workingGrid), ui_(new Ui) {
    setWindowTitle("Printing Options");
}

GridPrintReport::~GridPrintReport() {
    delete ui_;
}

void GridPrintReport::LoadReportSetup() {}

void GridPrintReport::ApplyPrintSetupToGrid() {}

} // namespace bw::app
