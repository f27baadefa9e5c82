// The program's shell: one copy per program folder, the start-up notices, the
// Prompter's message and input boxes, companions that are not installed, the help
// window and the named windows.
#include "common/asker.h"
#include "common/files.h"
#include "program/program.h"
#include "shell/app_context.h"
#include "shell/help_window.h"
#include "shell/sample_roster.h"
#include "shell/single_copy.h"
#include "shell/start_options.h"
#include "shell/start_up.h"
#include "shell/window_catalogue.h"
#include "store/settings.h"
#include "widgets/launcher.h"
#include "widgets/prompter.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <functional>
#include <memory>

using namespace bw::app;

namespace {

// A program with its own Prompter answering from a script.
struct TestProgram {
    // Builds the Program on the given home folder and hands the Prompter the script at once, so
    // any question asked during start-up is answered from script.answers and script.inputs and
    // recorded in script.shown instead of being shown as a box.
    explicit TestProgram(const QString& home) : program(home.toStdString()) {
        prompter.setScript(&script);
    }
    bw::Program program;
    bw::ScriptedAsker script;
    Prompter prompter;
    Launcher launcher;
    // Declared last on purpose: members are built in declaration order, so program, prompter and
    // launcher already exist when ctx takes references to them.
    AppContext ctx{program, prompter, launcher};
};

// Runs act on the next modal dialog while code waits in its exec().
void onNextModal(std::function<void(QWidget*)> act) {
    // A zero-delay single shot only fires once the event loop turns, which happens inside the
    // dialog's exec(); QTRY_VERIFY then polls until the modal widget is actually up before act
    // gets it.
    QTimer::singleShot(0, [act] {
        QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
        act(QApplication::activeModalWidget());
    });
}

} // namespace

// Registers the two enums so QTest data columns and QFETCH can carry them as QVariant values.
Q_DECLARE_METATYPE(bw::Buttons)
Q_DECLARE_METATYPE(bw::Answer)

class ShellTest : public QObject {
    Q_OBJECT

