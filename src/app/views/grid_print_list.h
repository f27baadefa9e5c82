// "Printing Options" for the main roster grid with its current view: the view's print
// settings (".lt2" beside the view) with title lines, page numbers, date, headings,
// grid lines and colour, then print, preview or export. displayMask hides boxes the
// caller does not offer: 1 "Column Headers", 2 "Grid Lines", 4 the colour box,
// 8 "Row Headers", 16 "Shadow Headers". Closes itself after printing or exporting.
#pragma once
#include "views/print_options_window.h"

class QCheckBox;

namespace bw::app {

class GridPrintList : public PrintOptionsWindow {
    Q_OBJECT
  public:
    // GridName is the view's name (trimmed; names the ".lt2" file).
    GridPrintList(AppContext& ctx, bw::print::PrintGrid& workingGrid, const QString& GridName,
                  int displayMask = 31, QWidget* parent = nullptr);

    // The window's settings as they stand, and the settings file they go to.
    bw::ViewPrintSettings settings() const;
    QString settingsPath() const;
    // The window's settings onto workingGrid.setup, page header included; not stored.
    void ApplyPrintSetupToGrid();

  protected:
    void saveAndApply() override;
    PrintLayout printLayout() const override { return {bw::LayoutKind::View, gridName_}; }
    QString exportTitle() const override { return "Print list to file"; }
    QString exportName() const override { return "GolfList"; }

  private:
    void load();
    void show(const bw::ViewPrintSettings& s);

    QString gridName_;
    QCheckBox* title_ = nullptr;
    QLineEdit* title1_ = nullptr;
    QLineEdit* title2_ = nullptr;
    QCheckBox* pageNumbers_ = nullptr;
    QCheckBox* reportDate_ = nullptr;
    QCheckBox* columnHeaders_ = nullptr;
    QCheckBox* rowHeaders_ = nullptr;
    QCheckBox* shadowHeaders_ = nullptr;
    QCheckBox* gridLines_ = nullptr;
    QCheckBox* color_ = nullptr;
};

} // namespace bw::app
