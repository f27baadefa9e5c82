// Printing the standard reports' page files to PDF and reading the PDF back with
// pdftotext: text, order, pages, copies, page ranges, stopping and failures.
#include "common/progress.h"
#include "report_printer.h"
#include "reports/report_engine.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace bw;
using namespace bw::print;

namespace {

// Writes the bytes unchanged, so page files keep their CRLF endings and single-byte letters.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    // Waits up to 30 seconds. The output read so far is returned even if the tool has not
    // finished.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The PDF's text, pages separated by form feeds.
QString pdfText(const QString& pdf) {
    // -layout keeps the column spacing, which the page regular expressions below allow for with
    // \s.
    return run("pdftotext", {"-layout", pdf, "-"});
}

// Gives -1 when pdfinfo reports no "Pages:" line, which never equals an expected count.
int pdfPages(const QString& pdf) {
    QRegularExpression pages(R"(Pages:\s+(\d+))");
    auto m = pages.match(run("pdfinfo", {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

struct Word {
    QString text;
    double x, y; // top left, points
};

// The words of page 1 with their boxes.
QList<Word> pdfWords(const QString& pdf) {
    QList<Word> words;
    QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re");
    auto it = word.globalMatch(run("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"}));
    while (it.hasNext()) {
        auto m = it.next();
        // Unlike the report tests, the text is not unescaped. The words checked here contain no
        // characters that pdftotext escapes.
        words.push_back({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return words;
}

} // namespace

// Writes three small page files into one temporary folder and prints them with a fixed 12-point
// Courier New request. Every position check can then use a 7.2-point character cell. init rewrites
// the pages before each test function.
class ReportPrintTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // The trailing slash lets page file names be appended directly.
    QString folder() const { return dir.path() + "/"; }
    // Builds a request for pages first to last. The font, style and size stay the same in every
    // test, so column widths are known.
    PrintRequest request(int first, int last, int copies = 1) const {
        PrintRequest r;
        r.appFolder = folder().toStdString();
        r.printMode = 0;
        r.first = first;
        r.last = last;
        r.copies = copies;
        r.extendedMarginsOff = 10;
        r.fontName = "Courier New";
        r.fontStyle = "Regular";
        r.fontSize = "12";
        r.orientation = "Portrait";
        return r;
    }

  private slots:
    void init() {
        for (int p = 1; p <= 3; ++p) {
            // Each page's lines carry its number, so order and page ranges can be read back from
            // the text.
            QByteArray text = "PAGE" + QByteArray::number(p) + "\r\n";
            text += "Alpha" + QByteArray::number(p) + "   Beta\r\n";
            // "Alpha1" is six characters and three blanks follow, so Beta starts in column 9.
            // Gamma starts in column 5.
            text += "     Gamma" + QByteArray::number(p) + "\r\n";
            writeFile(folder() + QString::fromStdString(reportPageFileName(p)), text);
        }
    }

    void pagesPrintInOrderWithTheirText() {
        const QString pdf = dir.filePath("report.pdf");
        PrintOutcome out = printReportToPdf(request(1, 3), pdf);
        QVERIFY2(out.ok, qPrintable(out.error));
        QCOMPARE(out.pagesPrinted, 3);
        QCOMPARE(pdfPages(pdf), 3);
        // pdftotext ends each page with a form feed, so piece p - 1 is page p.
        const QStringList pages = pdfText(pdf).split('\f');
        for (int p = 1; p <= 3; ++p) {
            const QString page = pages.value(p - 1);
            const QString n = QString::number(p);
            QVERIFY2(QRegularExpression("PAGE" + n + "\\s*\\n\\s*Alpha" + n +
                                        "\\s+Beta\\s*\\n\\s*Gamma" + n)
                         .match(page)
                         .hasMatch(),
                     qPrintable(page));
        }
    }

    void linesSitOneLineApartInFixedColumns() {
        const QString pdf = dir.filePath("bbox.pdf");
        QVERIFY(printReportToPdf(request(1, 1), pdf).ok);
        QList<Word> words = pdfWords(pdf);
        // Returns an empty Word when a text is missing. The check on text below catches that case.
        auto find = [&](const QString& t) {
            for (const Word& w : words)
                if (w.text == t) return w;
            return Word{};
        };
        const Word page = find("PAGE1"), alpha = find("Alpha1"), beta = find("Beta"),
                   gamma = find("Gamma1");
        QVERIFY(!page.text.isEmpty() && !gamma.text.isEmpty() && !beta.text.isEmpty());
        // 12 point fixed pitch: a character is 7.2 points wide; lines about 12-14 apart.
        const double charWidth = 7.2;
        // The spacing between the tops of the first two lines is compared with the next pair to
        // show the spacing is even.
        const double line = alpha.y - page.y;
        QVERIFY2(line > 11 && line < 16, qPrintable(QString::number(line)));
        QVERIFY(std::abs((gamma.y - alpha.y) - line) < 0.5);
        QVERIFY(std::abs(alpha.x - page.x) < charWidth / 2);
        // Nine cells of 7.2 points put Beta 64.8 points right of Alpha1, within half a cell.
        QVERIFY(std::abs((beta.x - alpha.x) - 9 * charWidth) < charWidth / 2);
        QVERIFY(std::abs((gamma.x - alpha.x) - 5 * charWidth) < charWidth / 2);
    }

    // Page files are Windows-1252: accented letters and the euro sign print as
    // themselves, in their character cells like every other letter.
    void codePageLettersPrintInTheirCells() {
        // (the literal is split where a hex escape would swallow the next letter)
        const QByteArray line = "Caf\xe9  Pe\xf1"
                                "a  \x80"
                                "5  Stra\xdf"
                                "e\r\n";
        // Page 9 is written only in this test, so the range 9 to 9 prints just this line.
        writeFile(folder() + QString::fromStdString(reportPageFileName(9)), line);
        const QString pdf = dir.filePath("letters.pdf");
        QVERIFY(printReportToPdf(request(9, 9), pdf).ok);
        QList<Word> words = pdfWords(pdf);
        QStringList texts;
        for (const Word& w : words)
            texts << w.text;
        QCOMPARE(texts, (QStringList{QString::fromUtf8("Café"), QString::fromUtf8("Peña"),
                                     QString::fromUtf8("€5"), QString::fromUtf8("Straße")}));
        const double charWidth = 7.2;
        // Expected cells: "Café" is four letters plus two blanks, putting the next word at 6. The
        // word after that is at 12, and "€5" plus two blanks puts Straße at 16.
        const int columns[] = {0, 6, 12, 16};
        // words[0] to words[3] follow the order the QCOMPARE above has already fixed.
        for (int i : {1, 2, 3})
            QVERIFY2(std::abs((words[i].x - words[0].x) - columns[i] * charWidth) < charWidth / 2,
                     qPrintable(texts[i]));
    }

    void copiesAndRangesGiveTheirPages_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("copies");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("one page") << 2 << 2 << 1 << QStringList{"PAGE2"};
        QTest::newRow("range") << 2 << 3 << 1 << QStringList{"PAGE2", "PAGE3"};
        QTest::newRow("copies") << 1 << 2 << 2 << QStringList{"PAGE1", "PAGE2", "PAGE1", "PAGE2"};
    }
    void copiesAndRangesGiveTheirPages() {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, copies);
        QFETCH(QStringList, order);
        const QString pdf = dir.filePath("range.pdf");
        QVERIFY(printReportToPdf(request(first, last, copies), pdf).ok);
        QCOMPARE(pdfPages(pdf), order.size());
        QStringList seen;
        // SkipEmptyParts and the trim check drop the empty piece after the last form feed.
        for (const QString& page : pdfText(pdf).split('\f', Qt::SkipEmptyParts))
            if (!page.trimmed().isEmpty())
                seen << page.trimmed().section(QRegularExpression("\\s"), 0, 0);
        QCOMPARE(seen, order);
    }

    void stopEndsAfterThePageInHand() {
        const QString pdf = dir.filePath("stopped.pdf");
        ScriptedProgress progress(1); // cancelled once the first page is done
        PrintOutcome out = printReportToPdf(request(1, 3), pdf, progress);
        QVERIFY(out.stopped);
        QCOMPARE(out.pagesPrinted, 1);
        QCOMPARE(pdfPages(pdf), 1); // no blank sheet after it
        // The progress title still names the page that was being printed when the stop came.
        QCOMPARE(progress.title, std::string("Printing page 1  Copy 1"));
    }

    void aMissingPageLeavesTheOldFile() {
        const QString pdf = dir.filePath("kept.pdf");
        writeFile(pdf, "earlier");
        // Page 4 has no file, so printing fails. The PDF path keeps the bytes written before the
        // call.
        PrintOutcome out = printReportToPdf(request(3, 4), pdf);
        QVERIFY(!out.ok);
        QVERIFY(!out.error.isEmpty());
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("earlier"));
    }
};

QTEST_MAIN(ReportPrintTest)
#include "report_print_test.moc"
