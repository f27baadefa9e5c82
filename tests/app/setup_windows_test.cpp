// The setup windows: the handicap run window (against the command line's run on a
// copy of the same roster), driven offscreen with the questions answered by a script.
#include "common/asker.h"
#include "common/dates.h"
#include "handicap/handicap_run.h"
#include "handicap/handicap_run_window.h"
#include "program/demo_roster.h"
#include "program/program.h"
#include "shell/app_context.h"
#include "widgets/entry_boxes.h"
#include "widgets/launcher.h"
#include "widgets/prompter.h"
#include "widgets/working.h"

#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace bw;
using namespace bw::app;

namespace {

class NoLauncher : public Launcher {
  public:
    bool start(const QString&, const QStringList&) override { return false; }
    bool available(const QString&) const override { return false; }
    bool openUrl(const QString&) override { return false; }
};

// Every file of a roster folder set (name relative to root -> contents).
std::map<QString, QByteArray> dataFiles(const QString& root) {
    std::map<QString, QByteArray> files;
    QDirIterator it(root + "/bwdata", QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) files[path.mid(root.size())] = f.readAll();
    }
    return files;
}

bool copyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QString path = it.next();
        QString target = to + path.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(path, target)) return false;
    }
    return true;
}

} // namespace

class SetupWindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<Program> program;
    ScriptedAsker script;
    std::unique_ptr<Prompter> prompter;
    NoLauncher launcher;
    std::unique_ptr<AppContext> ctx;

    RosterStore& store() { return program->store; }
    QString home() const { return dir->path(); }

    void startProgram() {
        program = std::make_unique<Program>(home().toStdString());
        QVERIFY(program->start(script, noProgress(), false));
        ctx = std::make_unique<AppContext>(AppContext{*program, *prompter, launcher});
    }
    void stopProgram() {
        ctx.reset();
        if (program) program->exit();
        program.reset();
    }
    // A demo roster DEMO (its newest score on 6/1/2024), closed.
    void makeDemo(int golfers, int scores) {
        DemoRosterOptions o;
        o.golfers = golfers;
        o.scores = scores;
        o.until = dateFromParts(2024, 6, 1);
        QVERIFY(makeDemoRoster(*program, o).ok);
        store().closeRoster();
    }
    GolferRecord golfer(int slot) {
        GolferRecord g;
        store().readGolfer(slot, g);
        return g;
    }
    QStringList texts() const {
        QStringList out;
        for (const auto& s : script.texts())
            out << QString::fromStdString(s);
        return out;
    }

  private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        script = ScriptedAsker{};
        prompter = std::make_unique<Prompter>();
        prompter->setScript(&script);
        startProgram();
    }
    void cleanup() {
        stopProgram();
        dir.reset();
    }

    // ---- handicap run window

    void runWindowOffersTheOneGolferRunOnlyForAGolfer() {
        makeDemo(5, 10);
        QVERIFY(store().openRoster("DEMO"));
        HandicapRunWindow w(*ctx);
        QVERIFY(w.oneButton()->isHidden());
        QVERIFY(w.findChild<QGroupBox*>()->isVisibleTo(&w));
        QVERIFY(!w.historyBox()->isVisibleTo(&w));
        QCOMPARE(w.previousBox()->dateValue(), store().CurrentHeader.LastRevisionDate);
        QCOMPARE(w.revisionBox()->dateValue(), todayDate());

        w.setGolferRecordNumber(3);
        QVERIFY(w.oneButton()->isVisibleTo(&w));
        QVERIFY(w.historyBox()->isVisibleTo(&w));
        QCOMPARE(w.oneButton()->text().toStdString(), OneGolferButtonCaption(golfer(3)));
        // A slot that holds no golfer offers no one-golfer run.
        w.setGolferRecordNumber(999);
        QCOMPARE(w.golferRecordNumber(), 0);
        QVERIFY(!w.oneButton()->isVisibleTo(&w));
    }

    // The all-golfers run from the window writes exactly what the command line's
    // `calc` writes on a copy of the same roster, dates typed into the boxes.
    void allGolfersRunEqualsTheCommandLineRun() {
        makeDemo(40, 20);
        stopProgram();
        QTemporaryDir copy;
        QVERIFY(copyTree(home(), copy.path()));

        QProcess cli;
        cli.start(BRACKWELL_CLI, {"--home", copy.path(), "calc", "DEMO", "--date", "2024-05-15",
                                  "--previous", "2024-04-01"});
        QVERIFY(cli.waitForFinished(60000));
        QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());

        startProgram();
        QVERIFY(store().openRoster("DEMO"));
        HandicapRunWindow w(*ctx);
        w.setGolferRecordNumber(1);
        QSignalSpy calculated(&w, &HandicapRunWindow::calculated);
        w.show();
        w.revisionBox()->selectAll();
        QTest::keyClicks(w.revisionBox(), "05/15/24");
        w.previousBox()->selectAll();
        QTest::keyClicks(w.previousBox(), "04/01/24");
        QTest::mouseClick(w.allButton(), Qt::LeftButton);

        QVERIFY(w.lastResult() && w.lastResult()->ok);
        QCOMPARE(w.lastResult()->golfers, 40);
        QCOMPARE(script.titles(), std::vector<std::string>{"Notice"});
        QCOMPARE(texts(), QStringList{kCalculationFinished});
        QCOMPARE(calculated.count(), 1);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(store().CurrentHeader.LastRevisionDate, dateFromParts(2024, 5, 15));
        QCOMPARE(store().CurrentHeader.PreviousRevisionDate, dateFromParts(2024, 4, 1));
        stopProgram();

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
        for (int s = 1; s <= 30; ++s)
            before.push_back(golfer(s));
        // What a full run as of the same date gives each golfer, on a copy.
        store().closeRoster();
        stopProgram();
        QTemporaryDir copy;
        QVERIFY(copyTree(home(), copy.path()));
        std::vector<GolferRecord> revised;
        {
            Program other(copy.path().toStdString());
            QVERIFY(other.start(script, noProgress(), false));
            QVERIFY(other.store.openRoster("DEMO"));
            HandicapRun run(other.store, other.courses);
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
        w.revisionBox()->setDateValue(dateFromParts(2024, 5, 15));
        w.previousBox()->setDateValue(dateFromParts(2024, 4, 1));
        bool cancelHidden = false;
        // Stop is pressed as soon as the run first lets events through.
        QTimer::singleShot(0, &w, [&] {
            cancelHidden = w.cancelButton()->isHidden();
            w.working()->stopButton()->click();
        });
        w.calculateAll();

        QVERIFY(cancelHidden);
        QVERIFY(!w.cancelButton()->isHidden());
        QVERIFY(w.lastResult() && w.lastResult()->cancelled);
        const int done = w.lastResult()->slotsDone;
        QVERIFY(done >= 1 && done < 30);
        QCOMPARE(w.result(), 0); // still open to run again
        QCOMPARE(script.texts().size(), size_t(1));
        QVERIFY(script.texts()[0].rfind("Calculation stopped", 0) == 0);

        // Reopened from its files, as a later start-up would find them.
        stopProgram();
        startProgram();
        QVERIFY(store().openRoster("DEMO"));
        QCOMPARE(int(store().CurrentHeader.RecalcNeeded), 1);
        for (int s = 1; s <= 30; ++s) {
            const GolferRecord g = golfer(s);
            const GolferRecord& want = s <= done ? revised[s - 1] : before[s - 1];
            QCOMPARE(g.IndexScreen, want.IndexScreen);
            QCOMPARE(g.Index, want.Index);
            QCOMPARE(g.Handicap, want.Handicap);
            QCOMPARE(g.SeasonScores, want.SeasonScores);
        }
    }

    void oneGolferRunTellsTheDatesStayAndChangesOnlyThatGolfer() {
        makeDemo(6, 20);
        QVERIFY(store().openRoster("DEMO"));
        const RosterHeader header = store().CurrentHeader;
        const GolferRecord other = golfer(2);
        HandicapRunWindow w(*ctx);
        w.setGolferRecordNumber(4);
        w.show();
        w.revisionBox()->setDateValue(dateFromParts(2024, 5, 15));
        w.previousBox()->setDateValue(dateFromParts(2020, 1, 1));
        QTest::mouseClick(w.oneButton(), Qt::LeftButton);

        QCOMPARE(texts(), (QStringList{kOneGolferNotice, kCalculationFinished}));
        QVERIFY(w.lastResult() && w.lastResult()->ok);
        QCOMPARE(w.lastResult()->golfers, 1);
        QCOMPARE(store().CurrentHeader.LastRevisionDate, header.LastRevisionDate);
        QCOMPARE(store().CurrentHeader.PreviousRevisionDate, header.PreviousRevisionDate);
        QCOMPARE(golfer(2).Index, other.Index);
        QCOMPARE(golfer(2).SeasonScores, other.SeasonScores);
    }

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
        QVERIFY2(w.lastResult()->ok, w.lastResult()->message.text.c_str());
        QCOMPARE(store().CurrentHeader.HistoryDate, dateFromParts(2023, 9, 30));
        QCOMPARE(store().CurrentHeader.LastRevisionDate, header.LastRevisionDate);
        QCOMPARE(golfer(1).Index, before.Index);
        QCOMPARE(golfer(1).IndexScreen, before.IndexScreen);
    }
};

QTEST_MAIN(SetupWindowsTest)
#include "setup_windows_test.moc"
