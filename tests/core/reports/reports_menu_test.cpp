// The Reports menu's table: its place numbers agree with the catalogue, and the names
// it gives the reports are what the command line takes in place of a number.
#include "reports/report_catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace bw::testing {
namespace {

// Every report of the catalogue is in the menu once, and a numbered caption carries
// the catalogue's place number for its report.
TEST(ReportsMenu, HoldsEveryReportOnceAtItsCataloguePlace) {
    std::set<int> seen;
    int place = 0;
    for (const ReportMenuItem& item : reportsMenu()) {
        if (!item.report) continue;
        EXPECT_TRUE(seen.insert(item.report).second) << item.report;
        const ReportInfo* r = findReport(item.report);
        ASSERT_NE(r, nullptr) << item.caption;
        const int number = std::atoi(item.caption.c_str());
        EXPECT_EQ(number, r->menu) << item.caption;
        if (number) {
            EXPECT_EQ(number, ++place) << item.caption;
        }
        EXPECT_EQ(item.dotMatrix, r->printMode == PrintDotMatrix) << item.caption;
    }
    EXPECT_EQ(seen.size(), reportCatalogue().size());
}

struct NameCase {
    const char* given;
    int report; // 0: no report has that name
};

TEST(ReportsMenu, NamesAreMatchedWholeAndWithoutRegardToCase) {
    const NameCase cases[] = {
        {"Directory of Golfers (Address\\Phone\\Dues)", 1},
        {"handicap sheet - group", 2},
        {"HANDICAP DIRECTORY - 3 COLUMN", 13}, // the caption's trailing space is not asked for
        {"  Course by Tee ", 10},
        {"Alignment Report", 12},
        {"Mailing Labels - DotMatrix Printers", 8},
        {"Handicap Sheet", 0},       // a prefix names nothing
        {"Directory of Golfers", 0}, // the options window's caption is not the menu's name
        {"4.  Handicap Sheet - Group", 0},
        {"", 0},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(reportOfMenuName(c.given), c.report) << c.given;
}

TEST(ReportsMenu, TheNameDropsThePlaceNumber) {
    EXPECT_EQ(reportMenuName(11), "Handicap Directory - 2 Column");
    EXPECT_EQ(reportMenuName(6), "Mailing Labels - Laser/Inkjet Printers");
    EXPECT_EQ(reportMenuName(12), "Alignment Report");
    EXPECT_EQ(reportMenuName(16), ""); // no such report
    EXPECT_EQ(reportMenuName(0), "");
}

} // namespace
} // namespace bw::testing
