// The main roster window driven through its keys, menus and lists, offscreen, with
// the questions answered by a script.
#include "app_test_support.h"
#include "common/asker.h"
#include "common/text.h"
#include "common/version.h"
#include "program/program.h"
#include "shell/app_context.h"
#include "shell/main_window.h"
#include "views/grid_class.h"
#include "widgets/prompter.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <memory>

using namespace bw;
using namespace bw::app;
using std::chrono::milliseconds;

namespace {

struct Golfer {
    int32_t id;
    const char* last;
    const char* first;
    int sex;
};

} // namespace

class MainWindowTest : public QObject, protected AppTestHome {
    Q_OBJECT

    std::unique_ptr<MainWindow> window;
    milliseconds now{100000};

    RosterStore& store() { return program->store; }

    // A roster CLUB holding golfers, remembered as the last roster; mainView names
    // the view it opens with.
    void makeRoster(const std::vector<Golfer>& golfers, const std::string& mainView = "") {
        QVERIFY(store().CreateRoster("CLUB", 18));
        QVERIFY(store().OpenRosterFiles("CLUB"));
        // The header CreateRoster wrote is read back first, so writing it again keeps every field
        // that only the organisation name and handicap mode change here.
        QVERIFY(store().readHeader());
        store().CurrentHeader.OrgName = "Pine Hollow GC";
        // This mode is the one behind the "USGA(tm) Handicap 18 holes" label that
        // aRosterOpensInTheDefaultView expects.
        store().CurrentHeader.HandicapMode = 1;
        QVERIFY(store().writeHeader());
        int slot = 0;
        for (const Golfer& g : golfers) {
            GolferRecord r;
            // Slots are numbered from 1, and each record number equals its slot, so the first
            // golfer in the list lands in slot 1.
            r.RecordNumber = static_cast<int16_t>(++slot);
            r.IDNum = g.id;
            r.LastName = g.last;
            r.FirstName = g.first;
            r.Sex = static_cast<uint8_t>(g.sex);
            QVERIFY(store().writeGolfer(slot, r));
            // Each golfer gets an empty score history in the same slot.
            QVERIFY(store().writeScores(slot, ScoreHistory{}));
        }
        // The system record names CLUB as the last roster, so the window opens it by itself on
        // show; an empty mainView falls back to the default view name.
        store().CurrentSystem.LastRoster = "CLUB";
        store().CurrentSystem.OpenInProgress = 0; // no opening left unfinished
        store().CurrentSystem.MainView = mainView.empty() ? kDefaultViewName : mainView;
        QVERIFY(store().SaveSystemRecord());
        // The roster is closed so that the window does the opening.
        QVERIFY(store().closeRoster());
    }

    // A saved view "Names" with only the ID and name columns (no print column).
    void makeNamesView() {
        // This runs after makeRoster on the files CLUB already has. Only columns 1 and 2 are set,
        // so the view has no print column and PrintColumn comes out 0.
        QVERIFY(store().OpenRosterFiles("CLUB"));
        GridClass view(store());
        view.GridColProp.AssignColumnProperties(0);
        view.SetColumnOrder(1, "IDNum");
        view.SetColumnOrder(2, "LFName");
        QVERIFY(view.SaveGridList("Names"));
        store().CloseRosterFiles();
    }

    // The fake clock is installed before show so that the first key typed already reads it. The
    // spy is made before show so a gridFilled emitted while the window opens is not missed; wait
    // runs the event loop for up to five seconds.
    void openWindow() {
        window = std::make_unique<MainWindow>(*ctx);
        window->setSearchClock([this] { return now; });
        QSignalSpy filled(window.get(), &MainWindow::gridFilled);
        window->show();
        QVERIFY(filled.wait(5000));
    }

    // This is the main grid's own sheet. Without a roster, window->grid() shows a separate notice
    // sheet instead.
    Sheet& sheet() { return window->mainGrid().grid; }
    QString cell(int row, int col) { return QString::fromStdString(sheet().text(row, col)); }
    // The print column's check box: "Yes" from the toggle, "1" from a fill.
    bool ticked(int row) {
        std::string t = sheet().text(row, window->mainGrid().PrintColumn);
        // Empty and "0" count as unticked, so both "Yes" and "1" count as ticked.
        return !t.empty() && t != "0";
    }
    // The active slot is read through the same program store the window writes to, so the ID
    // reflects what the search selected.
    int activeId() {
        GolferRecord g;
        store().readGolfer(window->activeSlot(), g);
        return g.IDNum;
    }
    // Only the key code reaches the grid, with no modifier; text is ignored.
    void key(int k, const QString& text = {}) {
        QTest::keyClick(window->grid(), static_cast<Qt::Key>(k), Qt::NoModifier);
        Q_UNUSED(text);
    }
    // Each character is sent as its own key click, so the incremental search sees the keys one at
    // a time, as typed.
    void type(const char* keys) {
        for (const char* p = keys; *p; ++p)
            QTest::keyClick(window->grid(), *p);
    }
    // Matches the exact caption, ampersand included, and returns nullptr when no button has it.
    QPushButton* button(const QString& caption) {
        for (QPushButton* b : window->findChildren<QPushButton*>())
            if (b->text() == caption) return b;
        return nullptr;
    }

