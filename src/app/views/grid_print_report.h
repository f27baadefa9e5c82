// "Printing Options" for a custom report: prints, previews or exports the report grid
// with the layout's print settings (".rt3" beside the layout). The custom reports
// window also calls LoadReportSetup and ApplyPrintSetupToGrid without showing it, to
// learn how the grid falls into pages. On closing, workingGrid.tag says what happened:
// "PRINTED", "SAVED" (exported), "CLOSE" or "REBUILD" (the page count changed under
// NotifyIfReformatChangesPageCount; the caller rebuilds and shows the window again).
#pragma once
#include "views/print_options_window.h"

#include <QString>

class QCheckBox;
class QRadioButton;

namespace bw::app {

class GridPrintReport : public PrintOptionsWindow {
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

    bw::ReportPrintSettings settings() const;
    QString settingsPath() const;

  protected:
    void showEvent(QShowEvent* event) override;
    void saveAndApply() override;
    bool readyToPrint() override;
    std::pair<int, int> printRange() const override;
    PrintLayout printLayout() const override { return {bw::LayoutKind::Report, GridName}; }
    QString exportTitle() const override { return "Print report to file"; }
    QString exportName() const override { return "GolfReport"; }

  private:
    void closeSaved(); // the close button

    QCheckBox* shading_ = nullptr;
    QCheckBox* border_ = nullptr;
    QRadioButton* allPages_ = nullptr;
    QRadioButton* firstPage_ = nullptr;
    int rememberedPages_ = 0; // 0: not counted yet
    bool shownBefore_ = false;
};

} // namespace bw::app
