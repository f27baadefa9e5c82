/*
 * Maps each report to the option checkboxes its window shows and their captions, and moves option
 * values between a setup entry and a ReportOptionsForm. Checkbox k is stored in Options[k-1], and
 * numberOption gives the slot of the number-of-scores field. showReportOptions and SaveReportSetup
 * both rely on these two maps, so a change to either map alters both reading and writing. Saving
 * checks every number against a range and falls back to a fixed value. Loading stamps today's date
 * on every entry, and reportOptionsNotices tells whether handicaps may need recalculating.
 */
#include "reports/report_options_form.h"

#include "common/numbers.h"
#include "common/routines.h"
#include "common/text.h"

#include <cmath>

namespace bw {

// Reports not listed here, such as 4, 9 or 10, show no checkboxes. Some listed boxes have no
// caption entry, for example report 2 box 7.
const std::vector<int>& reportCheckBoxes(int report) {
    static const std::vector<int> none;
    static const std::vector<int> r1 = {1};
    static const std::vector<int> r2 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    static const std::vector<int> posting = {2, 3, 4, 5};
    static const std::vector<int> mail = {1, 2, 3, 4, 5, 6, 7, 8};
    static const std::vector<int> r7 = {2, 3, 4, 5, 6, 7};
    static const std::vector<int> r13 = {2, 3};
    static const std::vector<int> r15 = {3};
    static const std::vector<int> r19 = {3, 4};
    switch (report) {
    case 1:
        return r1;
    case 2:
        return r2;
    case 3:
    case 5:
    case 11:
    case 18:
        return posting;
    case 6:
    case 8:
        return mail;
    case 7:
        return r7;
    case 13:
        return r13;
    case 15:
        return r15;
    case 19:
        return r19;
    default:
        return none;
    }
}

// Searched linearly. With factorWording, "Index" becomes "Factor", so report 11 box 2 reads "Print
// Factor". A pair not in the table gives an empty caption.
std::string reportCheckCaption(int report, int k, bool factorWording) {
    static const std::vector<std::pair<std::pair<int, int>, const char*>> captions = {
        {{1, 1}, "Print ID#"},
        {{2, 1}, "Print ID#"},
        {{2, 2}, "Print Home Course"},
        {{2, 3}, "Print Course Handicap"},
        {{2, 4}, "Telephone Number"},
        {{2, 5}, "Print Group"},
        {{2, 6}, "Print # of Rounds"},
        {{2, 8}, "Print Scores"},
        {{2, 9}, "Print Score Dates"},
        {{2, 10}, "Print Score Courses"},
        {{3, 2}, "Print 'CR/SL' on header"},
        {{3, 3}, "Remove Center Line"},
        {{3, 4}, "Print Handicap"},
        {{3, 5}, "Print ID#"},
        {{5, 2}, "Print 'CR/SL' on header"},
        {{5, 3}, "Remove Center Line"},
        {{5, 4}, "Print Handicap"},
        {{5, 5}, "Print ID#"},
        {{6, 1}, "Print ID#"},
        {{6, 3}, "Print Last Name, First Name   (Doe, John)"},
        {{6, 4}, "Print Title (MR. MS.)"},
        {{6, 5}, "Print Address"},
        {{6, 6}, "Print Telephne #"},
        {{6, 7}, "Print Handicap"},
        {{6, 8}, "Print Group Name"},
        {{8, 1}, "Print ID#"},
        {{8, 3}, "Print Last Name, First Name   (Doe, John)"},
        {{8, 4}, "Print Title (Mr. Ms.)"},
        {{8, 5}, "Print Address"},
        {{8, 6}, "Print Telephne #"},
        {{8, 7}, "Print Handicap"},
        {{8, 8}, "Print Group Name"},
        {{7, 2}, "Print ID#"},
        {{7, 3}, "Print Organization Name"},
        {{7, 5}, "Print Scores"},
        {{7, 6}, "Print Score Dates"},
        {{7, 7}, "Print Score Courses"},
        {{11, 2}, "Print Index"},
        {{11, 3}, "Print Course Handicap"},
        {{11, 4}, "Print Points (Points = 36 - Handicap)"},
        {{11, 5}, "Print ID#"},
        {{13, 2}, "Print ID#"},
        {{13, 3}, "Print Signup Sheet"},
        {{15, 3}, "Compare Handicap NOT Index"},
        {{18, 2}, "Print ID#"},
        {{18, 3}, "Print Home Course Handicap"},
        {{18, 4}, "Print Home Rating\\Slope"},
        {{18, 5}, "Print # of rounds for the season"},
        {{19, 3}, "Print ID#"},
        {{19, 4}, "Print Home Course Handicap"},
    };
    for (const auto& [key, text] : captions)
        if (key.first == report && key.second == k)
            return factorWording ? ReplaceText(text, "Index", "Factor", 0) : std::string(text);
    return "";
}

// Boxes outside 1..20 are ignored. On report 18, boxes 4 and 5 exclude each other: switching one
// on clears the other, and switching one off changes nothing else.
void ReportOptionsForm::setCheck(int k, bool on) {
    if (k < 1 || k > 20) return;
    checks[static_cast<size_t>(k)] = on;
    if (report == 18 && on && (k == 4 || k == 5))
        checks[static_cast<size_t>(k == 4 ? 5 : 4)] = false;
}

// The ReportDate of entries 1..25 is replaced by today as mm/dd/yy, so a stored date is never
// shown.
ReportSetupRecord loadReportOptions(const RecordFile& file, Date today) {
    ReportSetupRecord rec = readReportSetup(file);
    const std::string date = formatDate(today, "mm/dd/yy");
    for (int n = 1; n <= 25; ++n)
        rec.entry(n).ReportDate = date;
    return rec;
}

// The new-scores notice needs both RecalcNeeded 1 and the notify option; the options-changed
// notice shows whenever RecalcNeeded is 2.
void reportOptionsNotices(const RosterHeader& header, Asker& asker) {
    if (header.RecalcNeeded == 1 && (header.OptionFlags & OptNotifyNotUpToDate))
        asker.show(Message::notice("Notice",
                                   "New scores have been added, handicaps may not be up todate."));
    if (header.RecalcNeeded == 2)
        asker.show(Message::notice(
            "Notice", "Handicap OPTIONS have been changed! Handicaps should be recalculated."));
}

namespace {

// Report 2 keeps its count in Options[10], past its ten boxes in Options[0..9]. Report 7's count
// in Options[7] follows its boxes in Options[1..6].
int numberOption(int report) {
    switch (report) {
    case 2:
        return 10;
    case 4:
        return 1;
    case 7:
        return 7;
    default:
        return -1;
    }
}

std::string slopeText(int16_t v) {
    return std::to_string(v);
}

// The parsed value is rounded half to even before the range check. So "112.5" stores 112, and
// "300" checked against 55..199 stores the fallback.
int16_t storedNumber(const std::string& text, int low, int high, int16_t otherwise) {
    double v = roundHalfEven(static_cast<double>(ParseNumber(text)));
    if (v < low || v > high) return otherwise;
    return static_cast<int16_t>(v);
}

} // namespace

// A box is on only when its option is exactly 1. Report 1's dues flag is any nonzero Options[1],
// which saving writes as -1. With the window shown, report 19 restarts at column 1, row 1.
ReportOptionsForm showReportOptions(const ReportSetupRecord& record, int report, bool windowShown) {
    ReportOptionsForm f;
    f.report = report;
    const ReportSetupEntry& e = record.entry(report);
    for (int k : reportCheckBoxes(report))
        f.checks[static_cast<size_t>(k)] = e.option(k - 1) == 1;
    if (report == 1) f.duesInformation = e.option(1) != 0;
    int n = numberOption(report);
    if (n >= 0) f.numberOfScores = std::to_string(e.option(n));
    if (report == 2) {
        f.course2 = trim(storedText(record.Course2));
        f.course3 = trim(storedText(record.Course3));
        f.mSlope2 = slopeText(record.MSlope2);
        f.lSlope2 = slopeText(record.LSlope2);
        f.mSlope3 = slopeText(record.MSlope3);
        f.lSlope3 = slopeText(record.LSlope3);
    }
    if (report == 19) {
        f.startColumn = windowShown ? 1 : e.option(0);
        f.startRow = windowShown ? 1 : e.option(1);
    }
    return f;
}

// Reports outside 1..kReportEntries-1 are ignored. The count of scores accepts 1..75, falling back
// to 20. Slopes accept 55..199, falling back to 113. Report 19 accepts column 1..2 and row 1..5,
// each falling back to 1.
void SaveReportSetup(ReportSetupRecord& record, const ReportOptionsForm& form) {
    const int report = form.report;
    if (report < 1 || report >= kReportEntries) return;
    ReportSetupEntry& e = record.entry(report);
    for (int k : reportCheckBoxes(report))
        e.Options[static_cast<size_t>(k - 1)] = form.checks[static_cast<size_t>(k)] ? 1 : 0;
    if (report == 1) e.Options[1] = form.duesInformation ? -1 : 0;
    int n = numberOption(report);
    if (n >= 0) e.Options[static_cast<size_t>(n)] = storedNumber(form.numberOfScores, 1, 75, 20);
    if (report == 2) {
        record.Course2 = trim(form.course2);
        record.Course3 = trim(form.course3);
        record.MSlope2 = storedNumber(form.mSlope2, 55, 199, 113);
        record.LSlope2 = storedNumber(form.lSlope2, 55, 199, 113);
        record.MSlope3 = storedNumber(form.mSlope3, 55, 199, 113);
        record.LSlope3 = storedNumber(form.lSlope3, 55, 199, 113);
    }
    if (report == 19) {
        e.Options[0] = static_cast<int16_t>(
            form.startColumn >= 1 && form.startColumn <= 2 ? form.startColumn : 1);
        e.Options[1] =
            static_cast<int16_t>(form.startRow >= 1 && form.startRow <= 5 ? form.startRow : 1);
    }
}

} // namespace bw
