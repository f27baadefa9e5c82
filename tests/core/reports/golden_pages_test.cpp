// Every standard report built from the fixture roster, compared character for
// character with the expected pages in tests/data/reports. Set
// BW_WRITE_GOLDEN=1 to write the expected files from the current build (then read
// them against the column tables before committing).
#include "common/lineformat.h"
#include "report_build_helper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace bw::testing {
namespace {

// The name is both the expected file's stem and the test's name; the tweak edits the setup before
// the build, and the tee name defaults to "White".
struct GoldenCase {
    const char* name;
    int report;
    SetupTweak tweak;
    std::string teeName = "White";
};

// Each pair is an option index and the value to store, narrowed to int16_t; for example {1, -1}
// stores -1 in Options[1].
void setOptions(ReportSetupEntry& e, std::initializer_list<std::pair<int, int>> values) {
    for (auto [i, v] : values)
        e.Options[static_cast<size_t>(i)] = static_cast<int16_t>(v);
}

// Only a carriage return that comes right before a line feed is dropped, so "a\r\nb" becomes
// "a\nb" and a lone carriage return is kept.
std::string readable(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    return out;
}

// The dump also holds each page's positions text and every build message, so a change in either
// one shows up as a golden difference.
std::string dump(const Built& b) {
    std::string out;
    for (size_t p = 0; p < b.pages.size(); ++p) {
        out += "=== page " + std::to_string(p + 1) + "\n" + readable(b.pages[p]);
        // Positions may be shorter than pages; only pages with a matching entry get a positions
        // block.
        if (p < b.positions.size())
            out += "=== positions " + std::to_string(p + 1) + "\n" + readable(b.positions[p]);
    }
    for (const Message& m : b.result.messages)
        out += "=== message " + m.title + ": " + m.text + "\n";
    return out;
}

const std::vector<GoldenCase>& cases() {
    // Cases with a null tweak build from the setup unchanged; the two r10 cases differ only in tee
    // name, "white" in lower case and "Gold".
    static const std::vector<GoldenCase> all = {
        {"r01_phone_address", 1,
         [](ReportSetupRecord& r) {
             setOptions(r.entry(1), {{0, 1}});
         }},
        {"r01_dues_double", 1,
         [](ReportSetupRecord& r) {
             setOptions(r.entry(1), {{1, -1}});
             r.entry(1).StyleFlags[1] = 1;
         }},
        {"r02_everything", 2,
         [](ReportSetupRecord& r) {
             setOptions(
                 r.entry(2),
                 {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 5}});
             r.Course2 = "Pine Valley";
             r.MSlope2 = 131;
             r.LSlope2 = 140;
         }},
        {"r02_scores_only", 2,
         [](ReportSetupRecord& r) {
             setOptions(r.entry(2), {{7, 1}, {10, 20}});
         }},
        {"r03_crsl_handicap_id", 3,
         [](ReportSetupRecord& r) {
             setOptions(r.entry(3), {{1, 1}, {3, 1}, {4, 1}});
         }},
        {"r03_plain", 3,
         [](ReportSetupRecord& r) {
             setOptions(r.entry(3), {{2, 1}});
         }},
        {"r04_individual", 4,
         [](ReportSetupRecord& r) {
             setOptions(r.entry(4), {{1, 20}});
         }},
        {"r05_handicap_id", 5,
         [](ReportSetupRecord& r) {
             setOptions(r.entry(5), {{3, 1}, {4, 1}});
         }},
        {"r05_crsl_no_center", 5,
         [](ReportSetupRecord& r) {
             setOptions(r.entry(5), {{1, 1}, {2, 1}});
         }},
        {"r06_mailing_laser", 6,
         [](ReportSetupRecord& r) {
             setOptions(r.entry(6), {{0, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}});
             r.entry(6).AlignX = 5;
             r.entry(6).AlignY = -3;
         }},
        {"r07_cards", 7,
         [](ReportSetupRecord& r) {
             setOptions(r.entry(7), {{1, 1}, {2, 1}, {4, 1}, {5, 1}, {7, 5}});
         }},
        {"r07_cards_courses_fallback", 7,
         [](ReportSetupRecord& r) {
             setOptions(r.entry(7), {{4, 1}, {6, 1}, {7, 3}});
             r.entry(7).Layout[kPageWidth] = 20;
         }},
        {"r08_mailing_dot", 8,
         [](ReportSetupRecord& r) {
             setOptions(r.entry(8), {{0, 1}, {3, 1}, {4, 1}, {5, 1}});
             r.entry(8).Layout[kLeftMargin] = 2;
         }},
        {"r09_course_detail", 9, nullptr},
        {"r10_course_by_tee", 10, nullptr, "white"},
        {"r10_no_such_tee", 10, nullptr, "Gold"},
        {"r11_index_hcp_id", 11,
         [](ReportSetupRecord& r) {
             setOptions(r.entry(11), {{1, 1}, {2, 1}, {4, 1}});
         }},
        {"r11_points", 11,
         [](ReportSetupRecord& r) {
             setOptions(r.entry(11), {{3, 1}});
         }},
        {"r12_alignment", 12, [](ReportSetupRecord& r) { r.entry(12).Layout[kPageLength] = 6; }},
        {"r13_id_home", 13,
         [](ReportSetupRecord& r) {
             setOptions(r.entry(13), {{1, 1}});
         }},
        {"r13_signup_double", 13,
         [](ReportSetupRecord& r) {
             setOptions(r.entry(13), {{2, 1}});
             r.entry(13).StyleFlags[1] = 1;
         }},
        {"r14_detailed", 14, nullptr},
        {"r15_index", 15, nullptr},
        {"r15_handicap", 15,
         [](ReportSetupRecord& r) {
             setOptions(r.entry(15), {{2, 1}});
         }},
        {"r18_dot_labels", 18,
         [](ReportSetupRecord& r) {
             setOptions(r.entry(18), {{1, 1}, {2, 1}, {3, 1}});
         }},
        {"r18_dot_labels_rounds", 18,
         [](ReportSetupRecord& r) {
             setOptions(r.entry(18), {{2, 1}, {4, 1}});
         }},
        {"r19_laser_labels", 19,
         [](ReportSetupRecord& r) {
             setOptions(r.entry(19), {{0, 2}, {1, 3}, {2, 1}, {3, 1}});
         }},
    };
    return all;
}

