// The view and report layout choosers and builders, and the custom reports window,
// driven offscreen with the questions answered by a script.
#include "app_test_support.h"
#include "common/asker.h"
#include "common/dates.h"
#include "common/files.h"
#include "common/text.h"
#include "program/demo_roster.h"
#include "program/program.h"
#include "shell/app_context.h"
#include "shell/main_window.h"
#include "views/custom_reports_window.h"
#include "views/definition_builder_window.h"
#include "views/definition_chooser_window.h"
#include "widgets/prompter.h"
#include "widgets/sheet_view.h"
#include "widgets/working.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include <memory>

using namespace bw;
using namespace bw::app;

namespace {

template <typename T> T* byText(QWidget* window, const QString& text) {
    for (T* w : window->findChildren<T*>())
        if (w->text() == text) return w;
    return nullptr;
}

// Selects the available item whose key is key (after choosing its group).
void pickAvailable(DefinitionBuilderWindow& w, int group, const QString& key) {
    w.groupList()->setCurrentIndex(group - 1);
    QTableWidget* list = w.availableList();
    for (int r = 0; r < list->rowCount(); ++r)
        if (list->item(r, 0)->data(Qt::UserRole).toString() == key) {
            list->setCurrentCell(r, 0);
            list->scrollToItem(list->item(r, 0));
            return;
        }
    QFAIL(qPrintable("no available item " + key));
}

// Runs act on the next modal window of type W while its opener waits in exec(). A
// polling timer rather than a waiting loop, so that windows which open further modal
// windows of their own as they show are met in their own event loops. A window that
// pumps events while it works is met only once ready says it is done.
template <typename W>
void onNextModal(std::function<void(W*)> act, std::function<bool(W*)> ready = {}) {
    auto* poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, act, ready] {
        W* w = qobject_cast<W*>(QApplication::activeModalWidget());
        if (!w || (ready && !ready(w))) return;
        poll->stop();
        poll->deleteLater();
        act(w);
    });
    poll->start();
}

} // namespace

class CustomViewsTest : public QObject, protected AppTestHome {
    Q_OBJECT


    RosterStore& store() { return program->store; }
    std::string data(const std::string& file) { return program->env.DataFolder + file; }
    QStringList texts() {
        QStringList out;
        for (const std::string& t : script.texts())
            out << QString::fromStdString(t);
        return out;
    }
    // A demo roster of 8 golfers with golfers 2, 5 and 7 marked to print.
    void openDemo() {
        DemoRosterOptions o;
        o.golfers = 8;
        o.scores = 5;
        o.until = dateFromParts(2025, 9, 30);
        QVERIFY(makeDemoRoster(*program, o).ok);
        QVERIFY(store().openRoster("DEMO"));
        for (int slot = 1; slot <= 8; ++slot) {
            GolferRecord g;
            QVERIFY(store().readGolfer(slot, g));
            g.PrintFlag = (slot == 2 || slot == 5 || slot == 7) ? 1 : 0;
            QVERIFY(store().writeGolfer(slot, g));
        }
        store().CurrentHeader.OrgName = "Pine Hollow GC";
    }
    // A report layout of ID and name, perRow golfers per line, saved as name.
    void saveLayout(const std::string& name, int perRow) {
        DefinitionBuilder b(store(), DefinitionKind::Report, script);
        b.startNew();
        for (const char* key : {"IDNum", "LFName"})
            for (const BuilderItem& item : b.available(1))
                if (item.key == key) b.add(item, static_cast<int>(b.chosen.size()) + 1);
        b.definition.ReportGolferPerRow = static_cast<int16_t>(perRow);
        QVERIFY(b.save(name));
    }

  private slots:
    void init() {
        QVERIFY(startProgram());
        makeFolder(program->env.DataFolder);
    }

