// The report options and report parameters windows, driven offscreen with the
// questions answered by a script: the layout range check and its message, what
// Close stores, the groups each report shows, and what the options window stores.
#include "app_test_support.h"
#include "common/asker.h"
#include "common/dates.h"
#include "program/program.h"
#include "reports/report_catalogue.h"
#include "reports/report_options_window.h"
#include "reports/report_parameters_window.h"
#include "reports/report_setup.h"
#include "reports/standard_reports_window.h"
#include "shell/app_context.h"
#include "widgets/prompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace bw;
using namespace bw::app;

// Drives the report options and parameters windows directly while a scripted asker records every
// message. init starts a program with roster CLUB open. stored() and store() read and write the
// setup record on disk, so each check looks at what a window actually saved rather than at its
// screen.
class ReportSetupWindowsTest : public QObject, protected AppTestHome {
    Q_OBJECT


    QStringList shownTexts() const {
        // Each recorded message appears as "title|text", in the order shown.
        QStringList texts;
        for (const auto& s : script.shown)
            texts << QString::fromStdString(s.message.title + "|" + s.message.text);
        return texts;
    }
    // REPORTS.CFG as it stands on disk.
    ReportSetupRecord stored() { return readReportSetup(program->store.reportsFile()); }
    void store(const ReportSetupRecord& rec) {
        QVERIFY(writeReportSetup(program->store.reportsFile(), rec));
    }
    // A stored, set-up entry for report with its defaults, changed by edit.
    template <class Edit> void setUp(int report, Edit edit) {
        // Read, change and write: the entry gets its defaults with a fixed date and is marked as
        // set up. Only then does edit run, so a test starts from one changed value.
        ReportSetupRecord rec = stored();
        applyReportDefaults(rec.entry(report), report, "06/15/26");
        rec.entry(report).SetupDone = 1;
        edit(rec);
        store(rec);
    }

  private slots:
    void init() {
        QVERIFY(startProgram());
        QVERIFY(program->store.CreateRoster("CLUB", 18));
        QVERIFY(program->store.openRoster("CLUB"));
        program->store.CurrentHeader.OrgName = "Oak Hills GC";
        // Messages from starting the program are dropped, so only those from the test count.
        script.shown.clear();
    }
    void cleanup() {
        stopProgram();
    }

    // A page length of 10 for the directory: Close corrects it to the minimum with
    // the message and stays open; the second Close stores the corrected value.
    void closeCorrectsALayoutOutOfRangeAndStaysOpen() {
        ReportSetupRecord rec = stored();
        ReportParametersWindow w(*ctx, rec, 1);
        w.show();
        QVERIFY(script.shown.empty()); // the defaults are in range
        // Box 0 is the page length. 10 is below the directory's minimum of 25.
        w.layoutBox(0)->setText("10");
        // false means the window stayed open. The value is corrected on screen, but nothing is
        // stored yet.
        QVERIFY(!w.closeWindow());
        QCOMPARE(shownTexts(),
                 QStringList{"Page Layout Invalid|Invalid parameter has been set to max/min "
                             "allowed."});
        QCOMPARE(w.layoutBox(0)->text(), QString("25"));
        QVERIFY(w.isVisible());
        QCOMPARE(stored().entry(1).SetupDone, int16_t(0)); // nothing stored yet

        // The corrected 25 is now in range, so no second message appears and the window is
        // accepted.
        QVERIFY(w.closeWindow());
        QCOMPARE(script.shown.size(), size_t(1));
        QCOMPARE(w.result(), int(QDialog::Accepted));
        const ReportSetupEntry e = stored().entry(1);
        QCOMPARE(e.SetupDone, int16_t(1));
        QCOMPARE(e.Layout[kPageLength], int16_t(25));
    }

