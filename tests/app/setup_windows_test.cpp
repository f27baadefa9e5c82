// The setup windows: the handicap run window (against the command line's run on a
// copy of the same roster), driven offscreen with the questions answered by a script.
#include "app_test_support.h"
#include "common/asker.h"
#include "common/dates.h"
#include "courses/course_editor.h"
#include "courses/course_library_window.h"
#include "courses/tee_editor.h"
#include "handicap/calc_options_window.h"
#include "handicap/handicap_run.h"
#include "handicap/handicap_run_window.h"
#include "program/demo_roster.h"
#include "program/program.h"
#include "shell/app_context.h"
#include "shell/roster_options_window.h"
#include "widgets/entry_boxes.h"
#include "widgets/prompter.h"
#include "widgets/working.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace bw;
using namespace bw::app;

namespace {

// Every file of a roster folder set (name relative to root -> contents).
std::map<QString, QByteArray> dataFiles(const QString& root) {
    // Keys keep what follows the root, such as "/bwdata/x" for root "/tmp/a" and file
    // "/tmp/a/bwdata/x", so two roots that hold the same tree give the same keys. A file that
    // fails to open is left out without failing the test.
    std::map<QString, QByteArray> files;
    QDirIterator it(root + "/bwdata", QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) files[path.mid(root.size())] = f.readAll();
    }
    return files;
}

// Copies every file under from to the same relative place under to, and stops with false at the
// first copy that fails. QFile::copy does not overwrite, so the target is expected to be a fresh,
// empty folder.
bool copyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QString path = it.next();
        QString target = to + path.mid(from.size());
        // QFile::copy does not create missing folders, so each file's parent folder is made first.
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(path, target)) return false;
    }
    return true;
}

// Types text into whatever box has the focus (so that the boxes' own moving on is used).
void typeIntoFocus(const QString& text) {
    QTest::keyClicks(QApplication::focusWidget(), text);
}

// One "name|holes" string per row from columns 1 and 2, such as "Pine Hills|18". Column 0 holds
// the course number, which the tests read separately. Every cell in those columns is expected to
// hold an item.
QStringList listRows(QTableWidget* list) {
    QStringList rows;
    for (int r = 0; r < list->rowCount(); ++r)
        rows << list->item(r, 1)->text() + "|" + list->item(r, 2)->text();
    return rows;
}

} // namespace

