// The entry boxes' rules: keys, texts on leaving, limits and messages.
#include "scores/entry_box_rules.h"

#include "scores/entry_boxes.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

// Each case gives the box kind, the text already in the box, the key pressed and the action
// expected.
struct KeyCase {
    BoxKind kind;
    const char* text;
    char key;
    BoxKey expected;
};

// typed means the key goes in, possibly upper-cased; replaced means the whole text becomes the
// given text. kDiscard is the value-initialised BoxKey, which these expectations use for a dropped
// key.
BoxKey typed(char c) {
    return {BoxKey::Type, c, {}};
}
BoxKey replaced(const char* t) {
    return {BoxKey::Replace, 0, t};
}
const BoxKey kDiscard{};

class BoxKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(BoxKeys, KeyDoesWhatTheBoxAllows) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(boxKey(c.kind, c.text, c.key), c.expected)
        << "text '" << c.text << "' key '" << c.key << "'";
}

// In a handicap box, digits, blanks and backspace pass as typed, and "-" turns into "+" just as
// "+" does. The Index box follows the same rules.
INSTANTIATE_TEST_SUITE_P(Handicap, BoxKeys,
                         testing::Values(KeyCase{BoxKind::Handicap, "", '7', typed('7')},
                                         KeyCase{BoxKind::Handicap, "1", ' ', typed(' ')},
                                         KeyCase{BoxKind::Handicap, "12", '\b', typed('\b')},
                                         // a sign makes the text "+" whatever was there; only once
                                         KeyCase{BoxKind::Handicap, "12", '+', replaced("+")},
                                         KeyCase{BoxKind::Handicap, "", '-', replaced("+")},
                                         KeyCase{BoxKind::Handicap, "+1", '+', kDiscard},
                                         KeyCase{BoxKind::Handicap, "+1", '-', kDiscard},
                                         KeyCase{BoxKind::Handicap, "12", '.', typed('.')},
                                         KeyCase{BoxKind::Handicap, "12.", '.', kDiscard},
                                         // marks: upper-cased, once each, never first
                                         KeyCase{BoxKind::Handicap, "12.3", 'l', typed('L')},
                                         KeyCase{BoxKind::Handicap, "12.3N", 'L', typed('L')},
                                         KeyCase{BoxKind::Handicap, "12.3L", 'l', kDiscard},
                                         KeyCase{BoxKind::Handicap, "", 'N', kDiscard},
                                         KeyCase{BoxKind::Handicap, "12N", 'n', kDiscard},
                                         KeyCase{BoxKind::Handicap, "12", 'x', kDiscard},
                                         KeyCase{BoxKind::Handicap, "12", '*', kDiscard},
                                         KeyCase{BoxKind::Index, "9", 'n', typed('N')},
                                         KeyCase{BoxKind::Index, "", '+', replaced("+")}));

// Integer and slope boxes take only digits and backspace. A money box takes one leading "-", which
// replaces the text, so "12" becomes "-", and at most one ".". A rating box takes a point but no
// sign, and a date box takes digits and "/".
INSTANTIATE_TEST_SUITE_P(NumbersAndDates, BoxKeys,
                         testing::Values(KeyCase{BoxKind::Integer, "1", '2', typed('2')},
                                         KeyCase{BoxKind::Integer, "1", '\b', typed('\b')},
                                         KeyCase{BoxKind::Integer, "1", '-', kDiscard},
                                         KeyCase{BoxKind::Integer, "1", '.', kDiscard},
                                         KeyCase{BoxKind::Slope, "11", '3', typed('3')},
                                         KeyCase{BoxKind::Slope, "11", '.', kDiscard},
                                         KeyCase{BoxKind::Money, "12", '-', replaced("-")},
                                         KeyCase{BoxKind::Money, "-12", '-', kDiscard},
                                         KeyCase{BoxKind::Money, "12", '.', typed('.')},
                                         KeyCase{BoxKind::Money, "12.5", '.', kDiscard},
                                         KeyCase{BoxKind::Money, "12", 'e', kDiscard},
                                         KeyCase{BoxKind::Money, "12", '+', kDiscard},
                                         KeyCase{BoxKind::Rating, "72", '.', typed('.')},
                                         KeyCase{BoxKind::Rating, "72.", '.', kDiscard},
                                         KeyCase{BoxKind::Rating, "72", '-', kDiscard},
                                         KeyCase{BoxKind::Date, "01", '/', typed('/')},
                                         KeyCase{BoxKind::Date, "01", 'a', kDiscard}));

