// The report options window without its widgets: the values its frame shows for
// one report, how they are filled from the setup record and how they are stored.
#pragma once
#include "common/asker.h"
#include "common/message.h"
#include "reports/report_setup.h"
#include "store/records.h"

#include <array>
#include <string>
#include <vector>

namespace bw {

struct ReportOptionsForm {
    int report = 0;
    std::array<bool, 21> checks{}; // check box k at index k (1..20)
    bool duesInformation = false;  // report 1: the Print "Dues" information option
    std::string numberOfScores;    // reports 2, 4 and 7
    std::string course2, mSlope2, lSlope2, course3, mSlope3, lSlope3; // report 2
    int startRow = 1, startColumn = 1;                                // report 19
    std::string teeName = "White"; // report 10; read at build time, never stored

    // Sets check box k, clearing its partner where the window does (report 18: 4 and 5).
    void setCheck(int k, bool on);
};

// The check boxes a report's frame holds (hidden ones included), in order.
const std::vector<int>& reportCheckBoxes(int report);
// The caption of check box k of a report; "Index" reads "Factor" when factorWording.
std::string reportCheckCaption(int report, int k, bool factorWording);

// The options window's load step: record 1 of REPORTS.CFG with the ReportDate of
// entries 1..25 set to today.
ReportSetupRecord loadReportOptions(const RecordFile& file, Date today);
// Shows the notices the options window gives when it loads, in order: new scores
// not yet in the handicaps (when the roster asks to be told), changed options.
void reportOptionsNotices(const RosterHeader& header, Asker& asker);

// Fills the frame from the report's entry. windowShown: the window is being shown,
// so report 19's row and column lists go back to 1.
ReportOptionsForm showReportOptions(const ReportSetupRecord& record, int report, bool windowShown);

// Copies the frame's values into the entry and the extra courses: a number of
// scores outside 1..75 as 20, a slope outside 55..199 as 113. The caller writes
// the record.
void SaveReportSetup(ReportSetupRecord& record, const ReportOptionsForm& form);

} // namespace bw