  private slots:
    // A program folder that cannot be made (here: under a file; on a first start,
    // a read-only or full disk) is said as it is, not taken for a second copy.
    void unwritableFolderIsToldAndNothingStarts() {
        // A plain file named "plain" makes "plain/brackwell" impossible to create, because no
        // folder can be made beneath a file.
        QTemporaryDir tmp;
        QFile file(tmp.filePath("plain"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        TestProgram program(tmp.filePath("plain/brackwell"));
        // Start-up must fail with exactly one critical message containing "cannot be created",
        // while started() and the lock both stay false, which separates this case from a folder
        // held by another copy.
        QVERIFY(!startProgram(program.ctx));
        QCOMPARE(program.script.shown.size(), size_t(1));
        const bw::Message& m = program.script.shown[0].message;
        QCOMPARE(m.icon, bw::Icon::Critical);
        QVERIFY2(m.text.find("cannot be created") != std::string::npos, m.text.c_str());
        QVERIFY(!program.program.started());
        QVERIFY(!program.program.lock().held());
    }
    void secondCopyIsRefusedAndRaisesTheFirst() {
        QTemporaryDir home;
        TestProgram first(home.path());
        QVERIFY(startProgram(first.ctx));
        bool raised = false;
        // The listener on the first copy's AppFolder flips raised when a later start on the same
        // folder signals it.
        SingleCopy listener;
        QVERIFY(listener.listen(first.program.env.AppFolder, [&raised] { raised = true; }));

        TestProgram second(home.path());
        // The second start on the same home is refused with one information notice whose title and
        // text must match exactly, and the program is not started.
        QVERIFY(!startProgram(second.ctx));
        QCOMPARE(second.script.shown.size(), size_t(1));
        const bw::Message& m = second.script.shown[0].message;
        QCOMPARE(m.title, std::string("Notice"));
        QCOMPARE(m.text, std::string("You are already running the Brackwell"));
        QCOMPARE(m.icon, bw::Icon::Information);
        QVERIFY(!second.program.started());
        // QTRY_VERIFY keeps the event loop running, because the signal reaches the listener
        // asynchronously.
        QTRY_VERIFY(raised);

        // Once the first copy has ended, the folder is free again.
        shutDownProgram(first.ctx, false);
        // shutDownProgram on the first copy released the folder, so a third start succeeds and
        // shows no message at all.
        TestProgram third(home.path());
        QVERIFY(startProgram(third.ctx));
        QVERIFY(third.script.shown.empty());
    }

    void aCorruptSettingsDocumentIsRebuiltWithAnErrorNotice() {
        QTemporaryDir home;
        {
            // The inner block runs one full start and shutdown so the settings document exists,
            // and destroys that TestProgram before the file is overwritten.
            TestProgram once(home.path());
            QVERIFY(startProgram(once.ctx));
            shutDownProgram(once.ctx, false);
        }
        const QString file = home.path() + "/GlobalMachineConfig.xml";
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // A truncated document with an unclosed element cannot be parsed as XML.
        f.write("<globalmachineconfig><unclosed>");
        f.close();

        TestProgram again(home.path());
        // The start still succeeds, but it shows one critical notice whose text must equal
        // missingSettingsMessage for the path formed by AppFolder joined directly to the file
        // name.
        QVERIFY(startProgram(again.ctx));
        QCOMPARE(again.script.shown.size(), size_t(1));
        const bw::Message& m = again.script.shown[0].message;
        QCOMPARE(m.title, std::string("Notice"));
        QCOMPARE(m.text, bw::missingSettingsMessage(again.program.env.AppFolder +
                                                    "GlobalMachineConfig.xml"));
        QCOMPARE(m.icon, bw::Icon::Critical);
    }

    void aRunThatDidNotEndNormallyIsRepaired() {
        QTemporaryDir home;
        {
            TestProgram once(home.path());
            QVERIFY(startProgram(once.ctx));
            shutDownProgram(once.ctx, false);
        }
        // A marker left in the program folder, as after a crash.
        bw::writeWholeFile(home.path().toStdString() + "/BWrepair.dat", "");
        const QString locked = home.path() + "/notes.txt";
        QFile f(locked);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // notes.txt is left readable by its owner only; after the next start it must be writable
        // again, which is how this test sees that the repair ran.
        QVERIFY(f.setPermissions(QFileDevice::ReadOwner));

        TestProgram next(home.path());
        QVERIFY(startProgram(next.ctx));
        QVERIFY(QFileInfo(locked).isWritable());
        // No repair window is left behind.
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(w->objectName() != "repairWindow" || !w->isVisible());
    }

    void theSampleRosterIsMadeOnlyWhenWanted() {
        QTemporaryDir home;
        TestProgram t(home.path());
        QVERIFY(startProgram(t.ctx));
        // The main window's first opening finds no roster.
        QVERIFY(!t.program.store.OpenLastRoster());
        // The three answers are used in order: No declines the first offer, which returns false
        // and writes no bwdata/DEMO.bw5; the two Yes answers accept the next two offers.
        t.script.answers = {bw::Answer::No, bw::Answer::Yes, bw::Answer::Yes};
        QVERIFY(!offerSampleRoster(t.ctx));
        QVERIFY(!QFile::exists(home.path() + "/bwdata/DEMO.bw5"));

        // An accepted offer ends with a message titled "Sample Roster" and leaves DEMO as the last
        // roster, holding at least one golfer slot.
        QVERIFY(offerSampleRoster(t.ctx));
        QCOMPARE(t.script.shown.back().message.title, std::string("Sample Roster"));
        QVERIFY(t.program.store.OpenLastRoster());
        QCOMPARE(t.program.env.CurrentRosterName, std::string("DEMO"));
        QVERIFY(t.program.store.GolferSlotCount() > 0);
        t.program.store.closeRoster();

        // A second sample never replaces the first.
        QVERIFY(offerSampleRoster(t.ctx));
        QVERIFY(t.program.store.OpenLastRoster());
        QCOMPARE(t.program.env.CurrentRosterName, std::string("DEMO2"));
    }

    void messageBoxesFollowTheMessage_data() {
        // Each row gives the button set and default, the standard buttons the box must show, the
        // default as a QMessageBox value, and what ask returns on Escape; Escape need not give the
        // default, since yes/no/cancel with Yes as default still expects Cancel.
        QTest::addColumn<bw::Buttons>("buttons");
        QTest::addColumn<bw::Answer>("defaultButton");
        QTest::addColumn<QList<int>>("expected");
        QTest::addColumn<int>("defaultShown");
        QTest::addColumn<bw::Answer>("onEscape");
        QTest::newRow("notice") << bw::Buttons::Ok << bw::Answer::Ok << QList<int>{QMessageBox::Ok}
                                << int(QMessageBox::Ok) << bw::Answer::Ok;
        QTest::newRow("destructive yes/no")
            << bw::Buttons::YesNo << bw::Answer::No << QList<int>{QMessageBox::Yes, QMessageBox::No}
            << int(QMessageBox::No) << bw::Answer::No;
        QTest::newRow("ok/cancel, cancel default")
            << bw::Buttons::OkCancel << bw::Answer::Cancel
            << QList<int>{QMessageBox::Ok, QMessageBox::Cancel} << int(QMessageBox::Cancel)
            << bw::Answer::Cancel;
        QTest::newRow("yes/no/cancel, yes default")
            << bw::Buttons::YesNoCancel << bw::Answer::Yes
            << QList<int>{QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}
            << int(QMessageBox::Yes) << bw::Answer::Cancel;
    }
    void messageBoxesFollowTheMessage() {
        QFETCH(bw::Buttons, buttons);
        QFETCH(bw::Answer, defaultButton);
        QFETCH(QList<int>, expected);
        QFETCH(int, defaultShown);
        QFETCH(bw::Answer, onEscape);

        // No script is set on this Prompter, so ask shows a real QMessageBox.
        Prompter prompter;
        // Windows-1252 text: "é" is byte E9.
        bw::Message m{"Caf\xe9", "Delete it?", bw::Icon::Exclamation, buttons, defaultButton};

        QList<int> seen;
        int defaultSeen = -1;
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // ask blocks in exec() until the box closes, so the box is read from inside the timer
        // callback, which then closes it with Escape.
        onNextModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            for (QAbstractButton* b : box->buttons())
                seen.append(int(box->standardButton(b)));
            defaultSeen = int(box->standardButton(box->defaultButton()));
            QTest::keyClick(box, Qt::Key_Escape);
        });
        QCOMPARE(prompter.ask(m), onEscape);
        // Both lists are sorted so that only the set of buttons is compared, not the order the box
        // holds them in.
        std::sort(seen.begin(), seen.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(seen, expected);
        QCOMPARE(defaultSeen, defaultShown);
        QCOMPARE(title, QString::fromUtf8("Caf\u00e9"));
        QCOMPARE(text, QString("Delete it?"));
        QCOMPARE(icon, QMessageBox::Warning);

        // Enter takes the default button.
        onNextModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
        QCOMPARE(prompter.ask(m), defaultButton);
    }

    void inputBoxesGiveTheTextOrNothing() {
        Prompter prompter;
        const bw::Message m{"What kind of roster?", "Type '18' or '9'."};
        QString label, shownDefault;
        onNextModal([&](QWidget* w) {
            auto* dialog = qobject_cast<QInputDialog*>(w);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QString("What kind of roster?"));
            label = dialog->labelText();
            shownDefault = dialog->textValue();
            // The "é" typed in Unicode must come back as the single byte E9, so input returns
            // Windows-1252 text just as message titles are given.
            dialog->setTextValue(QString::fromUtf8("9 \u00e9"));
            dialog->accept();
        });
        QCOMPARE(prompter.input(m, "18"), std::optional<std::string>("9 \xe9"));
        QCOMPARE(label, QString("Type '18' or '9'."));
        QCOMPARE(shownDefault, QString("18"));

        // Escape cancels the box, and input reports this as nullopt, not as an empty string.
        onNextModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
        QCOMPARE(prompter.input(m, "18"), std::nullopt);
    }

