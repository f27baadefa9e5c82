// brackwell-cli's --pdf: a built standard report drawn into a PDF file by the same
// code the program prints with. The drawing lives in a module loaded only for this.
#pragma once
#include "reports/report_build.h"

#include <string>

namespace bw::cli {

// Prints every page of a report just built in appFolder to path (replaced whole);
// false with why when it failed.
bool printBuiltReportPdf(const std::string& appFolder, const ReportBuildResult& built,
                         int extendedMarginsOff, const std::string& path, std::string& why);

} // namespace bw::cli