    // A view built in the window is the same file as the command line's view save.
    void viewBuiltInTheWindowEqualsTheCommandLinesView() {
        DefinitionBuilderWindow w(*ctx, DefinitionKind::View, {});
        w.start("Window", true);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        pickAvailable(w, 1, "IDNum");
        QTest::keyClick(w.availableList(), Qt::Key_Return);
        pickAvailable(w, 1, "LFName");
        w.addSelected(); // below IDNum: the active row moved down after the first add
        pickAvailable(w, 1, "HomePhone");
        QPoint at = w.availableList()->visualItemRect(w.availableList()->currentItem()).center();
        QTest::mouseClick(w.availableList()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(w.availableList()->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(w.chosenList()->rowCount(), 4); // three items and the empty row
        w.chosenList()->item(1, 1)->setText("Member");
        w.frozenBox()->setValue(2);
        byText<QPushButton>(&w, "&Save View")->click();
        QVERIFY(script.shown.empty());
        QVERIFY(FileExists(data("Window.lt1")));

        QProcess cli;
        cli.start(BRACKWELL_CLI, {"--home", dir->path(), "view", "save", "Cli", "--columns",
                                  "IDNum,LFName::Member,HomePhone", "--frozen", "2"});
        QVERIFY(cli.waitForFinished(60000));
        QCOMPARE(cli.exitCode(), 0);
        QCOMPARE(readWholeFile(data("Window.lt1")), readWholeFile(data("Cli.lt1")));

        // Editing shows the columns back in order with their headers.
        DefinitionBuilderWindow edit(*ctx, DefinitionKind::View, {});
        edit.start("Window", false);
        QCOMPARE(edit.nameBox()->text(), QString("Window"));
        QCOMPARE(edit.chosenList()->item(1, 1)->text(), QString("Member"));
        QCOMPARE(edit.frozenBox()->value(), 2);
    }

    void reportBuilderKeepsItsPagesOptions() {
        DefinitionBuilderWindow w(*ctx, DefinitionKind::Report, {});
        w.start("Board", true);
        QCOMPARE(w.titleBox(1)->currentText(), QString("(Organization Name)"));
        QCOMPARE(w.titleBox(2)->currentText(), QString("(No line)"));
        byText<QPushButton>(&w, "&Save Report Layout")->click();
        QCOMPARE(texts().last(), QString("This report layout has no columns."));
        QCOMPARE(w.pages()->currentIndex(), 0);

        pickAvailable(w, 1, "LFName");
        w.addSelected();
        pickAvailable(w, 5, "BlankColumn1");
        w.addSelected();
        w.addSelected(); // a special column can be added again
        QCOMPARE(w.chosenList()->rowCount(), 4);
        w.chosenList()->item(1, 1)->setText("Notes");
        QTRY_COMPARE(w.chosenList()->item(2, 1)->text(), QString("Notes"));
        w.perRowBox()->setCurrentIndex(1);
        w.hGridBox()->setChecked(true);
        QVERIFY(!w.separatorBox()->isChecked());
        w.titleBox(2)->setCurrentText("Weekly board");
        byText<QPushButton>(&w, "&Save Report Layout")->click();

        GridClass back(store());
        QCOMPARE(back.LoadGridReport("Board"), 6);
        QCOMPARE(back.ReportGolferPerRow, int16_t(2));
        QCOMPARE(back.ReportSeparatorLine, int16_t(0));
        QCOMPARE(back.ReportTitle[2], std::string("Weekly board"));
        QCOMPARE(back.entryAt(5)->ColumnHeaderName, std::string("Notes"));
    }

    void choosersGiveTheirMessages() {
        DefinitionBuilder b(store(), DefinitionKind::View, script);
        b.startNew();
        b.add(b.available(1).front(), 1);
        QVERIFY(b.save("Dues"));
        QVERIFY(writeWholeFile(data("Dues.lt2"), "x"));

        DefinitionChooserWindow w(*ctx, DefinitionKind::View);
        QCOMPARE(w.windowTitle(), QString("Views"));
        QCOMPARE(w.list()->rowCount(), 1);
        w.list()->clearSelection();
        w.useSelected();
        QCOMPARE(texts().last(), QString("Select View to load."));

        // A new name already in use is refused and the panel stays.
        script.answers = {Answer::Yes};
        w.newDefinition();
        QCOMPARE(texts().last(), QString("Create a new View?"));
        QTest::keyClicks(w.nameBox(), "Du.es");
        QCOMPARE(w.nameBox()->text(), QString("Dues")); // punctuation is refused
        w.createNamed();
        QCOMPARE(texts().last(), QString("First DELETE View Dues\rif you what to replace it."));
        QVERIFY(w.nameBox()->isVisibleTo(&w));
        byText<QPushButton>(&w, "Cancel")->click(); // the panel's or the window's
        w.refresh();

        w.list()->selectRow(0);
        script.inputs = {"NO"};
        w.deleteSelected();
        QVERIFY(FileExists(data("Dues.lt1")));
        script.inputs = {"yes"};
        w.deleteSelected();
        QVERIFY(!FileExists(data("Dues.lt1")));
        QVERIFY(FileExists(data("Dues.lt2")));
        QCOMPARE(w.list()->rowCount(), 0);

        QVERIFY(writeWholeFile(data("Board.rt1"), "1,1,0\r\n"));
        DefinitionChooserWindow layouts(*ctx, DefinitionKind::Report);
        QCOMPARE(layouts.list()->rowCount(), 1);
        layouts.list()->selectRow(0);
        layouts.useSelected();
        QCOMPARE(layouts.chosen(), std::optional<std::string>("Board"));
        QCOMPARE(layouts.tag(), std::string("Board"));
    }

    void customReportShowsTheMarkedGolfersInTheMainGridsOrder() {
        openDemo();
        saveLayout("Board", 1);
        CustomReportsWindow w(*ctx, {7, 1, 5, 2, 3});
        w.chooseOnShow = false;
        w.chooseLayout = [] { return std::optional<std::string>("Board"); };
        w.show();
        w.chooseReport();
        QVERIFY(script.shown.empty());
        const Sheet& s = w.report().grid;
        QCOMPARE(s.rowCount(), 4); // the header row and three golfers
        std::vector<std::string> ids;
        for (int r = 2; r <= 4; ++r)
            ids.push_back(trim(s.text(r, 1)));
        GolferRecord g;
        std::vector<std::string> expected;
        for (int slot : {7, 5, 2}) {
            QVERIFY(store().readGolfer(slot, g));
            expected.push_back(std::to_string(g.IDNum));
        }
        QCOMPARE(ids, expected);
        QCOMPARE(w.titleBlock()->item(0, 1)->text(), QString("Pine Hollow GC"));
        QCOMPARE(w.grid()->model()->rowCount(), 4);

        // Sorting needs one golfer per row; with two it is refused.
        saveLayout("Pairs", 2);
        w.chooseLayout = [] { return std::optional<std::string>("Pairs"); };
        w.chooseReport();
        w.sortReport();
        QCOMPARE(texts().last(),
                 QString("Reports with more than one golfer per row, cannot be sorted here.  To "
                         "change the sort order, close reports, sort the main roster, and "
                         "re-issue this report."));

        // Cancelling the chooser empties the window; printing then asks for a report.
        w.chooseLayout = [] { return std::optional<std::string>(); };
        w.chooseReport();
        QCOMPARE(w.report().grid.rowCount(), 0);
        w.chooseLayout = [] { return std::optional<std::string>(); };
        w.printReport();
        QCOMPARE(texts().last(),
                 QString("You need to view a report on the screen before you can print it."));
    }

    // The report goes to the editor as the page "working" with its title block; with
    // Pagesmith chosen it is saved in XML/ and the web companion is told its name.
    void customReportHandedToEditorAndWebCompanion() {
        openDemo();
        saveLayout("Board", 1);
        CustomReportsWindow w(*ctx, {7, 5, 2});
        w.chooseOnShow = false;
        w.chooseLayout = [] { return std::optional<std::string>("Board"); };
        w.show();
        w.chooseReport();
        const QString home = QString::fromStdString(program->env.AppFolder);
        w.sendToEditor();
        QCOMPARE(launcher.started.value(0), home + "EDITOR.EXE BW:00000:working");
        const std::string title = readWholeFile(program->env.AppFolder + "FRData/working.sst")
                                      .value_or("");
        QVERIFY(title.find("Pine Hollow GC") != std::string::npos);
        QVERIFY(QFile::exists(home + "FRData/working.ssb"));

        program->settings.GlobalSettings->setData("*", "websitetool", "PS");
        launcher.started.clear();
        w.saveForWebsite();
        QVERIFY(QFile::exists(home + "XML/working.webs"));
        QCOMPARE(launcher.started,
                 QStringList{home + "VIVERADUVIRA.EXE BW:00000:pagesmithupload:Report:Board"});
    }

    // The main window's commands: the chosen view fills the grid; the custom report
    // takes the grid's golfers in its order.
    void mainWindowCommandsOpenTheWindows() {
        openDemo();
        QVERIFY(store().writeHeader());
        saveLayout("Board", 1);
        GridClass view(store());
        view.GridColProp.AssignColumnProperties(0);
        view.SetColumnOrder(1, "PrintFlag");
        view.SetColumnOrder(2, "LFName");
        QVERIFY(view.SaveGridList("Contacts"));
        store().CurrentSystem.LastRoster = "DEMO";
        store().CurrentSystem.OpenInProgress = 0;
        QVERIFY(store().SaveSystemRecord());
        QVERIFY(store().closeRoster());

        MainWindow main(*ctx);
        QSignalSpy filled(&main, &MainWindow::gridFilled);
        main.show();
        QVERIFY(filled.wait(5000));

        onNextModal<DefinitionChooserWindow>([](DefinitionChooserWindow* w) {
            w->list()->selectRow(0);
            w->useSelected();
        });
        main.menuAction("&Custom Views...")->trigger();
        QCOMPARE(main.mainGrid().viewName, std::string("Contacts"));
        QCOMPARE(main.mainGrid().grid.colCount(), 2);

        int rows = 0;
        onNextModal<DefinitionChooserWindow>([&rows](DefinitionChooserWindow* w) {
            QCOMPARE(w->windowTitle(), QString("Report Layouts"));
            w->list()->selectRow(0);
            w->useSelected();
            // The build pumps events while it runs: count the rows once it is done.
            onNextModal<CustomReportsWindow>(
                [&rows](CustomReportsWindow* r) {
                    rows = r->report().grid.rowCount();
                    r->close();
                },
                [](CustomReportsWindow* r) {
                    return r->report().shown() && !r->working()->running();
                });
        });
        main.menuAction("&Custom Reports")->trigger();
        QCOMPARE(rows, 4); // the header row and the three marked golfers
        QVERIFY(script.shown.empty());
    }

    void noMarkedGolferSaysSo() {
        openDemo();
        saveLayout("Board", 1);
        CustomReportsWindow w(*ctx, {1, 3});
        w.chooseOnShow = false;
        w.chooseLayout = [] { return std::optional<std::string>("Board"); };
        w.chooseReport();
        QCOMPARE(w.report().grid.rowCount(), 1);
        QCOMPARE(texts().last(), QString("No golfers were selected to print.  Go back to the main "
                                         "list and mark at least one golfer to print."));
    }
};

QTEST_MAIN(CustomViewsTest)
#include "custom_views_test.moc"
