// The small windows: roster chooser, dues, fonts, sort and selection, driven
// offscreen with the questions answered by a script.
#include "app_test_support.h"
#include "common/asker.h"
#include "common/dates.h"
#include "common/text.h"
#include "program/program.h"
#include "shell/app_context.h"
#include "shell/dues_window.h"
#include "shell/fonts_window.h"
#include "shell/roster_chooser.h"
#include "views/grid_sort.h"
#include "views/selection_window.h"
#include "views/sort_window.h"
#include "widgets/prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace bw;
using namespace bw::app;

namespace {

// One golfer per slot; a sex of -1 makes the slot free (RecordNumber 0, Sex 0). owed is in
// ten-thousandths, so 250000 is 25.00; a printFlag of 255 marks the golfer to print.
struct Golfer {
    int sex;
    int group;
    int64_t owed; // ten-thousandths
    uint8_t printFlag;
};

// Returns the first push button whose text equals caption exactly, including the & mnemonic, or
// nullptr if there is none.
QPushButton* button(QWidget* window, const QString& caption) {
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text() == caption) return b;
    return nullptr;
}

} // namespace

class SmallWindowsTest : public QObject, protected AppTestHome {
    Q_OBJECT


    RosterStore& store() { return program->store; }

    // Roster CLUB, open, holding golfers in slots 1.. (a RecordNumber of 0 is a free
    // slot).
    void openRoster(const std::vector<Golfer>& golfers) {
        // Golfers are written to 1-based slots in list order, and IDNum equals the slot number
        // even for free slots.
        QVERIFY(store().CreateRoster("CLUB", 18));
        QVERIFY(store().openRoster("CLUB"));
        int slot = 0;
        for (const Golfer& g : golfers) {
            GolferRecord r;
            ++slot;
            r.RecordNumber = static_cast<int16_t>(g.sex < 0 ? 0 : slot);
            r.IDNum = slot;
            r.Sex = static_cast<uint8_t>(g.sex < 0 ? 0 : g.sex);
            r.GroupNumber = static_cast<uint8_t>(g.group);
            r.DueAmount = g.owed;
            r.PrintFlag = g.printFlag;
            QVERIFY(store().writeGolfer(slot, r));
        }
    }
    GolferRecord golfer(int slot) {
        GolferRecord g;
        // The result of readGolfer is not checked.
        store().readGolfer(slot, g);
        return g;
    }
    QStringList rosterRows(RosterChooser& w) {
        // Each row is read as "kind|name", for example "9 hole|OAKS".
        auto* list = w.findChild<QTableWidget*>("rosterList");
        QStringList rows;
        for (int r = 0; r < list->rowCount(); ++r)
            rows << list->item(r, 0)->text() + "|" + list->item(r, 1)->text();
        return rows;
    }
    QString lastText() {
        // Gives the text of the most recent scripted message, or an empty string if none was
        // shown.
        return script.shown.empty() ? QString()
                                    : QString::fromStdString(script.shown.back().message.text);
    }

  private slots:
    void init() {
        // Each test runs against a freshly started program, which cleanup stops again.
        QVERIFY(startProgram());
    }
    void cleanup() {
        stopProgram();
    }

