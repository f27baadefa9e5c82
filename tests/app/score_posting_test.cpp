// Posting a score from the main window: the golfer, its scores and the roster header
// are written as one action, and the score windows offer what the library and the
// open roster hold now, not what they held when first shown.
#include "app_test_support.h"
#include "common/dates.h"
#include "common/files.h"
#include "courses/course_editing.h"
#include "courses/course_library.h"
#include "courses/course_library_window.h"
#include "program/demo_roster.h"
#include "scores/score_entry_window.h"
#include "scores/score_posting_flow.h"
#include "shell/main_window.h"
#include "store/records.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace bw;
using namespace bw::app;

namespace {

QStringList items(QComboBox* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->itemText(i);
    return out;
}

} // namespace

class ScorePostingTest : public QObject, AppTestHome {
    Q_OBJECT

    std::unique_ptr<MainWindow> window;

    RosterStore& store() { return program->store; }
    void makeDemo(const std::string& name, int holes) {
        DemoRosterOptions o;
        o.name = name;
        o.golfers = 3;
        o.scores = 4;
        o.holes = holes;
        o.until = dateFromParts(2024, 6, 1);
        QVERIFY(makeDemoRoster(*program, o).ok);
        store().closeRoster();
    }
    QString dataFile(const char* ext) {
        return QString::fromStdString(program->env.DataFolder) + "DEMO" + ext;
    }
    // The roster's three files and whether a rollback journal is beside them.
    QList<QByteArray> rosterBytes() {
        return {fileBytes(dataFile(".bw5")), fileBytes(dataFile(".bwg")),
                fileBytes(dataFile(".bws")), QByteArray::number(QFile::exists(dataFile(".bwj")))};
    }
    // Puts the three files back as rosterBytes gave them.
    void restoreBytes(const QList<QByteArray>& parts) {
        const char* exts[] = {".bw5", ".bwg", ".bws"};
        for (int i = 0; i < 3; ++i) {
            QFile f(dataFile(exts[i]));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(parts[i]);
        }
    }
    void openWindow() {
        window = std::make_unique<MainWindow>(*ctx);
        QSignalSpy filled(window.get(), &MainWindow::gridFilled);
        window->show();
        QVERIFY(filled.wait(5000));
        QVERIFY(window->rosterIsOpen());
    }
    // The lists score entry shows for golfer 1: courses, then "|", then the types.
    QStringList entryLists(ScoreEntryWindow& entry, ScorePostingFlow& flow) {
        if (!flow.readCurrent(1)) return {"no golfer"};
        entry.openModeless(ScoreAction::Add, 1);
        QStringList out = items(entry.courseList()) << "|" << items(entry.typeList());
        entry.reject();
        return out;
    }

  private slots:
    void init() { QVERIFY(startProgram()); }
    void cleanup() {
        WriteFaults::clear();
        window.reset();
        stopProgram();
    }

    // Each write step of a posting failing in turn: the user is told nothing changed
    // only when nothing did, and a posting that reports no failure changed the files.
    void aPostingIsWrittenWholeOrNotAtAll() {
        makeDemo("DEMO", 18);
        QVERIFY(store().openRoster("DEMO"));
        QWidget main;
        ScorePostingFlow flow(*ctx, &main);
        const QList<QByteArray> before = rosterBytes();
        bool sawSuccess = false, sawFailure = false, lastStep = false;
        for (long step = 1; step < 60 && !lastStep; ++step) {
            QVERIFY(flow.readCurrent(1));
            store().ClearWorkScore();
            store().WorkScore.ScoreDate = dateFromParts(2024, 6, 2);
            store().WorkScore.AdjustedScore = 88;
            store().WorkScore.Rating = 71.0f;
            store().WorkScore.Slope = 125;
            store().AddScore();
            store().CurrentHeader.RecalcNeeded = 1;
            script.shown.clear();
            WriteFaults::failAt(step);
            const bool written = flow.writeCurrent(1);
            lastStep = !WriteFaults::fired(); // every write step has been failed once
            WriteFaults::clear();
            // A failed write leaves its roster to be put right on the next opening.
            store().closeRoster();
            QVERIFY(store().openRoster("DEMO"));
            const QString at = QString("step %1").arg(step);
            if (written) {
                QVERIFY2(script.shown.empty(), qPrintable(at));
                GolferRecord g;
                QVERIFY(store().readGolfer(1, g));
                QVERIFY2(g.TotalScores == 5, qPrintable(at));
                QVERIFY2(store().CurrentHeader.RecalcNeeded == 1, qPrintable(at));
                sawSuccess = true;
                // Back to the roster as it was, for the next step.
                store().closeRoster();
                restoreBytes(before);
                QVERIFY(store().openRoster("DEMO"));
            } else {
                QCOMPARE(script.shown.size(), size_t(1));
                QCOMPARE(script.shown[0].message.text,
                         std::string("The golfer's scores could not be saved. Nothing has been "
                                     "changed."));
                QVERIFY2(rosterBytes() == before, qPrintable(at));
                sawFailure = true;
            }
        }
        QVERIFY(sawFailure);
        QVERIFY(sawSuccess);
    }