class GoldenPages : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenPages, MatchExpectedPages) {
    const GoldenCase& c = GetParam();
    FixtureSource source = fixtureRoster();
    Built b = buildReport(source, c.report, c.tweak, kFixtureGrid, c.teeName);
    const std::string actual = dump(b);
    const std::string path = std::string(BRACKWELL_TEST_DATA) + "/reports/" + c.name + ".txt";
    // Only the variable's presence is tested, so any value, even "0", writes the files; that run
    // is then skipped without comparing.
    if (std::getenv("BW_WRITE_GOLDEN")) {
        // Written in binary so the text is stored exactly as dumped, with the \r\n pairs already
        // reduced by readable.
        std::ofstream(path, std::ios::binary) << actual;
        GTEST_SKIP() << "wrote " << path;
    }
    auto expected = readWholeFile(path);
    ASSERT_TRUE(expected.has_value()) << "missing " << path;
    const std::vector<std::string> want = splitLines(*expected), got = splitLines(actual);
    for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
        const std::string w = i < want.size() ? want[i] : "<none>",
                          g = i < got.size() ? got[i] : "<none>";
        ASSERT_EQ(w, g) << c.name << " line " << i + 1;
    }
    // The whole-text comparison catches any difference the line pass leaves, since it compares the
    // raw text including its line ends.
    EXPECT_EQ(*expected, actual);
}

// Lets googletest print a case by its name instead of its raw bytes.
void PrintTo(const GoldenCase& c, std::ostream* os) {
    *os << c.name;
}

// Each test is named after its case, for example
// Reports/GoldenPages.MatchExpectedPages/r01_phone_address.
INSTANTIATE_TEST_SUITE_P(Reports, GoldenPages, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace bw::testing
