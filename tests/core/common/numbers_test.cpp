#include "common/numbers.h"
#include "common/routines.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace bw {
namespace {

struct FormatCase {
    double value;
    const char* pattern;
    const char* expected;
};

class FormatNumberTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberTest, FormatsWithPattern) {
    const auto& c = GetParam();
    EXPECT_EQ(FormatNumber(c.value, c.pattern), c.expected) << c.value << " with " << c.pattern;
}

const FormatCase kFormatCases[] = {
    FormatCase{12.36, "0.0;+0.0", "12.4"}, FormatCase{-1.24, "0.0;+0.0", "+1.2"},
    FormatCase{-3, "#0;+0", "+3"}, FormatCase{0, "#0;+0", "0"}, FormatCase{7, "000", "007"},
    FormatCase{71.2, "00.0", "71.2"}, FormatCase{9.5, "00.0", "09.5"},
    FormatCase{0.15, "0.0", "0.2"}, FormatCase{2.5, "0", "3"}, FormatCase{-2.5, "0", "-3"},
    FormatCase{12, "00000", "00012"}, FormatCase{0, "0; ; ", " "}, FormatCase{5, "0; ; ", "5"},
    FormatCase{1234.5, "#,##0.00", "1,234.50"}, FormatCase{0, "#", ""},
    FormatCase{-0.04, "0.0", "0.0"}, FormatCase{-1.5, "0.00;-0.00", "-1.50"},
    FormatCase{7.25, "0.00 ", "7.25 "}, FormatCase{3, " 000", " 003"}, FormatCase{12, "##0", "12"},
    // The handicap and index patterns: plus values lose the minus sign.
    FormatCase{-0.04, "#0.0;+0.0", "+0.0"}, FormatCase{5, "#0.0;+0.0", "5.0"},
    FormatCase{-1.5, "#0.00;+0.00", "+1.50"}, FormatCase{0.125, "#0.00;+0.00", "0.13"},
    FormatCase{-1.24, "00.0;+0.0", "+1.2"}, FormatCase{5.25, "00.0;+0.0", "05.3"},
    FormatCase{-9.99, "0.0;+0.0", "+10.0"}, FormatCase{36.45, "0.0;+0.0", "36.5"},
    // Values wider than the pattern keep every digit.
    FormatCase{100, "00.0", "100.0"}, FormatCase{1000, "000", "1000"},
    FormatCase{1e-20, "0.0", "0.0"}, FormatCase{0.96, "0.0", "1.0"},
    FormatCase{9.96, "00.0", "10.0"}, FormatCase{1234567, "#,##0", "1,234,567"},
    FormatCase{999.5, "#0", "1000"},
    // Three sections: zero has its own; literal-only and empty sections show as they are.
    FormatCase{0, "0.0;-0.0;zero", "zero"}, FormatCase{-2, "0.0;(0.0);zero", "(2.0)"},
    FormatCase{0, "0;-0;", ""}, FormatCase{-3, "N/A;none", "none"},
    FormatCase{4, "#0;-#0;0;ignored", "4"}, FormatCase{0, "", ""},
    // Literals around the digits, optional fraction digits.
    FormatCase{1234.5, "$#,##0.00 due", "$1,234.50 due"}, FormatCase{2.5, "#.##", "2.5"},
    FormatCase{2, "0.#", "2"}, FormatCase{2, "#.#0", "2.00"}, FormatCase{-0.001, "0.00", "0.00"},
    FormatCase{1.0 / 0.0, "0.0", "0.0"}};

INSTANTIATE_TEST_SUITE_P(Patterns, FormatNumberTest, ::testing::ValuesIn(kFormatCases));

// Patterns are taken apart once and kept: many patterns used in turn, more than are
// kept at once, and the same pattern with other values give the same texts as alone.
TEST(FormatNumber, RepeatedAndInterleavedPatternsKeepTheirResults) {
    for (int round = 0; round < 3; ++round) {
        for (const FormatCase& c : kFormatCases)
            EXPECT_EQ(FormatNumber(c.value, c.pattern), c.expected)
                << c.value << " with " << c.pattern << " in round " << round;
        // Backwards, so that what was pushed out comes back in another order.
        for (size_t i = std::size(kFormatCases); i-- > 0;)
            EXPECT_EQ(FormatNumber(kFormatCases[i].value, kFormatCases[i].pattern),
                      kFormatCases[i].expected);
    }
    // A pattern read from a buffer that changes afterwards is kept by its text.
    std::string pattern = "00.0";
    EXPECT_EQ(FormatNumber(9.5, pattern), "09.5");
    pattern = "000";
    EXPECT_EQ(FormatNumber(9.5, pattern), "010");
}

TEST(Rounding, HalvesGoToEven) {
    EXPECT_EQ(roundHalfEven(2.5f), 2.0f);
    EXPECT_EQ(roundHalfEven(3.5f), 4.0f);
    EXPECT_EQ(roundHalfEven(-2.5f), -2.0f);
    EXPECT_EQ(Fix(-2.7f), -2.0f);
    EXPECT_EQ(Fix(2.7f), 2.0f);
}

TEST(ParseNumber, ReadsLeadingNumber) {
    EXPECT_FLOAT_EQ(ParseNumber("12.5"), 12.5f);
    EXPECT_FLOAT_EQ(ParseNumber("12,5"), 12.0f);
    EXPECT_FLOAT_EQ(ParseNumber("12,5", true), 12.5f);
    EXPECT_FLOAT_EQ(ParseNumber("12.5", true), 12.5f);
    EXPECT_FLOAT_EQ(ParseNumber(" -3.2abc"), -3.2f);
    EXPECT_FLOAT_EQ(ParseNumber("abc"), 0.0f);
}

} // namespace
} // namespace bw
