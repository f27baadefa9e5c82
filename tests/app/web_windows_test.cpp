// The navigator, the website setup, the save window for website pages and the
// website and e-mail commands, offscreen, with a launcher that records what it
// was asked to start or open.
#include "app_test_support.h"
#include "common/asker.h"
#include "common/files.h"
#include "common/text.h"
#include "program/program.h"
#include "shell/app_context.h"
#include "shell/main_window.h"
#include "views/grid_class.h"
#include "web/navigator_window.h"
#include "web/save_web_reports_window.h"
#include "web/web_saving.h"
#include "web/website_commands.h"
#include "web/website_setup_window.h"
#include "webstore/web_secrets.h"
#include "webstore/web_store.h"
#include "widgets/prompter.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <memory>

using namespace bw;
using namespace bw::app;

class WebWindowsTest : public QObject, protected AppTestHome {
    Q_OBJECT

    std::unique_ptr<MainWindow> window;

    RosterStore& store() { return program->store; }
    QString home() { return QString::fromStdString(program->env.AppFolder); }
    void setTool(const char* code) {
        program->settings.GlobalSettings->setData("*", "websitetool", code);
    }
    QString lastText() {
        return script.shown.empty() ? QString()
                                    : QString::fromStdString(script.shown.back().message.text);
    }

    // Roster CLUB: Ann (marked, mail), Bob (marked, no mail), Cy (not marked, mail).
    void makeRoster() {
        QVERIFY(store().CreateRoster("CLUB", 18));
        QVERIFY(store().OpenRosterFiles("CLUB"));
        QVERIFY(store().readHeader());
        store().CurrentHeader.RosterGuid = "{ROSTER-GUID}";
        QVERIFY(store().writeHeader());
        struct G {
            const char *first, *last, *email, *guid;
            bool marked;
        };
        const G golfers[] = {{"Ann", "Lee", "ann@club.org", "{G1}", true},
                             {"Bob", "Ray", "", "{G2}", true},
                             {"Cy", "Fox", "cy@club.org", "{G3}", false}};
        int slot = 0;
        for (const G& g : golfers) {
            GolferRecord r;
            r.RecordNumber = static_cast<int16_t>(++slot);
            r.IDNum = slot;
            r.FirstName = g.first;
            r.LastName = g.last;
            r.Email = g.email;
            r.GolferGuid = g.guid;
            r.PrintFlag = g.marked ? 255 : 0;
            QVERIFY(store().writeGolfer(slot, r));
            QVERIFY(store().writeScores(slot, ScoreHistory{}));
        }
        store().CurrentSystem.LastRoster = "CLUB";
        store().CurrentSystem.OpenInProgress = 0;
        store().CurrentSystem.MainView = kDefaultViewName;
        QVERIFY(store().SaveSystemRecord());
        QVERIFY(store().closeRoster());
    }
    void openWindow() {
        window = std::make_unique<MainWindow>(*ctx);
        QSignalSpy filled(window.get(), &MainWindow::gridFilled);
        window->show();
        QVERIFY(filled.wait(5000));
    }
    QMenu* internetMenu() {
        for (QAction* a : window->menuBar()->actions())
            if (a->text() == "&Internet ") return a->menu();
        return nullptr;
    }
    QAction* internetItem(const QString& caption) {
        for (QAction* a : internetMenu()->actions())
            if (a->text() == caption) return a;
        return nullptr;
    }
    QStringList websFiles(const QString& folder) {
        QStringList names;
        for (const std::string& f : listFiles((folder).toStdString(), "*.webs"))
            names << QString::fromStdString(f);
        return names;
    }

  private slots:
    void init() {
        QVERIFY(startProgram());
    }
    void cleanup() {
        window.reset();
        stopProgram();
    }

