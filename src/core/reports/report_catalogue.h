// The standard reports: their menu places, captions, print modes, default setups
// and the layout values the parameters window accepts.
#pragma once
#include "reports/report_setup.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// How the print step treats the page files of a report.
enum PrintMode : int { PrintPlain = 0, PrintLaserLabels = 1, PrintDotMatrix = 2 };

struct ReportInfo {
    int report;          // entry number in REPORTS.CFG
    int menu;            // place in the viewer's Reports menu; 0 = none
    std::string caption; // report options window caption
    int printMode;
};

// Every report in menu order, the alignment report last.
const std::vector<ReportInfo>& reportCatalogue();
const ReportInfo* findReport(int report);
// The report number at a menu place; 0 when none.
int reportOfMenu(int menu);

// The viewer's Reports menu, top to bottom. An item without a report is a separator;
// dot-matrix items go into the submenu kDotMatrixSubmenu.
struct ReportMenuItem {
    std::string caption; // as the menu shows it
    int report;          // 0: a separator
    bool dotMatrix = false;
};
inline constexpr const char* kDotMatrixSubmenu = "DotMatix Printers";
const std::vector<ReportMenuItem>& reportsMenu();
// The name the menu gives a report: its caption without the place number and the
// spaces around it ("Directory of Golfers (Address\Phone\Dues)", "Alignment Report");
// empty for a report the menu does not hold.
std::string reportMenuName(int report);
// The report whose menu name is name, ignoring case and the spaces around name; the
// whole name must match. 0 when none does.
int reportOfMenuName(std::string_view name);

struct ReportDefaults {
    std::string title;
    std::vector<int> header; // HeaderLines indexes switched on
    bool landscape;
    int length, width, top, bottom, left;
    int fontSize;
};
const ReportDefaults* reportDefaults(int report);

struct LayoutRange {
    std::array<int, 5> low; // Page Length, Page Width, Top, Bottom, Left
    std::array<int, 5> high;
};
const LayoutRange* layoutRange(int report);

// The defaults of a report put into an entry: title, header elements, layout,
// orientation, "Courier New" "Regular", no double spacing, date, alignment 0, 0.
// Options, SetupDone and PageCounter are left alone.
void applyReportDefaults(ReportSetupEntry& entry, int report, const std::string& dateText);

} // namespace bw