    void scriptedQuestionsNeverShowABox() {
        Prompter prompter;
        bw::ScriptedAsker script;
        // With a script set, answers and inputs are used in order and titles() lists every
        // question asked; no modal appears, so no timer is needed.
        script.answers.push_back(bw::Answer::Yes);
        script.inputs.push_back(std::string("YES"));
        prompter.setScript(&script);
        QCOMPARE(prompter.ask(bw::Message::yesNo("Delete?", "Sure?")), bw::Answer::Yes);
        QCOMPARE(prompter.input({"DELETE Roster?", "Type 'YES'"}, "NO"),
                 std::optional<std::string>("YES"));
        QCOMPARE(script.titles(), (std::vector<std::string>{"Delete?", "DELETE Roster?"}));
    }

    void fileDialogsRememberTheirFolderPerKey() {
        QTemporaryDir dir;
        bw::XMLClass doc;
        doc.NewFile(dir.path().toStdString() + "/BWMachineConfig.xml", "<memachineconfig/>");
        Prompter prompter;
        // Until a folder store is set, every key falls back to the home folder.
        QCOMPARE(prompter.rememberedFolder("export"), QDir::homePath());
        prompter.setFolderStore(&doc);
        QVERIFY(QDir(dir.path()).mkdir("scores"));
        // rememberFolder takes a file path and keeps only its folder, so ".../scores/march.csv" is
        // stored as ".../scores" under "export"; "import" still gets the home folder.
        prompter.rememberFolder("export", dir.path() + "/scores/march.csv");
        QCOMPARE(prompter.rememberedFolder("export"), dir.path() + "/scores");
        QCOMPARE(prompter.rememberedFolder("import"), QDir::homePath());
        // A remembered folder that has gone is not offered.
        QVERIFY(QDir(dir.path()).rmdir("scores"));
        // Once scores has been removed, the stored entry is no longer offered and the home folder
        // is returned again.
        QCOMPARE(prompter.rememberedFolder("export"), QDir::homePath());
    }