    void chooserCreatesRefusesLoadsAndDeletes() {
        QVERIFY(store().CreateRoster("OAKS", 9));
        program->env.CurrentRosterName.clear(); // no roster open
        RosterChooser w(*ctx);
        w.show();
        QCOMPARE(w.windowTitle(), QString("Rosters"));
        QCOMPARE(rosterRows(w), QStringList{"9 hole|OAKS"});
        auto* panel = w.findChild<QGroupBox*>();
        auto* name = w.findChild<QLineEdit*>("rosterName");
        QVERIFY(!panel->isVisible());

        // New roster: the question, then the panel with the name box.
        script.answers.push_back(Answer::Yes);
        // Insert in the list asks the "New Roster" question; the scripted Yes opens the panel and
        // hides Load Roster.
        QTest::keyClick(w.findChild<QTableWidget*>("rosterList"), Qt::Key_Insert);
        QCOMPARE(QString::fromStdString(script.shown.back().message.title), QString("New Roster"));
        QCOMPARE(lastText(), QString("Start a new roster?"));
        QVERIFY(panel->isVisible());
        QVERIFY(!button(&w, "&Load Roster")->isVisible());
        QTest::keyClicks(name, "new club/");
        // The name box rejects "/", and the roster is listed in upper case as NEW CLUB.
        QCOMPARE(name->text(), QString("new club")); // the slash is not taken

        // " 18" is not a kind of roster: refused, the panel stays.
        script.inputs.push_back(" 18");
        // OK then asks for the kind with an input box: " 18" with a leading space is refused and
        // the panel stays, while "18" creates the roster and hides the panel.
        button(&w, "&OK")->click();
        QCOMPARE(lastText(), QString("Invalid type roster.  Cannot create."));
        QVERIFY(panel->isVisible());

        script.inputs.push_back("18");
        button(&w, "&OK")->click();
        QVERIFY(!panel->isVisible());
        QCOMPARE(rosterRows(w), (QStringList{"18 hole|NEW CLUB", "9 hole|OAKS"}));

        // The same name again, in another case.
        script.answers.push_back(Answer::Yes);
        button(&w, "&New Roster")->click();
        name->setText("New Club");
        // "New Club" matches NEW CLUB regardless of case and is refused; Cancel then hides the
        // panel.
        button(&w, "&OK")->click();
        QCOMPARE(lastText(), QString("First DELETE roster NEW CLUB\nif you what to replace it."));
        button(&w, "&Cancel")->click();
        QVERIFY(!panel->isVisible());

        // Delete OAKS (row 2) with a lower-case y.
        auto* list = w.findChild<QTableWidget*>("rosterList");
        list->selectRow(1);
        // The scripted lower-case "y" counts as confirmation here: OAKS is gone from the list
        // afterwards.
        script.inputs.push_back("y");
        button(&w, "&Delete Roster")->click();
        QCOMPARE(lastText(), QString("Type 'YES' to DELETE roster - 'OAKS'."));
        QCOMPARE(rosterRows(w), QStringList{"18 hole|NEW CLUB"});

        // Load the remaining roster with Enter.
        list->selectRow(0);
        // Return on the list loads the selected roster, accepts the dialog, and stores NEW CLUB as
        // LastRoster in the system file, which OpenSystemFile reads back.
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(w.chosenRoster(), QString("NEW CLUB"));
        store().OpenSystemFile();
        QCOMPARE(QString::fromStdString(trim(store().CurrentSystem.LastRoster)),
                 QString("NEW CLUB"));
    }

    void chooserCloseChoosesNothing() {
        // With OAKS as the current roster, Load and Delete are hidden; Escape rejects the dialog
        // and chosenRoster stays empty.
        program->env.CurrentRosterName = "OAKS";
        RosterChooser w(*ctx);
        w.show();
        QVERIFY(!button(&w, "&Load Roster")->isVisible());
        QVERIFY(!button(&w, "&Delete Roster")->isVisible());
        QTest::keyClick(&w, Qt::Key_Escape);
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QCOMPARE(w.chosenRoster(), QString());
    }

