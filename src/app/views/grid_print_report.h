// "Printing Options" for a custom report: prints, previews or exports the report grid
// with the layout's print settings (".rt3" beside the layout). The custom reports
// window also calls LoadReportSetup and ApplyPrintSetupToGrid without showing it, to
// learn how the grid falls into pages. On closing, workingGrid.tag says what happened:
// "PRINTED", "SAVED" (exported), "CLOSE" or "REBUILD" (the page count changed under
// NotifyIfReformatChangesPageCount; the caller rebuilds and shows the window again).
#pragma once
#include <QDialog>
#include <QString>

#ifndef Q_MOC_RUN
#include "sheet_print_setup.h"
#endif

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QRadioButton;

namespace bw::app {

struct AppContext;

class GridPrintReport : public QDialog {
    Q_OBJECT
  public:
    // workingGrid.sheet must be set; its page header (workingGrid.setup.header) is the
    // caller's and is left alone.
    GridPrintReport(AppContext& ctx, bw::print::PrintGrid& workingGrid, QWidget* parent = nullptr);
    ~GridPrintReport() override;

    QString GridName;                              // the report layout's name
    bool NotifyIfReformatChangesPageCount = false; // more than one golfer per row

    // Defaults, then the ".rt3" file of GridName when there is one, into the controls.
    void LoadReportSetup();
    // The controls' settings onto workingGrid.setup (margins, styles, smart printing).
    void ApplyPrintSetupToGrid();

  private:
    AppContext& ctx_;
    bw::print::PrintGrid& grid_;
    struct Ui;
    Ui* ui_ = nullptr;
};

} // namespace bw::app
