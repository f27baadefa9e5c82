// The transfer windows: score export and roster transfer, driven offscreen with
// the questions answered by a script.
#include "app_test_support.h"
#include "common/asker.h"
#include "common/dates.h"
#include "common/files.h"
#include "common/text.h"
#include "program/demo_roster.h"
#include "program/program.h"
#include "shell/app_context.h"
#include "transfer/export_filter_window.h"
#include "transfer/score_export.h"
#include "transfer/score_export_window.h"
#include "widgets/prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace bw;
using namespace bw::app;

namespace {

// Returns the first child of type T whose text() equals the caption exactly, or nullptr. Callers
// dereference the result at once, so a caption must match the window's spelling and backslashes
// character for character.
template <typename T> T* byText(QWidget* window, const QString& text) {
    for (T* w : window->findChildren<T*>())
        if (w->text() == text) return w;
    return nullptr;
}

// Rebuilds a QDate from the year, month and day parts of a Date.
QDate qdate(Date d) {
    DateParts p = partsFromDate(d);
    return QDate(p.year, p.month, p.day);
}

} // namespace

// Each test slot runs between startProgram in init and stopProgram in cleanup, so every test
// starts from a freshly started program. program, ctx, script and dir come from AppTestHome.
class TransferWindowsTest : public QObject, protected AppTestHome {
    Q_OBJECT


    RosterStore& store() { return program->store; }
    // Text of the most recent message the script recorded, or an empty string when none was shown.
    // This lets comparisons fail instead of reading past an empty list.
    QString lastText() {
        return script.shown.empty() ? QString()
                                    : QString::fromStdString(script.shown.back().message.text);
    }
    QString lastTitle() {
        return script.shown.empty() ? QString()
                                    : QString::fromStdString(script.shown.back().message.title);
    }

    // A demo roster DEMO, open, every golfer marked to print, its home course the
    // first listed 18-hole course with men's tee 2 and ladies' tee 3.
    int homeCourse = 0;
    // A failed QVERIFY in here returns only from this helper, not from the calling test.
    void openDemo() {
        DemoRosterOptions o;
        o.golfers = 12;
        o.scores = 30;
        o.until = dateFromParts(2025, 9, 30);
        QVERIFY(makeDemoRoster(*program, o).ok);
        QVERIFY(store().openRoster("DEMO"));
        // Entry 1 of the list is taken as the home course, so the list must hold at least two
        // entries.
        program->courses.LoadCourseList(18);
        QVERIFY(program->courses.courseList().size() > 1);
        homeCourse = CourseLibrary::courseNumberOfEntry(program->courses.courseList()[1]);
        RosterHeader& h = store().CurrentHeader;
        h.HomeCourse = static_cast<int16_t>(homeCourse);
        // These tees, and the season start below, become the filter window's defaults, which the
        // first test checks as tee 2, tee 3 and 2025-06-01.
        h.HomeTee = {2, 3};
        h.SeasonStartDate = dateFromParts(2025, 6, 1);
        QVERIFY(store().writeHeader());
        for (int slot = 1; slot <= 12; ++slot) {
            GolferRecord g;
            QVERIFY(store().readGolfer(slot, g));
            g.PrintFlag = slot == 5 ? 0 : 1; // one golfer left out
            QVERIFY(store().writeGolfer(slot, g));
        }
        // Golfer 3's newest score was entered hole by hole, with a 0 on hole 10.
        QVERIFY(store().readScores(3));
        // at() checks its bound, so the golfer's loaded history must hold at least two entries.
        ScoreEntry& hbh = store().CurrentScores.at(1);
        // Hole index 9 is hole 10. The other 17 holes at 5 each give 17 × 5 = 85, matching
        // GrossScore.
        for (size_t h = 0; h < 18; ++h)
            hbh.HoleScores[h] = h == 9 ? 0 : 5;
        hbh.GrossScore = 85;
        QVERIFY(store().writeScores(3));
    }
    // The 12 IDs are deliberately out of slot order. The window and selectScores both receive this
    // same sequence, so their rows can be compared one for one.
    std::vector<int> order() { return {12, 3, 7, 1, 2, 4, 5, 6, 8, 9, 10, 11}; }

  private slots:
    void init() {
        QVERIFY(startProgram());
    }
    void cleanup() {
        stopProgram();
    }