    // Once the program folder holds the club's own companion's store, the website
    // commands work with it instead of saying that a companion is missing.
    void ownCompanionSynchronizesPublishesAndShows() {
        makeRoster();
        QVERIFY(store().OpenRosterFiles("CLUB"));
        QVERIFY(store().readHeader());
        store().CurrentHeader.InternetFlag = 1;
        QVERIFY(store().writeHeader());
        for (int slot : {1, 2}) {
            GolferRecord g;
            QVERIFY(store().readGolfer(slot, g));
            g.WebFlags = slot == 1 ? 1 : 0;
            g.Password = "ann123";
            QVERIFY(store().writeGolfer(slot, g));
        }
        QVERIFY(store().closeRoster());
        {
            auto web = web::openSqliteWebStore(web::webStorePath(home().toStdString()), true);
            web->addPendingScore({0, "1", "2026-05-02", 7, 1, 88, "", web::PendingStatus::Pending,
                                  "", 1});
        }
        openWindow();
        QVERIFY(internetItem("&Import Signups")->isVisible());

        script.shown.clear();
        window->websiteEntry();
        QCOMPARE(QString::fromStdString(script.shown.back().message.title), QString("Website Entry"));
        QVERIFY2(lastText().contains("0 accepted, 1 refused"), qPrintable(lastText()));
        QVERIFY2(lastText().contains("Refused: ID 1, 2026-05-02: The course and tee are not in the "
                                     "roster's course list."),
                 qPrintable(lastText()));
        QVERIFY(window->isVisible());
        {
            auto web = web::openSqliteWebStore(web::webStorePath(home().toStdString()), false);
            QCOMPARE(web->golferIds(), std::vector<std::string>{"1"}); // web access only
            QCOMPARE(web->golfer("1")->name, std::string("Ann Lee"));
            QVERIFY(web::verifyPassword(web->credential("1")->hash, "ann123"));
            QCOMPARE(web->scoresOf("1").at(0).status, web::PendingStatus::Refused);
        }
        script.shown.clear();
        window->websiteEntry();
        QCOMPARE(lastText(), QString("The website was up to date: nothing changed."));

        // The navigator's links: publish the saved pages, view the site, build on its
        // secretary's page.
        script.shown.clear();
        handleNavigatorLink(*ctx, *window, "publish");
        QCOMPARE(lastText(), QString("0 pages published, 0 taken off the website."));
        launcher.started.clear();
        handleNavigatorLink(*ctx, *window, "view");
        handleNavigatorLink(*ctx, *window, "build");
        QCOMPARE(launcher.started,
                 (QStringList{"http://127.0.0.1:8080/", "http://127.0.0.1:8080/admin"}));
    }

    // A "#keyword" link is carried out by the main window and the page stays.
    void navigatorLinksRunTheirCommands() {
        makeRoster();
        openWindow();
        setTool("FR");
        NavigatorWindow* nav = navigatorOf(*ctx, window.get());
        QVERIFY(nav);
        QVERIFY(!nav->loadFailed()); // the built-in page stands in for the folder's
        const QUrl page = nav->browser()->source();
        QVERIFY(page.toLocalFile().endsWith("navigator/bwnavigator.htm"));
        QVERIFY(nav->browser()->toPlainText().contains("Design your website"));

        emit nav->browser()->anchorClicked(QUrl("#build"));
        QCOMPARE(launcher.started, QStringList{home() + "REVIZARI.EXE BW:00000:"});
        QCOMPARE(lastText(), QString("Framewright is not available."));
        QCOMPARE(nav->browser()->source(), page);
        QVERIFY(!nav->buttonBar()->isVisible());

        launcher.started.clear();
        emit nav->browser()->anchorClicked(QUrl(page.toString() + "#Publish"));
        emit nav->browser()->anchorClicked(QUrl("#view"));
        emit nav->browser()->anchorClicked(QUrl("#synchronize"));
        emit nav->browser()->anchorClicked(QUrl("#viewentry"));
        emit nav->browser()->anchorClicked(QUrl("#nothing"));
        QCOMPARE(launcher.started, (QStringList{home() + "REVIZARI.EXE BW:00000:%n",
                                                home() + "REVIZARI.EXE BW:00000:%n%v",
                                                home() + "VIVERADUVIRA.EXE BW:00000:synch",
                                                "https://www.brackwell.example/handicaps"}));
        QCOMPARE(nav->browser()->source(), page);

        // The Pagesmith package's tool is its login page in the browser.
        setTool("PS");
        launcher.started.clear();
        emit nav->browser()->anchorClicked(QUrl("#build"));
        QCOMPARE(launcher.started,
                 QStringList{"https://www.brackwell.example/pagesmith/login?i=00000&p=customer"});

        // "sheet" hides the navigator.
        forceShowNavigator(*ctx, window.get());
        QTRY_VERIFY(nav->isVisible());
        emit nav->browser()->anchorClicked(QUrl("#sheet"));
        QVERIFY(!nav->isVisible());

        // A page of the program folder is shown in place of the built-in one, and
        // going to another local page shows the button bar.
        const QString folder = home() + "navigator/";
        QVERIFY(makeFolder(folder.toStdString()));
        QVERIFY(writeWholeFile((folder + "bwnavigator.htm").toStdString(),
                               "<p>Club page <a href=\"more.htm\">more</a></p>"));
        QVERIFY(writeWholeFile((folder + "more.htm").toStdString(), "<p>More page</p>"));
        setTool("FR");
        unloadNavigator(window.get());
        nav = navigatorOf(*ctx, window.get());
        QVERIFY(nav->browser()->toPlainText().contains("Club page"));
        nav->show();
        emit nav->browser()->anchorClicked(QUrl("more.htm"));
        QVERIFY(nav->browser()->toPlainText().contains("More page"));
        QVERIFY(nav->buttonBar()->isVisible());
    }

