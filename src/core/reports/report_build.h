// Building a standard report: storing the options window's values, the check that
// the report was set up, the report routine and the page count the viewer shows.
#pragma once
#include "reports/report_engine.h"
#include "common/message.h"
#include "reports/report_options_form.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bw {

inline const Message kNeverSetUpMessage{"Report never setup", "Report must first be setup"};

struct ReportBuildRequest {
    std::string appFolder; // page files go here
    ReportSource& source;
    RecordFile& reportsFile;             // REPORTS.CFG, open
    ReportSetupRecord& setup;            // the options window's copy of the record
    ReportOptionsForm form;              // the options window's values for the report
    std::vector<int> gridOrder;          // golfer slots of the main grid's rows, in order
    // Called with the page count once the pages and the setup are saved, as the
    // build's last step (the command line copies the pages to a file here); false
    // undoes the build: the old pages and setup come back.
    std::function<bool(int pageCount)> finishing = {};
};

struct ReportBuildResult {
    bool built = false;          // false: never set up, nothing built
    bool openParameters = false; // the parameters window should open for the report
    int pageCount = 0;
    int printMode = 0;
    // The viewer's labels: font name, style, size and orientation.
    std::string fontName, fontStyle, fontSize, orientation;
    std::vector<Message> messages; // shown in order
    int beeps = 0;
    // A page file or REPORTS.CFG could not be written (or finishing failed): the
    // page files and REPORTS.CFG are as they were before the build.
    bool writeFailed = false;
    bool stopped = false;     // cancelled: pageCount pages were built, whole
};

// Progress "Printing page..." is stepped with the pages finished; cancelled, the
// build ends after the page in hand, every page file written whole, and the
// result's last message says how many pages were built.
ReportBuildResult BuildReport(ReportBuildRequest& request, Progress& progress = noProgress());

} // namespace bw
