// "Export Scores": the scores of the golfers marked to print, chosen by the filter
// window, shown in a grid and written to a comma-separated (.csv) or tab-delimited
// (.txt) file.
#pragma once
#ifndef Q_MOC_RUN // moc cannot parse the engine's C++20 headers
#include "transfer/score_export.h"
#endif

#include <QDialog>
#include <vector>

class QTableView;

namespace bw {
class MainGrid;
}

namespace bw::app {

struct AppContext;
class ExportFilterWindow;
class ScoreExportModel;
class Working;

class ScoreExportWindow : public QDialog {
    Q_OBJECT
  public:
    // golferSlots: the golfers in the main grid's order.
    ScoreExportWindow(AppContext& ctx, std::vector<int> golferSlots, QWidget* parent = nullptr);

    ExportFilterWindow* filterWindow() const { return filter_; }
    // The scores chosen, one row each; the texts come from the table as rows are shown.
    QTableView* grid() const { return grid_; }
    Working* working() const { return working_; }
    const ScoreExportTable& table() const { return table_; }

  public slots:
    // "Select Scores to Export": the filter window, then the grid refilled on OK.
    void selectScores();
    // Refills the grid from the filter window's current choices.
    void fillGrid();
    // "Export to File": the save dialog, then exportTo.
    void exportToFile();
    // Fills the grid on the filter's defaults without opening the filter window.
    void fillOnDefaults() {
        firstShow_ = false;
        fillGrid();
    }
    // Writes the grid's scores to path (its last three letters choose the kind) and
    // shows the outcome.
    void exportTo(const QString& path);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    AppContext& ctx_;
    std::vector<int> slots_;
    ScoreExportTable table_;
    ExportFilterWindow* filter_;
    ScoreExportModel* model_;
    QTableView* grid_;
    Working* working_;
    bool firstShow_ = true;
};

// The window over the main window, filled on the defaults, shown modeless (pictures).
QWidget* openScoreExportShot(AppContext& ctx, QWidget* mainWindow);
// The golfers of the main grid's rows, in its order.
std::vector<int> mainGridSlots(const bw::MainGrid& grid);

} // namespace bw::app