// Each case gives the text typed, the display pattern of the box and the text shown after leaving
// it.
struct LeaveCase {
    const char* text;
    const char* pattern;
    const char* shown;
};

class HcpLeave : public testing::TestWithParam<LeaveCase> {};

TEST_P(HcpLeave, TextOnLeaving) {
    const LeaveCase& c = GetParam();
    EXPECT_EQ(hcpBoxLeave(c.text, c.pattern), c.shown) << c.text << " in " << c.pattern;
}

// Leaving reformats the number by the pattern and keeps the marks. "14.6" becomes "15" under
// "0;+0" and "14.60" under two decimals. "12.34L" is cut to one decimal as "12.3L", and text that
// is only "*" or blanks is left as it was.
INSTANTIATE_TEST_SUITE_P(
    Marks, HcpLeave,
    testing::Values(LeaveCase{"+1.2", "#0.0;+0.0", "+1.2"},
                    LeaveCase{"12.3N", "#0.0;+0.0", "12.3N"},
                    LeaveCase{"12.3NL", "#0.0;+0.0", "12.3NL"},
                    LeaveCase{"12.34L", "#0.0;+0.0", "12.3L"},
                    LeaveCase{"12.3LN", "#0.0;+0.0", "12.3L"}, // "NL" only in that order
                    LeaveCase{"*", "#0.0;+0.0", "*"}, LeaveCase{"  ", "#0.0;+0.0", "  "},
                    LeaveCase{"", "0;+0", ""},
                    LeaveCase{"12.3*", "#0.0;+0.0", "12.3"}, // the program's stale mark drops
                    LeaveCase{"5+", "#0.0;+0.0", "+5.0"},    // a "+" anywhere is a plus value
                    LeaveCase{"14.6", "0;+0", "15"}, LeaveCase{"14.6", "#0.00;+0.00", "14.60"},
                    LeaveCase{".5", "#0.0;+0.0", "0.5"}, LeaveCase{"+.4", "0;+0", "+0"}));

// Styles 0, 1 and 2 pick whole, one-decimal and two-decimal patterns; style 7 falls back to whole
// numbers.
TEST(HcpBoxRules, PatternsByStyleAndLimits) {
    EXPECT_EQ(hcpBoxPattern(0), "0;+0");
    EXPECT_EQ(hcpBoxPattern(1), "#0.0;+0.0");
    EXPECT_EQ(hcpBoxPattern(2), "#0.00;+0.00");
    EXPECT_EQ(hcpBoxPattern(7), "0;+0");
    // A value set by the program is limited to -9.99 .. 99.99.
    EXPECT_EQ(hcpBoxText(-12.0f, kIndexBoxPattern), "+10.0");
    EXPECT_EQ(hcpBoxText(150.0f, "#0.00;+0.00"), "99.99");
    EXPECT_EQ(hcpBoxText(-2.0f, "0;+0"), "+2");
    // While typing: 123 and +10 are beyond the box.
    EXPECT_TRUE(hcpBoxTextTooBig("123"));
    EXPECT_TRUE(hcpBoxTextTooBig("+10"));
    EXPECT_FALSE(hcpBoxTextTooBig("99.99"));
    EXPECT_FALSE(hcpBoxTextTooBig("+9.9"));
    // A lone "+" still fits, so typing a sign first is never refused as too big.
    EXPECT_FALSE(hcpBoxTextTooBig("+"));
}

// integerBoxValue reads the leading digits, gives 0 for empty text and stops at 32767. IntValid
// returns no message for values within the inclusive range; otherwise it names the limits.
TEST(IntegerBoxRules, ValueAndMessage) {
    EXPECT_EQ(integerBoxValue("45"), 45);
    EXPECT_EQ(integerBoxValue(""), 0);
    EXPECT_EQ(integerBoxValue("12abc"), 12);
    EXPECT_EQ(integerBoxValue("99999999999"), 32767); // never past 16 bits
    EXPECT_FALSE(IntValid(1, 1, 30));
    EXPECT_FALSE(IntValid(30, 1, 30));
    auto m = IntValid(0, 1, 30);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->title, "Need a correct value");
    EXPECT_EQ(m->text, "Value must be between 1 and 30");
    auto negative = IntValid(10, -5, 5);
    ASSERT_TRUE(negative);
    // No blank is put between "between" and a negative lower limit.
    EXPECT_EQ(negative->text, "Value must be between-5 and 5");
}