// Each test slot runs between init and cleanup, so each one gets its own temporary home folder, a
// fresh scripted asker and a started Program. The AppContext is built from the current program,
// prompter and launcher. That is why it is rebuilt on every start and dropped before the program
// goes.
class SetupWindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // Recreated by startProgram, so a test can stop and restart it to read the roster back from
    // its files.
    std::unique_ptr<Program> program;
    // Answers the questions the code under test asks, and records every title and text shown. The
    // prompter is pointed at this member in init.
    ScriptedAsker script;
    std::unique_ptr<Prompter> prompter;
    NoLauncher launcher;
    // Built from *program, so it must not outlive the program it was made from. stopProgram resets
    // it first.
    std::unique_ptr<AppContext> ctx;

    // Valid only between startProgram and stopProgram.
    RosterStore& store() { return program->store; }
    QString home() const { return dir->path(); }

    // A failed start makes QVERIFY return from this helper only. The test is still recorded as
    // failed.
    void startProgram() {
        program = std::make_unique<Program>(home().toStdString());
        QVERIFY(program->start(script, noProgress(), false));
        ctx = std::make_unique<AppContext>(AppContext{*program, *prompter, launcher});
    }
    // The order matters: the context goes before the program it was built from. The null check
    // makes a second call harmless.
    void stopProgram() {
        ctx.reset();
        if (program) program->exit();
        program.reset();
    }
    // A demo roster DEMO (its newest score on 6/1/2024), closed.
    void makeDemo(int golfers, int scores) {
        // Needs a started program. Tests must open the result by the name "DEMO" before reading
        // golfers.
        DemoRosterOptions o;
        o.golfers = golfers;
        o.scores = scores;
        o.until = dateFromParts(2024, 6, 1);
        QVERIFY(makeDemoRoster(*program, o).ok);
        store().closeRoster();
    }
    // Reads from whatever roster is open at the time. Slots are numbered from 1 in every test
    // here.
    GolferRecord golfer(int slot) {
        GolferRecord g;
        store().readGolfer(slot, g);
        return g;
    }
    // The texts of every question shown so far, as QStrings so they can be compared against a
    // QStringList.
    QStringList texts() const {
        QStringList out;
        for (const auto& s : script.texts())
            out << QString::fromStdString(s);
        return out;
    }

  private slots:
    // The script is reset before the prompter is pointed at its address. This way nothing asked in
    // one test can leak into the next.
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        script = ScriptedAsker{};
        prompter = std::make_unique<Prompter>();
        prompter->setScript(&script);
        startProgram();
    }
    // The program is stopped before the temporary folder is removed, so the folder is deleted only
    // after the program has exited.
    void cleanup() {
        stopProgram();
        dir.reset();
    }

    // ---- handicap run window

    void runWindowOffersTheOneGolferRunOnlyForAGolfer() {
        makeDemo(5, 10);
        QVERIFY(store().openRoster("DEMO"));
        HandicapRunWindow w(*ctx);
        // With no golfer chosen, the one-golfer button and the history box are hidden, while the
        // group box stays visible.
        QVERIFY(w.oneButton()->isHidden());
        QVERIFY(w.findChild<QGroupBox*>()->isVisibleTo(&w));
        QVERIFY(!w.historyBox()->isVisibleTo(&w));
        // The previous-revision box starts at the roster's last revision date, and the revision
        // box starts at today.
        QCOMPARE(w.previousBox()->dateValue(), store().CurrentHeader.LastRevisionDate);
        QCOMPARE(w.revisionBox()->dateValue(), todayDate());

        // Choosing slot 3 brings up both the one-golfer button and the history box. The button's
        // caption is taken from that golfer's record.
        w.setGolferRecordNumber(3);
        QVERIFY(w.oneButton()->isVisibleTo(&w));
        QVERIFY(w.historyBox()->isVisibleTo(&w));
        QCOMPARE(w.oneButton()->text().toStdString(), OneGolferButtonCaption(golfer(3)));
        // A slot that holds no golfer offers no one-golfer run.
        w.setGolferRecordNumber(999);
        // A slot that holds no golfer resets the chosen slot to 0 rather than keeping 999.
        QCOMPARE(w.golferRecordNumber(), 0);
        QVERIFY(!w.oneButton()->isVisibleTo(&w));
    }

    // The all-golfers run from the window writes exactly what the command line's
    // `calc` writes on a copy of the same roster, dates typed into the boxes.
    void allGolfersRunEqualsTheCommandLineRun() {
        // The program is stopped before copying, so the copy is taken from the files as they stand
        // after the program exits.
        makeDemo(40, 20);
        stopProgram();
        QTemporaryDir copy;
        QVERIFY(copyTree(home(), copy.path()));

        QProcess cli;
        // The command line run works on the copy, with revision date 2024-05-15 and previous date
        // 2024-04-01. The window below types the same dates.
        cli.start(BRACKWELL_CLI, {"--home", copy.path(), "calc", "DEMO", "--date", "2024-05-15",
                                  "--previous", "2024-04-01"});
        // The run gets at most 60 seconds. On a nonzero exit code, its error output becomes the
        // failure message.
        QVERIFY(cli.waitForFinished(60000));
        QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());

        startProgram();
        QVERIFY(store().openRoster("DEMO"));
        HandicapRunWindow w(*ctx);
        // A golfer is chosen, yet the all-golfers button below still revises all 40, as the
        // golfers count shows.
        w.setGolferRecordNumber(1);
        QSignalSpy calculated(&w, &HandicapRunWindow::calculated);
        w.show();
        // selectAll makes the typed text replace the box's date. "05/15/24" must end up as
        // 2024-05-15, as the header check below confirms.
        w.revisionBox()->selectAll();
        QTest::keyClicks(w.revisionBox(), "05/15/24");
        w.previousBox()->selectAll();
        QTest::keyClicks(w.previousBox(), "04/01/24");
        // The run finishes inside the click, so its result, questions and signal can be checked
        // right after.
        QTest::mouseClick(w.allButton(), Qt::LeftButton);

        QVERIFY(w.lastResult() && w.lastResult()->ok);
        QCOMPARE(w.lastResult()->golfers, 40);
        // Exactly one message is shown, a Notice carrying the finished text. The window is then
        // accepted, and calculated is emitted once.
        QCOMPARE(script.titles(), std::vector<std::string>{"Notice"});
        QCOMPARE(texts(), QStringList{kCalculationFinished});
        QCOMPARE(calculated.count(), 1);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(store().CurrentHeader.LastRevisionDate, dateFromParts(2024, 5, 15));
        QCOMPARE(store().CurrentHeader.PreviousRevisionDate, dateFromParts(2024, 4, 1));
        stopProgram();

        // Compared after both programs have stopped. Equal map sizes plus every key of mine being
        // found in theirs means both hold the same file names, and then each file's bytes must
        // match.
        auto mine = dataFiles(home());
        auto theirs = dataFiles(copy.path());
        QVERIFY(!mine.empty());
        QCOMPARE(mine.size(), theirs.size());
        for (const auto& [name, bytes] : mine) {
            QVERIFY2(theirs.count(name), qPrintable(name));
            QVERIFY2(theirs[name] == bytes, qPrintable(name + " differs"));
        }
    }

    // Stop during an all-golfers run: the golfers before the stop are revised, the rest
    // untouched, the roster still marked for a recalculation, and the window stays.
    void stoppedRunLeavesEachGolferRevisedOrUntouched() {
        makeDemo(30, 20);
        QVERIFY(store().openRoster("DEMO"));
        std::vector<GolferRecord> before;
        // A snapshot of slots 1 to 30 before any run, for the golfers the stop leaves untouched.
        for (int s = 1; s <= 30; ++s)
            before.push_back(golfer(s));
        // What a full run as of the same date gives each golfer, on a copy.
        store().closeRoster();
        stopProgram();
        QTemporaryDir copy;
        QVERIFY(copyTree(home(), copy.path()));
        std::vector<GolferRecord> revised;
        {
            // A second Program on the copy, scoped so it exits and is destroyed before the test's
            // own program starts again. It shares the test's script, so the later check of exactly
            // one message also counts anything asked here.
            Program other(copy.path().toStdString());
            QVERIFY(other.start(script, noProgress(), false));
            QVERIFY(other.store.openRoster("DEMO"));
            HandicapRun run(other.store, other.courses);
            // Same dates as the window's run, so revised[s-1] is what a finished run gives slot s.
            QVERIFY(run.calculateAll(dateFromParts(2024, 5, 15), dateFromParts(2024, 4, 1)).ok);
            for (int s = 1; s <= 30; ++s) {
                GolferRecord g;
                other.store.readGolfer(s, g);
                revised.push_back(g);
            }
            other.exit();
        }

        startProgram();
        QVERIFY(store().openRoster("DEMO"));
        HandicapRunWindow w(*ctx);
        w.show();
        // The dates are set directly rather than typed, because the typing path is covered by the
        // test above.
        w.revisionBox()->setDateValue(dateFromParts(2024, 5, 15));
        w.previousBox()->setDateValue(dateFromParts(2024, 4, 1));
        bool cancelHidden = false;
        // Stop is pressed as soon as the run first lets events through.
        QTimer::singleShot(0, &w, [&] {
            cancelHidden = w.cancelButton()->isHidden();
            w.working()->stopButton()->click();
        });
        // Called directly rather than by a click. It returns once the run has stopped.
        w.calculateAll();

        // Cancel is hidden while the run works and is shown again once it stops.
        QVERIFY(cancelHidden);
        QVERIFY(!w.cancelButton()->isHidden());
        QVERIFY(w.lastResult() && w.lastResult()->cancelled);
        const int done = w.lastResult()->slotsDone;
        // At least one golfer is done before the stop takes effect, but not all 30.
        QVERIFY(done >= 1 && done < 30);
        QCOMPARE(w.result(), 0); // still open to run again
        QCOMPARE(script.texts().size(), size_t(1));
        // rfind with position 0 checks only for a match at the start, so this is a starts-with
        // test on the single message.
        QVERIFY(script.texts()[0].rfind("Calculation stopped", 0) == 0);

        // Reopened from its files, as a later start-up would find them.
        stopProgram();
        startProgram();
        QVERIFY(store().openRoster("DEMO"));
        // After the stop, the roster is marked for a recalculation and stays marked across a
        // restart.
        QCOMPARE(int(store().CurrentHeader.RecalcNeeded), 1);
        for (int s = 1; s <= 30; ++s) {
            const GolferRecord g = golfer(s);
            // Slots up to done match the copy's full run, and the rest match the snapshot. With
            // done = 12, for example, slots 1 to 12 are revised and 13 to 30 are unchanged.
            const GolferRecord& want = s <= done ? revised[s - 1] : before[s - 1];
            QCOMPARE(g.IndexScreen, want.IndexScreen);
            QCOMPARE(g.Index, want.Index);
            QCOMPARE(g.Handicap, want.Handicap);
            QCOMPARE(g.SeasonScores, want.SeasonScores);
        }
    }

    void oneGolferRunTellsTheDatesStayAndChangesOnlyThatGolfer() {
        // Slot 4 is the one revised, and slot 2 serves as a golfer who must stay as he was.
        makeDemo(6, 20);
        QVERIFY(store().openRoster("DEMO"));
        const RosterHeader header = store().CurrentHeader;
        const GolferRecord other = golfer(2);
        HandicapRunWindow w(*ctx);
        w.setGolferRecordNumber(4);
        w.show();
        w.revisionBox()->setDateValue(dateFromParts(2024, 5, 15));
        // The previous date differs from the header's on purpose. The checks below show that
        // neither typed date reaches the header in a one-golfer run.
        w.previousBox()->setDateValue(dateFromParts(2020, 1, 1));
        QTest::mouseClick(w.oneButton(), Qt::LeftButton);

        // The one-golfer notice comes first and the finished message second, and each is answered
        // by the script.
        QCOMPARE(texts(), (QStringList{kOneGolferNotice, kCalculationFinished}));
        QVERIFY(w.lastResult() && w.lastResult()->ok);
        QCOMPARE(w.lastResult()->golfers, 1);
        QCOMPARE(store().CurrentHeader.LastRevisionDate, header.LastRevisionDate);
        QCOMPARE(store().CurrentHeader.PreviousRevisionDate, header.PreviousRevisionDate);
        QCOMPARE(golfer(2).Index, other.Index);
        QCOMPARE(golfer(2).SeasonScores, other.SeasonScores);
    }

    // The history date is set before show, and the history button runs with it.
    void historyRunSetsTheHistoryDateAndKeepsTheRevisionDates() {
        makeDemo(6, 20);
        QVERIFY(store().openRoster("DEMO"));
        const RosterHeader header = store().CurrentHeader;
        const GolferRecord before = golfer(1);
        HandicapRunWindow w(*ctx);
        w.setGolferRecordNumber(1);
        w.historyBox()->setDateValue(dateFromParts(2023, 9, 30));
        w.show();
        QTest::mouseClick(w.historyButton(), Qt::LeftButton);

        QVERIFY(w.lastResult());
        // If the run fails, its message text is shown as the failure reason.
        QVERIFY2(w.lastResult()->ok, w.lastResult()->message.text.c_str());
        // Only the history date changes in the header. The revision date and golfer 1's index and
        // index screen stay as they were.
        QCOMPARE(store().CurrentHeader.HistoryDate, dateFromParts(2023, 9, 30));
        QCOMPARE(store().CurrentHeader.LastRevisionDate, header.LastRevisionDate);
        QCOMPARE(golfer(1).Index, before.Index);
        QCOMPARE(golfer(1).IndexScreen, before.IndexScreen);
    }
    // ---- course library

    // A new 18-hole course with one tee typed hole by hole: the boxes move on by
    // themselves, the totals and the stroke order follow, and the index files list it.
    void newCourseWithATeeEnteredHoleByHole() {
        // The library starts empty, because this test makes no demo roster in its fresh home.
        CourseLibraryWindow lib(*ctx);
        lib.show();
        QVERIFY(lib.editButton()->isHidden()); // an empty library offers only Add
        // Front-nine yards add up to 3356 and back-nine yards to 3370, for 6726 in all. Each
        // nine's pars add up to 36, for 72 in all. Together these give the totals string checked
        // below.
        const int yards[18] = {401, 152, 523, 388, 410, 175, 512, 365, 430,
                               395, 160, 540, 372, 418, 188, 505, 350, 442};
        const int pars[18] = {4, 3, 5, 4, 4, 3, 5, 4, 4, 4, 3, 5, 4, 4, 3, 5, 4, 4};
        const int hcps[18] = {7, 17, 3, 11, 1, 15, 5, 13, 9, 8, 18, 2, 12, 4, 16, 6, 14, 10};
        QString totals;
        bool sawEditor = false, lockedAfterTee = false, endedOnOk = false;
        QStringList typed, wanted;
        for (int h = 0; h < 18; ++h)
            wanted << QString("%1/%2/%3").arg(yards[h]).arg(pars[h]).arg(hcps[h]);
        // The handlers are set before the calls that open the windows. lib.addCourse() at the end
        // opens the course editor, and its Edit Tee click opens the tee editor.
        onModal<CourseEditor>([&](CourseEditor* ed) {
            // Add Course is expected to open with the first holes option checked.
            sawEditor = ed->windowTitle() == "Add Course" && ed->holesOption(0)->isChecked();
            // The name is typed with spaces around it, and the list later shows "Pine Hills".
            // Three letters are typed as the state, and the stored state holds "ON".
            QTest::keyClicks(ed->field(0), "  Pine Hills  ");
            QTest::keyClicks(ed->field(4), "ONT");
            onModal<TeeEditor>([&](TeeEditor* te) {
                // QApplication::focusWidget only reports focus in the active window, and
                // typeIntoFocus depends on it, so the tee editor is made active first.
                QApplication::setActiveWindow(te);
                te->nameBox()->lineEdit()->setFocus();
                te->nameBox()->lineEdit()->selectAll();
                QTest::keyClicks(te->nameBox()->lineEdit(), "white");
                te->menRatingBox()->setFocus(); // leaving the name fills the abbreviation
                te->menRatingBox()->selectAll();
                QTest::keyClicks(te->menRatingBox(), "71.2");
                te->menSlopeBox()->setFocus();
                te->menSlopeBox()->selectAll();
                QTest::keyClicks(te->menSlopeBox(), "128");
                // For each nine, focus starts on the yardage box of its first hole, which is hole
                // 1 or hole 10. Nine yardages, then nine pars, then nine handicaps are typed, each
                // into whatever box the previous entry moved focus to.
                for (int nine = 0; nine < 2; ++nine) {
                    te->yardageBox(nine * 9 + 1)->setFocus();
                    for (int h = nine * 9; h < nine * 9 + 9; ++h)
                        typeIntoFocus(QString::number(yards[h]));
                    for (int h = nine * 9; h < nine * 9 + 9; ++h)
                        typeIntoFocus(QString::number(pars[h]));
                    for (int h = nine * 9; h < nine * 9 + 9; ++h) {
                        typeIntoFocus(QString::number(hcps[h]));
                        // A handicap of 1 waits for a possible second digit.
                        if (hcps[h] == 1) te->handicapBox(h + 2)->setFocus();
                    }
                }
                // Once the last handicap of hole 18 is entered, focus must land on the OK button.
                endedOnOk = QApplication::focusWidget() == te->okButton();
                // Each hole is read back as "yards/par/handicap", such as "401/4/7", to match
                // wanted.
                for (int h = 1; h <= 18; ++h)
                    typed << te->yardageBox(h)->text() + "/" + te->parBox(h)->text() + "/" +
                                 te->handicapBox(h)->text();
                totals = te->totalsText();
                te->okButton()->click();
                // If a check refuses OK, the editor is closed here so the modal does not stay
                // open. The results read above are still compared afterwards. The same holds for
                // the course editor below.
                if (te->isVisible()) te->done(QDialog::Rejected); // a check refused
            });
            ed->editTeeButton()->click();
            // After a tee has been entered, the holes choice can no longer be changed.
            lockedAfterTee = !ed->holesFrame()->isEnabled();
            ed->accept();
            if (ed->isVisible()) ed->done(QDialog::Rejected);
        });
        lib.addCourse();
        QVERIFY(sawEditor);
        // Joining all shown texts gives an empty string, which means no question was asked at all.
        QCOMPARE(texts().join("~"), QString()); // "NoName" is renamed without a question
        QCOMPARE(typed, wanted);
        QVERIFY(endedOnOk);
        QVERIFY(lockedAfterTee);
        QCOMPARE(totals, QString("3356 3370 6726 36 36 72"));
        QCOMPARE(listRows(lib.list()), QStringList{"Pine Hills|18"});
        QVERIFY(!lib.editButton()->isHidden());

        // Column 0 of the list holds the course number used to look the record up.
        const int number = lib.list()->item(0, 0)->text().toInt();
        const CourseRecord& c = program->courses.peekCourse(number);
        QCOMPARE(c.CourseStatus, int16_t(kCourseLive));
        QCOMPARE(QString::fromStdString(c.State).trimmed(), QString("ON"));
        // "white" was typed in lower case, and the stored name is "White". The abbreviation W was
        // filled in when focus left the name box.
        QCOMPARE(QString::fromStdString(c.teeName(1)).trimmed(), QString("White")); // from the list
        QCOMPARE(QString::fromStdString(c.teeAbbrev(1)), QString("W"));
        QCOMPARE(c.rating(1, 1), 71.2f); // the ladies' took the men's rating and slope
        QCOMPARE(c.slope(1, 1), 128);
        // Holes by handicap: 5 (1), 12 (2), 3 (3), 14 (4), 7 (5), ...
        const int order[18] = {5, 12, 3, 14, 7, 16, 1, 10, 9, 18, 4, 13, 8, 17, 6, 15, 2, 11};
        for (int k = 1; k <= 18; ++k)
            QCOMPARE(c.strokeOrder(1, k), order[k - 1]);
        QCOMPARE(c.yardage(1, 18), 442);
        QCOMPARE(c.par(1, 10), 4);

        // Reloading after the window closes shows the new course last among the 18-hole entries,
        // and that there are no 9-hole entries.
        lib.reject(); // closing rebuilds the index files
        QVERIFY(program->courses.LoadCourseList(18) >= 1);
        QCOMPARE(CourseLibrary::courseNumberOfEntry(program->courses.courseList().back()), number);
        QCOMPARE(program->courses.LoadCourseList(9), 0);
    }

    // A nine-hole back course keeps its holes 10-18 in slots 1..9.
    void nineHoleBackCourse() {
        CourseLibraryWindow lib(*ctx);
        lib.show();
        onModal<CourseEditor>([&](CourseEditor* ed) {
            QTest::keyClicks(ed->field(0), "Back Nine");
            // The third holes option gives a back nine. The tee editor then shows only boxes 10 to
            // 18.
            ed->holesOption(2)->click();
            onModal<TeeEditor>([&](TeeEditor* te) {
                QVERIFY(!te->yardageBox(1)->isVisibleTo(te));
                QVERIFY(te->yardageBox(10)->isVisibleTo(te));
                // Text is set directly rather than typed, so no box moves focus on.
                te->nameBox()->setEditText("Red");
                te->menRatingBox()->setText("35.1");
                te->menSlopeBox()->setText("120");
                for (int h = 10; h <= 18; ++h) {
                    // Holes 10 to 18 get 310 to 318 yards, which the course stores in slots 1 to
                    // 9.
                    te->yardageBox(h)->setText(QString::number(300 + h));
                    te->parBox(h)->setText("4");
                    te->handicapBox(h)->setText(QString::number(19 - h + 9));
                }
                te->accept();
                if (te->isVisible()) te->done(QDialog::Rejected);
            });
            // editTee is called directly, in place of the button click used above.
            ed->editTee();
            ed->accept();
            if (ed->isVisible()) ed->done(QDialog::Rejected);
        });
        lib.addCourse();
        QCOMPARE(texts().join("~"), QString());
        // The list's holes column shows "9B", and the record stores -9 holes.
        QCOMPARE(listRows(lib.list()), QStringList{"Back Nine|9B"});
        const CourseRecord& c = program->courses.peekCourse(lib.list()->item(0, 0)->text().toInt());
        QCOMPARE(c.CourseHoles, int16_t(-9));
        QCOMPARE(c.yardage(1, 1), 310); // hole 10 in slot 1
        QCOMPARE(c.yardage(1, 9), 318);
        QCOMPARE(c.strokeOrder(1, 1), 9); // hole 18 has handicap 1: slot 9
        // Nine pars of 4 add up to 36.
        QCOMPARE(c.parTotal(1), int16_t(36));
    }

    // The tee editor's checks through its OK button, each with the answers given.
    void teeEditorChecks_data() {
        QTest::addColumn<QString>("men");
        QTest::addColumn<QString>("hcp2");
        QTest::addColumn<int>("answer"); // to "Do you want to enter the rating?"
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("titles");
        // The preset handicaps 1 to 9 already give hole 2 a handicap of 2, so "2" leaves the set
        // valid and only the rating is questioned. "1" repeats hole 1's handicap.
        QTest::newRow("unusual rating, stay")
            << "72.0"
            << "2" << int(Answer::Yes) << false
            << QStringList{"Need a correct rating", "Enter rating?"};
        // Answering No keeps 72.0. Then the men's and the ladies' ratings each ask both questions
        // and add a Notice, which makes six titles in all.
        QTest::newRow("unusual rating, keep it")
            << "72.0"
            << "2" << int(Answer::No) << true
            << QStringList{"Need a correct rating", "Enter rating?", "Notice",
                           "Need a correct rating", "Enter rating?", "Notice"};
        QTest::newRow("repeated handicap") << "35.0"
                                           << "1" << int(Answer::Yes) << false
                                           << QStringList{"You have entered an incorrect value."};
    }
    void teeEditorChecks() {
        QFETCH(QString, men);
        QFETCH(QString, hcp2);
        QFETCH(int, answer);
        QFETCH(bool, accepted);
        QFETCH(QStringList, titles);
        // The tee is built in memory, with handicaps 1 to 9 on holes 1 to 9 and a name that equals
        // its name on entry.
        TeeEdit tee;
        tee.name = tee.nameOnEntry = "White";
        tee.abbrev = "W";
        for (int h = 0; h < 9; ++h)
            tee.handicap[h] = h + 1;
        TeeEditor te(*ctx, tee, "9F", "Nine", nullptr);
        te.show();
        te.menRatingBox()->setText(men);
        te.handicapBox(2)->setText(hcp2);
        // Men's then ladies' (the ladies' took the men's rating).
        script.answers = {static_cast<Answer>(answer), static_cast<Answer>(answer)};
        te.accept();
        QStringList shown;
        for (const auto& t : script.titles())
            shown << QString::fromStdString(t);
        QCOMPARE(shown, titles);
        QCOMPARE(te.result() == QDialog::Accepted, accepted);
        if (accepted) QCOMPARE(te.tee().menRating, 72.0f);
        // Only the repeated-handicap row's first title starts with "You". Its text must name hole
        // #2.
        if (titles.first().startsWith("You"))
            QVERIFY(script.texts()[0].find("Handicap hole #2 is a repeat") != std::string::npos);
    }

    // Renaming a named tee asks; any answer but yes restores the name.
    void renamingATeeAsks() {
        // "no" must keep White. "yes" in lower case must count as yes and give Silver.
        for (const auto& [reply, kept] : {std::pair{"no", "White"}, std::pair{"yes", "Silver"}}) {
            // A fresh script each round, so the texts hold only this round's question.
            script = ScriptedAsker{};
            TeeEdit tee;
            tee.name = tee.nameOnEntry = "White";
            tee.abbrev = "W";
            TeeEditor te(*ctx, tee, "18", "C", nullptr);
            te.show();
            te.nameBox()->setEditText("Silver");
            script.inputs.push_back(std::string(reply));
            // editingFinished is emitted by hand to run the rename check without moving focus.
            emit te.nameBox()->lineEdit()->editingFinished();
            QCOMPARE(script.texts(),
                     std::vector<std::string>{"Type YES if you want to change the name of this "
                                              "tee from White to Silver."});
            QCOMPARE(script.titles()[0], std::string("Change tee name?"));
            QCOMPARE(te.nameBox()->currentText(), QString(kept));
        }
    }

    // Deleting a course the roster's scores are on: asked by name, only a "Y" answer
    // deletes, and the record stays so the scores keep their course.
    void deletingACourseInUseByScores() {
        // The demo roster's scores use the library's courses, so any listed course is in use.
        makeDemo(5, 10);
        CourseLibraryWindow lib(*ctx);
        lib.show();
        const int before = lib.list()->rowCount();
        QVERIFY(before > 0);
        const int number = lib.list()->item(0, 0)->text().toInt();
        const QString name = lib.list()->item(0, 1)->text();
        const int records = program->courses.courseCount();
        // "NO" keeps the course and "yes" deletes it. Across both rounds the list therefore loses
        // exactly one row.
        for (const char* reply : {"NO", "yes"}) {
            script = ScriptedAsker{};
            script.inputs.push_back(std::string(reply));
            lib.list()->setCurrentCell(0, 1);
            // The Delete key on the window, with row 0 current, brings up the typed question whose
            // default text is "NO".
            QTest::keyClick(&lib, Qt::Key_Delete);
            QCOMPARE(script.shown.size(), size_t(1));
            QCOMPARE(script.shown[0].message.title, std::string("DELETE COURSE?"));
            QCOMPARE(QString::fromStdString(script.shown[0].message.text),
                     "Type 'YES' if you want to\ndelete course: " + name);
            QCOMPARE(script.shown[0].defaultText, std::string("NO"));
        }
        QCOMPARE(lib.list()->rowCount(), before - 1);
        QVERIFY(!listRows(lib.list()).join(",").contains(name + "|"));
        // The record count is unchanged, and the record still holds its name, so scores that point
        // at this number still find their course.
        QCOMPARE(program->courses.courseCount(), records);
        QCOMPARE(QString::fromStdString(program->courses.peekCourse(number).CourseName).trimmed(),
                 name);
        lib.reject();
        // After the window closes, the reloaded course list must not list the deleted course's
        // number.
        program->courses.LoadCourseList(0);
        for (const auto& entry : program->courses.courseList())
            QVERIFY(CourseLibrary::courseNumberOfEntry(entry) != number);
    }
    // ---- roster options

    // Cancel leaves the header as it was, to the byte, whatever was typed.
    void rosterOptionsCancelChangesNothing() {
        makeDemo(3, 2);
        QVERIFY(store().openRoster("DEMO"));
        // The whole header is encoded, so any changed field or padding byte would show.
        const Bytes before = store().CurrentHeader.encode();
        RosterOptionsWindow w(*ctx);
        w.show();
        QTest::keyClicks(w.orgNameBox(), "Changed");
        // Three kinds of edits are made here: text typed, an option toggled and the home course
        // changed. Cancel must drop all of them.
        w.optionBox(7)->click();
        w.courseList(0)->setCurrentIndex(w.courseList(0)->count() - 1);
        w.reject();
        QVERIFY(store().CurrentHeader.encode() == before);
    }

    // OK changes exactly the fields edited, and marks the roster for a recalculation.
    void rosterOptionsOkChangesOnlyTheEditedFields() {
        makeDemo(3, 2);
        QVERIFY(store().openRoster("DEMO"));
        RosterHeader want = store().CurrentHeader;
        RosterOptionsWindow w(*ctx);
        w.show();
        // The window has five tabs.
        QCOMPARE(w.tabs()->count(), 5);
        w.orgNameBox()->selectAll();
        QTest::keyClicks(w.orgNameBox(), "  Pine Valley GC ");
        // Option box n sets or clears bit 1<<n of OptionFlags. Box 7 is 128 and box 0 is 1. With
        // flags 1, for example, the result is (1|128)&~1 = 128.
        w.optionBox(7)->click(); // off by default
        w.optionBox(0)->click(); // on by default
        w.fieldNameGrid()->item(2, 1)->setText("Locker");
        w.internetBox()->setChecked(true);
        // The box refuses the dash, so "ab-c9" is stored as "abc9".
        QTest::keyClicks(w.masterPasswordBox(), "ab-c9"); // the dash is refused
        w.accept();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // OK asks no question here.
        QVERIFY(script.shown.empty());

        want.OrgName = "Pine Valley GC";
        want.OptionFlags = (want.OptionFlags | 128) & ~1;
        want.MiscTextName[0] = "Locker";
        want.InternetFlag = 1;
        want.MasterPassword = "abc9";
        // OK marks the roster for a recalculation with the value 2. A stopped run, by contrast,
        // leaves 1.
        want.RecalcNeeded = 2;
        // Compare through the record layout, so widths and padding count as stored.
        const RosterHeader got = store().CurrentHeader;
        // "Pine Valley GC" is 14 characters, so after trimming the stored name starts with exactly
        // that.
        QCOMPARE(RosterHeader::decode(got.encode()).OrgName.substr(0, 14),
                 std::string("Pine Valley GC"));
        // Both sides go through decode and encode, so fields are compared at their stored widths.
        // Every differing byte index is reported.
        const Bytes a = RosterHeader::decode(got.encode()).encode();
        const Bytes b = RosterHeader::decode(want.encode()).encode();
        QCOMPARE(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i)
            QVERIFY2(a[i] == b[i], qPrintable(QString("header byte %1 differs").arg(i)));
    }

    // A home course the library no longer lists shows (and OK stores) the first course.
    void rosterOptionsMissingHomeCourseTakesTheFirst() {
        makeDemo(3, 2);
        QVERIFY(store().openRoster("DEMO"));
        // 999 is a course number the library does not list.
        store().CurrentHeader.HomeCourse = 999;
        RosterOptionsWindow w(*ctx);
        QCOMPARE(w.courseList(0)->currentIndex(), 0);
        // The list's item data holds each course's number. OK stores it in place of 999.
        const int first = w.courseList(0)->itemData(0).toInt();
        w.accept();
        QCOMPARE(int(store().CurrentHeader.HomeCourse), first);
        QVERIFY(first != 999);
    }
    // ---- calculation options

    // Switching the method shows its panel and its wording, and back again.
    void calcOptionsMethodWording() {
        makeDemo(3, 2);
        QVERIFY(store().openRoster("DEMO"));
        // The header's mode 1 makes the window open on the first method.
        store().CurrentHeader.HandicapMode = 1;
        CalcOptionsWindow w(*ctx);
        w.show();
        // The first method's wording is "Index" and the second's is "Factor". The second shows the
        // standard panel, and the third shows the custom panel.
        QCOMPARE(w.ceilingLabel(0)->text(), QString("Men's Index Ceiling:"));
        w.methodList()->setCurrentIndex(1);
        QCOMPARE(w.ceilingLabel(0)->text(), QString("Men's Factor Ceiling:"));
        QVERIFY(w.standardPanel()->isVisible() && !w.customPanel()->isVisible());
        w.methodList()->setCurrentIndex(2);
        QVERIFY(!w.standardPanel()->isVisible() && w.customPanel()->isVisible());
        w.methodList()->setCurrentIndex(0);
        QCOMPARE(w.ceilingLabel(0)->text(), QString("Men's Index Ceiling:"));
        // The read-only tables say so when clicked.
        emit w.findChildren<QTableWidget*>().first()->cellClicked(0, 0);
        QCOMPARE(texts(), QStringList{"The values in this table cannot be changed."});
    }

    // Values outside their range are kept within it, as the boxes then show; OK writes
    // the header, Cancel leaves it as it was.
    void calcOptionsValuesKeptInRange_data() {
        // The rows cover both kinds of input. On the first method, a ceiling of 30.0 is raised to
        // 36.4 and 99.9 is kept. On the third method, a percent of 5 becomes 100 and 300 is kept.
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("ceiling");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<float>("wantCeiling");
        QTest::addColumn<int>("wantPercent");
        QTest::newRow("ceiling below the standard") << 0 << "30.0"
                                                    << "80" << 36.4f << 80;
        QTest::newRow("ceiling too high") << 0 << "99.9"
                                          << "80" << 99.9f << 80;
        QTest::newRow("percent too low") << 2 << "36.4"
                                         << "5" << 36.4f << 100;
        QTest::newRow("percent kept") << 2 << "36.4"
                                      << "300" << 36.4f << 300;
    }
    void calcOptionsValuesKeptInRange() {
        QFETCH(int, method);
        QFETCH(QString, ceiling);
        QFETCH(QString, percent);
        QFETCH(float, wantCeiling);
        QFETCH(int, wantPercent);
        makeDemo(3, 2);
        QVERIFY(store().openRoster("DEMO"));
        const Bytes before = store().CurrentHeader.encode();
        {
            // A cancelled window comes first. Its edit must leave the header bytes exactly as they
            // were.
            CalcOptionsWindow cancelled(*ctx);
            cancelled.ceilingBox(0)->setText("50.0");
            cancelled.reject();
            QVERIFY(store().CurrentHeader.encode() == before);
        }
        CalcOptionsWindow w(*ctx);
        w.show();
        w.methodList()->setCurrentIndex(method);
        w.ceilingBox(0)->setText(ceiling);
        w.percentBox()->setText(percent);
        w.accept();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        const RosterHeader& h = store().CurrentHeader;
        // The third method stores mode 100 and the others store 1.
        QCOMPARE(int(h.HandicapMode), method == 2 ? 100 : 1);
        QCOMPARE(h.IndexCeiling[0], wantCeiling);
        QCOMPARE(qRound(h.HandicapPercent), wantPercent);
        // The percent box itself shows the corrected value after OK.
        QCOMPARE(w.percentBox()->text().toInt(), wantPercent);
        // Written to the file: a fresh open reads the same.
        stopProgram();
        startProgram();
        QVERIFY(store().openRoster("DEMO"));
        QCOMPARE(store().CurrentHeader.IndexCeiling[0], wantCeiling);
    }

    // The drop table: a row cannot drop more than it has (the message names the three
    // numbers and the row becomes 0 and 0); a raised high drop carries to later rows.
    void calcOptionsDropTable() {
        makeDemo(3, 2);
        QVERIFY(store().openRoster("DEMO"));
        CalcOptionsWindow w(*ctx);
        w.show();
        w.methodList()->setCurrentIndex(2);
        // editingFinished is emitted by hand so the table is rebuilt to 12 rows. Row r is for r +
        // 1 scores.
        w.numScoresBox()->setText("12");
        emit w.numScoresBox()->editingFinished();
        QCOMPARE(w.dropTable()->rowCount(), 12);
        // Row 3 is for 4 scores. Dropping 3 high is allowed, but adding 2 low makes 5 of 4, which
        // brings up the message and resets both to 0.
        w.dropTable()->item(3, 1)->setText("3");
        w.dropTable()->item(3, 2)->setText("2");
        QCOMPARE(texts(), QStringList{"You can not drop 3 high scores and 2 low scores when "
                                      "only 4 scores are available."});
        QCOMPARE(w.dropTable()->item(3, 1)->text(), QString("0"));
        QCOMPARE(w.dropTable()->item(3, 2)->text(), QString("0"));
        // Row 7 is for 8 scores. Raising its high drop to 4 carries 4 into rows 8 to 11.
        w.dropTable()->item(7, 1)->setText("4");
        for (int row = 8; row < 12; ++row)
            QCOMPARE(w.dropTable()->item(row, 1)->text(), QString("4"));
        // A minimum of 3 hides the rows for fewer scores, such as row 0, and keeps row 2, which is
        // for 3 scores.
        w.minScoresBox()->setText("3");
        emit w.minScoresBox()->editingFinished();
        QVERIFY(w.dropTable()->isRowHidden(0) && !w.dropTable()->isRowHidden(2));
        w.accept();
        const RosterHeader& h = store().CurrentHeader;
        QCOMPARE(int(h.HandicapNumScores), 12);
        QCOMPARE(int(h.HandicapDropHigh[1]), 2);  // row 2: below the minimum all are dropped
        QCOMPARE(int(h.HandicapDropHigh[11]), 4); // row 12
    }
};

// QTEST_MAIN makes a main that runs every private slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(SetupWindowsTest)
#include "setup_windows_test.moc"
