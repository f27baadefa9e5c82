// What brackwell-cli hands the PDF module: one entry point with C linkage, found by
// name after the module is loaded. Both sides are built from this tree by the same
// compiler, so the job may carry the engine's own types.
#pragma once
#include "reports/report_build.h"

#include <string>

#define BW_CLI_PDF_ENTRY bw_cli_print_report_pdf
#define BW_CLI_PDF_ENTRY_NAME "bw_cli_print_report_pdf"
#define BW_CLI_PDF_MODULE "brackwell-cli-pdf.so"

namespace bw::cli {

struct PdfJob {
    const std::string* appFolder = nullptr;
    const ReportBuildResult* built = nullptr;
    int extendedMarginsOff = 0;
    const std::string* path = nullptr;
};

using PdfEntry = bool (*)(const PdfJob* job, std::string* why);

} // namespace bw::cli