  private slots:
    // Every test starts a fresh program and resets the clock to the same moment, and makes its own
    // roster if it needs one.
    void init() {
        QVERIFY(startProgram());
        now = milliseconds(100000);
    }
    void cleanup() {
        // The window was built on *ctx, so it is destroyed before the context, and the context
        // before the program.
        window.reset();
        ctx.reset();
        prompter.reset();
        program.reset();
        dir.reset();
    }

    void withoutARosterTheGridIsANotice() {
        openWindow();
        QVERIFY(!window->rosterIsOpen());
        Sheet* notice = window->grid()->sheet();
        QVERIFY(notice != &sheet());
        QCOMPARE(notice->text(2, 1), std::string("A roster is not currently opened."));
        QCOMPARE(notice->text(8, 1),
                 std::string("   Select 'Open Existing Roster' on the ROSTER menu."));
        QCOMPARE(notice->text(11, 1), std::string("   Select 'Restore Data' on the ROSTER menu."));
        QCOMPARE(notice->colWidth(1), 20000);
        QVERIFY(!window->grid()->isEnabled());
        // Only the commands that need no roster are offered.
        for (const char* on : {"Create &New Roster...", "&Open Existing Roster...",
                               "Delete Roster...", "&Backup / Restore Data...", "&Exit",
                               "&Course Library", "&Fonts...", "&About Brackwell"})
            QVERIFY2(window->menuAction(on)->isEnabled(), on);
        // These commands need an open roster and stay disabled.
        for (const char* off : {"&Custom Views...", "Calculate &Handicaps...",
                                "&Select ALL golfers to print", "&Roster Options..."})
            QVERIFY2(!window->menuAction(off)->isEnabled(), off);
        QVERIFY(!button("&Edit Golfer")->isVisible());
        QVERIFY(button("Open Roster")->isEnabled());
        // Typing does nothing without a roster.
        type("ab");
        QCOMPARE(window->searchText(), QString());
        QVERIFY(script.shown.empty());
    }

    void aboutShowsTheProjectVersion() {
        openWindow();
        window->menuAction("&About Brackwell")->trigger();
        QCOMPARE(script.titles(), std::vector<std::string>{"About Brackwell"});
        const std::string text = script.texts().at(0);
        // rfind at position 0 tests that the text starts with the name and version line.
        QVERIFY2(text.rfind(std::string("Brackwell 2009\nVersion ") + programVersion() + "\n", 0) == 0,
                 text.c_str());
    }

    void aRosterOpensInTheDefaultView() {
        makeRoster({{12, "Baker", "Bob", 0}, {7, "Adams", "Ann", 1}, {30, "Cole", "Cy", 0}});
        openWindow();
        QVERIFY(window->rosterIsOpen());
        QCOMPARE(window->grid()->sheet(), &sheet());
        QCOMPARE(sheet().rowCount(), 3);
        // The title carries exactly 26 trailing spaces after the organisation name.
        QCOMPARE(window->windowTitle(),
                 QString("Brackwell 2009          Roster: Pine Hollow GC") + QString(26, ' '));
        QVERIFY(window->findChild<QComboBox*>() != nullptr);
        bool viewShown = false, modeShown = false;
        for (QComboBox* c : window->findChildren<QComboBox*>())
            viewShown |= c->itemText(0) == "View - ..Default View..";
        for (QLabel* l : window->findChildren<QLabel*>())
            modeShown |= l->text() == "USGA(tm) Handicap 18 holes";
        QVERIFY(viewShown);
        QVERIFY(modeShown);
        QVERIFY(window->mainGrid().PrintColumn > 0);
        QVERIFY(button("&Edit Golfer")->isVisible());
        QVERIFY(window->menuAction("&Custom Views...")->isEnabled());
        QVERIFY(script.shown.empty());
    }

