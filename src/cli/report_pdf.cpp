#include "report_pdf.h"

#include "report_printer.h"
#include "reports/report_print.h"

#include <QGuiApplication>
#include <QString>

#include <cstdlib>
#include <memory>

namespace bw::cli {

bool printBuiltReportPdf(const std::string& appFolder, const ReportBuildResult& built,
                         int extendedMarginsOff, const std::string& path, std::string& why) {
    PrintRequest request;
    request.appFolder = appFolder;
    request.printMode = built.printMode;
    request.first = 1;
    request.last = built.pageCount;
    request.copies = 1;
    request.extendedMarginsOff = extendedMarginsOff;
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
        print::printReportToPdf(request, QString::fromStdString(path), noProgress());
    if (!out.ok) why = out.error.toStdString();
    return out.ok;
}

} // namespace bw::cli
