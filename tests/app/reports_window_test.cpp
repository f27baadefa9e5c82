// The standard reports viewer, driven offscreen on a small roster with the questions
// answered by a script: building from the Reports menu, paging, saving to a file.
#include "app_test_support.h"
#include "common/asker.h"
#include "program/program.h"
#include "reports/report_catalogue.h"
#include "reports/report_engine.h"
#include "reports/report_options_window.h"
#include "reports/report_print.h"
#include "reports/report_setup.h"
#include "reports/standard_reports_window.h"
#include "shell/app_context.h"
#include "widgets/prompter.h"
#include "widgets/working.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace bw;
using namespace bw::app;

namespace {

int pdfPages(const QString& pdf) {
    QProcess p;
    p.start("pdfinfo", {pdf});
    p.waitForFinished(30000);
    auto m = QRegularExpression(R"(Pages:\s+(\d+))").match(p.readAllStandardOutput());
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

class ReportsWindowTest : public QObject, protected AppTestHome {
    Q_OBJECT

    std::vector<int> slots_;

    QString appFolder() const { return QString::fromStdString(program->env.AppFolder); }
    QString pageFile(int n) const {
        return appFolder() + QString::fromStdString(reportPageFileName(n));
    }
    // A page file as the text box shows it: lines end in a line feed.
    QString shownPage(int n) const {
        return QString::fromLatin1(fileBytes(pageFile(n))).replace("\r\n", "\n");
    }
    QString label(QWidget& w, const char* name) { return w.findChild<QLabel*>(name)->text(); }
    QStringList shownTexts() const {
        QStringList texts;
        for (const auto& s : script.shown)
            texts << QString::fromStdString(s.message.title + "|" + s.message.text);
        return texts;
    }

    // Roster CLUB with golfers golfers, all marked to print, and the group handicap
    // sheet (report 2) set up with its defaults.
    void openRoster(int golfers) {
        RosterStore& store = program->store;
        QVERIFY(store.CreateRoster("CLUB", 18));
        QVERIFY(store.openRoster("CLUB"));
        store.CurrentHeader.OrgName = "Oak Hills GC   ";
        slots_.clear();
        for (int slot = 1; slot <= golfers; ++slot) {
            GolferRecord r;
            r.RecordNumber = static_cast<int16_t>(slot);
            r.IDNum = slot;
            r.Sex = 1;
            r.LastName = "Player" + std::to_string(slot);
            r.FirstName = "Pat";
            r.PrintFlag = 1;
            QVERIFY(store.writeGolfer(slot, r));
            slots_.push_back(slot);
        }
        ReportSetupRecord rec = readReportSetup(store.reportsFile());
        applyReportDefaults(rec.entry(2), 2, "06/15/26");
        rec.entry(2).SetupDone = 1;
        QVERIFY(writeReportSetup(store.reportsFile(), rec));
    }

  private slots:
    void init() {
        QVERIFY(startProgram());
    }
    void cleanup() {
        stopProgram();
    }

    void menuBuildsTheReportAndShowsPageOne() {
        openRoster(150);
        StandardReportsWindow w(*ctx, slots_);
        w.show();
        QCOMPARE(w.windowTitle(), QString("STANDARD REPORTS    Roster: Oak Hills GC"));
        QCOMPARE(w.currentPage(), 0);

        // The menu item "  4.  Handicap Sheet - Group" stands for report 2.
        QAction* item = nullptr;
        for (QAction* a : w.reportsMenu()->actions())
            if (a->text() == "  4.  Handicap Sheet - Group") item = a;
        QVERIFY(item);
        // The item opens the report's options window; "Build Report" builds it.
        QString optionsCaption;
        QTimer::singleShot(0, &w, [&] {
            QDialog* options = w.optionsWindow();
            QVERIFY(options && options->isVisible());
            optionsCaption = options->windowTitle();
            for (QPushButton* b : options->findChildren<QPushButton*>())
                if (b->text() == "Build Report") b->click();
        });
        item->trigger();
        QCOMPARE(optionsCaption, QString("Reports Handicap Sheet - Group"));
        QVERIFY(w.optionsWindow()->isHidden());

        QVERIFY(w.pageCount() >= 2);
        QCOMPARE(w.currentPage(), 1);
        QCOMPARE(label(w, "currentPage"), QString("1"));
        QCOMPARE(label(w, "pageCount"), QString::number(w.pageCount()));
        QVERIFY(w.reportName().endsWith("Handicap Sheet - Group"));
        QVERIFY(QFile::exists(pageFile(w.pageCount())));
        QVERIFY(!QFile::exists(pageFile(w.pageCount() + 1)));
        // The page box holds page 1's file, in the font the status labels name.
        QCOMPARE(w.pageText(), shownPage(1));
        QVERIFY(w.pageText().contains("Player1,"));
        QCOMPARE(label(w, "fontName"), QString("Courier New"));
        QCOMPARE(label(w, "orientation"), QString("Portrait"));
        QCOMPARE(w.reportFont().pointSizeF(), label(w, "fontSize").toDouble());
        QVERIFY(!w.working()->isVisible());
    }

    // Opened from the main window, the viewer offers its Reports menu at once.
    void reportsMenuOpensByItself() {
        openRoster(3);
        StandardReportsWindow w(*ctx, slots_);
        w.setOpenMenuOnShow(true);
        w.show();
        QTRY_VERIFY(w.reportsMenu()->isVisible());
        w.reportsMenu()->close();
    }

    // Cancelling the options window keeps the pages there were, shown from page 1,
    // under the name of the report just chosen.
    void cancelledOptionsKeepThePages() {
        openRoster(150);
        StandardReportsWindow w(*ctx, slots_);
        w.show();
        w.chooseReport(2);
        const int pages = w.pageCount();
        w.nextPage();
        QTimer::singleShot(0, &w, [&] {
            QVERIFY(w.optionsWindow() && w.optionsWindow()->isVisible());
            w.optionsWindow()->reject();
        });
        w.openReport(4);
        QCOMPARE(w.pageCount(), pages);
        QCOMPARE(w.currentPage(), 1);
        QCOMPARE(w.pageText(), shownPage(1));
        QVERIFY(w.reportName().endsWith("Handicap Sheet - Individual"));
        QVERIFY(script.shown.empty());
    }

    void pagingStopsAtBothEnds() {
        openRoster(150);
        StandardReportsWindow w(*ctx, slots_);
        w.chooseReport(2);
        const int last = w.pageCount();
        QVERIFY(last >= 2);

        w.previousPage(); // on page 1: stays
        QCOMPARE(w.currentPage(), 1);
        for (int p = 2; p <= last; ++p) {
            w.nextPage();
            QCOMPARE(w.currentPage(), p);
            QCOMPARE(w.pageText(), shownPage(p));
        }
        w.nextPage(); // on the last page: stays
        QCOMPARE(w.currentPage(), last);
        QCOMPARE(label(w, "currentPage"), QString::number(last));
        w.previousPage();
        QCOMPARE(w.currentPage(), last - 1);
        QCOMPARE(w.pageText(), shownPage(last - 1));
    }

    // Text typed into page 2 is saved into its page file when paging, shown again
    // and printed; a page left alone keeps the bytes the build wrote.
    void anEditedPageIsKeptAndPrinted() {
        openRoster(150);
        StandardReportsWindow w(*ctx, slots_);
        w.show();
        w.chooseReport(2);
        QVERIFY(w.pageCount() >= 2);
        const QByteArray page1 = fileBytes(pageFile(1));
        w.nextPage();
        w.pageBox()->moveCursor(QTextCursor::Start);
        QTest::keyClicks(w.pageBox(), "EDITED LINE");
        QTest::keyClick(w.pageBox(), Qt::Key_Return);
        w.previousPage();
        QCOMPARE(fileBytes(pageFile(1)), page1);
        w.nextPage();
        QVERIFY(w.pageText().startsWith("EDITED LINE\n"));
        QVERIFY(fileBytes(pageFile(2)).startsWith("EDITED LINE\r\n"));
        QVERIFY(!fileBytes(pageFile(2)).contains("\r\r"));

        const QString pdf = dir->filePath("edited.pdf");
        QVERIFY(w.printToPdf(pdf));
        QProcess p;
        p.start("pdftotext", {"-f", "2", "-l", "2", pdf, "-"});
        p.waitForFinished(30000);
        QVERIFY(p.readAllStandardOutput().contains("EDITED LINE"));
    }

    // The preview draws the pages with the printing code: one preview page per page.
    void previewShowsThePagesAsTheyPrint() {
        openRoster(150);
        StandardReportsWindow w(*ctx, slots_);
        w.show();
        w.chooseReport(2);
        QVERIFY(w.pageCount() >= 2);
        int previewPages = -1;
        QTimer::singleShot(0, &w, [&] {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            QVERIFY(preview);
            auto* widget = preview->findChild<QPrintPreviewWidget*>();
            QVERIFY(widget);
            previewPages = widget->pageCount();
            preview->reject();
        });
        w.previewAsked();
        QCOMPARE(previewPages, w.pageCount());
        QVERIFY(script.shown.empty());
    }

    // Sending to the editor hands over every page as one text and shows page 1;
    // without the editor the text opens in the desktop's own program.
    void sendingToTheEditorHandsOverEveryPage() {
        openRoster(150);
        StandardReportsWindow w(*ctx, slots_);
        w.show();
        w.chooseReport(2);
        const int pages = w.pageCount();
        QVERIFY(pages >= 2);
        w.nextPage();
        w.sendReportToEditor();
        QCOMPARE(w.currentPage(), 1);
        QCOMPARE(w.pageText(), shownPage(1));
        const QString handed = appFolder() + "FRData/working.txt";
        QVERIFY(launcher.started.join('\n').contains("working.txt"));
        const QByteArray text = fileBytes(handed);
        QCOMPARE(text.count(QByteArray(83, '-')), pages - 1);
        QVERIFY(!text.contains(" \r\n"));
        QVERIFY(text.startsWith(fileBytes(pageFile(1)).left(20)));
    }

    void savingWritesWhatTheEngineWrites() {
        openRoster(150);
        StandardReportsWindow w(*ctx, slots_);
        w.chooseReport(2);
        w.nextPage();
        const QString viewerFile = dir->filePath("viewer.txt");
        const QString engineFile = dir->filePath("engine.txt");
        QVERIFY(w.saveToFile(viewerFile));
        QCOMPARE(shownTexts().last(), QString("Message|Report saved to disk"));
        QCOMPARE(w.currentPage(), 1); // back on page 1 afterwards

        QVERIFY(saveReportToFile(program->env.AppFolder, 1, w.pageCount(), engineFile.toStdString())
                    .ok);
        const QByteArray saved = fileBytes(viewerFile);
        QCOMPARE(saved, fileBytes(engineFile));
        QCOMPARE(saved.count('\f'), w.pageCount());

        // A folder in place of the file: the error, and nothing claims success.
        script.shown.clear();
        QVERIFY(!w.saveToFile(dir->path()));
        QCOMPARE(shownTexts(), QStringList{"ERROR #|Error trying to print."});
    }

    void printingToPdfPrintsEveryPage() {
        openRoster(150);
        StandardReportsWindow w(*ctx, slots_);
        w.show();
        w.chooseReport(2);
        w.nextPage();
        const QString pdf = dir->filePath("report.pdf");
        QVERIFY(w.printToPdf(pdf));
        QCOMPARE(pdfPages(pdf), w.pageCount());
        QVERIFY(script.shown.empty());
        // Back to the normal state on page 1.
        QCOMPARE(w.currentPage(), 1);
        QVERIFY(w.stopButton()->isHidden());
        QVERIFY(w.reportsMenu()->isEnabled());
        QVERIFY(w.printProgressLine().isEmpty());
    }

    void stopPrintingAsksAndEndsAfterThePage_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("stops");
        QTest::newRow("yes") << Answer::Yes << true;
        QTest::newRow("no") << Answer::No << false;
    }
    void stopPrintingAsksAndEndsAfterThePage() {
        QFETCH(Answer, answer);
        QFETCH(bool, stops);
        openRoster(150);
        StandardReportsWindow w(*ctx, slots_);
        w.show();
        w.chooseReport(2);
        QVERIFY(w.pageCount() >= 2);
        const QString pdf = dir->filePath("stopped.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        script.answers.push_back(answer);
        bool stopShown = false;
        QString line;
        // Pressed while page 1 prints.
        QTimer::singleShot(0, &w, [&] {
            stopShown = w.stopButton()->isVisible();
            line = w.printProgressLine();
            w.stopButton()->click();
        });
        QVERIFY(w.printPages(printer, 1, w.pageCount(), 1));
        QVERIFY(stopShown);
        QCOMPARE(line, QString("Printing page 1  Copy 1"));
        QCOMPARE(shownTexts(), QStringList{"Cancel Printing?|Do you want to cancel printing?"});
        QCOMPARE(pdfPages(pdf), stops ? 1 : w.pageCount());
        QVERIFY(w.stopButton()->isHidden());
        QCOMPARE(w.currentPage(), 1);
    }

    void nothingToShowOrSave() {
        openRoster(3);
        StandardReportsWindow w(*ctx, slots_);
        // Before any report: saving and printing do nothing and ask nothing.
        QVERIFY(!w.saveToFile(dir->filePath("none.txt")));
        QVERIFY(!w.printToPdf(dir->filePath("none.pdf")));
        QVERIFY(!QFile::exists(dir->filePath("none.pdf")));
        QVERIFY(script.shown.empty());
        QVERIFY(!QFile::exists(dir->filePath("none.txt")));

        // A report never set up is not built: the engine's message, no pages.
        w.chooseReport(4);
        QCOMPARE(shownTexts(), QStringList{"Report never setup|Report must first be setup"});
        QCOMPARE(w.pageCount(), 0);
        QVERIFY(w.reportName().endsWith("Handicap Sheet - Individual"));

        // Then the set-up one builds; a later failed choice keeps its pages.
        w.chooseReport(2);
        QCOMPARE(w.pageCount(), 1);
        w.chooseReport(4);
        QCOMPARE(w.pageCount(), 1);
        QCOMPARE(w.currentPage(), 1);
        QCOMPARE(w.pageText(), shownPage(1));
    }
};

QTEST_MAIN(ReportsWindowTest)
#include "reports_window_test.moc"