    void duesAddOrReset_data() {
        QTest::addColumn<bool>("reset");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<qint64>("owedAfter"); // slot 1 owed 25.00
        QTest::addColumn<QString>("message");
        // The amount typed is 10.00 (100000): adding gives 250000 + 100000 = 350000, reset gives
        // 100000, and "Y" is not taken as confirmation, so 250000 stays; lower-case "yes"
        // confirms.
        QTest::newRow("add") << false << "yes" << qint64(350000)
                             << "Dues have been assigned to all golfers.";
        QTest::newRow("reset") << true << "YES" << qint64(100000)
                               << "Dues have been assigned to all golfers.";
        QTest::newRow("not confirmed") << false << "Y" << qint64(250000) << "Dues NOT assigned";
    }
    void duesAddOrReset() {
        QFETCH(bool, reset);
        QFETCH(QString, answer);
        QFETCH(qint64, owedAfter);
        QFETCH(QString, message);
        // Slot 1 owes 25.00; slot 2 is a free slot.
        openRoster({{0, 0, 250000, 0}, {-1, 0, 0, 0}});
        DuesWindow w(*ctx);
        w.show();
        QCOMPARE(w.windowTitle(), QString("Set Dues for all Golfers"));
        auto* amount = w.findChild<QLineEdit*>("amountDue");
        QCOMPARE(amount->text(), QString("0.00"));
        amount->selectAll();
        QTest::keyClicks(amount, "10");
        // The second radio button selects reset instead of add.
        if (reset) w.findChildren<QRadioButton*>().at(1)->setChecked(true);
        script.inputs.push_back(answer.toStdString());
        button(&w, "OK")->click();

        QCOMPARE(QString::fromStdString(script.shown.front().message.title),
                 QString("Assign Dues?"));
        QCOMPARE(lastText(), message);
        QCOMPARE(golfer(1).DueAmount, int64_t(owedAfter));
        // The free slot gets the amount too (it is never shown).
        QCOMPARE(golfer(2).DueAmount, int64_t(owedAfter == 250000 ? 0 : 100000));
        QVERIFY(!w.isVisible());
    }

    void duesRefusesAnAmountOutOfRange() {
        openRoster({{0, 0, 0, 0}});
        DuesWindow w(*ctx);
        // 1000000 is out of range; accept shows only the range message, asks for no confirmation
        // and changes nothing.
        w.findChild<QLineEdit*>("amountDue")->setText("1000000");
        w.accept();
        QVERIFY(lastText().startsWith("The amount due must be between"));
        QCOMPARE(script.shown.size(), size_t(1)); // no confirmation asked
        QCOMPARE(golfer(1).DueAmount, int64_t(0));
    }

    void fontsAreStoredAtOnce() {
        {
            // The window is destroyed before anything is checked, yet the fonts must be found both
            // in the global settings file on disk and by a newly built window.
            FontsWindow w(*ctx);
            QCOMPARE(w.windowTitle(), QString("Font Setup"));
            QCOMPARE(w.viewFontName(), QString());
            w.setViewFont("Tahoma");
            w.setLabelFont("Arial");
        }
        // Stored in the global settings file, not only in memory.
        XMLClass onDisk;
        QVERIFY(onDisk.OpenFile(program->settings.GlobalSettings->fileName()));
        QCOMPARE(QString::fromStdString(onDisk.data("*", "fontsheet")), QString("Tahoma"));
        QCOMPARE(QString::fromStdString(onDisk.data("*", "fontlabel")), QString("Arial"));
        FontsWindow again(*ctx);
        QCOMPARE(again.viewFontName(), QString("Tahoma"));
        QCOMPARE(again.labelFontName(), QString("Arial"));
    }

