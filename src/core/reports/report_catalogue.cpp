/*
 * Fixed tables describe the standard reports. The catalogue gives each report number its menu
 * place, title and print mode, and further tables hold the Reports menu captions, default setups
 * and layout ranges. Every lookup walks a table in order and returns nullptr, 0 or an empty string
 * when nothing matches. Report numbers are the key everywhere. Names are parsed from the menu
 * captions, so editing a caption changes what reportMenuName returns and what reportOfMenuName
 * accepts.
 */
#include "reports/report_catalogue.h"

#include "common/text.h"

namespace bw {

const std::vector<ReportInfo>& reportCatalogue() {
    // Each entry holds a report number, menu place, title and print mode. For example, report 11
    // is menu place 2, matching "  2.  Handicap Directory - 2 Column" below.
    static const std::vector<ReportInfo> catalogue = {
        {1, 1, "Directory of Golfers", PrintPlain},
        {11, 2, "Handicap Directory - 2 Column", PrintPlain},
        {13, 3, "Handicap Directory - 3 Column", PrintPlain},
        {2, 4, "Handicap Sheet - Group", PrintPlain},
        {4, 5, "Handicap Sheet - Individual", PrintPlain},
        {19, 6, "Handicap Colored Labels - Laser/Inkjet Printers", PrintLaserLabels},
        {5, 7, "Posting Sheet 1", PrintPlain},
        {3, 8, "Posting Sheet 2 - Wide", PrintPlain},
        {14, 9, "Posting Sheet 3 - Detailed", PrintPlain},
        {6, 10, "Mailing Labels - Laser/Inkjet Printers", PrintLaserLabels},
        {15, 11, "Most Improved Golfer", PrintPlain},
        {9, 12, "Course Detail", PrintPlain},
        {10, 13, "Course by Tee", PrintPlain},
        {18, 14, "Handicap Colored Labels - DotMatrix Printers", PrintDotMatrix},
        {7, 15, "Handicap Custom Labels - DotMatrix Printers", PrintDotMatrix},
        {8, 16, "Mailing Labels - DotMatrix Printers", PrintDotMatrix},
        {12, 0, "Alignment Report", PrintPlain},
    };
    return catalogue;
}

// The pointer refers into the static table and stays valid for the whole run.
const ReportInfo* findReport(int report) {
    for (const auto& r : reportCatalogue())
        if (r.report == report) return &r;
    return nullptr;
}

int reportOfMenu(int menu) {
    for (const auto& r : reportCatalogue())
        if (menu > 0 && r.menu == menu) return r.report;
    return 0;
}

const std::vector<ReportMenuItem>& reportsMenu() {
    // An empty caption with report 0 is a separator. The DotMatrix items carry a third value,
    // true.
    static const std::vector<ReportMenuItem> menu = {
        {"  1.  Directory of Golfers (Address\\Phone\\Dues)", 1},
        {"", 0},
        {"  2.  Handicap Directory - 2 Column", 11},
        {"  3.  Handicap Directory - 3 Column ", 13},
        {"  4.  Handicap Sheet - Group", 2},
        {"  5.  Handicap Sheet - Individual", 4},
        {"  6.  Handicap Colored Labels - Laser/Inkjet Printers", 19},
        {"", 0},
        {"  7.  Posting Sheet 1", 5},
        {"  8.  Posting Sheet 2 - Wide", 3},
        {"  9.  Posting Sheet 3 - Detailed", 14},
        {"", 0},
        {"10.  Mailing Labels - Laser/Inkjet Printers", 6},
        {"", 0},
        {"11.  Most Improved Golfer", 15},
        {"", 0},
        {"12.  Course Detail", 9},
        {"13.  Course by Tee", 10},
        {"", 0},
        {"14.  Handicap Colored Labels - DotMatrix Printers", 18, true},
        {"15.  Handicap Custom Labels - DotMatrix Printers", 7, true},
        {"16.  Mailing Labels - DotMatrix Printers", 8, true},
        {"", 0},
        {"Alignment Report", 12},
    };
    return menu;
}

std::string reportMenuName(int report) {
    for (const ReportMenuItem& item : reportsMenu()) {
        // Report 0 is skipped, so separators never match.
        if (item.report != report || report == 0) continue;
        std::string_view name = item.caption;
        // "  1.  " or "10.  ": the place number and its point.
        const size_t first = name.find_first_not_of(' ');
        const size_t digits = name.find_first_not_of("0123456789", first);
        if (digits != first && digits != std::string_view::npos && name[digits] == '.')
            name.remove_prefix(digits + 1);
        // Trimming also drops the trailing space of "  3.  Handicap Directory - 3 Column ".
        return trim(std::string(name));
    }
    return {};
}

int reportOfMenuName(std::string_view name) {
    // Matching ignores case and surrounding spaces; a blank name returns 0.
    const std::string wanted = toLower(trim(std::string(name)));
    if (wanted.empty()) return 0;
    for (const ReportMenuItem& item : reportsMenu())
        if (item.report && toLower(reportMenuName(item.report)) == wanted) return item.report;
    return 0;
}

namespace {
// Each header list names the HeaderLines slots that applyReportDefaults turns on.
const std::vector<int> kFullHeader = {HeaderName,       HeaderBlankLine,  HeaderTitle,
                                      HeaderDottedLine, HeaderPageNumber, HeaderReportDate};
const std::vector<int> kSheetHeader = {HeaderName, HeaderBlankLine, HeaderTitle, HeaderDottedLine,
                                       HeaderReportDate};
const std::vector<int> kTitleHeader = {HeaderTitle, HeaderDottedLine, HeaderPageNumber,
                                       HeaderReportDate};
} // namespace

const ReportDefaults* reportDefaults(int report) {
    // Keyed by report number. Reports 16 and 17 have no entry, so their lookup returns nullptr.
    static const std::vector<std::pair<int, ReportDefaults>> table = {
        {1, {"Directory", kFullHeader, true, 46, 112, 0, 0, 0, 11}},
        {2, {"Handicap Sheet", kFullHeader, false, 60, 83, 0, 0, 3, 11}},
        {3, {"Posting Sheet", kTitleHeader, true, 44, 110, 0, 0, 0, 11}},
        {4, {"Individual Handicap Sheet", kSheetHeader, false, 60, 83, 0, 0, 3, 11}},
        {5,
         {"Posting Sheet",
          {HeaderTitle, HeaderPageNumber, HeaderReportDate},
          false,
          60,
          83,
          0,
          1,
          3,
          11}},
        {6, {"Mailing Labels", {}, false, 80, 94, 0, 0, 0, 10}},
        {7, {"Handicap Cards", {}, false, 18, 60, 0, 0, 0, 11}},
        {8, {"Mailing Labels", {}, false, 9, 60, 0, 0, 0, 11}},
        {9, {"Course Detail Report", kSheetHeader, false, 60, 83, 0, 0, 3, 11}},
        {10, {"Course by Tee Report", kSheetHeader, false, 60, 83, 0, 0, 3, 11}},
        {11, {"Handicap Directory", kTitleHeader, false, 60, 83, 0, 1, 3, 11}},
        {12, {"Alignment Report", {}, false, 85, 132, 0, 0, 0, 11}},
        {13, {"Handicap Directory", kTitleHeader, false, 60, 83, 0, 1, 3, 11}},
        {14, {"Posting Sheet", {}, false, 60, 83, 0, 0, 3, 11}},
        {15, {"Most Improved Golfer", kFullHeader, false, 60, 83, 0, 0, 3, 11}},
        {18, {"Handicap Dot-Labels", {}, false, 12, 80, 0, 0, 0, 12}},
        {19, {"Handicap Dot-Labels", {}, false, 60, 80, 1, 0, 10, 12}},
    };
    for (const auto& [n, d] : table)
        if (n == report) return &d;
    return nullptr;
}

const LayoutRange* layoutRange(int report) {
    // Reports that share the same limits share one static range. Numbers outside the cases, such
    // as 16 and 17, get nullptr.
    static const LayoutRange wide{{25, 40, 0, 0, 0}, {132, 132, 3, 3, 20}};
    static const LayoutRange sheet{{25, 40, 0, 0, 0}, {120, 132, 3, 3, 20}};
    static const LayoutRange mail{{80, 94, 0, 0, 0}, {100, 132, 3, 3, 10}};
    static const LayoutRange dot{{1, 30, 0, 0, 0}, {100, 132, 3, 3, 10}};
    static const LayoutRange directory{{25, 80, 0, 1, 0}, {132, 90, 3, 3, 20}};
    static const LayoutRange posting3{{60, 80, 0, 0, 0}, {132, 90, 3, 3, 20}};
    static const LayoutRange improved{{40, 80, 0, 0, 0}, {132, 90, 0, 0, 20}};
    static const LayoutRange dotLabels{{12, 80, 0, 0, 0}, {12, 80, 3, 3, 20}};
    static const LayoutRange laserLabels{{60, 80, 1, 0, 10}, {60, 80, 1, 0, 10}};
    switch (report) {
    case 1:
    case 2:
    case 3:
    case 5:
        return &wide;
    case 4:
    case 9:
    case 10:
    case 12:
        return &sheet;
    case 6:
        return &mail;
    case 7:
    case 8:
        return &dot;
    case 11:
    case 13:
        return &directory;
    case 14:
        return &posting3;
    case 15:
        return &improved;
    case 18:
        return &dotLabels;
    case 19:
        return &laserLabels;
    default:
        return nullptr;
    }
}

void applyReportDefaults(ReportSetupEntry& entry, int report, const std::string& dateText) {
    const ReportDefaults* d = reportDefaults(report);
    // An unknown report leaves the entry exactly as it was.
    if (!d) return;
    entry.Title = d->title;
    // Every header line is cleared first, so a report with an empty header list ends with all of
    // them off. Listed lines are stored as -1.
    entry.HeaderLines.fill(0);
    for (int h : d->header)
        entry.HeaderLines[static_cast<size_t>(h)] = -1;
    // True is stored as -1 and false as 0, the same way as HeaderLines.
    entry.Landscape = d->landscape ? -1 : 0;
    entry.Layout[kPageLength] = static_cast<int16_t>(d->length);
    entry.Layout[kPageWidth] = static_cast<int16_t>(d->width);
    entry.Layout[kTopMargin] = static_cast<int16_t>(d->top);
    entry.Layout[kBottomMargin] = static_cast<int16_t>(d->bottom);
    entry.Layout[kLeftMargin] = static_cast<int16_t>(d->left);
    // Every report gets Courier New Regular; only the size comes from the table.
    entry.FontName = "Courier New";
    entry.FontStyle = "Regular";
    entry.FontSize = static_cast<int16_t>(d->fontSize);
    // Only StyleFlags[1] is reset, and the other flags keep their values.
    entry.StyleFlags[1] = 0;
    entry.ReportDate = dateText;
    entry.AlignX = 0;
    entry.AlignY = 0;
}

} // namespace bw
