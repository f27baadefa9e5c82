// The backup window: a backup into a chosen folder, a restore that asks first and
// closes the roster around its work, and the backup at exit it switches on.
#include "app_test_support.h"
#include "common/asker.h"
#include "program/backup.h"
#include "program/demo_roster.h"
#include "program/program.h"
#include "shell/app_context.h"
#include "shell/backup_window.h"
#include "shell/main_window.h"
#include "shell/start_up.h"
#include "widgets/prompter.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace bw;
using namespace bw::app;

namespace {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

QStringList archives(const QString& folder) {
    return QDir(folder).entryList({"brackwell-backup-*.tar.gz"}, QDir::Files);
}

// A launcher for which the backup companion is installed or not.
class CompanionLauncher : public NoLauncher {
  public:
    bool available(const QString&) const override { return installed; }
    bool installed = false;
};

} // namespace

class BackupWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir, out;
    std::unique_ptr<Program> program;
    ScriptedAsker script;
    std::unique_ptr<Prompter> prompter;
    CompanionLauncher launcher;
    std::unique_ptr<AppContext> ctx;

    QString home() const { return dir->path() + "/"; }
    QString lastText() const {
        return script.shown.empty() ? QString()
                                    : QString::fromStdString(script.shown.back().message.text);
    }

  private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        out = std::make_unique<QTemporaryDir>();
        program = std::make_unique<Program>(home().toStdString());
        script = ScriptedAsker{};
        QVERIFY(program->start(script, noProgress(), false));
        DemoRosterOptions o;
        o.golfers = 10;
        o.scores = 5;
        QVERIFY(makeDemoRoster(*program, o).ok);
        script.shown.clear();
        prompter = std::make_unique<Prompter>();
        prompter->setScript(&script);
        prompter->setFolderStore(program->settings.ProgramSettings.get());
        launcher = CompanionLauncher{};
        ctx = std::make_unique<AppContext>(AppContext{*program, *prompter, launcher});
    }
    void cleanup() {
        ctx.reset();
        program->exit();
        program.reset();
        dir.reset();
        out.reset();
    }

    // A backup lands in the folder, says where, and that folder becomes the one
    // the window shows for the backup at exit.
    void backUpWritesADatedArchiveAndRemembersTheFolder() {
        BackupWindow w(*ctx);
        QVERIFY(w.backUpTo(out->path()));
        QCOMPARE(archives(out->path()).size(), 1);
        QVERIFY2(lastText().startsWith("The data was backed up to " + out->path()),
                 qPrintable(lastText()));
        QVERIFY(w.findChild<QLabel*>("backupFolder")->text().contains(out->path()));
        QVERIFY(!w.findChild<QCheckBox*>("backupAtExit")->isChecked());
    }

    // No leaves everything as it was, roster open; Yes closes the roster first,
    // restores, and reopens after.
    void restoreAsksThenClosesAndReopensTheRoster() {
        BackupWindow w(*ctx);
        QVERIFY(w.backUpTo(out->path()));
        const QString archive = out->path() + "/" + archives(out->path()).first();
        const QByteArray golfers = bytesOf(home() + "bwdata/DEMO.bwg");
        QFile::remove(home() + "bwdata/DEMO.bwg"); // lost since the backup

        QStringList steps;
        w.setRosterHooks(
            [&] {
                steps << "close";
                QVERIFY(!QFile::exists(home() + "bwdata/DEMO.bwg")); // nothing moved yet
            },
            [&] { steps << "reopen"; });
        script.answers = {Answer::No};
        QVERIFY(!w.restoreFrom(archive));
        QVERIFY(steps.isEmpty());
        QVERIFY(!QFile::exists(home() + "bwdata/DEMO.bwg"));

        script.answers = {Answer::Yes};
        QVERIFY(w.restoreFrom(archive));
        QCOMPARE(steps, QStringList({"close", "reopen"}));
        QCOMPARE(bytesOf(home() + "bwdata/DEMO.bwg"), golfers);
        QVERIFY2(lastText().startsWith("The data was restored from"), qPrintable(lastText()));
        QVERIFY(program->settings.ProgramSettings); // settings open again for the program
    }

    // Ticked, the program's end writes a backup (no companion is installed); unticked,
    // it does not.
    void backupAtExitFollowsTheBox() {
        {
            BackupWindow w(*ctx);
            QVERIFY(w.backUpTo(out->path()));
            auto* box = w.findChild<QCheckBox*>("backupAtExit");
            QTest::mouseClick(box, Qt::LeftButton);
            QVERIFY(box->isChecked());
        }
        QVERIFY(readBackupSettings(*program).atExit);
        shutDownProgram(*ctx, true);
        QCOMPARE(archives(out->path()).size(), 2); // the window's and the exit's

        QVERIFY(program->start(script, noProgress(), false));
        writeBackupSettings(*program, {false, out->path().toStdString()});
        shutDownProgram(*ctx, true);
        QCOMPARE(archives(out->path()).size(), 2);
    }

    // The menu command opens this window when the companion is absent, and starts the
    // companion (here failing, with its message) when it is installed.
    void menuCommandUsesTheCompanionOnlyWhenInstalled() {
        MainWindow window(*ctx);
        QSignalSpy filled(&window, &MainWindow::gridFilled);
        window.show();
        QVERIFY(filled.wait(5000));
        QString opened;
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened = modal->windowTitle();
                modal->close();
            }
        });
        closer.start(20);
        window.menuAction("&Backup / Restore Data...")->trigger();
        closer.stop();
        QCOMPARE(opened, QString("Backup / Restore Data"));
        QVERIFY(launcher.started.isEmpty());

        launcher.installed = true;
        window.menuAction("&Backup / Restore Data...")->trigger();
        QCOMPARE(launcher.started, QStringList({home() + "VIVERADUVIRA.EXE BW:00000:backup"}));
        QCOMPARE(lastText(), QString("Backup/Restore is not available."));
    }
};

QTEST_MAIN(BackupWindowTest)
#include "backup_window_test.moc"
