// Builds a report on the fixture roster in a temporary program folder and reads
// back its page files.
#pragma once
#include "report_fixture.h"
#include "reports/report_build.h"
#include "reports/report_catalogue.h"

#include <functional>

namespace bw::testing {

struct Built {
    ReportBuildResult result;
    ReportSetupRecord setup;
    std::vector<std::string> pages;     // page file texts
    std::vector<std::string> positions; // positioning file texts (label reports)
};

// A record whose entry for report is set up with its defaults and a fixed date.
inline ReportSetupRecord setUpRecord(int report) {
    ReportSetupRecord rec;
    ReportSetupEntry& e = rec.entry(report);
    applyReportDefaults(e, report, "06/15/26");
    e.SetupDone = 1;
    return rec;
}

using SetupTweak = std::function<void(ReportSetupRecord&)>;

// Builds report with the options window's values taken from the tweaked record.
inline Built buildReport(FixtureSource& source, int report, const SetupTweak& tweak = nullptr,
                         std::vector<int> grid = kFixtureGrid,
                         const std::string& teeName = "White") {
    TempFolder folder;
    Built b;
    b.setup = setUpRecord(report);
    if (tweak) tweak(b.setup);
    ReportOptionsForm form = showReportOptions(b.setup, report, false);
    form.teeName = teeName;
    RecordFile file;
    file.open(folder.path + "REPORTS.CFG", ReportSetupRecord::kSize);
    ReportBuildRequest request{folder.path, source, file, b.setup, form, std::move(grid)};
    b.result = BuildReport(request);
    for (int p = 1; p <= b.result.pageCount; ++p) {
        b.pages.push_back(folder.read(reportPageFileName(p)));
        if (isLabelReport(report)) b.positions.push_back(folder.read(reportFormatFileName(p)));
    }
    b.setup = readReportSetup(file);
    return b;
}

} // namespace bw::testing