    void missingCompanionsAreReportedNotStarted() {
        QTemporaryDir dir;
        Launcher launcher;
        // An unknown name on the search path and an absolute path that does not exist are both
        // refused, and start returns false.
        QVERIFY(!launcher.available("brackwell-no-such-companion"));
        QVERIFY(!launcher.start("brackwell-no-such-companion", {"BW:00000:backup"}));
        QVERIFY(!launcher.start(dir.path() + "/EDITOR.EXE", {"BW:00000:"}));
        // A file that is there but not executable is no companion either.
        QFile plain(dir.path() + "/VIVERADUVIRA.EXE");
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        QVERIFY(!launcher.available(plain.fileName()));
        QVERIFY(!launcher.start(plain.fileName(), {}));
        // available also finds names on the search path, here the system shell.
        QVERIFY(launcher.available("sh"));
        // Only web, mail and file addresses go to the desktop.
        QVERIFY(!launcher.openUrl("javascript:alert(1)"));
        QVERIFY(!launcher.openUrl("smb://server/share"));
        QVERIFY(!launcher.openUrl(""));
    }

    void helpOpensTheTopicOrTheContents() {
        // Topic 99999 has no page of its own, so the window shows the contents page, and its
        // notice names the number that was asked for.
        HelpWindow* help = openHelpWindow(nullptr, 99999);
        QVERIFY(help->isVisible());
        QCOMPARE(help->page(), HelpWindow::contentsPage());
        QVERIFY(help->noticeText().contains("99999"));
        // The contents list every page compiled in.
        const QString contents = help->findChild<QTextBrowser*>("helpBrowser")->toHtml();
        QVERIFY(contents.contains("Starting and ending Brackwell"));
        QVERIFY(contents.contains("The repair window"));

        // A topic with a page of its own opens it, in the same window, without the notice.
        const QStringList numbered =
            QDir(":/help").entryList({"[0-9]*.html"}, QDir::Files, QDir::Name);
        if (!numbered.isEmpty()) {
            const int topic = numbered.first().section('.', 0, 0).toInt();
            // The same pointer must come back: the open help window is reused, not duplicated.
            QCOMPARE(openHelpWindow(nullptr, topic), help);
            QCOMPARE(help->page(), HelpWindow::pageFor(topic));
            QVERIFY(help->noticeText().isEmpty());
        }
        help->close();
    }

    void helpMovesToTheWindowAskingForIt() {
        QWidget owner;
        owner.show();
        // The help window takes owner as its parent yet stays a top-level window of its own.
        HelpWindow* help = openHelpWindow(&owner, 99998);
        QCOMPARE(help->parentWidget(), &owner);
        QVERIFY(help->isWindow());
        QWidget other;
        other.show();
        // Asking from another window must give the same window, now parented to other, with the
        // notice updated to topic 99997.
        QCOMPARE(openHelpWindow(&other, 99997), help);
        QCOMPARE(help->parentWidget(), &other);
        QVERIFY(help->noticeText().contains("99997"));
    }

