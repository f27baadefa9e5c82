// How the windowed program starts and ends around the main window: the sample roster
// offered when there is none, the backup at exit when the main window is closed, and
// the companions that end the program without it.
#include "common/asker.h"
#include "common/progress.h"
#include "program/backup.h"
#include "program/demo_roster.h"
#include "program/program.h"
#include "shell/app_context.h"
#include "shell/main_window.h"
#include "shell/sample_roster.h"
#include "shell/start_up.h"
#include "widgets/launcher.h"
#include "widgets/prompter.h"

#include <QAction>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace bw;
using namespace bw::app;

namespace {

// Starts every companion but the backup one, which is not installed (the program's
// own backup stands in for it).
class CompanionLauncher : public Launcher {
  public:
    bool start(const QString& program, const QStringList& arguments) override {
        started << QFileInfo(program).fileName() + " " + arguments.join(' ');
        return true;
    }
    bool available(const QString&) const override { return false; }
    bool openUrl(const QString&) override { return true; }
    QStringList started;
};

} // namespace

class ProgramExitTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<Program> program;
    ScriptedAsker script;
    std::unique_ptr<Prompter> prompter;
    CompanionLauncher launcher;
    std::unique_ptr<AppContext> ctx;
    std::unique_ptr<MainWindow> window;

    void openWindow() {
        window = std::make_unique<MainWindow>(*ctx);
        QSignalSpy filled(window.get(), &MainWindow::gridFilled);
        window->show();
        // Waited for without an event loop of its own: once ExitProgram has asked the
        // program to end, new event loops return at once (as they should).
        QTRY_VERIFY_WITH_TIMEOUT(filled.count() > 0, 5000);
    }
    void makeDemo() {
        DemoRosterOptions o;
        o.golfers = 3;
        o.scores = 2;
        QVERIFY(makeDemoRoster(*program, o).ok);
        program->store.closeRoster();
    }

  private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        program = std::make_unique<Program>(dir->path().toStdString());
        script = ScriptedAsker{};
        QVERIFY(program->start(script, noProgress(), false));
        prompter = std::make_unique<Prompter>();
        prompter->setScript(&script);
        launcher.started.clear();
        ctx = std::make_unique<AppContext>(AppContext{*program, *prompter, launcher});
    }
    void cleanup() {
        window.reset();
        ctx.reset();
        program.reset();
        dir.reset();
    }

    // Closing the main window by hand, with "Back up the data each time Brackwell
    // ends" ticked, leaves an archive in the chosen folder.
    void closingTheMainWindowBacksUpTheData() {
        makeDemo();
        QTemporaryDir backups;
        writeBackupSettings(*program, {true, backups.path().toStdString() + "/"});
        openWindow();
        QVERIFY(window->rosterIsOpen());
        window->close();
        QVERIFY(ExitWithBackupAsked());
        shutDownProgram(*ctx, ExitWithBackupAsked());
        QCOMPARE(QDir(backups.path()).entryList(QDir::Files).size(), 1);
    }

    // The companions that take over the folder end the program without the backup.
    void companionsEndWithoutTheBackup_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("started");
        QTest::newRow("transfer") << "Transfer to\\from other modules..."
                                  << "TRANSFER.EXE BW";
        QTest::newRow("live update") << "Live Update (get the latest version of Brackwell)..."
                                     << "LIVEUPDATES.EXE BW";
    }
    void companionsEndWithoutTheBackup() {
        QFETCH(QString, item);
        QFETCH(QString, started);
        makeDemo();
        QTemporaryDir backups;
        writeBackupSettings(*program, {true, backups.path().toStdString() + "/"});
        ClearExitChoice(); // as a run starts
        openWindow();
        QVERIFY(ExitWithBackupAsked());
        window->menuAction(item)->trigger();
        QCOMPARE(launcher.started, QStringList{started});
        QVERIFY(!ExitWithBackupAsked());
        shutDownProgram(*ctx, ExitWithBackupAsked());
        QVERIFY(QDir(backups.path()).entryList(QDir::Files).isEmpty());
    }

    // With no roster in the data folder the start-up offers a sample one; once there
    // is a roster it asks no more.
    void theSampleRosterIsOfferedWhenThereIsNoRoster() {
        script.answers = {Answer::Yes};
        QVERIFY(offerSampleRosterWhenNone(*ctx));
        QCOMPARE(script.titles(), std::vector<std::string>{"Sample Roster"});
        QVERIFY(program->store.OpenLastRoster());
        program->store.closeRoster();
        script.shown.clear();
        QVERIFY(!offerSampleRosterWhenNone(*ctx));
        QVERIFY(script.shown.empty());
    }
};

QTEST_MAIN(ProgramExitTest)
#include "program_exit_test.moc"
