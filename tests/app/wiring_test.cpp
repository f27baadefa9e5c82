// The main window's hand-overs to its small windows: what it does before each
// window opens and after it closes, driven through the menu commands offscreen.
#include "common/asker.h"
#include "common/dates.h"
#include "handicap/handicap_run_window.h"
#include "program/program.h"
#include "shell/app_context.h"
#include "shell/dues_window.h"
#include "shell/fonts_window.h"
#include "shell/main_window.h"
#include "shell/roster_chooser.h"
#include "views/grid_class.h"
#include "views/selection_window.h"
#include "views/sort_window.h"
#include "widgets/launcher.h"
#include "widgets/prompter.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace bw;
using namespace bw::app;

namespace {

struct Golfer {
    int32_t id;
    const char* last;
    int sex;
    int64_t owed = 0; // ten-thousandths
};

// Runs act on the next modal window of type W while the main window waits in its
// exec(); the window is closed by act.
template <typename W> void onNextModal(std::function<void(W*)> act) {
    QTimer::singleShot(0, [act] {
        QTRY_VERIFY(qobject_cast<W*>(QApplication::activeModalWidget()) != nullptr);
        act(qobject_cast<W*>(QApplication::activeModalWidget()));
    });
}

} // namespace

class WiringTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<Program> program;
    ScriptedAsker script;
    std::unique_ptr<Prompter> prompter;
    Launcher launcher;
    std::unique_ptr<AppContext> ctx;
    std::unique_ptr<MainWindow> window;

    RosterStore& store() { return program->store; }
    Sheet& sheet() { return window->mainGrid().grid; }
    QString cell(int row, int col) { return QString::fromStdString(sheet().text(row, col)); }
    int nameColumn() { return window->mainGrid().NameColumn; }

    // A roster named name holding golfers; remembered as the last roster when last.
    void makeRoster(const std::string& name, const std::vector<Golfer>& golfers, bool last = true,
                    const std::string& mainView = kDefaultViewName) {
        QVERIFY(store().CreateRoster(name, 18));
        QVERIFY(store().OpenRosterFiles(name));
        QVERIFY(store().readHeader());
        store().CurrentHeader.OrgName = name + " GC";
        store().CurrentHeader.HandicapMode = 1;
        QVERIFY(store().writeHeader());
        int slot = 0;
        for (const Golfer& g : golfers) {
            GolferRecord r;
            r.RecordNumber = static_cast<int16_t>(++slot);
            r.IDNum = g.id;
            r.LastName = g.last;
            r.FirstName = "A";
            r.Sex = static_cast<uint8_t>(g.sex);
            r.DueAmount = g.owed;
            QVERIFY(store().writeGolfer(slot, r));
            QVERIFY(store().writeScores(slot, ScoreHistory{}));
        }
        if (last) {
            store().CurrentSystem.LastRoster = name;
            store().CurrentSystem.OpenInProgress = 0;
            store().CurrentSystem.MainView = mainView;
            QVERIFY(store().SaveSystemRecord());
        }
        QVERIFY(store().closeRoster());
    }

    // A saved view of roster CLUB without a print column: ID, name, amount due.
    void makeDuesView() {
        QVERIFY(store().OpenRosterFiles("CLUB"));
        GridClass view(store());
        view.GridColProp.AssignColumnProperties(0);
        view.SetColumnOrder(1, "IDNum");
        view.SetColumnOrder(2, "LFName");
        view.SetColumnOrder(3, "DueAmount");
        QVERIFY(view.SaveGridList("Dues"));
        store().CloseRosterFiles();
    }

    void openWindow() {
        window = std::make_unique<MainWindow>(*ctx);
        QSignalSpy filled(window.get(), &MainWindow::gridFilled);
        window->show();
        QVERIFY(filled.wait(5000));
    }

    void run(const QString& caption) {
        QAction* a = window->menuAction(caption);
        QVERIFY2(a && a->isEnabled(), qPrintable(caption));
        a->trigger();
    }

    QStringList names() {
        QStringList out;
        for (int r = 1; r <= sheet().rowCount(); ++r)
            out << cell(r, nameColumn()).section(',', 0, 0);
        return out;
    }

  private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        program = std::make_unique<Program>(dir->path().toStdString());
        QVERIFY(program->start(script, noProgress(), false));
        script = ScriptedAsker{};
        prompter = std::make_unique<Prompter>();
        prompter->setScript(&script);
        ctx = std::make_unique<AppContext>(AppContext{*program, *prompter, launcher});
    }
    void cleanup() {
        window.reset();
        ctx.reset();
        prompter.reset();
        program.reset();
        dir.reset();
    }

    // The chooser only names the roster; the main window then opens it (or shows the
    // notice when the open roster was deleted, or reopens the old one on close).
    void chooserThenOpening_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("act");
        QTest::addColumn<QString>("openAfter"); // empty: the no-roster notice
        QTest::newRow("load the other") << "&Open Existing Roster..."
                                        << "load OAKS"
                                        << "OAKS";
        QTest::newRow("close reopens") << "Create &New Roster..."
                                       << "close"
                                       << "CLUB";
        QTest::newRow("delete the open one") << "Delete Roster..."
                                             << "delete CLUB"
                                             << "";
        QTest::newRow("delete another") << "Delete Roster..."
                                        << "delete OAKS"
                                        << "CLUB";
    }
    void chooserThenOpening() {
        QFETCH(QString, command);
        QFETCH(QString, act);
        QFETCH(QString, openAfter);
        makeRoster("OAKS", {{9, "Oakley", 0}}, false);
        makeRoster("CLUB", {{1, "Adams", 0}, {2, "Baker", 1}});
        openWindow();
        QCOMPARE(QString::fromStdString(program->env.CurrentRosterName), QString("CLUB"));

        QString chooserCaption;
        onNextModal<RosterChooser>([&](RosterChooser* w) {
            chooserCaption = w->windowTitle();
            auto* list = w->findChild<QTableWidget*>("rosterList");
            QString verb = act.section(' ', 0, 0), name = act.section(' ', 1);
            if (verb == "close") {
                w->close();
                return;
            }
            for (int r = 0; r < list->rowCount(); ++r)
                if (list->item(r, 1)->text() == name) list->setCurrentCell(r, 1);
            if (verb == "load") {
                w->loadRoster();
                return;
            }
            script.inputs.push_back("y");          // "Type 'YES' to DELETE roster"
            script.answers.push_back(Answer::Yes); // "Your are currently viewing this roster"
            w->deleteRoster();
            if (w->isVisible()) w->close();
        });
        QSignalSpy filled(window.get(), &MainWindow::gridFilled);
        run(command);
        QCOMPARE(chooserCaption, QString("Rosters"));
        QVERIFY(filled.count() >= 1);
        QCOMPARE(window->rosterIsOpen(), !openAfter.isEmpty());
        if (!openAfter.isEmpty()) {
            QCOMPARE(QString::fromStdString(program->env.CurrentRosterName), openAfter);
            QVERIFY(window->windowTitle().contains(openAfter + " GC"));
            QCOMPARE(sheet().rowCount(), openAfter == "OAKS" ? 1 : 2);
        }
    }

    // Dues change the golfer file; the rows show the new amounts afterwards.
    void duesThenRowsRefreshed() {
        makeRoster("CLUB", {{1, "Adams", 0, 250000}, {2, "Baker", 1, 0}}, true, "Dues");
        makeDuesView();
        openWindow();
        QCOMPARE(window->mainGrid().viewName, std::string("Dues"));
        QVERIFY(cell(1, 3).startsWith("25"));
        onNextModal<DuesWindow>([&](DuesWindow* w) {
            auto* amount = w->findChild<QLineEdit*>("amountDue");
            amount->setText("10");
            script.inputs.push_back("yes");
            w->accept();
        });
        run("Set Dues for all golfers...");
        QCOMPARE(script.texts().back(), std::string("Dues have been assigned to all golfers."));
        int adams = names().indexOf("Adams") + 1, baker = names().indexOf("Baker") + 1;
        QVERIFY(cell(adams, 3).startsWith("35"));
        QVERIFY(cell(baker, 3).startsWith("10"));
    }

    // Marking by criteria first offers the default view (the view lacks the print
    // column), then the rows show the marks made.
    void selectionOffersThePrintColumnThenShowsMarks() {
        makeRoster("CLUB", {{1, "Adams", 0}, {2, "Baker", 1}, {3, "Cole", 0}}, true, "Dues");
        makeDuesView();
        openWindow();
        QCOMPARE(window->mainGrid().PrintColumn, 0);
        script.answers.push_back(Answer::Yes); // "Display Default List View?"
        onNextModal<SelectionWindow>([&](SelectionWindow* w) {
            w->setCriterion(1, "Men");
            w->markMeeting();
        });
        run("Select to print using &criteria...");
        QCOMPARE(script.titles().front(), std::string("Display Default List View?"));
        QCOMPARE(script.texts().back(), std::string("2 golfers selected to print"));
        QVERIFY(isDefaultViewName(window->mainGrid().viewName));
        const int print = window->mainGrid().PrintColumn;
        QVERIFY(print > 0);
        for (int r = 1; r <= sheet().rowCount(); ++r) {
            std::string mark = sheet().text(r, print);
            bool ticked = !mark.empty() && mark != "0";
            QCOMPARE(ticked, cell(r, nameColumn()).startsWith("Baker") == false);
        }
    }

    // The keys chosen in the sort window become the roster's: stored in the header
    // and applied again by the next fill. Cancel changes nothing.
    void sortKeysBecomeTheRosters() {
        makeRoster("CLUB", {{1, "Adams", 0}, {2, "Cole", 1}, {3, "Baker", 0}});
        openWindow();
        const QStringList before = names();
        onNextModal<SortWindow>([](SortWindow* w) { w->reject(); });
        run("&Sort Roster...");
        QCOMPARE(names(), before);

        onNextModal<SortWindow>([&](SortWindow* w) {
            auto* key = w->findChild<QComboBox*>("sortKey1");
            key->setCurrentIndex(key->findData(nameColumn()));
            QVERIFY(key->currentIndex() >= 0);
            w->findChild<QComboBox*>("sortStyle1")->setCurrentIndex(1); // Z to A
            w->accept();
        });
        run("&Sort Roster...");
        const QStringList descending{"Cole", "Baker", "Adams"};
        QCOMPARE(names(), descending);
        QCOMPARE(int(store().CurrentHeader.SortColumn[0]), nameColumn());
        QCOMPARE(int(store().CurrentHeader.SortHow[0]), 0);
        window->setShowFilter(0); // a refill keeps the roster's order
        QCOMPARE(names(), descending);
    }

    // A view font chosen in the font window reaches the grid's cells.
    void fontsReachTheGrid() {
        makeRoster("CLUB", {{1, "Adams", 0}});
        openWindow();
        onNextModal<FontsWindow>([](FontsWindow* w) {
            w->setViewFont("Courier New");
            w->accept();
        });
        run("&Fonts...");
        QCOMPARE(sheet().format(1, nameColumn()).font.name, std::string("Courier New"));
        QCOMPARE(sheet().format(0, nameColumn()).font.name, std::string("Courier New"));
        window->setShowFilter(0); // refills keep it
        QCOMPARE(sheet().format(1, nameColumn()).font.name, std::string("Courier New"));
    }

    // Calculate Handicaps offers the active row's golfer; after a run over every
    // golfer the rows show the new values: a golfer without scores gets the "*" mark.
    void calculateHandicapsRevisesAndRefreshes() {
        makeRoster("CLUB", {{1, "Adams", 0}, {2, "Baker", 1}});
        openWindow();
        int hcp = 0;
        for (int c = 1; c <= sheet().colCount(); ++c)
            if (cell(0, c).contains("Hcp") || cell(0, c).contains("Handicap")) hcp = c;
        QVERIFY(hcp > 0);
        QVERIFY(!cell(1, hcp).contains('*'));
        int offered = 0;
        onNextModal<HandicapRunWindow>([&](HandicapRunWindow* w) {
            offered = w->golferRecordNumber();
            w->allButton()->click();
            if (w->isVisible()) w->close();
        });
        run("Calculate &Handicaps...");
        QCOMPARE(offered, window->activeSlot());
        QCOMPARE(script.titles().size(), size_t(1));
        QCOMPARE(script.shown[0].message.title, std::string("Notice"));
        QCOMPARE(script.shown[0].message.text, std::string("Calculation Finished"));
        QCOMPARE(store().CurrentHeader.LastRevisionDate, todayDate());
        QVERIFY(cell(1, hcp).contains('*'));
    }
};

QTEST_MAIN(WiringTest)
#include "wiring_test.moc"