    void theCatalogueNamesItsWindows() {
        QSet<QString> names;
        // Every entry needs a unique, non-empty, lower-case name without spaces, a caption and an
        // open function.
        for (const CatalogueWindow& w : windowCatalogue()) {
            QVERIFY2(!names.contains(w.name), qPrintable("twice: " + w.name));
            names.insert(w.name);
            QVERIFY2(!w.name.isEmpty() && w.name == w.name.toLower() && !w.name.contains(' '),
                     qPrintable(w.name));
            QVERIFY(!w.caption.isEmpty());
            QVERIFY(w.open);
        }
        QVERIFY(names.contains("main"));
        QVERIFY(names.contains("help"));
        QVERIFY(findCatalogueWindow("no such window") == nullptr);

        QTemporaryDir home;
        TestProgram t(home.path());
        QWidget main;
        // main's open returns the widget passed in rather than making a new one; help's open
        // returns a visible window titled with its catalogue caption.
        QCOMPARE(findCatalogueWindow("main")->open(t.ctx, &main), &main);
        QWidget* help = findCatalogueWindow("help")->open(t.ctx, &main);
        QVERIFY(help && help->isVisible());
        QCOMPARE(help->windowTitle(), findCatalogueWindow("help")->caption);
    }

    void startOptions_data() {
        // Columns: the arguments after the program name, the expected home, screenshot and window,
        // the import type, and whether an error is expected; window is "main" unless --window is
        // given.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("screenshot");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("importType"); // "-" when none
        QTest::addColumn<bool>("error");
        QTest::newRow("none") << QStringList{} << ""
                              << ""
                              << "main"
                              << "-" << false;
        // --home takes the next argument as the folder, spaces included; the "--home=/x" form is
        // accepted too.
        QTest::newRow("home") << QStringList{"--home", "/tmp/a b"} << "/tmp/a b"
                              << ""
                              << "main"
                              << "-" << false;
        QTest::newRow("home=") << QStringList{"--home=/x"} << "/x"
                               << ""
                               << "main"
                               << "-" << false;
        // --window is accepted together with --screenshot, but gives an error when used alone.
        QTest::newRow("screenshot")
            << QStringList{"--screenshot", "s.png", "--window", "help"} << ""
            << "s.png"
            << "help"
            << "-" << false;
        // "ImportSheet:2" yields import type "2"; the match is case-sensitive, so "importsheet:2"
        // yields no import and also no error.
        QTest::newRow("sign-up import") << QStringList{"ImportSheet:2"} << ""
                                        << ""
                                        << "main"
                                        << "2" << false;
        QTest::newRow("lower case is no import") << QStringList{"importsheet:2"} << ""
                                                 << ""
                                                 << "main"
                                                 << "-" << false;
        QTest::newRow("window alone") << QStringList{"--window", "help"} << ""
                                      << ""
                                      << "help"
                                      << "-" << true;
        // --home with no folder after it is an error, as is an unknown option; --version is not.
        QTest::newRow("home without folder") << QStringList{"--home"} << ""
                                             << ""
                                             << "main"
                                             << "-" << true;
        QTest::newRow("version") << QStringList{"--version"} << ""
                                 << ""
                                 << "main"
                                 << "-" << false;
        QTest::newRow("unknown option") << QStringList{"--colour"} << ""
                                        << ""
                                        << "main"
                                        << "-" << true;
    }
    void startOptions() {
        QFETCH(QStringList, args);
        QFETCH(QString, home);
        QFETCH(QString, screenshot);
        QFETCH(QString, window);
        QFETCH(QString, importType);
        QFETCH(bool, error);
        // A program name comes first, as in a real argument list.
        StartOptions o = parseStartOptions(QStringList{"brackwell"} + args);
        QCOMPARE(!o.error.isEmpty(), error);
        // For error rows only the error is compared; the other fields are not checked.
        if (error) return;
        QCOMPARE(o.home, home);
        QCOMPARE(o.screenshot, screenshot);
        QCOMPARE(o.window, window);
        // value_or("-") turns a missing import type into the "-" placeholder used in the data
        // column.
        QCOMPARE(o.importType.value_or("-"), importType);
    }
};

QTEST_MAIN(ShellTest)
#include "shell_test.moc"