    // navigator.ini's "x" keeps the navigator closed at start-up; its button still
    // shows it, and the Options menu rewrites the file.
    void navigatorIniHidesAtStartUp() {
        openWindow();
        const std::string ini = program->env.AppFolder + "navigator.ini";
        QVERIFY(writeWholeFile(ini, "x\r\n"));
        showNavigatorAtStartUp(*ctx, window.get());
        NavigatorWindow* nav = navigatorOf(*ctx, window.get());
        QTRY_VERIFY(!nav->isVisible());

        forceShowNavigator(*ctx, window.get());
        QVERIFY(nav->isVisible());
        QTest::qWait(0);
        QTRY_VERIFY(nav->isVisible());
        QAction* show = nullptr;
        QAction* hide = nullptr;
        for (QAction* a : nav->findChildren<QAction*>()) {
            if (a->text() == "&Show Navigator on startup") show = a;
            if (a->text() == "&Hide Navigator on startup") hide = a;
        }
        QVERIFY(show && hide);
        QTRY_VERIFY(hide->isChecked());
        QVERIFY(!show->isChecked());
        show->trigger();
        QCOMPARE(readWholeFile(ini).value_or("?"), std::string("\r\n"));
        QVERIFY(show->isChecked() && !hide->isChecked());

        // Without "x" the navigator stays up at start-up.
        unloadNavigator(window.get());
        showNavigatorAtStartUp(*ctx, window.get());
        nav = navigatorOf(*ctx, window.get());
        QTest::qWait(20);
        QVERIFY(nav->isVisible());
    }

    // The setup window stores the package's code; the Internet menu follows it.
    void websiteSetupStoresTheChoice() {
        makeRoster();
        openWindow();
        QVERIFY(!internetItem("&Entrydesk (Administer online signup sheets)")->isVisible());
        QVERIFY(internetItem("&Pagesmith / Designer"));

        struct Case {
            int option;
            const char* code;
            bool signUps;
            const char* caption;
        };
        const Case cases[] = {
            {1, "FR+", true, "&Framewright (Design your website)"},
            {2, "FR", false, "&Framewright (Design your website)"},
            {0, "PS", true, "&Pagesmith (Build your website)"},
        };
        for (const Case& c : cases) {
            WebsiteSetupWindow setup(*ctx, window.get());
            QCOMPARE(setup.windowTitle(), QString("Website Setup"));
            setup.option(c.option)->click();
            setup.reject(); // the close button
            QCOMPARE(program->settings.GlobalSettings->data("*", "websitetool"),
                     std::string(c.code));
            // Saved at once: a fresh read of the file sees it.
            XMLClass again;
            QVERIFY(again.OpenFile(program->env.AppFolder + "GlobalMachineConfig.xml"));
            QCOMPARE(again.data("*", "websitetool"), std::string(c.code));
            applySignUpItems(*ctx, window.get());
            QCOMPARE(internetItem("&Entrydesk (Administer online signup sheets)")->isVisible(),
                     c.signUps);
            QCOMPARE(internetItem("&Import Signups")->isVisible(), c.signUps);
            emit internetMenu()->aboutToShow();
            QVERIFY(internetItem(c.caption));
            // Opened again, the stored package is selected.
            WebsiteSetupWindow reopened(*ctx, window.get());
            QVERIFY(reopened.option(c.option)->isChecked());
        }

        // A tool stored in other capitals: the designer's caption, and it is started.
        setTool("fr");
        emit internetMenu()->aboutToShow();
        QAction* tool = internetItem("&Framewright (Design your website)");
        QVERIFY(tool);
        {
            WebsiteSetupWindow setup(*ctx, window.get());
            for (int i = 0; i < 3; ++i)
                QVERIFY(!setup.option(i)->isChecked()); // compared exactly
        }
        launcher.started.clear();
        tool->trigger();
        QCOMPARE(launcher.started, QStringList{home() + "REVIZARI.EXE BW:00000:"});

        // Entrydesk of the Silver package is its login page.
        setTool("FR+");
        launcher.started.clear();
        window->entrydesk();
        QCOMPARE(launcher.started,
                 QStringList{"https://www.brackwell.example/entrydesk/login?i=00000&p=customer"});

        // The web companion's own commands say that it is missing, and the program goes on.
        for (const char* command : {"Website Entry", "Import Signups"}) {
            script.shown.clear();
            if (QString(command) == "Website Entry")
                window->websiteEntry();
            else
                window->importSignups();
            QCOMPARE(lastText(),
                     QString(command) + " is done by the web companion, which is not installed.");
            QVERIFY(window->isVisible());
        }
    }