    // Shown, the window opens the filter window without Cancel, on its defaults, and
    // fills the grid from them once OK is pressed.
    void exportOpensTheFilterOnItsDefaults() {
        openDemo();
        ScoreExportWindow w(*ctx, order());
        bool checked = false;
        // The handler must be registered before show(), because showing the export window is what
        // opens the filter window modally.
        onModal<ExportFilterWindow>([&](ExportFilterWindow* f) {
            QCOMPARE(f, w.filterWindow());
            QCOMPARE(f->windowTitle(), QString("Export which scores?"));
            QVERIFY(!f->findChild<QPushButton*>("cancel")->isVisible());
            QVERIFY(byText<QRadioButton>(f, "Only the golfer's last 20 scores")->isChecked());
            QVERIFY(
                byText<QRadioButton>(f, "Export scores that are on any couse \\ tee")->isChecked());
            QVERIFY(!byText<QCheckBox>(f, "Export only scores that have been entered hole by hole")
                         ->isChecked());
            QCOMPARE(f->findChild<QDateEdit*>("sinceDate")->date(), QDate(2025, 6, 1));
            QCOMPARE(f->courseList()->currentData().toInt(), homeCourse);
            QCOMPARE(f->menTeeList()->currentData().toInt(), 2);
            QCOMPARE(f->ladiesTeeList()->currentData().toInt(), 3);
            checked = true;
            f->accept();
        });
        // QTRY_VERIFY below keeps the event loop running until the handler has run and the grid
        // has been filled.
        w.show();
        QTRY_VERIFY(checked);
        QTRY_VERIFY(w.grid()->model()->rowCount() > 0);
        QCOMPARE(w.windowTitle(), QString("Export Scores"));
        // A default-constructed filter is the "last 20 scores" choice, so the engine's row count
        // for it is what the window's defaults should give.
        ScoreExportFilter last20;
        QCOMPARE(w.grid()->model()->rowCount(), selectScores(store(), order(), last20).rowCount());
        QCOMPARE(w.grid()->model()->headerData(0, Qt::Horizontal).toString(), QString("ID#"));
        QCOMPARE(w.grid()->model()->headerData(27, Qt::Horizontal).toString(), QString("Hcp"));
        // Opened again, Cancel is offered and keeps the grid.
        const int rows = w.grid()->model()->rowCount();
        // All Scores is picked before reject. If the rejected choice were applied anyway, the row
        // count would change.
        onModal<ExportFilterWindow>([&](ExportFilterWindow* f) {
            QVERIFY(f->findChild<QPushButton*>("cancel")->isVisible());
            byText<QRadioButton>(f, "All Scores")->setChecked(true);
            f->reject();
        });
        w.selectScores();
        QCOMPARE(w.grid()->model()->rowCount(), rows);
    }