    void sortWindowSortsOnOkOnly() {
        // Name and a handicap-like column (item value bit 1): plus values sort first.
        Sheet grid(3, 2);
        grid.setText(0, 1, "Name");
        grid.setText(0, 2, "Hcp");
        grid.setItemData(2, 2);
        const char* rows[][2] = {{"Able", "12.4"}, {"Baker", "+1.2"}, {"Cole", "3.0"}};
        for (int r = 1; r <= 3; ++r) {
            grid.setText(r, 1, rows[r - 1][0]);
            grid.setText(r, 2, rows[r - 1][1]);
        }
        GridSort sort;
        sort.GridToSort = &grid;
        auto order = [&] {
            QStringList names;
            for (int r = 1; r <= 3; ++r)
                names << QString::fromStdString(grid.text(r, 1));
            return names;
        };
        {
            SortWindow w(*ctx, sort);
            QCOMPARE(w.windowTitle(), QString("Sort by..."));
            w.findChild<QComboBox*>("sortKey1")->setCurrentIndex(1);
            // Choosing a key and then rejecting leaves the grid in its original order.
            w.reject();
        }
        QCOMPARE(order(), (QStringList{"Able", "Baker", "Cole"}));

        SortWindow w(*ctx, sort);
        auto* key1 = w.findChild<QComboBox*>("sortKey1");
        QCOMPARE(key1->count(), 2);
        QCOMPARE(key1->itemText(1), QString("Hcp"));
        key1->setCurrentIndex(1);
        // Style 0 sorts ascending with plus values first, so +1.2, 3.0, 12.4 gives Baker, Cole,
        // Able; ColumnSorted[1] and ColumnSortedHow[1] record this first key.
        w.findChild<QComboBox*>("sortStyle1")->setCurrentIndex(0);
        w.accept();
        QCOMPARE(order(), (QStringList{"Baker", "Cole", "Able"}));
        QCOMPARE(int(sort.ColumnSorted[1]), 2);
        QVERIFY(sort.ColumnSortedHow[1]);

        // The lists keep their choice for the next use; descending reverses.
        SortWindow next(*ctx, sort);
        QCOMPARE(next.findChild<QComboBox*>("sortKey1")->currentIndex(), 1);
        // The new window opens with the earlier key still selected; style 1 sorts descending,
        // giving Able, Cole, Baker.
        next.findChild<QComboBox*>("sortStyle1")->setCurrentIndex(1);
        next.accept();
        QCOMPARE(order(), (QStringList{"Able", "Cole", "Baker"}));
    }

    void selectionMarksByCriteria() {
        // Slot 1 man group 3, slot 2 man group 2 (marked before), slot 3 lady group 3.
        openRoster({{0, 3, 0, 0}, {0, 2, 0, 255}, {1, 3, 0, 0}});
        for (bool unselect : {false, true}) {
            SelectionWindow w(*ctx);
            QCOMPARE(w.windowTitle(), QString("'Mark to print' Selection Criteria"));
            w.setCriterion(1, "Men");
            w.setCriterion(3, "3");
            w.findChild<QCheckBox*>()->setChecked(unselect);
            button(&w, "Mark Golfers that &DO meet criteria")->click();
            QCOMPARE(QString::fromStdString(script.shown.back().message.title),
                     QString("Selection Finished"));
            QCOMPARE(lastText(), QString("1 golfers selected to print"));
            QCOMPARE(golfer(1).PrintFlag, uint8_t(255));
            QCOMPARE(golfer(2).PrintFlag, uint8_t(unselect ? 0 : 255));
            QCOMPARE(golfer(3).PrintFlag, uint8_t(0));
        }
    }

    void selectionMarksByDate() {
        openRoster({{0, 0, 0, 255}, {0, 0, 0, 255}});
        // Slot 1 has one score dated after the header's LastRevisionDate and TotalScores of 1;
        // slot 2 has no scores. Both start marked, and only slot 1 stays marked.
        ScoreHistory recent;
        recent.at(1).ScoreDate = dateFromParts(2009, 5, 1);
        QVERIFY(store().writeScores(1, recent));
        GolferRecord played = golfer(1);
        played.TotalScores = 1;
        QVERIFY(store().writeGolfer(1, played));
        QVERIFY(store().writeScores(2, ScoreHistory{}));
        store().CurrentHeader.LastRevisionDate = dateFromParts(2009, 4, 15);
        SelectionWindow w(*ctx);
        // sinceDate is prefilled from the roster header's LastRevisionDate.
        QCOMPARE(w.findChild<QDateEdit*>("sinceDate")->date(), QDate(2009, 4, 15));
        button(&w, "&Mark Golfers")->click();
        QCOMPARE(lastText(), QString("1 golfers selected to print"));
        QCOMPARE(golfer(1).PrintFlag, uint8_t(255));
        QCOMPARE(golfer(2).PrintFlag, uint8_t(0));
    }
};

QTEST_MAIN(SmallWindowsTest)
#include "small_windows_test.moc"