    // Each box is limited to its report's range; text that is no number counts as 0.
    void eachLayoutBoxIsLimited_data() {
        QTest::addColumn<int>("report");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("corrected");
        // "ab" reads as 0 and is raised to report 11's minimum of 1. Each other row is lowered to
        // its maximum.
        QTest::newRow("width above max") << 1 << 1 << "140"
                                         << "132";
        QTest::newRow("top margin above max") << 2 << 2 << "9"
                                              << "3";
        QTest::newRow("left margin above max") << 6 << 4 << "15"
                                               << "10";
        QTest::newRow("no number is 0") << 11 << 3 << "ab"
                                        << "1";
        QTest::newRow("labels fixed length") << 19 << 0 << "61"
                                             << "60";
    }
    void eachLayoutBoxIsLimited() {
        QFETCH(int, report);
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, corrected);
        ReportSetupRecord rec = stored();
        ReportParametersWindow w(*ctx, rec, report);
        w.layoutBox(box)->setText(typed);
        QVERIFY(!w.closeWindow());
        QCOMPARE(shownTexts().size(), 1);
        QCOMPARE(w.layoutBox(box)->text(), corrected);
        QVERIFY(w.closeWindow());
        // Boxes sit one behind the stored array: box 1's value is in Layout[2].
        QCOMPARE(int(stored().entry(report).Layout[static_cast<size_t>(box + 1)]),
                 corrected.toInt());
    }

    // A stored layout out of range is corrected, with the message, when the window
    // opens; Escape is Close and stores it.
    void openingChecksTheStoredLayout() {
        // 200 is above report 2's maximum of 132. The message comes when the window is
        // constructed, before show.
        setUp(2, [](ReportSetupRecord& r) { r.entry(2).Layout[kPageLength] = 200; });
        ReportSetupRecord rec = stored();
        ReportParametersWindow w(*ctx, rec, 2);
        QCOMPARE(shownTexts().size(), 1);
        QCOMPARE(w.layoutBox(0)->text(), QString("132"));
        w.show();
        // Escape goes through Close, so the window is accepted and the corrected value is stored.
        QTest::keyClick(&w, Qt::Key_Escape);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(stored().entry(2).Layout[kPageLength], int16_t(132));
    }

    // What Close stores, field by field, and that the extended margins flag is
    // record-wide.
    void closeStoresEveryValue() {
        setUp(6, [](ReportSetupRecord& r) { r.entry(6).AlignX = 100; });
        ReportSetupRecord rec = stored();
        ReportParametersWindow w(*ctx, rec, 6);
        // An alignment stored as 100 opens as 0.
        QCOMPARE(w.alignXBar()->value(), 0);
        QCOMPARE(w.findChild<QLabel*>("alignXCaption")->text(), QString("No adjustment"));
        // 25 reads as 0.25 inches right and -50 as 0.50 inches up. The sign picks the direction.
        w.alignXBar()->setValue(25);
        w.alignYBar()->setValue(-50);
        QCOMPARE(w.findChild<QLabel*>("alignXCaption")->text(), QString("0.25 inches right"));
        QCOMPARE(w.findChild<QLabel*>("alignYCaption")->text(), QString("0.50 inches up"));
        w.extendedMarginsBox()->setChecked(false);
        w.landscapeButton()->setChecked(true);
        w.headerBox(0)->setChecked(true);
        w.headerBox(9)->setChecked(false);
        w.titleBox()->setText("Spring League");
        QFont font("Liberation Mono");
        font.setPointSizeF(10.5);
        font.setBold(true);
        w.setChosenFont(font);
        QVERIFY(w.closeWindow());
        QVERIFY(script.shown.empty());

        const ReportSetupRecord r = stored();
        const ReportSetupEntry& e = r.entry(6);
        // The unchecked box is stored on the record, not on the report's entry.
        QCOMPARE(r.ExtendedMarginsOff, int16_t(10));
        QCOMPARE(e.AlignX, int16_t(25));
        QCOMPARE(e.AlignY, int16_t(-50));
        // Ticked settings are stored as -1 and cleared ones as 0.
        QCOMPARE(e.Landscape, int16_t(-1));
        QCOMPARE(e.HeaderLines[HeaderName], int16_t(-1));
        QCOMPARE(e.HeaderLines[HeaderReportDate], int16_t(0));
        QCOMPARE(QString::fromStdString(storedText(e.Title)).trimmed(), QString("Spring League"));
        QCOMPARE(QString::fromStdString(storedText(e.FontName)).trimmed(),
                 QString("Liberation Mono"));
        QCOMPARE(QString::fromStdString(storedText(e.FontStyle)).trimmed(), QString("Bold"));
        QCOMPARE(e.FontSize, int16_t(10)); // 10.5 rounds to the even neighbour
        QCOMPARE(e.SetupDone, int16_t(1));

        // The flag is one for all reports: another report's window shows it off.
        ReportSetupRecord again = stored();
        // A window for report 2, built from the same stored record, shows the flag that report 6's
        // window cleared.
        ReportParametersWindow other(*ctx, again, 2);
        QVERIFY(!other.extendedMarginsBox()->isChecked());
    }

    void fontLabelsFollowTheChosenFont_data() {
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<double>("size");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("sizeText");
        QTest::newRow("regular") << false << false << 11.0 << "Regular"
                                 << "11";
        // Bold alone shows with a trailing space. A half-point size shows as typed, though it is
        // stored whole.
        QTest::newRow("bold") << true << false << 10.5 << "Bold "
                              << "10.5";
        QTest::newRow("italic") << false << true << 9.0 << "Italic"
                                << "9";
        QTest::newRow("bold italic") << true << true << 12.0 << "Bold Italic"
                                     << "12";
    }
    void fontLabelsFollowTheChosenFont() {
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(double, size);
        QFETCH(QString, style);
        QFETCH(QString, sizeText);
        ReportSetupRecord rec = stored();
        ReportParametersWindow w(*ctx, rec, 2);
        QFont font("Liberation Mono");
        font.setPointSizeF(size);
        font.setBold(bold);
        font.setItalic(italic);
        w.setChosenFont(font);
        QCOMPARE(w.styleLabel()->text(), style);
        QCOMPARE(w.sizeLabel()->text(), sizeText);
    }

    // "Reset Defaults" puts the report's defaults on screen and stores nothing.
    void resetDefaultsStoresNothingUntilClose() {
        setUp(2, [](ReportSetupRecord& r) {
            r.entry(2).Layout[kPageWidth] = 100;
            r.entry(2).AlignY = 30;
            r.entry(2).StyleFlags[1] = 1;
        });
        const ReportSetupRecord before = stored();
        ReportSetupRecord rec = before;
        ReportParametersWindow w(*ctx, rec, 2);
        QCOMPARE(w.layoutBox(1)->text(), QString("100"));
        QVERIFY(w.doubleSpaceBox()->isChecked());
        // Only the screen changes. The comparison of encoded records below shows the file is
        // untouched.
        w.resetDefaults();
        ReportSetupEntry defaults;
        applyReportDefaults(defaults, 2, "06/15/26");
        QCOMPARE(w.layoutBox(1)->text(), QString::number(defaults.Layout[kPageWidth]));
        QCOMPARE(w.alignYBar()->value(), 0);
        QVERIFY(!w.doubleSpaceBox()->isChecked());
        QCOMPARE(w.fontLabel()->text(), QString("Courier New"));
        QCOMPARE(w.styleLabel()->text(), QString("Regular"));
        QCOMPARE(stored().encode(), before.encode());
    }

    // The groups a report shows; hidden ones still store their values.
    void groupsShownPerReport_data() {
        QTest::addColumn<int>("report");
        QTest::addColumn<bool>("header");
        QTest::addColumn<bool>("doubleSpace");
        QTest::addColumn<bool>("alignment");
        QTest::newRow("directory") << 1 << true << true << false;
        QTest::newRow("posting sheet 2") << 3 << true << false << false;
        // A group that is not shown still keeps and stores its values. Visibility is only
        // meaningful after show.
        QTest::newRow("custom labels") << 7 << false << true << false;
        QTest::newRow("individual sheet") << 4 << false << false << false;
        QTest::newRow("colored labels") << 19 << false << false << true;
    }
    void groupsShownPerReport() {
        QFETCH(int, report);
        QFETCH(bool, header);
        QFETCH(bool, doubleSpace);
        QFETCH(bool, alignment);
        ReportSetupRecord rec = stored();
        ReportParametersWindow w(*ctx, rec, report);
        w.show();
        QCOMPARE(w.headerGroup()->isVisible(), header);
        QCOMPARE(w.doubleSpaceBox()->isVisible(), doubleSpace);
        QCOMPARE(w.alignmentGroup()->isVisible(), alignment);
        QVERIFY(w.landscapeButton()->isVisible());
    }

    // Options: Cancel stores nothing, "Report Setup" stores and opens the parameters
    // window; report 18's boxes 4 and 5 clear each other.
    void optionsStoreOnlyThroughReportSetup() {
        setUp(2, [](ReportSetupRecord&) {});
        // Options are loaded with today's date. The build callback returns an empty result, so no
        // engine runs.
        ReportSetupRecord rec = loadReportOptions(program->store.reportsFile(), todayDate());
        ReportOptionsWindow w(*ctx, rec,
                              [](const ReportOptionsForm&) { return ReportBuildResult{}; });
        w.showReport(2);
        QCOMPARE(w.windowTitle(), QString("Reports Handicap Sheet - Group"));
        QCheckBox* phone = w.checkBox(4);
        QVERIFY(phone);
        QCOMPARE(phone->text(), QString("Telephone Number"));
        const bool was = phone->isChecked();
        phone->setChecked(!was);
        w.numberBox()->setText("99"); // out of 1..75: stored as 20
        // Cancel leaves the entry as it was. Check box 4 is stored one behind, in Options[3].
        w.reject();
        QCOMPARE(stored().entry(2).Options[3], int16_t(was ? 1 : 0));

        w.showReport(2);
        QCOMPARE(w.checkBox(4)->isChecked(), was); // refilled from the entry
        w.checkBox(4)->setChecked(!was);
        w.numberBox()->setText("99");
        bool parametersOpened = false;
        // The handler closes the parameters window once it opens modally. By that time, "Report
        // Setup" has already stored the options.
        onModal<ReportParametersWindow>([&](ReportParametersWindow* p) {
            parametersOpened = true;
            p->closeWindow();
        });
        w.reportSetup();
        QVERIFY(parametersOpened);
        const ReportSetupEntry e = stored().entry(2);
        QCOMPARE(e.Options[3], int16_t(was ? 0 : 1));
        QCOMPARE(e.Options[10], int16_t(20));
        QCOMPARE(w.numberBox()->text(), QString("20"));

        // Report 19's first label: chosen, kept through "Report Setup", back to 1
        // when the report is shown again.
        w.showReport(19);
        // The first combo box in report 19's frame. Index 2 is stored as 3 and becomes the form's
        // startRow.
        auto* row = w.findChild<QWidget*>("frame19")->findChildren<QComboBox*>().value(0);
        QVERIFY(row);
        row->setCurrentIndex(2);
        onModal<ReportParametersWindow>([](ReportParametersWindow* p) { p->closeWindow(); });
        w.reportSetup();
        QCOMPARE(row->currentIndex(), 2);
        QCOMPARE(stored().entry(19).Options[1], int16_t(3));
        QCOMPARE(w.form().startRow, 3);
        // Showing the report again resets the combo to its first entry, whatever was stored.
        w.showReport(19);
        QCOMPARE(row->currentIndex(), 0);

        w.showReport(18);
        w.checkBox(4)->setChecked(true);
        w.checkBox(5)->setChecked(true);
        // Ticking box 5 clears box 4 for report 18.
        QVERIFY(!w.checkBox(4)->isChecked());
    }

    void factorRosterReadsFactor() {
        // Changed only on the open roster's header in memory. The options window reads it when it
        // fills the labels.
        program->store.CurrentHeader.HandicapMode = 2;
        ReportSetupRecord rec = stored();
        ReportOptionsWindow w(*ctx, rec,
                              [](const ReportOptionsForm&) { return ReportBuildResult{}; });
        w.showReport(11);
        QCOMPARE(w.checkBox(2)->text(), QString("Print Factor"));
        w.showReport(15);
        QCOMPARE(w.checkBox(3)->text(), QString("Compare Handicap NOT Factor"));
    }

    // "Build Report" on a report never set up gives the engine's message and opens
    // the parameters window; once closed there, the build goes through.
    void buildOfAReportNeverSetUpOpensParameters() {
        StandardReportsWindow viewer(*ctx, {});
        viewer.show();
        int opened = 0;
        // openReport runs the options window modally. This timer fires inside that loop. The inner
        // timer is queued before buildReport, so it fires inside the parameters window's own loop.
        QTimer::singleShot(0, this, [&] {
            auto* options = viewer.optionsWindow();
            QVERIFY(options && options->isVisible());
            QTimer::singleShot(0, this, [&] {
                auto* p = qobject_cast<ReportParametersWindow*>(QApplication::activeModalWidget());
                if (p) {
                    ++opened;
                    p->closeWindow();
                }
            });
            options->buildReport(); // never set up: parameters
            // After the parameters window closes and the build finishes, this closes the options
            // window so openReport returns.
            QTimer::singleShot(0, this, [&, options] { options->reject(); });
        });
        viewer.openReport(9);
        QCOMPARE(opened, 1);
        QCOMPARE(shownTexts().value(0), QString("Report never setup|Report must first be setup"));
        // Closing the parameters window stored report 9 as set up, which let the build go through.
        QCOMPARE(stored().entry(9).SetupDone, int16_t(1));
        QVERIFY(viewer.reportName().endsWith("Course Detail"));
    }
};

QTEST_MAIN(ReportSetupWindowsTest)
#include "report_setup_windows_test.moc"