    // Every filter kind chosen in the window writes the same file as the command
    // line's export routine given that filter.
    void exportFiltersMatchTheEngine_data() {
        QTest::addColumn<QString>("which");   // radio button caption
        QTest::addColumn<int>("courseEntry"); // -1: any course
        QTest::addColumn<int>("menTee");      // tee number chosen, 0: "All Tees"
        QTest::addColumn<int>("ladiesTee");
        QTest::addColumn<bool>("holeByHole");
        QTest::addColumn<QString>("file");
        // The row named "tab" uses an upper-case .TXT name. Every other row writes .csv.
        QTest::newRow("last 20") << "Only the golfer's last 20 scores" << -1 << 0 << 0 << false
                                 << "s.csv";
        QTest::newRow("all, tab") << "All Scores" << -1 << 0 << 0 << false << "s.TXT";
        QTest::newRow("since") << "Only scores after\\on" << -1 << 0 << 0 << false << "s.csv";
        // courseEntry is an index into the course list, not a course number. Tee 0 selects "All
        // Tees".
        QTest::newRow("course, all tees") << "All Scores" << 1 << 0 << 0 << false << "s.csv";
        QTest::newRow("course, tees") << "All Scores" << 1 << 1 << 2 << false << "s.csv";
        QTest::newRow("hole by hole") << "All Scores" << -1 << 0 << 0 << true << "s.csv";
    }
    void exportFiltersMatchTheEngine() {
        QFETCH(QString, which);
        QFETCH(int, courseEntry);
        QFETCH(int, menTee);
        QFETCH(int, ladiesTee);
        QFETCH(bool, holeByHole);
        QFETCH(QString, file);
        openDemo();
        ScoreExportWindow w(*ctx, order());
        ExportFilterWindow* f = w.filterWindow();
        // The date is set in every row so that expected.since always matches. Checking the radio
        // again afterwards makes the chosen button the final state, whatever the date edit
        // selected.
        byText<QRadioButton>(f, which)->setChecked(true);
        f->findChild<QDateEdit*>("sinceDate")->setDate(QDate(2025, 8, 1));
        if (which != "Only scores after\\on") byText<QRadioButton>(f, which)->setChecked(true);
        ScoreExportFilter expected;
        // The "Only s" prefix matches "Only scores after\on" but not "Only the golfer's last 20
        // scores", which falls through to Last20.
        expected.which = which == "All Scores"        ? ScoreExportFilter::AllScores
                         : which.startsWith("Only s") ? ScoreExportFilter::Since
                                                      : ScoreExportFilter::Last20;
        expected.since = dateFromParts(2025, 8, 1);
        if (courseEntry >= 0) {
            f->courseList()->setCurrentIndex(courseEntry);
            // setCurrentIndex does not emit activated, so the signal is sent by hand to run the
            // window's course-change handling.
            emit f->courseList()->activated(courseEntry);
            // A new course offers "All Tees" and starts on tee 1.
            QCOMPARE(f->menTeeList()->itemText(f->menTeeList()->count() - 1), QString("All Tees"));
            QCOMPARE(f->menTeeList()->currentData().toInt(), 1);
            // findData(0) selects the "All Tees" entry. Other values select that tee number.
            f->menTeeList()->setCurrentIndex(f->menTeeList()->findData(menTee));
            f->ladiesTeeList()->setCurrentIndex(f->ladiesTeeList()->findData(ladiesTee));
            QVERIFY(byText<QRadioButton>(
                        f, "Export scores that are only on the following course \\ tee")
                        ->isChecked());
            expected.onlyCourse = true;
            expected.course =
                CourseLibrary::courseNumberOfEntry(program->courses.courseList()[courseEntry]);
            expected.menTee = menTee;
            expected.ladiesTee = ladiesTee;
        }
        byText<QCheckBox>(f, "Export only scores that have been entered hole by hole")
            ->setChecked(holeByHole);
        expected.holeByHoleOnly = holeByHole;
        // fillGrid rebuilds the rows from the filter window's current state without opening it, so
        // no modal handler is needed.
        w.fillGrid();

        ScoreExportTable table = selectScores(store(), order(), expected);
        QVERIFY(table.rowCount() > 0);
        QCOMPARE(w.grid()->model()->rowCount(), table.rowCount());
        // Grid column 0 (headed ID#) holds what the table holds in its column 1.
        QCOMPARE(w.grid()->model()->index(0, 0).data().toString(),
                 QString::fromStdString(table.cell(0, 1)));
        if (holeByHole) {
            // Grid column 26 is the gross score, and holes start at column 8, so column 17 is hole
            // 10. Its entered 0 shows as blank.
            QCOMPARE(w.grid()->model()->index(0, 26).data().toString(), QString("85"));
            QCOMPARE(w.grid()->model()->index(0, 8 + 9).data().toString().trimmed(),
                     QString()); // hole 10
        }

        const QString path = dir->filePath(file);
        w.exportTo(path);
        QCOMPARE(lastTitle(), QString("Notice"));
        QCOMPARE(lastText(), QString("Export complete"));
        // The reference file keeps the same last three characters, so "s.TXT" becomes
        // "reference.TXT" and both files are written in the same format.
        const std::string reference = dir->filePath("reference." + file.right(3)).toStdString();
        QVERIFY(exportScoresToFile(reference, table).ok);
        // The two files are compared byte for byte, separators and line endings included.
        QCOMPARE(readWholeFile(path.toStdString()), readWholeFile(reference));
    }

    // A name that is neither .csv nor .txt writes nothing.
    void exportRefusesOtherFileKinds() {
        openDemo();
        ScoreExportWindow w(*ctx, order());
        w.fillGrid();
        // An .xls name fits neither format, so the window must report failure and create no file.
        const QString path = dir->filePath("scores.xls");
        w.exportTo(path);
        QCOMPARE(lastText(), QString("File Print NOT successful."));
        QVERIFY(!QFile::exists(path));
    }
};

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TransferWindowsTest)
#include "transfer_windows_test.moc"
