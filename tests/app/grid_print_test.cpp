// Printing grids: how a sheet falls into pages (without a printer), the PDF of a
// three-golfers-per-row report read back with pdftotext, and the print options,
// preview and preview print windows with their files and messages.
#include "app_test_support.h"
#include "common/asker.h"
#include "common/dates.h"
#include "common/routines.h"
#include "program/demo_roster.h"
#include "program/program.h"
#include "sheet_printer.h"
#include "shell/app_context.h"
#include "shell/main_window.h"
#include "views/custom_report.h"
#include "views/grid_preview.h"
#include "views/grid_preview_print.h"
#include "views/grid_print_list.h"
#include "views/grid_print_report.h"
#include "views/print_settings.h"
#include "widgets/prompter.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace bw;
using namespace bw::app;
using bw::print::PrintGrid;

namespace {

// rows x cols cells "R<r>C<c>", headings "Col<c>", default sizes (1200 x 255 twips).
Sheet makeSheet(int rows, int cols) {
    // Row 0 holds the headings and rows 1 to rows hold the cells, so data rows count from 1. This
    // matches the first rows the layout reports, where page 1 always starts at row 1.
    Sheet s(rows, cols);
    for (int c = 1; c <= cols; ++c) {
        s.setText(0, c, "Col" + std::to_string(c));
        for (int r = 1; r <= rows; ++r)
            s.setText(r, c, "R" + std::to_string(r) + "C" + std::to_string(c));
    }
    return s;
}

// Waits up to 30 seconds and returns only what the tool wrote to standard output. If the tool
// cannot be started or says nothing, the result is empty.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Reads the "Pages:" line that pdfinfo prints. When no such line is found, it returns -1, so a
// comparison with a real page count fails instead of passing by chance.
int pdfPages(const QString& pdf) {
    auto m = QRegularExpression(R"(Pages:\s+(\d+))").match(run("pdfinfo", {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Passing the same number to -f and -l limits the text to one page. -layout keeps the text in its
// printed columns, and "-" sends it to standard output, where run collects it.
QString pdfPageText(const QString& pdf, int page) {
    const QString n = QString::number(page);
    return run("pdftotext", {"-layout", "-f", n, "-l", n, pdf, "-"});
}

// Returns at most the first bytes of the file, or an empty array if it cannot be opened. An empty
// array never starts with a non-empty signature, so a missing file fails the check.
QByteArray head(const QString& path, int bytes) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(bytes) : QByteArray();
}

// The grid only points at the sheet, so the Sheet must outlive the PrintGrid and every window
// built on it. Each test keeps both as locals in the same scope.
PrintGrid gridOf(Sheet& sheet) {
    PrintGrid grid;
    grid.sheet = &sheet;
    return grid;
}

// Fills only the three text parts of a header line; every other field keeps its default.
print::PageHeaderLine headerLine(const std::string& left, const std::string& centre,
                                 const std::string& right) {
    print::PageHeaderLine line;
    line.left = left;
    line.centre = centre;
    line.right = right;
    return line;
}

// Returns the first child of type T whose text matches exactly, quotes and case included, or
// nullptr when none does. Labels must be written exactly as the window shows them.
template <typename T> T* byText(QWidget* window, const QString& text) {
    for (T* w : window->findChildren<T*>())
        if (w->text() == text) return w;
    return nullptr;
}

} // namespace

// Qt Test runs each private slot as a test. The tests drive real windows, finding widgets by
// object name or by their exact text, and check outcomes through the grid's tag, files written to
// the temporary folder, and the messages recorded in script.shown.
class GridPrintTest : public QObject, protected AppTestHome {
    Q_OBJECT


    QString data(const QString& name) {
        // The name is appended straight to DataFolder, so DataFolder is expected to end with a
        // path separator.
        return QString::fromStdString(program->env.DataFolder) + name;
    }
    // Gives the text of the most recent recorded message, or an empty string when none was shown.
    // Tests that expect silence compare against "".
    QString lastText() {
        return script.shown.empty() ? QString()
                                    : QString::fromStdString(script.shown.back().message.text);
    }
    QString lastTitle() {
        return script.shown.empty() ? QString()
                                    : QString::fromStdString(script.shown.back().message.title);
    }
    // Sends the window's printer output to a PDF file. A Print click then produces a file that
    // pdfinfo and pdftotext can read back, with no real printer involved.
    static void toPdf(PrintOptionsWindow& w, const QString& path) {
        w.printer().setOutputFormat(QPrinter::PdfFormat);
        w.printer().setOutputFileName(path);
    }

  private slots:
    // Qt Test calls init before, and cleanup after, every test function and every data row. Each
    // case therefore starts with a freshly started program.
    void init() {
        QVERIFY(startProgram());
    }
    void cleanup() {
        stopProgram();
    }

    // ---- layout, without a printer: Letter paper, 255-twip rows under a 255-twip
    // heading row, so 61 rows fill a bare page.
    void pagesBeginAtTheRowsThatFit_data() {
        // The top and bottom margins go in as one value, in twips.
        QTest::addColumn<int>("topBottomMargin");
        QTest::addColumn<bool>("titleLine");
        QTest::addColumn<int>("breakBefore");
        QTest::addColumn<QList<int>>("firstRows");
        // 15840 / 255 = 62.1, so 62 rows fit: the heading plus 61 data rows (62 × 255 = 15810).
        // Page 2 therefore starts at row 62.
        QTest::newRow("bare page") << 0 << false << 0 << QList<int>{1, 62};
        // One Arial 14 line (350) and the gap under it (120) leave room for 59 rows.
        QTest::newRow("title line") << 0 << true << 0 << QList<int>{1, 60};
        // 15840 - 2 × 1440 = 12960 twips, and 12960 / 255 = 50.8. That gives 50 rows, which is the
        // heading plus 49 data rows. Pages start at rows 1, 50 and 99.
        QTest::newRow("inch margins") << 1440 << false << 0 << QList<int>{1, 50, 99};
        // A break before row 30 ends page 1 after row 29. Page 2 then holds a full 61 rows, from
        // 30 to 90, so page 3 starts at row 91.
        QTest::newRow("page break") << 0 << false << 30 << QList<int>{1, 30, 91};
    }
    void pagesBeginAtTheRowsThatFit() {
        QFETCH(int, topBottomMargin);
        QFETCH(bool, titleLine);
        QFETCH(int, breakBefore);
        QFETCH(QList<int>, firstRows);
        Sheet sheet = makeSheet(100, 3);
        // A breakBefore of 0 means no manual break.
        if (breakBefore) sheet.setPageBreak(breakBefore, true);
        print::SheetPrintSetup setup;
        // Only the last two entries are set here; the later margin tests show index 2 is the top
        // margin.
        setup.marginsTwips = {0, 0, topBottomMargin, topBottomMargin};
        if (titleLine) setup.header.push_back(headerLine("", "Members", ""));
        // 12240 × 15840 twips is 8.5 × 11 inches at 1440 twips an inch.
        auto layout = print::layoutSheetPages(sheet, setup, 12240, 15840);
        const std::vector<int> rows = layout.pageFirstRows();
        // The std::vector is turned into a QList so it can be compared with the data column.
        QCOMPARE(QList<int>(rows.begin(), rows.end()), firstRows);
        // Three 1200-twip columns fit one band across the page, so the page count equals the
        // number of row starts.
        QCOMPARE(layout.pageCount(), firstRows.size());
    }

    void smartPrintingShrinksOnlyWhatIsTooWide() {
        Sheet wide = makeSheet(100, 20); // 24000 twips across
        print::SheetPrintSetup setup;
        auto standard = print::layoutSheetPages(wide, setup, 12240, 15840);
        QCOMPARE(standard.scale, 1.0);
        // 12240 / 1200 = 10.2, so ten whole columns fit a band, and twenty columns need two bands.
        QCOMPARE(standard.colBands.size(), size_t(2)); // ten 1200-twip columns a page
        // Two row pages in each of two column bands. The list {1, 62, 1, 62} shows that all the
        // row pages of the first band come before those of the second.
        QCOMPARE(standard.pageCount(), 4);             // down the rows, then across
        QCOMPARE(standard.pageFirstRows(), (std::vector<int>{1, 62, 1, 62}));

        setup.smart = true;
        auto smart = print::layoutSheetPages(wide, setup, 12240, 15840);
        // The scale is page width over grid width: 12240 / 24000 = 0.51. Rows shrink to about 130
        // twips, and 101 rows take about 13135 twips, which is under 15840.
        QCOMPARE(smart.scale, 12240.0 / 24000);
        QCOMPARE(smart.colBands.size(), size_t(1));
        QCOMPARE(smart.pageCount(), 1); // the smaller rows fit one page too

        // setup.smart is still on here. Five columns take 6000 twips and fit at full size, so the
        // scale stays 1 and the 100 rows still need two pages.
        auto narrow = print::layoutSheetPages(makeSheet(100, 5), setup, 12240, 15840);
        QCOMPARE(narrow.scale, 1.0);
        QCOMPARE(narrow.pageCount(), 2);
    }

    void hiddenRowsAndColumnsAreNotPrinted() {
        Sheet sheet = makeSheet(3, 3);
        sheet.setRowHidden(2, true);
        sheet.setColHidden(2, true);
        // An empty brace list gives a default setup.
        auto layout = print::layoutSheetPages(sheet, {}, 12240, 15840);
        // Bands list only visible row and column numbers, counted from 1. Row 2 and column 2 are
        // dropped and the numbering is not closed up.
        QCOMPARE(layout.rowBands.front(), (std::vector<int>{1, 3}));
        QCOMPARE(layout.colBands.front(), (std::vector<int>{1, 3}));
    }

    // The whole grid for reports; only up to the last data cell for views. Margins
    // larger than the paper still give pages, never a loop without end.
    void emptyRowsAndHugeMargins() {
        Sheet sheet = makeSheet(5, 2);
        // The rows added beyond row 5 are empty.
        sheet.setRowCount(400);
        print::SheetPrintSetup setup;
        // By default only the rows up to the last data cell are laid out, so five rows make one
        // page.
        QCOMPARE(print::layoutSheetPages(sheet, setup, 12240, 15840).pageCount(), 1);
        setup.wholeGrid = true;
        // With the whole grid, 400 rows at 61 a page give 7 pages: 6 × 61 = 366, and the seventh
        // page holds the last 34.
        QCOMPARE(print::layoutSheetPages(sheet, setup, 12240, 15840).pageCount(), 7);
        // Each margin exceeds the paper size, so no room is left for rows.
        setup.marginsTwips = {20000, 20000, 20000, 20000};
        auto squeezed = print::layoutSheetPages(sheet, setup, 12240, 15840);
        // Checks only that the call returns and gives at least 200 pages, which means no more than
        // two rows a page.
        QVERIFY(squeezed.pageCount() >= 400 / 2);
        // A sheet with nothing in it still gives one page.
        QCOMPARE(print::layoutSheetPages(Sheet(), {}, 12240, 15840).pageCount(), 1);
    }

    // ---- the view window's page header
    void viewHeaderFollowsTheTitleBoxes_data() {
        QTest::addColumn<bool>("title");
        QTest::addColumn<QString>("title2");
        QTest::addColumn<bool>("pageNumbers");
        QTest::addColumn<bool>("date");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("left");
        // With the title box off, no header lines are made, even with page numbers and date
        // ticked.
        QTest::newRow("title off, numbers and date on")
            << false << "Second" << true << true << 0 << "";
        // A second title of spaces only counts as blank, so only one header line is made.
        QTest::newRow("blank second line") << true << "   " << true << true << 1 << "Page: {page}";
        QTest::newRow("two lines") << true << "Second" << true << false << 2 << "Page: {page}";
        // Without page numbers, the left part of the first line stays empty.
        QTest::newRow("no page numbers") << true << "" << false << true << 1 << "";
    }
    void viewHeaderFollowsTheTitleBoxes() {
        QFETCH(bool, title);
        QFETCH(QString, title2);
        QFETCH(bool, pageNumbers);
        QFETCH(bool, date);
        QFETCH(int, lines);
        QFETCH(QString, left);
        Sheet sheet = makeSheet(3, 3);
        PrintGrid grid = gridOf(sheet);
        // The title is given with spaces around it; the title box shows it trimmed. Mask 23
        // decides which check boxes are shown.
        GridPrintList w(*ctx, grid, " Phone List ", 23);
        QCOMPARE(w.findChild<QLineEdit*>("title1")->text(), QString("Phone List"));
        byText<QCheckBox>(&w, "Title:")->setChecked(title);
        w.findChild<QLineEdit*>("title2")->setText(title2);
        byText<QCheckBox>(&w, "Page Numbers")->setChecked(pageNumbers);
        byText<QCheckBox>(&w, "Report Date")->setChecked(date);
        // Exporting applies the boxes to grid.setup, which the checks below read.
        w.exportTo(dir->filePath("list.txt"));
        QCOMPARE(int(grid.setup.header.size()), lines);
        // With no header lines there are no parts to check.
        if (lines == 0) return;
        QCOMPARE(QString::fromStdString(grid.setup.header[0].left), left);
        QCOMPARE(grid.setup.header[0].centre, std::string("Phone List"));
        // The right part is today's date in the program's DateFormat when Report Date is ticked,
        // and empty otherwise.
        QCOMPARE(grid.setup.header[0].right,
                 date ? formatDate(todayDate(), program->env.DateFormat) : std::string());
        // The side and centre fonts differ only in size.
        QCOMPARE(grid.setup.header[0].sideFont, (FontSpec{"Arial", 12, true}));
        QCOMPARE(grid.setup.header[0].centreFont, (FontSpec{"Arial", 14, true}));
        if (lines == 2) QCOMPARE(grid.setup.header[1].centre, std::string("Second"));
    }

    // Mask 23 hides "Row Headers" only; the settings go to "<view>.lt2" and come back.
    void viewSettingsAreStoredPerView() {
        Sheet sheet = makeSheet(3, 3);
        PrintGrid grid = gridOf(sheet);
        {
            GridPrintList w(*ctx, grid, "Dues", 23);
            QVERIFY(byText<QCheckBox>(&w, "Row Headers")->isHidden());
            for (const char* shown : {"Column Headers", "Grid Lines", "Shadow Headers",
                                      "Print in Color (Gray scale if NOT a color printer)"})
                QVERIFY2(!byText<QCheckBox>(&w, shown)->isHidden(), shown);
            // The defaults: smart printing, no margins.
            QVERIFY(byText<QRadioButton>(&w, "\"Smart\" Printing. Try to put report on one page")
                        ->isChecked());
            // The 3.5-inch left margin is not kept. The stored and reloaded left margin is 0,
            // while the 0.5-inch top margin survives.
            w.findChild<QDoubleSpinBox*>("marginLeft")->setValue(3.5);
            w.findChild<QDoubleSpinBox*>("marginTop")->setValue(0.5);
            byText<QCheckBox>(&w, "Grid Lines")->setChecked(false);
            w.exportTo(dir->filePath("list.txt"));
        }
        ViewPrintSettings stored;
        QVERIFY(loadViewPrintSettings(data("Dues.lt2").toStdString(), "Dues", stored));
        // Stored margins are in inches, with the top margin at index 2.
        QCOMPARE(stored.margins, (std::array<double, 4>{0, 0, 0.5, 0}));
        QVERIFY(!stored.gridLines);
        // 0.5 inch × 1440 = 720 twips.
        QCOMPARE(grid.setup.marginsTwips, (std::array<int, 4>{0, 0, 720, 0}));
        GridPrintList again(*ctx, grid, "Dues", 23);
        QCOMPARE(again.findChild<QDoubleSpinBox*>("marginLeft")->value(), 0.0);
        QCOMPARE(again.findChild<QDoubleSpinBox*>("marginTop")->value(), 0.5);
        QVERIFY(!byText<QCheckBox>(&again, "Grid Lines")->isChecked());
    }

    void allMarginsSetsTheFour() {
        Sheet sheet = makeSheet(3, 3);
        PrintGrid grid = gridOf(sheet);
        GridPrintReport w(*ctx, grid);
        auto* all = w.findChild<QComboBox*>("allMargins");
        // 0.00 to 1.00 in steps of 0.05 is 21 values, plus the blank makes 22.
        QCOMPARE(all->count(), 22); // a blank, then 0.00 to 1.00 by 0.05
        const int at = all->findText("0.25");
        // Index 0 is the blank entry, so a real value has an index above 0.
        QVERIFY(at > 0);
        all->setCurrentIndex(at);
        // setCurrentIndex alone does not emit activated, which Qt emits only for user picks. The
        // test emits it itself to reach the window's handler.
        emit all->activated(at);
        for (const char* m : {"marginLeft", "marginRight", "marginTop", "marginBottom"})
            QCOMPARE(w.findChild<QDoubleSpinBox*>(m)->value(), 0.25);
    }

    // ---- export: the kind by the name's ending, in any case
    void exportWritesByEnding_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("starts");
        QTest::addColumn<QString>("message");
        QTest::newRow("htm mixed case") << "List.HtM"
                                        << "List.HtM" << QByteArray("<!DOCTYPE") << "";
        QTest::newRow("txt") << "List.TXT"
                             << "List.TXT" << QByteArray("Col1\tCol2") << "";
        QTest::newRow("pdf") << "List.Pdf"
                             << "List.Pdf" << QByteArray("%PDF") << "";
        // The ".xls" ending is changed to ".xlsx" and a notice names the new file. "PK" is the
        // start of the zip container that xlsx files use.
        QTest::newRow("xls becomes xlsx")
            << "List.xls"
            << "List.xlsx" << QByteArray("PK")
            << "Excel files are saved in the newer workbook form. The file was saved as "
               "List.xlsx.";
        QTest::newRow("html") << "List.html"
                              << "List.html" << QByteArray("<!DOCTYPE") << "";
        QTest::newRow("xlsx kept") << "List.XLSX"
                                   << "List.XLSX" << QByteArray("PK") << "";
        // The folder does not exist, so nothing is written and the failure notice is shown.
        QTest::newRow("folder missing") << "missing/List.htm"
                                        << "" << QByteArray() << "File Print NOT successful.";
        QTest::newRow("other ending") << "List.doc"
                                      << "" << QByteArray() << "File Print NOT successful.";
        QTest::newRow("no ending") << "GolfList"
                                   << "" << QByteArray() << "File Print NOT successful.";
    }
    void exportWritesByEnding() {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QFETCH(QByteArray, starts);
        QFETCH(QString, message);
        Sheet sheet = makeSheet(3, 3);
        PrintGrid grid = gridOf(sheet);
        GridPrintList w(*ctx, grid, "Dues", 23);
        w.exportTo(dir->filePath(typed));
        QCOMPARE(w.result(), int(QDialog::Accepted)); // closes either way
        // The filter lists only the files in the temporary folder whose names begin with "List".
        QCOMPARE(QDir(dir->path()).entryList({"List*"}, QDir::Files),
                 written.isEmpty() ? QStringList() : QStringList{written});
        // The first 64 bytes show which format was written.
        if (!written.isEmpty()) QVERIFY(head(dir->filePath(written), 64).startsWith(starts));
        QCOMPARE(lastText(), message);
        // The conversion notice and the failure notice both use the title "Notice".
        if (!message.isEmpty()) QCOMPARE(lastTitle(), QString("Notice"));
    }

    void reportWindowTagsWhatHappened() {
        Sheet sheet = makeSheet(3, 3);
        PrintGrid grid = gridOf(sheet);
        {
            GridPrintReport w(*ctx, grid);
            // The layout name is set after construction; it chooses the "<name>.rt3" settings
            // file.
            w.GridName = "Board";
            w.exportTo(dir->filePath("r.htm"));
            // An export leaves the tag "SAVED".
            QCOMPARE(grid.tag, std::string("SAVED"));
        }
        {
            GridPrintReport w(*ctx, grid);
            w.GridName = "Board";
            byText<QCheckBox>(&w, "Print Border around report")->setChecked(true);
            // Closing leaves the tag "CLOSE", hides the window and stores the settings, as the
            // loaded border box shows below.
            w.findChild<QPushButton*>("close")->click();
            QCOMPARE(grid.tag, std::string("CLOSE"));
            QVERIFY(!w.isVisible());
        }
        ReportPrintSettings stored;
        QVERIFY(loadReportPrintSettings(data("Board.rt3").toStdString(), stored));
        QVERIFY(stored.border);
        // The stored report settings show standard printing, while the list window defaults to
        // smart printing.
        QVERIFY(stored.standardPrinting);
        // Named after construction, as the custom reports window does, and shown.
        GridPrintReport shown(*ctx, grid);
        shown.GridName = "Board";
        // The settings are read back once the name is set and the window is shown, so the stored
        // border box comes back ticked.
        shown.show();
        QVERIFY(byText<QCheckBox>(&shown, "Print Border around report")->isChecked());
        // A layout name that would leave the data folder stores nothing.
        GridPrintReport outside(*ctx, grid);
        outside.GridName = "../Board";
        // A name reaching outside the data folder gives an empty path, so no settings file is
        // used.
        QVERIFY(outside.settingsPath().isEmpty());
    }

    // ---- printing
    void printsCopiesAndRanges() {
        // 150 rows at 61 a page take three pages: 61, 61 and 28.
        Sheet sheet = makeSheet(150, 3); // three pages
        PrintGrid grid = gridOf(sheet);
        const QString pdf = dir->filePath("out.pdf");
        {
            GridPrintReport w(*ctx, grid);
            toPdf(w, pdf);
            // "Page 1 only" limits the PDF to one page, and the tag becomes "PRINTED".
            byText<QRadioButton>(&w, "Page 1 only")->setChecked(true);
            w.findChild<QPushButton*>("print")->click();
            QCOMPARE(grid.tag, std::string("PRINTED"));
            QCOMPARE(pdfPages(pdf), 1);
        }
        // Removed so the next block's file check sees only its own output.
        QFile::remove(pdf);
        {
            GridPrintList w(*ctx, grid, "Dues");
            toPdf(w, pdf);
            byText<QRadioButton>(&w, "Standard Printing")->setChecked(true);
            // With zero copies nothing is printed, yet the window still closes as accepted.
            w.findChild<QLineEdit*>("copies")->setText("0");
            w.findChild<QPushButton*>("print")->click();
            QVERIFY(!QFile::exists(pdf)); // nothing printed, window closed
            QCOMPARE(w.result(), int(QDialog::Accepted));
        }
        {
            GridPrintList w(*ctx, grid, "Dues");
            toPdf(w, pdf);
            // With the default settings, the page number, the title "Dues" and today's date appear
            // in each page header.
            w.findChild<QPushButton*>("print")->click();
            QCOMPARE(pdfPages(pdf), 3);
            const QString page1 = pdfPageText(pdf, 1);
            QVERIFY(page1.contains("Page: 1"));
            QVERIFY(page1.contains("Dues"));
            QVERIFY(page1.contains(
                QString::fromStdString(formatDate(todayDate(), program->env.DateFormat))));
            QVERIFY(pdfPageText(pdf, 3).contains("Page: 3"));
        }
    }

    // The print dialog offers the printer a layout was printed on last time; views and
    // report layouts keep theirs apart, and cancelling the dialog prints nothing.
    void thePrinterIsKeptPerLayout() {
        Sheet sheet = makeSheet(3, 3);
        PrintGrid grid = gridOf(sheet);
        const QString pdf = dir->filePath("out.pdf");
        QStringList offered;
        std::optional<QString> choice;
        // Records what the dialog offered, which is the remembered printer or empty if none, then
        // returns the step's choice. nullopt cancels; an empty QString prints without naming a
        // printer.
        prompter->setPrinterChooser([&](const QString& o) {
            offered << o;
            return choice;
        });
        // Clears the PDF and sets the tag to "CLOSE" first, so each step's tag and file reflect
        // only that step.
        auto print = [&](PrintOptionsWindow& w) {
            QFile::remove(pdf);
            grid.tag = "CLOSE";
            toPdf(w, pdf);
            w.findChild<QPushButton*>("print")->click();
        };
        struct Step {
            bool report;
            const char* layout;
            std::optional<QString> choice; // nullopt: the dialog is cancelled
            const char* offered;
        };
        // Each step's offered printer comes from earlier steps. The second offers Office Laser,
        // chosen in the first. "DUES" finds Dues. Board and the report named Dues each start with
        // none. An empty choice or a cancel leaves the remembered printer as it was.
        const Step steps[] = {
            {false, "Dues", "Office Laser", ""},
            {false, "Dues", "Front Desk", "Office Laser"},
            {false, "DUES", "Front Desk", "Front Desk"}, // names match in any case
            {false, "Board", "Office Laser", ""},
            {true, "Dues", "Label Writer", ""},          // a report is not the view
            {true, "Dues", QString(), "Label Writer"},   // printing to a file keeps it
            {true, "Dues", std::nullopt, "Label Writer"},
            {false, "Dues", std::nullopt, "Front Desk"},
        };
        for (const Step& step : steps) {
            choice = step.choice;
            offered.clear();
            // The window is owned here and destroyed at the end of each step.
            std::unique_ptr<PrintOptionsWindow> w;
            if (step.report) {
                auto* report = new GridPrintReport(*ctx, grid);
                report->GridName = step.layout;
                w.reset(report);
            } else {
                w.reset(new GridPrintList(*ctx, grid, step.layout));
            }
            print(*w);
            QCOMPARE(offered, QStringList{step.offered});
            // Any engaged optional, even an empty QString, prints and tags "PRINTED"; only nullopt
            // leaves "CLOSE".
            QCOMPARE(grid.tag, std::string(step.choice ? "PRINTED" : "CLOSE"));
            QCOMPARE(QFile::exists(pdf), bool(step.choice));
        }
        // Kept in the machine settings, for the next run.
        QCOMPARE(layoutPrinter(program->settings, LayoutKind::View, "Dues"),
                 std::string("Front Desk"));
        // The view and the report named "Dues" keep separate printers under their kinds.
        QCOMPARE(layoutPrinter(program->settings, LayoutKind::Report, "Dues"),
                 std::string("Label Writer"));
    }

    // The preview's Print goes through the same dialog for the window's layout.
    void thePreviewPrintsOnTheLayoutsPrinter() {
        Sheet sheet = makeSheet(3, 3);
        PrintGrid grid = gridOf(sheet);
        // Sets the view's remembered printer before the window is opened.
        rememberLayoutPrinter(program->settings, LayoutKind::View, "Dues", "Office Laser");
        GridPrintList w(*ctx, grid, "Dues");
        toPdf(w, dir->filePath("out.pdf"));
        // The handlers are set up before the preview button is clicked. The outer one runs inside
        // the preview, calls printFromPreview, and the inner one clicks Print in the modal print
        // window that this opens.
        onModal<GridPreview>([](GridPreview* preview) {
            onModal<GridPreviewPrint>([](GridPreviewPrint* print) {
                print->findChild<QPushButton*>("print")->click();
            });
            preview->printFromPreview();
        });
        w.findChild<QPushButton*>("preview")->click();
        // The print dialog was offered only the remembered printer.
        QCOMPARE(printersOffered, QStringList{"Office Laser"});
        QCOMPARE(grid.tag, std::string("PRINTED"));
        // Three data rows fill a single page.
        QCOMPARE(pdfPages(dir->filePath("out.pdf")), 1);
    }

    void printingErrorKeepsTheWindowOpen() {
        Sheet sheet = makeSheet(3, 3);
        PrintGrid grid = gridOf(sheet);
        GridPrintReport w(*ctx, grid);
        w.show();
        // The folder does not exist, so printing fails.
        toPdf(w, dir->filePath("no such folder/out.pdf"));
        w.findChild<QPushButton*>("print")->click();
        // The failure shows a critical "Error 482" message. The window stays visible and enabled
        // and the tag stays "CLOSE", so the user can change the settings and try again.
        QCOMPARE(lastTitle(), QString("Error 482"));
        QVERIFY(lastText().startsWith("Printing error occured. "));
        QCOMPARE(script.shown.back().message.icon, Icon::Critical);
        QVERIFY(w.isVisible());
        QVERIFY(w.isEnabled());
        QCOMPARE(grid.tag, std::string("CLOSE"));
    }

    // A multi-golfer report whose page count changes with the new margins is rebuilt.
    void changedPageCountAsksForARebuild() {
        Sheet sheet = makeSheet(100, 3);
        PrintGrid grid = gridOf(sheet);
        GridPrintReport w(*ctx, grid);
        w.GridName = "Board";
        w.NotifyIfReformatChangesPageCount = true;
        const QString pdf = dir->filePath("out.pdf");
        toPdf(w, pdf);
        w.show();
        // 15840 - 3 × 1440 = 11520 twips, and 11520 / 255 = 45 rows, which is the heading plus 44
        // data rows. The 100 rows then need three pages instead of two.
        w.findChild<QDoubleSpinBox*>("marginTop")->setValue(3); // 45 rows a page, not 62
        w.findChild<QPushButton*>("print")->click();
        QCOMPARE(lastText(), QString("Page setup has changed.  This report will be rebuildt."));
        QCOMPARE(lastTitle(), QString("Notice"));
        QCOMPARE(grid.tag, std::string("REBUILD"));
        // Nothing is printed and the window is hidden; the caller is expected to rebuild on the
        // "REBUILD" tag.
        QVERIFY(!QFile::exists(pdf));
        QVERIFY(!w.isVisible());

        // Shown again after the rebuild with the same settings, it prints.
        script.shown.clear();
        // Opened with the settings the first window stored unchanged, it shows no notice and
        // prints.
        GridPrintReport again(*ctx, grid);
        again.GridName = "Board";
        again.NotifyIfReformatChangesPageCount = true;
        toPdf(again, pdf);
        again.show();
        again.findChild<QPushButton*>("print")->click();
        QVERIFY(script.shown.empty());
        QCOMPARE(grid.tag, std::string("PRINTED"));
    }

    // ---- the preview and its print window
    void previewPaging() {
        Sheet one = makeSheet(3, 3);
        PrintGrid small = gridOf(one);
        // A default printer; the preview only needs its page size to lay out pages.
        QPrinter printer;
        {
            // The block ends the small preview before the five-page one is built.
            GridPreview p(*ctx, small, printer);
            p.show();
            // A single page opens at "One Page" zoom, with both arrows disabled.
            QCOMPARE(p.findChild<QComboBox*>("zoom")->currentText(), QString("One Page"));
            QCOMPARE(p.findChild<QLabel*>("pageLabel")->text(), QString("Page 1 of 1"));
            QVERIFY(!p.findChild<QPushButton*>("previous")->isEnabled());
            QVERIFY(!p.findChild<QPushButton*>("next")->isEnabled());
        }
        // 300 rows at 61 a page take five pages: four full pages and a fifth of 56.
        Sheet five = makeSheet(300, 3); // five pages
        PrintGrid big = gridOf(five);
        GridPreview p(*ctx, big, printer);
        p.show();
        // At two pages a view, Next moves two pages: 1 to 3, then 3 to 5. Previous then goes back
        // to 3, and Next is disabled at the last page.
        p.findChild<QComboBox*>("zoom")->setCurrentText("Two Pages");
        auto* next = p.findChild<QPushButton*>("next");
        auto* previous = p.findChild<QPushButton*>("previous");
        next->click();
        next->click();
        QCOMPARE(p.findChild<QLabel*>("pageLabel")->text(), QString("Page 5 of 5"));
        QVERIFY(!next->isEnabled());
        previous->click();
        QCOMPARE(p.currentPage(), 3);
        // Each zoom choice is selected and repainted, so painting runs at every zoom.
        for (const QString& zoom : GridPreview::zoomChoices()) {
            p.findChild<QComboBox*>("zoom")->setCurrentText(zoom); // each one paints
            p.repaint();
        }
        p.findChild<QPushButton*>("close")->click();
        // The Close button leaves "CLOSE" in ReturnResult.
        QCOMPARE(p.ReturnResult, QString("CLOSE"));
    }

    void previewPrintRanges_data() {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("pages");
        // The current page is the window's page 2, whatever the boxes hold, so one page prints.
        // "All Pages" ignores the boxes and prints all five. "Pages from" prints pages 2 to 3.
        QTest::newRow("current page") << "Current Page (Page 2)"
                                      << "1"
                                      << "5" << 1;
        QTest::newRow("all pages") << "All Pages"
                                   << "2"
                                   << "3" << 5;
        QTest::newRow("pages from") << "Pages from"
                                    << "2"
                                    << "3" << 2;
    }
    void previewPrintRanges() {
        QFETCH(QString, choice);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, pages);
        Sheet five = makeSheet(300, 3);
        PrintGrid grid = gridOf(five);
        // A high-resolution printer writing to PDF, so the printed page count can be read back.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir->filePath("out.pdf"));
        // The last argument is the current page named in the "Current Page" label. The end box
        // starts at the page count, 5.
        GridPreviewPrint w(*ctx, grid, printer, 2);
        QCOMPARE(w.findChild<QLineEdit*>("endPage")->text(), QString("5"));
        w.findChild<QLineEdit*>("startPage")->setText(start);
        w.findChild<QLineEdit*>("endPage")->setText(end);
        byText<QRadioButton>(&w, choice)->setChecked(true);
        w.findChild<QPushButton*>("print")->click();
        QCOMPARE(w.ReturnResult, QString("PRINT"));
        QCOMPARE(pdfPages(dir->filePath("out.pdf")), pages);
    }

    void previewPrintPageBoxes() {
        Sheet five = makeSheet(300, 3);
        PrintGrid grid = gridOf(five);
        QPrinter printer;
        GridPreviewPrint w(*ctx, grid, printer, 1);
        w.show();
        // The window must be active for focus changes to arrive. Focusing the start box selects
        // "Pages from", and the QTRY checks wait for those events.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* start = w.findChild<QLineEdit*>("startPage");
        auto* end = w.findChild<QLineEdit*>("endPage");
        start->setFocus();
        QTRY_VERIFY(byText<QRadioButton>(&w, "Pages from")->isChecked());
        // When the start box loses focus, a start beyond the last page is reset to 1.
        start->setText("7"); // beyond the end
        end->setFocus();
        QTRY_COMPARE(start->text(), QString("1"));
        // An end of 0 is reset to 1 when the end box loses focus.
        end->setText("0");
        start->setFocus();
        QTRY_COMPARE(end->text(), QString("1"));
        w.findChild<QPushButton*>("cancel")->click();
        // Cancel leaves "CANCEL" in ReturnResult.
        QCOMPARE(w.ReturnResult, QString("CANCEL"));
    }

    // ---- the main window's "&Print or Export Roster View..." on its grid and view
    void mainWindowPrintsItsView() {
        // Five golfers and no scores keep the roster small.
        DemoRosterOptions o;
        o.golfers = 5;
        o.scores = 0;
        QVERIFY(makeDemoRoster(*program, o).ok);
        MainWindow main(*ctx);
        // The spy is attached before show so the gridFilled signal cannot be missed; the test
        // waits up to 5 seconds for the grid to fill.
        QSignalSpy filled(&main, &MainWindow::gridFilled);
        main.show();
        QVERIFY(filled.wait(5000));
        // The title box shows the view name trimmed.
        const QString view = QString::fromStdString(main.mainGrid().viewName).trimmed();
        const QString file = dir->filePath("roster.txt");
        bool seen = false;
        // Runs while the modal list window is open. It checks the title and the hidden row-header
        // box, then exports, which also closes the window.
        onModal<GridPrintList>([&](GridPrintList* w) {
            QCOMPARE(w->windowTitle(), QString("Printing Options"));
            QCOMPARE(w->findChild<QLineEdit*>("title1")->text(), view);
            QVERIFY(byText<QCheckBox>(w, "Row Headers")->isHidden()); // mask 23
            seen = true;
            w->exportTo(file);
        });
        QAction* command = main.menuAction("&Print or Export Roster View...");
        QVERIFY(command);
        // The command is bound to Ctrl+P.
        QCOMPARE(command->shortcut(), QKeySequence("Ctrl+P"));
        command->trigger();
        // Waits until the modal handler has run.
        QTRY_VERIFY(seen);
        QFile text(file);
        QVERIFY(text.open(QIODevice::ReadOnly));
        const QString written = QString::fromUtf8(text.readAll());
        const Sheet& grid = main.mainGrid().grid;
        // Visible cells whose trimmed text contains a comma are counted as golfer names. All five
        // must appear in the exported text.
        int names = 0;
        for (int r = 1; r <= grid.rowCount(); ++r)
            for (int c = 1; c <= grid.colCount(); ++c) {
                const QString name = QString::fromStdString(grid.text(r, c)).trimmed();
                if (grid.colHidden(c) || !name.contains(',')) continue;
                QVERIFY2(written.contains(name), qPrintable(name));
                ++names;
            }
        QCOMPARE(names, 5);
        // The export ends lines with CRLF, so at least six line ends cover the headings and the
        // five golfers.
        QVERIFY(written.count("\r\n") >= 6); // the headings and five golfers
    }

    // ---- a report of three golfers per row, printed to PDF
    void threeGolfersPerRowReportPdf() {
        // Ninety golfers at three a row give 30 body rows, enough for several pages of 1000-twip
        // rows.
        DemoRosterOptions o;
        o.golfers = 90;
        o.scores = 0;
        QVERIFY(makeDemoRoster(*program, o).ok);
        RosterStore& store = program->store;
        QVERIFY(store.openRoster("DEMO"));
        // The organisation name set here appears in the title block, and the PDF checks look for
        // it.
        store.CurrentHeader.OrgName = "Pine Hollow GC";
        {
            GridClass r(store);
            r.GridColProp.AssignColumnProperties(1);
            int pos = 0;
            // Three copies of the ID and name pair fill positions 1 to 6, so the names are at
            // columns 2, 4 and 6, which the page checks read.
            for (int copy = 0; copy < 3; ++copy) {
                r.SetColumnOrder(++pos, "IDNum");
                r.entryAt(pos)->ColumnNumber = "1";
                r.SetColumnOrder(++pos, "LFName");
                r.entryAt(pos)->ColumnNumber = "2";
            }
            r.ReportGolferPerRow = 3;
            r.ReportBodyRowHeight = 1000;
            r.ReportTitle = {"", "(Organization Name)", "Handicap board", "(No line)"};
            r.ReportHeaderItem[1] = r.ReportHeaderItem[2] = r.ReportHeaderItem[3] = true;
            QVERIFY(r.SaveGridReport("Board"));
        }
        CustomReport report(store);
        QVERIFY(report.load("Board"));
        // As the custom reports window does: the print window's settings and the title
        // block as page header decide how many golfer rows a page holds.
        PrintGrid grid = gridOf(report.grid);
        GridPrintReport w(*ctx, grid);
        w.GridName = "Board";
        // Passed to build to find where pages break. It rebuilds the page header from the title
        // rows, loads the window's report settings into the grid and lays it out. It returns the
        // first row of page 2.
        auto pageBreakRow = [&](Sheet&) {
            grid.setup.header.clear();
            for (int line = 0; line < report.title.rowsUsed; ++line) {
                const auto& cells = report.title.cells[size_t(line)];
                // As the custom reports window writes the page number into its header.
                grid.setup.header.push_back(headerLine(
                    ReplaceText(cells[0], kPageNumberMark, "Page: {page}", 0), cells[1], cells[2]));
            }
            w.LoadReportSetup();
            w.ApplyPrintSetupToGrid();
            const std::vector<int> firsts = print::layoutGrid(grid).pageFirstRows();
            // One past the last row means everything fits on one page.
            return firsts.size() > 1 ? firsts[1] : report.grid.rowCount() + 1;
        };
        std::vector<int> order;
        for (int s = 1; s <= 90; ++s)
            order.push_back(s);
        ScriptedProgress progress;
        // Every one of the 90 golfers in order must be placed.
        QCOMPARE(report.build(order, script, progress, pageBreakRow), 90);
        // More than one page is required so the page 2 checks below mean something.
        const print::SheetPageLayout layout = print::layoutGrid(grid);
        QVERIFY(layout.pageCount() > 1);
        const QString pdf = dir->filePath("board.pdf");
        // Printing the same grid to PDF must give as many pages as the layout.
        QVERIFY(print::printGridToPdf(grid, pdf).ok);
        QCOMPARE(pdfPages(pdf), layout.pageCount());

        const std::vector<int> firsts = layout.pageFirstRows();
        for (int page = 1; page <= 2; ++page) {
            const QString text = pdfPageText(pdf, page);
            QVERIFY2(text.contains("Pine Hollow GC"), qPrintable(text));
            QVERIFY(text.contains("Handicap board"));
            QVERIFY(text.contains("Page: " + QString::number(page)));
            // The page's first golfer row (under the column headings on page 1): its
            // three golfers' names.
            const int row = page == 1 ? 2 : firsts[1];
            for (int col : {2, 4, 6}) {
                const QString name = QString::fromStdString(report.grid.text(row, col));
                QVERIFY(!name.trimmed().isEmpty());
                QVERIFY2(text.contains(name.trimmed()), qPrintable(name));
            }
        }
        // The second page's first row is not on the first page.
        const QString moved = QString::fromStdString(report.grid.text(firsts[1], 2)).trimmed();
        QVERIFY(!pdfPageText(pdf, 1).contains(moved));
    }
};

// QTEST_MAIN builds the application and runs every private slot. The moc include is needed because
// this Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(GridPrintTest)
#include "grid_print_test.moc"