    // A score the score list's entry writes shows in the caller's row at once, not
    // only when the list closes.
    void aScoreWrittenFromTheListRefreshesTheRowAtOnce() {
        makeDemo("DEMO", 18);
        QVERIFY(store().openRoster("DEMO"));
        QWidget main;
        ScorePostingFlow flow(*ctx, &main);
        int refreshed = 0, refreshedWhileOpen = -1;
        onModal<QDialog>([&](QDialog* list) {
            store().ClearWorkScore();
            store().WorkScore.ScoreDate = dateFromParts(2024, 6, 2);
            store().WorkScore.AdjustedScore = 90;
            store().WorkScore.Rating = 71.0f;
            store().WorkScore.Slope = 125;
            store().AddScore();
            QVERIFY(flow.writeCurrent(1)); // as the list does after its score entry
            refreshedWhileOpen = refreshed;
            list->reject();
        });
        flow.viewScores(1, [&] { ++refreshed; });
        QCOMPARE(refreshedWhileOpen, 1);
        GolferRecord g;
        QVERIFY(store().readGolfer(1, g));
        QCOMPARE(int(g.TotalScores), 5);
    }

    // A course added in the library is offered by the next score entry.
    void aCourseAddedInTheLibraryIsOffered() {
        makeDemo("DEMO", 18);
        openWindow();
        ScorePostingFlow& flow = ScorePostingFlow::of(*ctx, window.get());
        const QStringList first = entryLists(flow.entryWindow(), flow);
        CourseFields f;
        f.CourseName = "Quarry Hills";
        f.CourseHoles = 18;
        onModal<CourseLibraryWindow>([&](CourseLibraryWindow* lib) {
            QVERIFY(saveCourse(program->courses, 0, f).number > 0);
            lib->reject();
        });
        window->menuAction("&Course Library")->trigger();
        const QStringList after = entryLists(flow.entryWindow(), flow);
        QCOMPARE(after.size(), first.size() + 1);
        QVERIFY(after.filter("Quarry Hills").size() == 1);
    }

    // A nine-hole roster opened after an 18-hole one offers what a fresh window
    // offers on it: nine-hole courses and no "C" types; the handicap run likewise
    // starts the lists afresh.
    void anotherRosterGetsItsOwnLists() {
        makeDemo("DEMO", 18);
        makeDemo("NINE", 9);
        openWindow();
        ScorePostingFlow& flow = ScorePostingFlow::of(*ctx, window.get());
        const QStringList eighteen = entryLists(flow.entryWindow(), flow);
        // A score posted on 5/5/2024 makes that the date proposed for the next one.
        ScoreEntryWindow& entry = flow.entryWindow();
        QVERIFY(flow.readCurrent(1));
        entry.openModeless(ScoreAction::Add, 1);
        entry.dateBox()->setText("05/05/24");
        entry.scoreBox()->setText("88");
        script.answers = {Answer::Yes, Answer::Yes}; // "Is score correct?" if asked
        QTest::keyClick(entry.scoreBox(), Qt::Key_Return);
        QCOMPARE(entry.model().lastEntryDate(), dateFromParts(2024, 5, 5));
        flow.writeCurrent(1);

        window->CloseRoster();
        store().CurrentSystem.LastRoster = "NINE";
        QVERIFY(store().SaveSystemRecord());
        QSignalSpy filled(window.get(), &MainWindow::gridFilled);
        window->runOpening();
        QVERIFY(window->rosterIsOpen());
        QCOMPARE(QString::fromStdString(program->env.CurrentRosterName), QString("NINE"));

        ScoreEntryWindow fresh(*ctx);
        const QStringList wanted = entryLists(fresh, flow);
        QVERIFY(wanted != eighteen);
        QCOMPARE(entryLists(flow.entryWindow(), flow), wanted);
        QCOMPARE(flow.entryWindow().dateBox()->text(), fresh.dateBox()->text());
    }
};

QTEST_MAIN(ScorePostingTest)
#include "score_posting_test.moc"
