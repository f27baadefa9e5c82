// The report as one text for the editor and the website: trailing blanks and final
// line ends gone, pages separated by the dashed rule, nothing after the last page.
#include "common/files.h"
#include "reports/report_engine.h"
#include "reports/report_text.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

struct GatherCase {
    const char* name;
    std::vector<std::string> pages;
    std::string expected;
};

const std::string kRule = "\r\n\r\n" + std::string(83, '-') + "\r\n\r\n";

class GatherReportText : public ::testing::TestWithParam<GatherCase> {};

TEST_P(GatherReportText, JoinsTidiedPages) {
    test::TempFolder folder("report-text");
    const GatherCase& c = GetParam();
    for (size_t i = 0; i < c.pages.size(); ++i)
        ASSERT_TRUE(writeWholeFile(folder.path() + reportPageFileName(int(i) + 1), c.pages[i]));
    EXPECT_EQ(gatherReportText(folder.path(), int(c.pages.size())), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GatherReportText,
    ::testing::Values(
        GatherCase{"three_pages",
                   {"PAGE 1   \r\nA  \r\n\r\n", "PAGE 2\r\n", "PAGE 3 \r\n B\r\n\r\n\r\n"},
                   "PAGE 1\r\nA" + kRule + "PAGE 2" + kRule + "PAGE 3\r\n B"},
        // Many blanks before a line end, and blank lines of blanks only.
        GatherCase{"blank_runs", {"X" + std::string(40, ' ') + "\r\n   \r\nY\r\n"}, "X\r\n\r\nY"},
        // Blanks inside a line and at the very end (no line end) stay.
        GatherCase{"inner_blanks_kept", {"A  B  "}, "A  B  "},
        GatherCase{"empty_page", {"", "Z\r\n"}, kRule + "Z"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GatherReportText, AMissingPageIsEmptyNotARepeat) {
    test::TempFolder folder("report-text");
    ASSERT_TRUE(writeWholeFile(folder.path() + reportPageFileName(1), "ONE\r\n"));
    ASSERT_TRUE(writeWholeFile(folder.path() + reportPageFileName(3), "THREE\r\n"));
    EXPECT_EQ(gatherReportText(folder.path(), 3), "ONE" + kRule + kRule + "THREE");
    EXPECT_EQ(gatherReportText(folder.path(), 0), "");
}

} // namespace
} // namespace bw