    void anEmptyRosterStartsAddingAGolferAtOnce() {
        makeRoster({});
        // The golfer editor comes up over the window at once; it is cancelled.
        QString editor;
        // The golfer editor is modal and comes up while the window opens. A timer started before
        // openWindow fires inside the spy's event loop every 20 ms and closes whatever modal is
        // active, recording its title.
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                editor = modal->windowTitle();
                modal->close();
            }
        });
        closer.start(20);
        openWindow();
        QTRY_VERIFY_WITH_TIMEOUT(!editor.isEmpty(), 5000);
        QCOMPARE(editor, QString("Golfer Information"));
        QVERIFY(window->rosterIsOpen());
        QCOMPARE(sheet().rowCount(), 0);
        QVERIFY(!button("&Edit Golfer")->isVisible());
    }

    void aStoredViewThatIsGoneFallsBackQuietly() {
        // No view "Vanished" exists. Opening falls back to the default view without a message and
        // rewrites MainView in the system record.
        makeRoster({{1, "Adams", "Ann", 0}}, "Vanished");
        openWindow();
        QVERIFY(isDefaultViewName(window->mainGrid().viewName));
        QVERIFY(isDefaultViewName(store().CurrentSystem.MainView));
        QVERIFY(script.shown.empty());
    }

    void theShowFilterRefillsTheGrid() {
        makeRoster({{12, "Baker", "Bob", 0}, {7, "Adams", "Ann", 1}, {30, "Cole", "Cy", 0}});
        openWindow();
        struct Case {
            int index;
            int rows;
            bool adamsShown;
        };
        // Each case gives a filter index, the rows expected and whether ID 7 (Adams, the only
        // golfer with sex 1) is in the store's ID list. Index 1 shows 2 rows without Adams, index
        // 2 shows Adams alone, and index 0 shows all 3.
        for (Case c : {Case{1, 2, false}, Case{2, 1, true}, Case{0, 3, true}}) {
            QSignalSpy filled(window.get(), &MainWindow::gridFilled);
            window->setShowFilter(c.index);
            // Each filter change refills the grid exactly once.
            QCOMPARE(filled.count(), 1);
            QCOMPARE(sheet().rowCount(), c.rows);
            QCOMPARE(store().Ids.IdListContains(7), c.adamsShown);
        }
    }

    void typingFindsByIdAndName() {
        makeRoster({{12, "Baker", "Bob", 0},
                    {7, "Adams", "Ann", 1},
                    {120, "Cole", "Cy", 0},
                    {5, "Smith", "Al", 0}});
        openWindow();
        type("1");
        QCOMPARE(window->searchText(), QString("1"));
        type("2");
        QCOMPARE(window->searchText(), QString("12"));
        // "1" then "2" gives "12", and ID 12 is chosen even though 120 also starts with those
        // digits.
        QCOMPARE(activeId(), 12);
        // Three seconds later the next key starts a new search from the top.
        now += milliseconds(3000);
        type("s");
        QCOMPARE(window->searchText(), QString("s"));
        QCOMPARE(activeId(), 5);
        // An arrow key forgets the text.
        key(Qt::Key_Up);
        QCOMPARE(window->searchText(), QString());
        type("co");
        // Once the arrow key has cleared the text, "co" finds Cole, ID 120.
        QCOMPARE(activeId(), 120);
    }

    void theKeyAfterNineCharactersClearsTheSearch() {
        makeRoster({{12, "Baker", "Bob", 0}, {7, "Adams", "Ann", 1}});
        openWindow();
        type("adamsxxxx");
        QCOMPARE(window->searchText(), QString("adamsxxxx"));
        // Nine characters are kept, and the tenth clears the search instead of extending it. The
        // "b" after it starts afresh and lands on Baker, ID 12.
        type("y");
        QCOMPARE(window->searchText(), QString());
        type("b");
        QCOMPARE(window->searchText(), QString("b"));
        QCOMPARE(activeId(), 12);
    }

    void spaceTogglesThePrintMark() {
        makeRoster({{12, "Baker", "Bob", 0}, {7, "Adams", "Ann", 1}});
        openWindow();
        type("baker");
        int slot = window->activeSlot();
        int row = window->activeRow();
        int col = window->mainGrid().PrintColumn;
        // The first space writes PrintFlag 255 and shows "Yes". The second space writes 0 and
        // empties the cell, and the search text is cleared too.
        key(Qt::Key_Space);
        GolferRecord g;
        QVERIFY(store().readGolfer(slot, g));
        QCOMPARE(int(g.PrintFlag), 255);
        QCOMPARE(cell(row, col), QString("Yes"));
        key(Qt::Key_Space);
        QVERIFY(store().readGolfer(slot, g));
        QCOMPARE(int(g.PrintFlag), 0);
        QCOMPARE(cell(row, col), QString());
        QCOMPARE(window->searchText(), QString());
    }

    void spaceDoesNothingWithoutThePrintColumn() {
        makeRoster({{12, "Baker", "Bob", 0}, {7, "Adams", "Ann", 1}});
        makeNamesView();
        // MainView is changed after makeRoster has closed the roster, so the window opens with
        // Names, which has no print column.
        store().CurrentSystem.MainView = "Names";
        QVERIFY(store().SaveSystemRecord());
        openWindow();
        QCOMPARE(window->mainGrid().viewName, std::string("Names"));
        QCOMPARE(window->mainGrid().PrintColumn, 0);
        type("b");
        key(Qt::Key_Space);
        GolferRecord g;
        QVERIFY(store().readGolfer(window->activeSlot(), g));
        QCOMPARE(int(g.PrintFlag), 0);
        QVERIFY(script.shown.empty());
    }

    void aChosenViewThatCannotBeLoadedFallsBackToTheDefault() {
        makeRoster({{12, "Baker", "Bob", 0}});
        makeNamesView();
        openWindow();
        window->applyChosenView(std::string("Names"));
        QCOMPARE(window->mainGrid().viewName, std::string("Names"));
        // Compared trimmed, since only the name's content matters here.
        QCOMPARE(trim(store().CurrentSystem.MainView), std::string("Names"));

        // "Broken" was never saved, so loading it fails. One Notice is shown, and the default view
        // with its print column comes back.
        window->applyChosenView(std::string("Broken"));
        QCOMPARE(script.titles(), std::vector<std::string>{"Notice"});
        QCOMPARE(script.texts(),
                 std::vector<std::string>{"This List View cannot be loaded, you may want to delete "
                                          "it and create a new one."});
        QVERIFY(isDefaultViewName(window->mainGrid().viewName));
        QVERIFY(isDefaultViewName(store().CurrentSystem.MainView));
        QCOMPARE(sheet().rowCount(), 1);
        QVERIFY(window->mainGrid().PrintColumn > 0);
    }

    void cancellingTheViewChooserOffersTheDefaultView() {
        makeRoster({{12, "Baker", "Bob", 0}}, "Names");
        makeNamesView();
        openWindow();
        script.answers = {Answer::No};
        // nullopt stands for a cancelled chooser. No keeps Names, and Yes switches to the default
        // view.
        window->applyChosenView(std::nullopt);
        QCOMPARE(script.titles(), std::vector<std::string>{"Use default?"});
        QCOMPARE(window->mainGrid().viewName, std::string("Names"));
        script.answers = {Answer::Yes};
        window->applyChosenView(std::nullopt);
        QVERIFY(isDefaultViewName(window->mainGrid().viewName));
    }

    void selectAllMarksEveryShownGolfer() {
        makeRoster({{12, "Baker", "Bob", 0}, {7, "Adams", "Ann", 1}});
        openWindow();
        // Cancel (the default) changes nothing.
        window->menuAction("&Select ALL golfers to print")->trigger();
        QCOMPARE(script.titles(), std::vector<std::string>{"Select"});
        QCOMPARE(script.texts(), std::vector<std::string>{"Select all golfers to print?"});
        GolferRecord g;
        QVERIFY(store().readGolfer(1, g));
        QCOMPARE(int(g.PrintFlag), 0);

        script.answers = {Answer::Ok};
        window->menuAction("&Select ALL golfers to print")->trigger();
        for (int slot : {1, 2}) {
            QVERIFY(store().readGolfer(slot, g));
            QCOMPARE(int(g.PrintFlag), 255);
        }
        // Grid rows are counted from 1 here: rows 1 and 2 are the two golfers.
        QVERIFY(ticked(1));
        QVERIFY(ticked(2));

        script.shown.clear();
        script.answers = {Answer::Ok};
        window->menuAction("&UNSelect ALL golfers to print")->trigger();
        QCOMPARE(script.titles(), std::vector<std::string>{"UNSelect"});
        QCOMPARE(script.texts(), std::vector<std::string>{"UNSelect all golfers to print?"});
        QVERIFY(!ticked(1));
    }

    void selectingWithoutThePrintColumnOffersTheDefaultView() {
        makeRoster({{12, "Baker", "Bob", 0}});
        makeNamesView();
        store().CurrentSystem.MainView = "Names";
        QVERIFY(store().SaveSystemRecord());
        openWindow();
        // The answers are used in order: Yes takes the offered default view, which has a print
        // column, and Ok confirms the selection.
        script.answers = {Answer::Yes, Answer::Ok};
        window->menuAction("&Select ALL golfers to print")->trigger();
        QCOMPARE(script.titles(),
                 (std::vector<std::string>{"Display Default List View?", "Select"}));
        QVERIFY(isDefaultViewName(window->mainGrid().viewName));
        QVERIFY(ticked(1));
    }

    void aMissingCompanionGivesItsOwnMessage() {
        makeRoster({{12, "Baker", "Bob", 0}});
        openWindow();
        // The companion program is absent, so its own message is shown and the window stays open.
        window->menuAction("Live Update (get the latest version of Brackwell)...")->trigger();
        QCOMPARE(script.texts(), std::vector<std::string>{"Live Update is not available."});
        QVERIFY(window->isVisible());
    }
};

// QTEST_MAIN makes the application and runs each private slot between init and cleanup. The moc
// include is needed because this Q_OBJECT class is declared in the .cpp file.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