    // A page saved from a grid is listed, saved again under its name in other
    // capitals (replacing it under the same identifier), and deleted.
    void savedPagesListedReplacedAndDeleted() {
        Sheet body;
        body.setRowCount(2);
        body.setColCount(3);
        body.setText(1, 1, "Ann");
        body.setText(2, 1, "Bob");
        PageProperties p =
            webPageProperties(*ctx, "REPORT/VIEW", " Leaders ", "Main   Roster: CLUB");
        p.WorkingBodyGrid = &body;
        const QString folder = home() + "FRData/";
        {
            OpenSaveWebReports w(*ctx, p);
            QCOMPARE(w.windowTitle(), QString("Save REPORT/VIEW"));
            QCOMPARE(w.nameBox()->text(), QString("Leaders"));
            QCOMPARE(w.list()->rowCount(), 0);
            QVERIFY(w.deleteButton()->isHidden());
            w.saveButton()->click();
            QCOMPARE(w.result(), int(QDialog::Accepted));
        }
        const QStringList first = websFiles(folder);
        QCOMPARE(first.size(), 1);
        const QString id = first.front().chopped(5);
        QCOMPARE(id.size(), 38);
        for (const char* ext : {".webs", ".ssh", ".sst", ".ssb", ".ssf"})
            QVERIFY2(QFile::exists(folder + id + ext), ext);

        // Empty name: refused with the window's message.
        {
            OpenSaveWebReports w(*ctx, webPageProperties(*ctx, "REPORT/VIEW", "", ""));
            w.saveButton()->click();
            QCOMPARE(lastText(), QString("You must give the REPORT/VIEW you are saving a name"));
            QCOMPARE(w.result(), int(QDialog::Rejected));
        }

        // The same name in other capitals: asked, and replaced under its identifier.
        {
            PageProperties again = p;
            again.ReportName = "";
            OpenSaveWebReports w(*ctx, again);
            QCOMPARE(w.list()->rowCount(), 1);
            QCOMPARE(w.list()->item(0, 0)->text(), QString("Leaders"));
            QCOMPARE(w.list()->item(0, 2)->text(), QString("Report/view"));
            QCOMPARE(w.list()->item(0, 3)->text(), QString("Main   Roster: CLUB"));
            w.nameBox()->setText("LEADERS");
            script.answers = {Answer::No};
            w.saveButton()->click();
            QCOMPARE(lastText(), QString("A Report/view with this name has already been saved. "
                                         "Do you wish to replace it?"));
            QCOMPARE(w.result(), int(QDialog::Rejected)); // No: the window stays
            script.answers = {Answer::Yes};
            w.saveButton()->click();
            QCOMPARE(w.result(), int(QDialog::Accepted));
            QCOMPARE(w.savedBaseName(), id);
        }
        QCOMPARE(websFiles(folder), first);

        // A text page beside it, then the grid page is deleted with its website files.
        PageProperties text = webPageProperties(*ctx, "Text", "Notes", "Standard");
        text.WorkingText = "Line one";
        {
            OpenSaveWebReports w(*ctx, text);
            w.saveButton()->click();
        }
        QCOMPARE(websFiles(folder).size(), 2);
        QVERIFY(makeFolder((folder + "website/").toStdString()));
        QVERIFY(writeWholeFile((folder + "website/" + id + "-1.htm").toStdString(), "x"));
        {
            OpenSaveWebReports w(*ctx, p);
            QCOMPARE(w.list()->rowCount(), 2);
            w.deleteButton()->click(); // hidden, but a click with no row says so
            QCOMPARE(lastText(), QString("Select REPORT/VIEW to delete."));
            // The replaced page carries the name as typed the second time.
            int row = w.list()->item(0, 0)->text() == "LEADERS" ? 0 : 1;
            w.list()->setCurrentCell(row, 0);
            QCOMPARE(w.nameBox()->text(), QString("LEADERS"));
            QVERIFY(!w.deleteButton()->isHidden());
            QTest::keyClicks(w.nameBox(), "x");
            QVERIFY(w.deleteButton()->isHidden()); // typing hides Delete
            w.list()->setCurrentCell(-1, -1);
            w.list()->setCurrentCell(row, 0);
            script.answers = {Answer::Yes};
            w.deleteButton()->click();
            QCOMPARE(QString::fromStdString(script.shown.back().message.title),
                     QString("DELETE Report/view?"));
            QCOMPARE(lastText(), QString("DELETE 'LEADERS'."));
            QCOMPARE(w.list()->rowCount(), 1);
            QCOMPARE(w.list()->item(0, 0)->text(), QString("Notes"));
            QCOMPARE(w.nameBox()->text(), QString());
        }
        QVERIFY(!QFile::exists(folder + id + ".ssb"));
        QVERIFY(!QFile::exists(folder + "website/" + id + "-1.htm"));
        QCOMPARE(websFiles(folder).size(), 1);
    }