// Amounts are held in ten-thousandths: "-12.5" is -125000 and "0.125" is 1250, which shows rounded
// as "0.13". Digits past the fourth decimal round, so "1.23456" becomes 12346. A lone "-" reads as
// 0.
TEST(MoneyBoxRules, ExactAmountsAndLimits) {
    struct Case {
        const char* text;
        int64_t amount;
        const char* shown;
    };
    for (const Case& c :
         {Case{"-12.5", -125000, "-12.50"}, Case{"999999.99", 9999999900, "999999.99"},
          Case{"0.125", 1250, "0.13"}, Case{"10", 100000, "10.00"}, Case{"", 0, "0.00"},
          Case{"-", 0, "0.00"}, Case{".05", 500, "0.05"}, Case{"1.23456", 12346, "1.23"}}) {
        EXPECT_EQ(moneyBoxValue(c.text), c.amount) << c.text;
        EXPECT_EQ(moneyBoxText(moneyBoxValue(c.text)), c.shown) << c.text;
    }
    // Up to 999999.99 fits, and -99999.99 is the most negative amount that fits.
    EXPECT_TRUE(moneyBoxTextTooBig("1000000"));
    EXPECT_TRUE(moneyBoxTextTooBig("-100000"));
    EXPECT_FALSE(moneyBoxTextTooBig("-99999.99"));
    EXPECT_FALSE(moneyBoxTextTooBig("999999.99"));
}

// A rating is shown with the given number of decimals and limited to 0..99.9 at one decimal. A
// slope is limited to 0..199.
TEST(RatingAndSlopeBoxRules, TextsOnLeaving) {
    EXPECT_EQ(ratingBoxText(72.345f, 1), "72.3");
    EXPECT_EQ(ratingBoxText(72.345f, 2), "72.35");
    EXPECT_EQ(ratingBoxText(120.0f, 1), "99.9");
    EXPECT_EQ(ratingBoxText(-3.0f, 1), "0.0");
    EXPECT_EQ(slopeBoxText(250), "199");
    EXPECT_EQ(slopeBoxText(-4), "0");
    EXPECT_EQ(slopeBoxText(113), "113");
}

// Dates are read as month, day and year, with or without slashes, and with two- or four-digit
// years. Two-digit years 80 to 99 fall in the 1900s and 00 to 79 in the 2000s, so the range runs
// from 01/01/1980 to 12/31/2079. Impossible days and months are refused.
TEST(DateBoxRules, ReadsMonthDayYearWithinRange) {
    struct Case {
        const char* text;
        const char* shown; // "" when refused
    };
    for (const Case& c :
         {Case{"07/04/24", "07/04/24"}, Case{"7/4/24", "07/04/24"}, Case{"070424", "07/04/24"},
          Case{"07042024", "07/04/24"}, Case{"12/31/79", "12/31/79"}, // 2079, the last day
          Case{"01/01/80", "01/01/80"},                               // 1980, the first day
          Case{"1/1/1979", ""}, Case{"1/1/2080", ""}, Case{"02/30/24", ""}, Case{"13/01/24", ""},
          Case{"", ""}, Case{"1/2", ""}, Case{"ab/cd/ef", ""}}) {
        auto d = dateBoxValue(c.text);
        // A refused text gives no date, which the case marks as "". An accepted date is always
        // shown as MM/DD/YY.
        EXPECT_EQ(d ? dateBoxText(*d) : std::string(), c.shown) << c.text;
    }
    EXPECT_EQ(dateBoxValue("12/31/79"), dateFromParts(2079, 12, 31));
    EXPECT_EQ(dateBoxValue("06/15/99"), dateFromParts(1999, 6, 15));
}

} // namespace
} // namespace bw
