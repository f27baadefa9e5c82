// Standard reports built by the engine on a small roster and printed to PDF: a
// handicap sheet (plain pages), laser mailing labels (placed by positioning files)
// and dot-matrix handicap cards (continuous sheets). The PDF's sheets and the word
// positions pdftotext reads back must agree with the engine's placed lines.
#include "common/numbers.h"
#include "common/progress.h"
#include "common/text.h"
#include "program/program.h"
#include "report_printer.h"
#include "reports/report_build.h"
#include "reports/report_catalogue.h"
#include "reports/report_engine.h"
#include "reports/report_print.h"
#include "reports/roster_report_source.h"

#include <QFontMetricsF>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

using namespace bw;

namespace {

// Starts the tool, waits up to a minute and returns whatever it wrote to standard output as UTF-8.
// A tool that cannot start gives empty text, so the parsers below find nothing rather than failing
// here.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Reads the count from pdfinfo's "Pages:" line. Without that line the result is -1, which never
// equals a real sheet count, so the comparisons fail.
int pdfPages(const QString& pdf) {
    auto m = QRegularExpression(R"(Pages:\s+(\d+))").match(run("pdfinfo", {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Only the top-left corner of a word's box is kept, because the checks compare where each line's
// first word starts.
struct Word {
    QString text;
    double x, y; // top left, points
};

// The words of one PDF page with their boxes.
QList<Word> pdfWords(const QString& pdf, int page) {
    QList<Word> words;
    // Captures xMin, yMin and the word's text, and skips xMax and yMax. The text arrives
    // entity-escaped in pdftotext's bounding-box output.
    QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re");
    const QString p = QString::number(page);
    // With -f and -l both set to page (counted from 1), the output holds that one page only.
    auto it = word.globalMatch(run("pdftotext", {"-bbox", "-f", p, "-l", p, pdf, "-"}));
    while (it.hasNext()) {
        auto m = it.next();
        QString text = m.captured(3);
        // Undoes pdftotext's entity escaping, so a word such as "Oak Hills GC" or "&" compares
        // equal to the engine's plain text.
        text.replace("&amp;", "&")
            .replace("&lt;", "<")
            .replace("&gt;", ">")
            .replace("&quot;", "\"");
        words.push_back({text, m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return words;
}

} // namespace

// Builds real reports with the engine in a temporary program folder and prints them to PDF. It
// then compares the PDF's page count and word positions with the engine's laid-out job. init gives
// each test function a new folder, program and roster. cleanup ends the program before its folder
// is removed.
class ReportPdfTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<Program> program;
    ScriptedAsker script;
    // The slots openRoster wrote, 1 to 45 in order. Every build passes them as the records to
    // print.
    std::vector<int> slots_;

    // Roster CLUB with 45 golfers marked to print, with addresses and handicaps.
    void openRoster() {
        RosterStore& store = program->store;
        // The folder is new for each test, so creating CLUB never meets an existing roster.
        QVERIFY(store.CreateRoster("CLUB", 18));
        QVERIFY(store.openRoster("CLUB"));
        store.CurrentHeader.OrgName = "Oak Hills GC";
        // 45 golfers are enough for the label report to need a second sheet, which
        // labelCopiesAndRanges relies on.
        for (int slot = 1; slot <= 45; ++slot) {
            GolferRecord r;
            r.RecordNumber = static_cast<int16_t>(slot);
            r.IDNum = 100 + slot;
            r.Sex = 1;
            r.LastName = "Player" + std::to_string(slot);
            r.FirstName = "Pat";
            r.HomeAddress[0] = std::to_string(slot) + " Elm Street";
            r.HomeAddress[1] = "Springfield";
            // slot % 7 spreads the index from 10.5 to 16.5. Slot 7 gives 10.5 and slot 6 gives
            // 16.5, so the lines are not all alike.
            r.Index = 10.5f + slot % 7;
            r.IndexScreen = "12.4";
            r.Handicap = 12;
            r.HandicapScreen = "12";
            r.PrintFlag = 1;
            QVERIFY(store.writeGolfer(slot, r));
            slots_.push_back(slot);
        }
    }

    // Builds report with its defaults and returns the print request the viewer
    // would make for all its pages.
    PrintRequest build(int report) {
        RecordFile& file = program->store.reportsFile();
        // Reads the stored setup and gives the report its defaults with a fixed report date. It is
        // then marked as set up, so the build goes ahead instead of asking for setup first.
        ReportSetupRecord rec = readReportSetup(file);
        applyReportDefaults(rec.entry(report), report, "06/15/26");
        rec.entry(report).SetupDone = 1;
        // The same value is copied into the print request below, so the layout and the print use
        // matching margins.
        rec.ExtendedMarginsOff = 10;
        RosterReportSource source(program->store);
        ReportBuildRequest request{program->env.AppFolder,
                                   source,
                                   file,
                                   rec,
                                   showReportOptions(rec, report, false),
                                   slots_};
        ReportBuildResult result = BuildReport(request);
        PrintRequest p;
        // A failed build, or one without pages, returns a default request. The test's printMode
        // comparison then fails.
        if (!result.built || result.pageCount < 1) return p;
        p.appFolder = program->env.AppFolder;
        p.printMode = result.printMode;
        // Pages 1 to pageCount, one copy: the whole report as the viewer would print it.
        p.first = 1;
        p.last = result.pageCount;
        p.copies = 1;
        p.extendedMarginsOff = rec.ExtendedMarginsOff;
        p.fontName = result.fontName;
        p.fontStyle = result.fontStyle;
        p.fontSize = result.fontSize;
        p.orientation = result.orientation;
        return p;
    }

    // The engine's placed lines for request, with the line height the printer's
    // font gives, and the sheet's printable area.
    PrintJob placedLines(PrintRequest request, QRectF& area, double& charWidth) {
        PrintJob shape;
        shape.fontName = request.fontName;
        // Any style naming Bold, such as "Bold Italic", lays out in the bold font.
        shape.bold = request.fontStyle.find("Bold") != std::string::npos;
        shape.fontSize = ParseNumber(request.fontSize);
        // Dot-matrix jobs are laid out in points and the others in inches. perUnit and toPoints
        // follow this choice.
        shape.unit = request.printMode == PrintDotMatrix ? "point" : "inch";
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QFont font = print::reportPrintFont(shape);
        const QFontMetricsF metrics(font, &printer);
        // Device dots per layout unit. At 1200 dots per inch, a 233.3-dot line spacing is 233.3 /
        // (1200/72) = 14 points for a point job, or 233.3 / 1200 = 0.194 inch for an inch job.
        const double perUnit = printer.resolution() / (shape.unit == "point" ? 72.0 : 1.0);
        request.lineHeight = metrics.lineSpacing() / perUnit;
        std::optional<PrintJob> job = layoutReportPrint(request);
        // With no job, an empty PrintJob comes back. Its empty steps fail the caller's first
        // check.
        if (!job) return {};
        printer.setPageSize(
            QPageSize(job->paper == "legal" ? QPageSize::Legal : QPageSize::Letter));
        printer.setPageOrientation(job->landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        // The printable rectangle in points. The engine's coordinates are offsets from its
        // top-left corner.
        area = printer.pageRect(QPrinter::Point);
        // The advance of 'M' in points. The checks use it to turn leading blanks into an offset
        // and as the horizontal tolerance.
        charWidth = metrics.horizontalAdvance('M') * 72.0 / printer.resolution();
        return *job;
    }

  private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        program = std::make_unique<Program>(dir->path().toStdString());
        script = ScriptedAsker{};
        QVERIFY(program->start(script, noProgress(), false));
        // The test object outlives each test function, so the slot list is emptied before
        // openRoster refills it.
        slots_.clear();
        openRoster();
    }
    void cleanup() {
        // The program is ended while its folder still exists. Only then are the program and the
        // folder dropped, in that order.
        program->exit();
        program.reset();
        dir.reset();
    }

    void printedWordsSitWhereTheEnginePlacesThem_data() {
        QTest::addColumn<int>("report");
        QTest::addColumn<int>("mode");
        // Each report number is paired with the print mode its build must choose.
        QTest::newRow("handicap sheet") << 2 << int(PrintPlain);
        QTest::newRow("laser mailing labels") << 6 << int(PrintLaserLabels);
        QTest::newRow("dot-matrix handicap cards") << 7 << int(PrintDotMatrix);
    }
    void printedWordsSitWhereTheEnginePlacesThem() {
        QFETCH(int, report);
        QFETCH(int, mode);
        const PrintRequest request = build(report);
        QCOMPARE(request.printMode, mode);
        QRectF area;
        double charWidth = 0;
        const PrintJob job = placedLines(request, area, charWidth);
        QVERIFY(!job.steps.empty());
        // A width far outside 3 to 12 points would make the half-character tolerance below
        // meaningless.
        QVERIFY(charWidth > 3 && charWidth < 12);

        // Sheets: the first, and one more for each new sheet something is drawn on.
        std::vector<std::vector<PrintStep>> sheets(1);
        // A NewSheet only opens a sheet when text follows it. Text, NewSheet, NewSheet, Text,
        // NewSheet therefore gives two sheets, not four.
        bool pendingSheet = false;
        for (const PrintStep& step : job.steps) {
            if (step.kind == PrintStep::NewSheet) pendingSheet = true;
            if (step.kind != PrintStep::Text) continue;
            if (pendingSheet) sheets.emplace_back();
            pendingSheet = false;
            sheets.back().push_back(step);
        }
        const QString pdf = dir->filePath("report.pdf");
        print::PrintOutcome out = print::printReportToPdf(request, pdf);
        QVERIFY2(out.ok, qPrintable(out.error));
        // The PDF must hold exactly those sheets, so a NewSheet with nothing drawn after it adds
        // no blank page.
        QCOMPARE(pdfPages(pdf), int(sheets.size()));

        // Every line's first word on the first and the last sheet, within half a
        // character of its place.
        const double toPoints = job.unit == "point" ? 1.0 : 72.0;
        // The line height in points of the font the job prints with. Half of it is the vertical
        // tolerance.
        const double lineHeight = [&] {
            QPrinter printer(QPrinter::HighResolution);
            return QFontMetricsF(print::reportPrintFont(job), &printer).lineSpacing() * 72.0 /
                   printer.resolution();
        }();
        // Checks the first and the last sheet. With one sheet, both indices are 0 and it is
        // checked twice.
        for (int s : {0, int(sheets.size()) - 1}) {
            const QList<Word> words = pdfWords(pdf, s + 1);
            int checked = 0;
            for (const PrintStep& step : sheets[static_cast<size_t>(s)]) {
                // Step text is Windows-1252 like the page files. It is converted so it compares
                // with pdftotext's UTF-8 words.
                const QString text = QString::fromStdString(cp1252ToUtf8(step.text));
                const QString first = text.trimmed().section(QRegularExpression("\\s+"), 0, 0);
                // Blank lines have no first word and nothing to place.
                if (first.isEmpty()) continue;
                // The number of characters before the first word. "   Player1" gives 3, which
                // moves the expected x by three character widths.
                const int blanks = int(text.indexOf(first));
                // With step.x 0.5 inch, two leading blanks and a width of 7.2, the word is
                // expected at area.left() + 36 + 14.4 points.
                const double x = area.left() + step.x * toPoints + blanks * charWidth;
                const double y = area.top() + step.y * toPoints;
                bool found = false;
                // Any word with the same text inside both tolerances counts, so the order of
                // pdftotext's output does not matter.
                for (const Word& w : words)
                    if (w.text == first && std::abs(w.x - x) <= charWidth / 2 &&
                        std::abs(w.y - y) <= lineHeight / 2)
                        found = true;
                QVERIFY2(found, qPrintable(QString("sheet %1: \"%2\" not at %3, %4")
                                               .arg(s + 1)
                                               .arg(first)
                                               .arg(x)
                                               .arg(y)));
                ++checked;
            }
            // Guards against a sheet with no text, where the loop would check nothing and still
            // pass.
            QVERIFY(checked > 0);
        }
    }

    // Copies of label sheets repeat every sheet; a page range prints just its pages.
    void labelCopiesAndRanges() {
        PrintRequest request = build(6);
        QVERIFY(request.last >= 2); // 45 labels: two sheets of 30
        const QString pdf = dir->filePath("labels.pdf");
        // Two copies repeat every sheet, so the PDF holds twice the report's page count.
        request.copies = 2;
        QVERIFY(print::printReportToPdf(request, pdf).ok);
        QCOMPARE(pdfPages(pdf), 2 * request.last);
        request.copies = 1;
        // Printing only page 2 gives a single page, and the last golfer appears on it.
        request.first = request.last = 2;
        QVERIFY(print::printReportToPdf(request, pdf).ok);
        QCOMPARE(pdfPages(pdf), 1);
        QVERIFY(run("pdftotext", {pdf, "-"}).contains("Player45"));
    }
};

QTEST_MAIN(ReportPdfTest)
#include "report_pdf_test.moc"
