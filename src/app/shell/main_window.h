// The main roster window: the open roster's golfers in a grid laid out by the
// current view, search by typing, the show filter, marking golfers to print, and
// the menus and buttons that start every other function. It opens the last roster
// on its first timer tick and shows a notice in the grid when there is none.
#pragma once
#include "shell/app_context.h"
#ifndef Q_MOC_RUN // moc cannot parse the standard library's C++20 headers
#include "views/grid_search.h"
#include "views/main_grid.h"
#include "widgets/sheet_view.h"
#endif

#include <QMainWindow>
#include <optional>
#include <string>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace bw::app {

class Working;

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(AppContext& ctx, QWidget* parent = nullptr);
    ~MainWindow() override;

    SheetView* grid() const { return grid_; }
    bw::MainGrid& mainGrid() { return mainGrid_; }
    Working* working() const { return working_; }
    bool rosterIsOpen() const { return rosterIsOpen_; }
    // The search text shown in the search box.
    QString searchText() const;
    // Tests let time pass without waiting.
    void setSearchClock(bw::GridSearch::Clock clock);
    // The action of a menu item by its caption ("&Exit"), nullptr when none.
    QAction* menuAction(const QString& caption) const;

    // Writes the open roster's header back and keeps a chosen view's column widths.
    void CloseRoster();
    void UpdateRosterInfo();
    void LoadMainView();
    void UseDefaultView(bool closeFirst);
    void FillGrid();
    void RefreshRows();
    void RefreshRow(int row, int slot);
    // Offers the default view when the current one has no print column.
    void EnsurePrintColumn();
    // What the custom views command does with the view chooser's answer (nullopt:
    // the chooser was cancelled).
    void applyChosenView(const std::optional<std::string>& name);
    // The grid's active row (1-based, 0 when none) and its golfer's slot.
    int activeRow() const;
    int activeSlot() const;

  signals:
    // After each fill of the grid: a roster's rows, or the no-roster notice.
    void gridFilled();

  public slots:
    // The opening sequence: opens the last roster, or shows the no-roster notice.
    void runOpening();

    // Roster menu
    void createNewRoster();
    void openExistingRoster();
    void deleteRoster();
    void printOrExportView();
    void importData();
    void exportScores();
    void backupRestore();
    void exitProgram();
    // View menu
    void customViews();
    void sortRoster();
    void resetColumnWidths();
    void showNavigator();
    void toggleRevealPasswords(bool reveal);
    // Reports menu
    void customReports();
    void standardReports();
    // Tools menu
    void calculateHandicaps();
    void selectAllToPrint();
    void unselectAllToPrint();
    void selectToPrintByCriteria();
    void setDues();
    void transferGolfers();
    void transferModules();
    // Internet menu
    void saveViewForWebsite();
    void websiteEntry();
    void websiteTool();
    void entrydesk();
    void importSignups();
    void emailPlayers();
    // Editor menu
    void sendViewToEditor();
    void runEditor();
    // Setup menu
    void rosterOptions();
    void calculationOptions();
    void courseLibrary();
    void fonts();
    void websiteSetup();
    // Help menu
    void helpManual();
    void knowledgeBase();
    void helpForum();
    void homePage();
    void liveUpdate();
    void about();
    // Buttons and keys
    void addGolfer();
    void editGolfer();
    void deleteGolfer();
    void viewScores();
    void addScore();
    void combineNines();
    void editGolferIndex();
    void togglePrintMark();
    void setShowFilter(int index);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildLayout();
    void buildMenus();
    void watchKeys();
    QAction* addCommand(QMenu* menu, const QString& caption, void (MainWindow::*slot)(),
                        const QKeySequence& shortcut = {});
    void showNoRoster();
    void setRosterCommandsEnabled(bool open);
    void showGridSheet();
    void setActiveRow(int row);
    bool handleGridKey(QKeyEvent* key);
    void typeSearch(char key);
    void clearSearch();
    void runAddScoreFlow(const std::string& macro);
    void markAll(bool select);
    void finishRows();
    // The program's two fonts on this window's widgets, and the view font on the
    // grid's cells.
    void applyProgramFonts();
    void applySheetFont();
    // Starts a companion of the program folder; missingText when it cannot start.
    bool startCompanion(const QString& program, const QString& command,
                        const std::string& missingText);

    AppContext& ctx_;
    QtTextMeasure measure_;
    bw::MainGrid mainGrid_;
    bw::Sheet notice_;
    bw::GridSearch search_;

    SheetView* grid_ = nullptr;
    Working* working_ = nullptr;
    QLineEdit* searchBox_ = nullptr;
    QComboBox* filterBox_ = nullptr;
    QComboBox* viewBox_ = nullptr;
    QWidget* bottomBar_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* editButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QPushButton* scoresButton_ = nullptr;
    QPushButton* addScoreButton_ = nullptr;
    QPushButton* openButton_ = nullptr;
    QPushButton* courseButton_ = nullptr;
    QList<QPushButton*> rosterButtons_; // buttons that need an open roster
    QLabel* homeCourse_ = nullptr;
    QLabel* rosterName_ = nullptr;
    QLabel* calcMode_ = nullptr;
    QLabel* currentDate_ = nullptr;
    QLabel* lastRevision_ = nullptr;
    QLabel* seasonStart_ = nullptr;
    QList<QAction*> actions_;
    QList<QAction*> noRosterActions_; // enabled while no roster is open
    QAction* revealPasswords_ = nullptr;

    bool rosterIsOpen_ = false;
    bool openedOnce_ = false;
    bool revealed_ = false;
    int freeSlotHint_ = 1;
};

} // namespace bw::app
