/*
 * Draws a report laid out by layoutReportPrint on a QPrinter. printReport first measures the font
 * on the printer to give the layout a line height in job units, then sets up the page and walks
 * the job's steps. A Page step checks for cancel and restarts progress. NewSheet only marks a
 * sheet as pending, and a Text step takes that sheet and draws one line through PlacedText.
 * printReportToPdf does the same drawing into a temporary PDF, then copies it into the target
 * through QSaveFile.
 */
#include "report_printer.h"

#include "common/numbers.h"
#include "common/text.h"
#include "placed_text.h"
#include "print_heap.h"
#include "reports/report_catalogue.h"
#include "stored_fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>
#include <QTemporaryFile>

#include <algorithm>

namespace bw::print {
namespace {

QString fromCp1252(const std::string& text) {
    return QString::fromStdString(cp1252ToUtf8(text));
}

// Device pixels per unit of the job ("inch" or "point").
double unitScale(const PrintJob& job, const QPrinter& printer) {
    const double dpi = printer.resolution();
    // At 1200 dpi, a point is 1200/72 ≈ 16.7 device pixels and an inch is 1200.
    return job.unit == "point" ? dpi / 72.0 : dpi;
}

void setUpPage(const PrintJob& job, QPrinter& printer) {
    // Any paper other than "legal" prints as Letter.
    printer.setPageSize(QPageSize(job.paper == "legal" ? QPageSize::Legal : QPageSize::Letter));
    printer.setPageOrientation(job.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

} // namespace

QFont reportPrintFont(const PrintJob& job) {
    QFont font;
    setStoredFace(font, job.fontName.empty() ? std::string("Courier New")
                                             : fromCp1252(job.fontName).toStdString());
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // The reports are character-cell pages: a face that is missing or not fixed
    // pitch would break their columns, so the system's fixed face stands in.
    QFontInfo info(font);
    // QFontInfo reports the face actually matched, so a different family (compared without regard
    // to case) means the named face is missing.
    if (!info.fixedPitch() || info.family().compare(font.family(), Qt::CaseInsensitive) != 0)
        font.setFamily(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    // A size of zero or less falls back to 10 points.
    font.setPointSizeF(job.fontSize > 0 ? job.fontSize : 10);
    font.setBold(job.bold);
    font.setItalic(job.italic);
    return font;
}

PrintOutcome printReport(const PrintRequest& requestIn, QPrinter& printer, Progress& progress) {
    PrintOutcome out;
    PrintRequest request = requestIn;
    keepPageBuffers();

    // The engine needs the printed line height, which needs the font on this printer.
    PrintJob shape;
    shape.fontName = request.fontName;
    shape.bold = request.fontStyle.find("Bold") != std::string::npos;
    shape.italic = request.fontStyle.find("Italic") != std::string::npos;
    shape.fontSize = ParseNumber(request.fontSize);
    shape.unit = request.printMode == PrintDotMatrix ? "point" : "inch";
    const QFont font = reportPrintFont(shape);
    const QFontMetricsF metrics(font, &printer);
    // Converts line spacing from device pixels to job units: 200 pixels at 1200 dpi in "point"
    // mode gives 12.
    request.lineHeight = metrics.lineSpacing() / unitScale(shape, printer);

    std::optional<PrintJob> job = layoutReportPrint(request);
    if (!job) {
        out.error = "A page of the report could not be read.";
        return out;
    }
    setUpPage(*job, printer);

    QPainter painter;
    if (!painter.begin(&printer)) {
        out.error = "The printer could not be opened.";
        return out;
    }
    painter.setFont(font);
    painter.setPen(Qt::black);
    const double scale = unitScale(*job, printer);
    // The engine places the top of each line; QPainter draws at the baseline.
    const double ascent = QFontMetricsF(painter.font(), &printer).ascent();
    PlacedText lines(painter);
    // The progress range is pages times copies, with copies held to 1..99. For example, pages 3 to
    // 5 with 2 copies give 6.
    const long range =
        static_cast<long>(request.last - request.first + 1) * std::clamp(request.copies, 1, 99);

    bool newSheet = false;
    // Starts the pending sheet, if there is one, just before something is drawn on it. If the
    // printer refuses, it ends the painter and the progress, and returns false so the caller
    // returns out with the error.
    auto takeNewSheet = [&] {
        if (!newSheet) return true;
        newSheet = false;
        if (printer.newPage()) return true;
        painter.end();
        progress.stop();
        out.error = "The printer refused a new sheet.";
        return false;
    };
    for (const PrintStep& step : job->steps) {
        switch (step.kind) {
        case PrintStep::Page:
            // Reports the pages finished so far before checking for cancel, so progress reflects
            // the last complete page.
            if (out.pagesPrinted > 0) progress.step(out.pagesPrinted);
            if (progress.cancelled()) {
                out.stopped = true;
                painter.end();
                progress.stop();
                return out;
            }
            if (!takeNewSheet()) return out;
            progress.start(printProgressText(false, step.page, step.copy), range, 0);
            ++out.pagesPrinted;
            break;
        case PrintStep::NewSheet:
            // Taken when something follows, so a stop leaves no blank sheet.
            newSheet = true;
            break;
        case PrintStep::Text:
            if (!takeNewSheet()) return out;
            lines.draw(painter, QPointF(step.x * scale, step.y * scale + ascent),
                       fromCp1252(step.text));
            break;
        }
    }
    // This final step covers the last page, which no later Page step reports.
    progress.step(out.pagesPrinted);
    const bool ended = painter.end();
    progress.stop();
    out.ok = ended;
    if (!ended) out.error = "The printer could not finish the document.";
    return out;
}

PrintOutcome printReportToPdf(const PrintRequest& request, const QString& path,
                              Progress& progress) {
    // Drawn into a fresh file beside the target, which replaces the target only
    // once the whole document is written.
    QSaveFile target(path);
    if (!target.open(QIODevice::WriteOnly)) {
        PrintOutcome out;
        out.error = "The file could not be written: " + path;
        return out;
    }
    QTemporaryFile drawn;
    if (!drawn.open()) {
        PrintOutcome out;
        out.error = "No temporary file for the document.";
        return out;
    }
    // Closed at once because only its name is needed; QTemporaryFile removes the file when drawn
    // goes out of scope.
    drawn.close();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(drawn.fileName());
    PrintOutcome out = printReport(request, printer, progress);
    // A stopped run still commits the pages drawn before the stop. Any other failure cancels, so
    // the target keeps its old content.
    if (out.ok || out.stopped) {
        QFile pdf(drawn.fileName());
        // A failed read, write or commit turns even a stopped run into a file error.
        if (!pdf.open(QIODevice::ReadOnly) || target.write(pdf.readAll()) < 0 || !target.commit()) {
            out.ok = false;
            out.error = "The file could not be written: " + path;
        }
    } else {
        target.cancelWriting();
    }
    return out;
}

} // namespace bw::print
