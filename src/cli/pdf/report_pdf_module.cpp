// The module behind brackwell-cli's --pdf: a built standard report drawn into a PDF
// file by the same code the program prints with. It holds everything that needs Qt,
// so that the command line starts without loading Qt's libraries and only a PDF
// asked for loads them (see report_pdf.cpp).
#include "report_pdf_entry.h"

#include "report_printer.h"
#include "reports/report_print.h"

#include <QGuiApplication>
#include <QString>

#include <cstdlib>
#include <memory>

extern "C" __attribute__((visibility("default"))) bool
BW_CLI_PDF_ENTRY(const bw::cli::PdfJob* job, std::string* why) {
    using namespace bw;
    const ReportBuildResult& built = *job->built;
    PrintRequest request;
    request.appFolder = *job->appFolder;
    request.printMode = built.printMode;
    request.first = 1;
    request.last = built.pageCount;
    request.copies = 1;
    request.extendedMarginsOff = job->extendedMarginsOff;
    request.fontName = built.fontName;
    request.fontStyle = built.fontStyle;
    request.fontSize = built.fontSize;
    request.orientation = built.orientation;

    // Fonts and the PDF printer need a GUI application; a script has no display, so
    // the offscreen platform serves unless the caller named one.
    std::unique_ptr<QGuiApplication> app;
    if (!QGuiApplication::instance()) {
        if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") &&
            !std::getenv("WAYLAND_DISPLAY"))
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "brackwell-cli";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    print::PrintOutcome out =
        print::printReportToPdf(request, QString::fromStdString(*job->path), noProgress());
    if (!out.ok) *why = out.error.toStdString();
    return out.ok;
}
