// The main window's command table: its menus, their shortcuts, and the commands
// they run.
#include "views/marking.h" // before Qt, whose "slots" keyword it would meet

#include "common/text.h"
#include "common/version.h"
#include "courses/course_library_window.h"
#include "handicap/calc_options_window.h"
#include "handicap/handicap_run_window.h"
#include "program/main_window_messages.h"
#include "program/program.h"
#include "reports/standard_reports_window.h"
#include "scores/score_posting_flow.h"
#include "shell/backup_window.h"
#include "shell/companions.h"
#include "shell/dues_window.h"
#include "shell/fonts_window.h"
#include "shell/main_window.h"
#include "shell/roster_chooser.h"
#include "shell/roster_options_window.h"
#include "transfer/import_wizard.h"
#include "transfer/roster_transfer_window.h"
#include "transfer/score_export_window.h"
#include "views/custom_reports_window.h"
#include "views/definition_chooser_window.h"
#include "views/grid_print_list.h"
#include "views/selection_window.h"
#include "views/sort_window.h"
#include "web/web_saving.h"
#include "web/website_commands.h"
#include "widgets/fonts.h"
#include "widgets/launcher.h"
#include "widgets/prompter.h"
#include "widgets/qt_text.h"
#include "widgets/working.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

namespace bw::app {

namespace {

// Help context for the manual command; it has the same value as kMainHelpContext.
constexpr int kHelpContextMain = 10002;
constexpr int kSelectingDelaySeconds = 1;

} // namespace

// The shortcut fires while this window is active. Every action is listed in actions_, which
// setRosterCommandsEnabled and menuAction walk.
QAction* MainWindow::addCommand(QMenu* menu, const QString& caption, void (MainWindow::*slot)(),
                                const QKeySequence& shortcut) {
    QAction* a = menu->addAction(caption);
    if (!shortcut.isEmpty()) {
        a->setShortcut(shortcut);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    connect(a, &QAction::triggered, this, slot);
    actions_.append(a);
    return a;
}

// Items appended to noRosterActions_ stay enabled with no roster open: create, open and delete
// roster, backup, exit, course library, fonts, help manual and about. All other menu items need a
// roster.
void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();

    QMenu* roster = bar->addMenu("&Roster ");
    // Each addCommand returns its action, and the << chain appends it to the list.
    noRosterActions_ << addCommand(roster, "Create &New Roster...", &MainWindow::createNewRoster)
                     << addCommand(roster, "&Open Existing Roster...",
                                   &MainWindow::openExistingRoster, QKeySequence("Ctrl+O"))
                     << addCommand(roster, "Delete Roster...", &MainWindow::deleteRoster);
    roster->addSeparator();
    addCommand(roster, "&Print or Export Roster View...", &MainWindow::printOrExportView,
               QKeySequence("Ctrl+P"));
    addCommand(roster, "&Import Data to Roster...", &MainWindow::importData);
    addCommand(roster, "E&xport Scores..", &MainWindow::exportScores);
    roster->addSeparator();
    noRosterActions_ << addCommand(roster, "&Backup / Restore Data...", &MainWindow::backupRestore);
    roster->addSeparator();
    noRosterActions_ << addCommand(roster, "&Exit", &MainWindow::exitProgram,
                                   QKeySequence("Ctrl+E"));

    QMenu* view = bar->addMenu("Vie&w ");
    addCommand(view, "&Custom Views...", &MainWindow::customViews);
    addCommand(view, "&Sort Roster...", &MainWindow::sortRoster, QKeySequence(Qt::Key_F3));
    addCommand(view, "Reset Column Widths", &MainWindow::resetColumnWidths);
    addCommand(view, "Navigator", &MainWindow::showNavigator);
    view->addSeparator();
    // Built by hand because its slot takes the toggled bool, which addCommand's slot type cannot.
    // It is still added to actions_ so it is enabled and disabled with the rest.
    revealPasswords_ = view->addAction("Show website &passwords");
    revealPasswords_->setCheckable(true);
    connect(revealPasswords_, &QAction::toggled, this, &MainWindow::toggleRevealPasswords);
    actions_.append(revealPasswords_);

    QMenu* reports = bar->addMenu("Re&ports ");
    addCommand(reports, "&Custom Reports", &MainWindow::customReports);
    addCommand(reports, "&Standard Reports", &MainWindow::standardReports);

    QMenu* tools = bar->addMenu("&Tools ");
    addCommand(tools, "Calculate &Handicaps...", &MainWindow::calculateHandicaps,
               QKeySequence(Qt::Key_F4));
    tools->addSeparator();
    addCommand(tools, "&Select ALL golfers to print", &MainWindow::selectAllToPrint);
    addCommand(tools, "&UNSelect ALL golfers to print", &MainWindow::unselectAllToPrint);
    addCommand(tools, "Select to print using &criteria...", &MainWindow::selectToPrintByCriteria);
    tools->addSeparator();
    addCommand(tools, "Set Dues for all golfers...", &MainWindow::setDues);
    addCommand(tools, "Transfer golfers between rosters...", &MainWindow::transferGolfers);
    // "\\" shows a single backslash between "to" and "from".
    addCommand(tools, "Transfer to\\from other modules...", &MainWindow::transferModules);

    QMenu* internet = bar->addMenu("&Internet ");
    addCommand(internet, "&Save current 'view' for display on website...",
               &MainWindow::saveViewForWebsite);
    addCommand(internet, "&Website Entry (Synchronize 'Web' data with 'Local' data)",
               &MainWindow::websiteEntry, QKeySequence("Ctrl+S"));
    addCommand(internet, "Website tool", &MainWindow::websiteTool, QKeySequence("Ctrl+W"));
    internet->addSeparator(); // shown with the sign-up items
    addCommand(internet, "&Entrydesk (Administer online signup sheets)", &MainWindow::entrydesk);
    addCommand(internet, "&Import Signups", &MainWindow::importSignups);
    addCommand(internet, "&Email Players", &MainWindow::emailPlayers);

    QMenu* editor = bar->addMenu("E&ditor ");
    addCommand(editor, "Send current 'view' to Editor...", &MainWindow::sendViewToEditor);
    // "&&" shows a literal ampersand rather than marking a mnemonic.
    addCommand(editor, "Run Editor - (Edit reports, views, && sheets previously saved)",
               &MainWindow::runEditor);

    QMenu* setup = bar->addMenu("&Setup ");
    addCommand(setup, "&Roster Options...", &MainWindow::rosterOptions);
    addCommand(setup, "Calculation O&ptions...", &MainWindow::calculationOptions);
    noRosterActions_ << addCommand(setup, "&Course Library", &MainWindow::courseLibrary,
                                   QKeySequence(Qt::Key_F2))
                     << addCommand(setup, "&Fonts...", &MainWindow::fonts);
    addCommand(setup, "&Website Setup", &MainWindow::websiteSetup);

    QMenu* help = bar->addMenu("&Help ");
    noRosterActions_ << addCommand(help, "&Help Manual - View manual", &MainWindow::helpManual,
                                   QKeySequence(Qt::Key_F1));
    addCommand(help, "&Knowledge Base - Answers to most frequent questions",
               &MainWindow::knowledgeBase);
    addCommand(help, "Help &Forum - Ask/answer a question in the forum", &MainWindow::helpForum);
    addCommand(help, "Brackwell &Home Page", &MainWindow::homePage);
    addCommand(help, "Live Update (get the latest version of Brackwell)...",
               &MainWindow::liveUpdate);
    help->addSeparator();
    noRosterActions_ << addCommand(help, "&About Brackwell", &MainWindow::about);

    wireInternetMenu(ctx_, this);
}

QAction* MainWindow::menuAction(const QString& caption) const {
    // Compares the full text with its "&" markers and returns the first match.
    for (QAction* a : actions_)
        if (a->text() == caption) return a;
    return nullptr;
}

bool MainWindow::startCompanion(const QString& program, const QString& command,
                                const std::string& missingText) {
    // When the companion cannot start, the message built from missingText is shown and false is
    // returned.
    if (bw::app::startCompanion(ctx_, program, command)) return true;
    ctx_.prompter.show(bw::mainwin::companionMissing(missingText));
    return false;
}

// ---- Roster menu

// The chooser writes the roster to open into the system record; the opening
// sequence then opens it (or shows the notice).
void MainWindow::createNewRoster() {
    // The roster's header is written before the chooser may change which roster is open.
    CloseRoster();
    {
        // The chooser is scoped so it is destroyed before the opening sequence runs.
        RosterChooser chooser(ctx_, this);
        chooser.exec();
    }
    runOpening();
}

void MainWindow::openExistingRoster() {
    // Opening and deleting go through the same chooser flow as creating.
    createNewRoster();
}

void MainWindow::deleteRoster() {
    createNewRoster();
}

void MainWindow::printOrExportView() {
    bw::print::PrintGrid grid;
    grid.sheet = &mainGrid_.grid;
    GridPrintList window(ctx_, grid, toQtUtf8(mainGrid_.viewName), 23, this);
    window.exec();
}

void MainWindow::importData() {
    // The transfer opens its roster in the store; the program ends after an import
    // and otherwise reopens the last roster (which the wizard's chooser may change).
    CloseRoster();
    ImportWizard::Result result;
    {
        ImportWizard wizard(ctx_, "BW", false, this);
        wizard.exec();
        // The result is read while the wizard still exists, inside its scope.
        result = wizard.result();
    }
    if (result == ImportWizard::Result::Finish) {
        ExitProgram(false);
        return;
    }
    runOpening();
}

void MainWindow::exportScores() {
    ScoreExportWindow(ctx_, mainGridSlots(mainGrid()), this).exec();
}

void MainWindow::backupRestore() {
    // Without the backup companion the program's own backup stands in for it.
    if (!bw::app::companionInstalled(ctx_, "VIVERADUVIRA.EXE")) {
        BackupWindow window(ctx_, this);
        // The hooks let the backup window close the roster before its work and reopen it
        // afterwards.
        window.setRosterHooks([this] { CloseRoster(); }, [this] { runOpening(); });
        window.exec();
        return;
    }
    if (startCompanion("VIVERADUVIRA.EXE", "backup", "Backup/Restore is not available.")) {
        // The companion works on the files: this program leaves without its exit
        // steps, so the next start repairs the folders.
        CloseRoster();
        ctx_.program.store.closeRoster();
        QApplication::exit(0);
    }
}

void MainWindow::exitProgram() {
    // Closing the window runs closeEvent, which writes the roster back.
    close();
}

// ---- View menu

void MainWindow::customViews() {
    // The roster is written back, keeping the current view's widths, before the chooser runs. A
    // cancelled chooser passes nullopt.
    CloseRoster();
    std::optional<std::string> chosen;
    {
        DefinitionChooserWindow chooser(ctx_, bw::DefinitionKind::View, this);
        chooser.exec();
        chosen = chooser.chosen();
    }
    applyChosenView(chosen);
}

void MainWindow::sortRoster() {
    bw::GridSort& sorter = mainGrid_.sorter;
    sorter.GridToSort = &mainGrid_.grid;
    SortWindow window(ctx_, sorter, this);
    // On cancel the sort keys are left untouched.
    if (window.exec() != QDialog::Accepted) return;
    // The keys used become the roster's own, applied at every fill.
    bw::RosterStore& store = ctx_.program.store;
    // The sorter's arrays run from 1 to 3 and the header's from 0. For example, ColumnSorted[1]
    // goes to SortColumn[0]. SortHow becomes -1 when ColumnSortedHow is set and 0 otherwise.
    for (int k = 1; k <= 3; ++k) {
        store.CurrentHeader.SortColumn[static_cast<size_t>(k - 1)] =
            sorter.ColumnSorted[static_cast<size_t>(k)];
        store.CurrentHeader.SortHow[static_cast<size_t>(k - 1)] =
            sorter.ColumnSortedHow[static_cast<size_t>(k)] ? -1 : 0;
    }
    store.writeHeader();
    showGridSheet();
}

void MainWindow::resetColumnWidths() {
    if (!ctx_.prompter.yes(bw::mainwin::resetColumnWidths())) return;
    if (!rosterIsOpen_ || !grid_->isVisible()) return;
    {
        // The batch is scoped so it ends before showGridSheet reapplies the layout.
        bw::SheetUpdate batch(mainGrid_.grid);
        mainGrid_.ResetColumnWidths();
    }
    showGridSheet();
}

void MainWindow::showNavigator() {
    forceShowNavigator(ctx_, this);
}

// ---- Reports menu

void MainWindow::customReports() {
    CustomReportsWindow(ctx_, mainGridSlots(mainGrid()), this).exec();
}

void MainWindow::standardReports() {
    StandardReportsWindow(ctx_, mainGridSlots(mainGrid()), this).exec();
}

// ---- Tools menu

void MainWindow::calculateHandicaps() {
    // The command needs an active row. Afterwards the labels and rows are refreshed to show the
    // run's results.
    if (activeRow() == 0) return;
    {
        HandicapRunWindow window(ctx_, this);
        window.setGolferRecordNumber(activeSlot());
        window.exec();
    }
    UpdateRosterInfo();
    RefreshRows();
}

void MainWindow::markAll(bool select) {
    // The view may switch to the default view first so the marks can be seen. Only an Ok answer
    // marks the golfers.
    EnsurePrintColumn();
    if (ctx_.prompter.ask(bw::mainwin::selectAllQuestion(select)) != bw::Answer::Ok) return;
    bw::RosterStore& store = ctx_.program.store;
    bw::MarkAll(store, select, *working_);
    RefreshRows();
}

void MainWindow::selectAllToPrint() {
    markAll(true);
}

void MainWindow::unselectAllToPrint() {
    markAll(false);
}

void MainWindow::EnsurePrintColumn() {
    // PrintColumn 0 means the current view has no print column.
    if (mainGrid_.PrintColumn != 0) return;
    if (ctx_.prompter.yes(bw::mainwin::showDefaultViewForPrint())) UseDefaultView(true);
}

void MainWindow::selectToPrintByCriteria() {
    EnsurePrintColumn();
    {
        SelectionWindow window(ctx_, this);
        window.exec();
    }
    RefreshRows();
}

void MainWindow::setDues() {
    {
        DuesWindow window(ctx_, this);
        window.exec();
    }
    RefreshRows();
}

void MainWindow::transferGolfers() {
    CloseRoster();
    {
        RosterTransferWindow window(ctx_, this);
        window.exec();
    }
    runOpening();
}

void MainWindow::transferModules() {
    // The program exits only when the companion has started.
    if (startCompanion("TRANSFER.EXE", QString(), "Transfer program not available."))
        ExitProgram(false);
}

// ---- Internet menu

void MainWindow::saveViewForWebsite() {
    bw::app::saveViewForWebsite(ctx_, *this);
}

void MainWindow::websiteEntry() {
    bw::app::websiteEntry(ctx_, this);
}

void MainWindow::websiteTool() {
    OpenWebsiteTool(ctx_, this, QString());
}

void MainWindow::entrydesk() {
    bw::app::entrydesk(ctx_, this);
}

void MainWindow::importSignups() {
    bw::app::importSignups(ctx_, *this);
}

void MainWindow::emailPlayers() {
    EmailPlayers(ctx_, this, true, activeSlot());
}

// ---- Editor menu

void MainWindow::sendViewToEditor() {
    bw::app::sendViewToEditor(ctx_, *this);
}

void MainWindow::runEditor() {
    RunEditor(ctx_);
}

// ---- Setup menu

void MainWindow::rosterOptions() {
    RosterOptionsWindow(ctx_, this).exec();
    // OK or not, the handicap run for all golfers is offered next.
    HandicapRunWindow run(ctx_, this);
    // Record number 0 offers the run for all golfers. Afterwards the whole grid is refilled.
    run.setGolferRecordNumber(0);
    run.exec();
    UpdateRosterInfo();
    FillGrid();
}

void MainWindow::calculationOptions() {
    CalcOptionsWindow(ctx_, this).exec();
    // OK or not, the handicap run for all golfers is offered next.
    HandicapRunWindow run(ctx_, this);
    run.setGolferRecordNumber(0);
    run.exec();
    UpdateRosterInfo();
    // A default view is rebuilt; any other view only has its rows refreshed.
    if (bw::isDefaultViewName(mainGrid_.viewName))
        UseDefaultView(true);
    else
        RefreshRows();
}

void MainWindow::courseLibrary() {
    // Score posting is unloaded before the library opens.
    ScorePostingFlow::unload(this);
    CourseLibraryWindow(ctx_, this).exec();
}

void MainWindow::fonts() {
    {
        FontsWindow window(ctx_, this);
        window.exec();
    }
    applyProgramFonts();
}

void MainWindow::applyProgramFonts() {
    // Widget fonts come first, then the cell font; the grid is laid out again only when a roster
    // is open.
    applyFonts(this, ctx_.program.settings);
    applySheetFont();
    if (rosterIsOpen_) showGridSheet();
}

void MainWindow::applySheetFont() {
    const std::string name = ctx_.program.settings.sheetFontName();
    // An empty font name leaves the cell fonts unchanged.
    if (name.empty()) return;
    mainGrid_.grid.modifyFormat(-1, -1, [&name](bw::CellFormat& f) { f.font.name = name; });
}

void MainWindow::websiteSetup() {
    runWebsiteSetup(ctx_, this);
}

// ---- Help menu

void MainWindow::helpManual() {
    showHelp(this, kHelpContextMain);
}

void MainWindow::knowledgeBase() {
    // The knowledge base, forum and home page open through the launcher.
    ctx_.launcher.openUrl("https://www.brackwell.example/kb");
}

void MainWindow::helpForum() {
    ctx_.launcher.openUrl("https://www.brackwell.example/forum");
}

void MainWindow::homePage() {
    ctx_.launcher.openUrl("https://www.brackwell.example/");
}

void MainWindow::liveUpdate() {
    // The program exits only when the updater has started.
    if (startCompanion("LIVEUPDATES.EXE", QString(), "Live Update is not available."))
        ExitProgram(false);
}

void MainWindow::about() {
    // The text is built around the program's version string.
    ctx_.prompter.show(bw::Message::notice(
        "About Brackwell",
        std::string("Brackwell 2009\nVersion ") + bw::programVersion() +
            "\nKeeps a golf club's handicaps: rosters, scores, handicap indexes, views and "
            "reports.",
        bw::Icon::Information));
}

} // namespace bw::app