    // The view goes to the editor as "working" without column 1; without the editor
    // the page opens in the desktop's browser. The Pagesmith hand-over goes to XML/.
    void viewHandedToEditorAndWebCompanion() {
        makeRoster();
        openWindow();
        window->sendViewToEditor();
        const QString frdata = home() + "FRData/";
        QVERIFY(QFile::exists(frdata + "working.webs"));
        QVERIFY(QFile::exists(frdata + "working.ssb"));
        QCOMPARE(launcher.started,
                 (QStringList{home() + "EDITOR.EXE BW:00000:working",
                              QUrl::fromLocalFile(frdata + "working.htm").toString()}));
        QVERIFY(QFile::exists(frdata + "working.htm"));

        // The hand-over page is never listed.
        QVERIFY(listSavedPages(frdata.toStdString(), "REPORT/VIEW").empty());

        setTool("PS");
        launcher.started.clear();
        window->saveViewForWebsite();
        QVERIFY(QFile::exists(home() + "XML/working.webs"));
        const std::string view = padRight(store().CurrentSystem.MainView, 60);
        QCOMPARE(launcher.started,
                 QStringList{home() + "VIVERADUVIRA.EXE BW:00000:pagesmithupload:View:" +
                             QString::fromStdString(view)});
    }

    // E-mail: the web companion's command line, and without it a mailto: message to
    // the marked golfers with valid addresses; the others are named.
    void emailToMarkedGolfers() {
        makeRoster();
        openWindow();
        window->emailPlayers();
        QCOMPARE(launcher.started,
                 (QStringList{home() + "VIVERADUVIRA.EXE BW:00000:email:selected:{ROSTER-GUID}",
                              "mailto:?bcc=ann@club.org"}));
        QVERIFY(lastText().contains("Bob Ray"));
        QVERIFY(!lastText().contains("Ann"));

        launcher.started.clear();
        script.shown.clear();
        EmailPlayers(*ctx, window.get(), false, 3);
        QCOMPARE(launcher.started,
                 (QStringList{home() + "VIVERADUVIRA.EXE BW:00000:email:{G3}:{ROSTER-GUID}",
                              "mailto:?bcc=cy@club.org"}));
        QVERIFY(script.shown.empty());
    }
};

QTEST_MAIN(WebWindowsTest)
#include "web_windows_test.moc"
