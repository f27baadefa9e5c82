// The custom reports window: one report layout filled with the golfers marked to
// print, in the main grid's order, under its title block; choosing the layout,
// sorting, printing and exporting, and the hand-overs to the editor and the website.
#pragma once
#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#ifndef Q_MOC_RUN
#include "views/custom_report.h"
#endif

class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;

namespace bw::app {

struct AppContext;
class SheetView;
class Working;

class CustomReportsWindow : public QDialog {
    Q_OBJECT
  public:
    // golferSlots: the main grid's golfers in its current order.
    CustomReportsWindow(AppContext& ctx, std::vector<int> golferSlots, QWidget* parent = nullptr);
    ~CustomReportsWindow() override;

    // Asks for a layout name (nullopt: cancelled). The layout chooser by default.
    std::function<std::optional<std::string>()> chooseLayout;
    // Whether the "Reports" menu opens as soon as the window shows.
    bool chooseOnShow = true;

    bw::CustomReport& report() { return report_; }
    SheetView* grid() const { return grid_; }
    QTableWidget* titleBlock() const { return title_; }
    QLabel* messageText() const { return messageText_; }
    Working* working() const { return working_; }

  public slots:
    void chooseReport();
    void printReport();
    void sortReport();
    void sendToEditor();
    void runEditor();
    void saveForWebsite();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildReport();
    void showTitleBlock();
    void readyState();
    bool needsReport(const std::string& action);
    void userResizedColumn(int modelCol);
    int pageBreakRow(bw::Sheet& sheet);

    AppContext& ctx_;
    std::vector<int> slots_;
    bw::CustomReport report_;
    SheetView* grid_;
    QTableWidget* title_;
    QLabel* messageText_;
    Working* working_;
    QPushButton* printButton_;
    QPushButton* sortButton_;
    QMenu* editorMenu_ = nullptr;
    QAction* sendToEditorAction_ = nullptr;
    bool shownOnce_ = false;
    bool syncing_ = false;
    int resizedRow_ = -1;
};

} // namespace bw::app
