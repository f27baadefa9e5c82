/*
 * Tests the shared helpers that format indexes, handicaps and clamped numbers, replace text, check
 * e-mail texts, pad and centre text, sort values with an order array, filter typed keys, test
 * flags, make GUID texts, take file names apart, match and delete files, and split text. Most
 * tests walk a table of cases through one helper and print the inputs when a case fails. The file
 * tests share a fixture that makes a fresh temporary folder with four files before each test and
 * removes the files and then the folder afterwards.
 */
#include "common/files.h"
#include "common/routines.h"
#include "common/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace bw {
namespace {

struct IndexCase {
    double value;
    const char* expected;
};

// The value is limited before it is rounded. 150 shows as 99.9, and -15 shows as +10.0, so plus
// indexes stop at ten. -0.04 rounds to zero but keeps the plus because it was below zero.
TEST(FormatIndex, LimitsThenRoundsToOneDecimalWithPlusForNegatives) {
    const IndexCase cases[] = {
        {-1.24, "+1.2"}, {12.36, "12.4"},        {150, "99.9"}, {99.9, "99.9"},
        {-15, "+10.0"},  {-9.99, "+10.0"},       {0, "0.0"},    {-0.04, "+0.0"},
        {36.45, "36.5"}, {std::nan(""), "99.9"}, // not a number: the upper limit, formatted plainly
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatIndex(c.value), c.expected) << c.value;
}

// Style 0 writes whole numbers, 1 one decimal and 2 two decimals. 150 at style 0 gives 100, so the
// top here is 100 rather than the index's 99.9. 12.5 gives 13, so halves are not sent to even as
// roundHalfEven does.
TEST(FormatHandicap, UsesTheDecimalStyle) {
    struct Case {
        double value;
        int style;
        const char* expected;
    } cases[] = {
        {-3, 0, "+3"},   {7.25, 2, "7.25"}, {12.36, 1, "12.4"},   {12.5, 0, "13"},
        {150, 0, "100"}, {-15, 1, "+10.0"}, {-2.345, 2, "+2.35"}, {0, 2, "0.00"},
        {18.4, 7, "18"}, // an unknown style writes whole numbers
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatHandicap(c.value, c.style), c.expected) << c.value << " style " << c.style;
}

// The arguments are value, low, high and pattern, then an optional value for below low and one for
// above high. An out-of-range value is swapped for that value before the pattern is applied.
TEST(FormatClamped, ReplacesOutOfRangeValuesAndKeepsThePatternWidth) {
    EXPECT_EQ(FormatClamped(120, 0, 99, "00", std::nullopt, 0.0), "00");   // aboveValue
    EXPECT_EQ(FormatClamped(120, 0, 99, "00", std::nullopt, 500.0), "99"); // still above: high
    EXPECT_EQ(FormatClamped(-5, 0, 99, "00", 50.0), "50");                 // belowValue
    EXPECT_EQ(FormatClamped(-5, 0, 99, "00"), "00");
    EXPECT_EQ(FormatClamped(12345, 0, 99999, "0"), "5"); // cut to the last len(pattern)
    EXPECT_EQ(FormatClamped(std::nan(""), 0, 99, "00"), "99");
}

// By these cases, mode 0 replaces every exact match and mode 2 every match in any case. Mode 3
// leaves the lower-case index alone. Mode 1 ignores find and replacement and turns each digit into
// #. An empty find in mode 0 changes nothing.
TEST(ReplaceText, ModesAndResumePosition) {
    struct Case {
        const char* text;
        const char* find;
        const char* replacement;
        int mode;
        const char* expected;
    } cases[] = {
        {"Golfer's Index", "Index", "Factor", 2, "Golfer's Factor"},
        {"INDEX", "Index", "Factor", 2, "Factor"},
        {"INDEX", "Index", "Factor", 0, "INDEX"},
        {"Index and index", "Index", "Factor", 3, "Factor and index"},
        {"Index and index", "index", "Factor", 2, "Factor and Factor"},
        {"Tee 12, slope 113", "", "", 1, "Tee ##, slope ###"},
        {"aXa", "a", "aa", 2, "aaXaa"}, // a replacement holding the text found ends
        {"aaaa", "aa", "b", 0, "bb"},
        {"abc", "", "x", 0, "abc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplaceText(c.text, c.find, c.replacement, c.mode), c.expected)
            << c.text << " / " << c.find << " / mode " << c.mode;
}

// A text that is blank after trimming counts as valid. Any other text needs an @ and a dot, and
// spaces around it are ignored.
TEST(IsValidEmail, EmptyOrHoldingAtAndDot) {
    EXPECT_TRUE(IsValidEmail(""));
    EXPECT_TRUE(IsValidEmail("   "));
    EXPECT_TRUE(IsValidEmail(" pro@club.org "));
    EXPECT_FALSE(IsValidEmail("pro.club.org"));
    EXPECT_FALSE(IsValidEmail("pro@club"));
}

TEST(PadLeftZeros, KeepsTheLastNCharacters) {
    EXPECT_EQ(PadLeftZeros("12", 5), "00012");
    EXPECT_EQ(PadLeftZeros("123456", 3), "456");
    EXPECT_EQ(PadLeftZeros("", 2), "00");
    EXPECT_EQ(PadLeftZeros("7", 0), "");
}

// The text starts at column width\2 - n\2 + 1, using integer division, and whatever passes the
// last column is cut.
TEST(CenterText, StartsAtHalfWidthLessHalfLength) {
    EXPECT_EQ(CenterText(10, "abc"), "    abc   "); // column 5 - 1 + 1
    // This is column 5 again, as for abc, so four spaces come before all seven characters and the
    // last trailing space falls past column 10.
    EXPECT_EQ(CenterText(10, "  abc  "),
              "      abc ");                          // n is the trimmed length, text written whole
    EXPECT_EQ(CenterText(9, "abcd"), "  abcd   ");    // 9\2 - 4\2 + 1 = 3
    EXPECT_EQ(CenterText(6, "abcdefghij"), "      "); // column below 1: all spaces
    EXPECT_EQ(CenterText(6, "abcdefg"), "abcdef");    // column 1, cut at the last column
    EXPECT_EQ(CenterText(10, std::string("ab\0xyz", 6)).substr(0, 5),
              "    a"); // n = position of NUL
    EXPECT_EQ(CenterText(0, "abc"), "");
}

TEST(SortSinglesWithOrder, SortsValuesAndMovesTheOrderWithThem) {
    std::vector<float> v{0, 3.5f, -1, 2, 3.5f, 0};
    std::vector<int> o(6, 0);
    // Index 0 is not used. Mode 4 sorts the five values from index 1 upwards and writes each
    // value's former index into the order array: -1 came from slot 2, 0 from slot 5 and 2 from
    // slot 3.
    SortSinglesWithOrder(v, o, 5, 4);
    EXPECT_EQ(v, (std::vector<float>{0, -1, 0, 2, 3.5f, 3.5f}));
    EXPECT_EQ(o[1], 2);
    EXPECT_EQ(o[2], 5);
    EXPECT_EQ(o[3], 3);

    std::vector<float> d{0, 1, 3, 2};
    std::vector<int> keep{0, 7, 8, 9};
    SortSinglesWithOrder(d, keep, 3, 1); // descending, order kept as given
    EXPECT_EQ(d, (std::vector<float>{0, 3, 2, 1}));
    EXPECT_EQ(keep, (std::vector<int>{0, 8, 9, 7}));

    std::vector<float> one{0, 5};
    std::vector<int> o1{0, 0};
    SortSinglesWithOrder(one, o1, 1, 4);
    EXPECT_EQ(o1[1], 1);
    std::vector<float> shortValues{0, 2};
    std::vector<int> shortOrder;
    SortSinglesWithOrder(shortValues, shortOrder, 3, 4); // count beyond the arrays: no overrun
    EXPECT_EQ(shortValues.size(), 4u);
}

// A result of 0 means the key is refused. For names, flag 1 lets a space through, 2 turns letters
// upper case and 4 refuses digits, while a dash is refused even with all three. For numbers, 4
// allows a plus, 2 a minus, 1 a decimal point and 8 an N, made upper case. Other letters stay
// refused even under flags 15.
TEST(KeyFilters, PassOnlyTheKeysTheFlagsAllow) {
    struct Case {
        int (*filter)(int, int);
        int key, flags, expected;
    } cases[] = {
        {FilterNameKey, 'a', 0, 'a'},
        {FilterNameKey, 'a', 2, 'A'},
        {FilterNameKey, 'Z', 2, 'Z'},
        {FilterNameKey, ' ', 0, 0},
        {FilterNameKey, ' ', 1, ' '},
        {FilterNameKey, '7', 0, '7'},
        {FilterNameKey, '7', 4, 0},
        {FilterNameKey, '-', 7, 0},
        {FilterNameKey, kBackspace, 4, kBackspace},
        {FilterNumberKey, '5', 0, '5'},
        {FilterNumberKey, '+', 0, 0},
        {FilterNumberKey, '+', 4, '+'},
        {FilterNumberKey, '-', 2, '-'},
        {FilterNumberKey, '-', 4, 0},
        {FilterNumberKey, '.', 1, '.'},
        {FilterNumberKey, '.', 0, 0},
        {FilterNumberKey, 'n', 8, 'N'},
        {FilterNumberKey, 'j', 0, 0},
        {FilterNumberKey, 'x', 15, 0},
        {FilterNumberKey, kBackspace, 0, kBackspace},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.filter(c.key, c.flags), c.expected)
            << (c.filter == FilterNameKey ? "name " : "number ") << char(c.key) << " flags "
            << c.flags;
}

TEST(FlagIsSet, MaskOrAnyValue) {
    EXPECT_EQ(FlagIsSet(6, 2), 1);
    EXPECT_EQ(FlagIsSet(6, 1), 0);
    EXPECT_EQ(FlagIsSet(6, 0), 1);
    EXPECT_EQ(FlagIsSet(0, -1), 0);
}

// Two calls give different texts. In the braced form, the characters between the braces come in
// groups of 8, 4, 4, 4 and 12, split by dashes.
TEST(Guid, ThirtyTwoLowerCaseHexDigitsAndTheBracedForm) {
    std::string g = NewGuidText();
    ASSERT_EQ(g.size(), 32u);
    EXPECT_EQ(g.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(g, NewGuidText());
    std::string b = NewGuidBraced();
    ASSERT_EQ(b.size(), 38u);
    EXPECT_EQ(b.front(), '{');
    EXPECT_EQ(b.back(), '}');
    for (size_t dash : {9u, 14u, 19u, 24u})
        EXPECT_EQ(b[dash], '-');
}

TEST(FileNamePart, TextAfterTheLastSeparator) {
    EXPECT_EQ(FileNamePart("/data/bwdata/CLUB.bw5"), "CLUB.bw5");
    EXPECT_EQ(FileNamePart("C:\\bw\\CLUB.bw5"), "CLUB.bw5");
    EXPECT_EQ(FileNamePart("CLUB.bw5"), "CLUB.bw5");
    EXPECT_EQ(FileNamePart("/data/bwdata/"), "");
    EXPECT_EQ(FileNamePart(""), "");
}

// Two of the four files share the base name CLUB, and one is lower case. This lets the tests tell
// wildcard and case matching apart from exact names.
class FilesInFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/bw_routines_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = std::string(tmpl) + "/";
        for (const char* n : {"CLUB.bw5", "CLUB.bwg", "club.bws", "OTHER.bw5"})
            ASSERT_TRUE(writeWholeFile(dir + n, "x"));
    }
    void TearDown() override {
        for (const auto& n : listFiles(dir, "*"))
            std::remove((dir + n).c_str());
        std::remove(dir.c_str());
    }
    std::string dir;
};

TEST_F(FilesInFolder, FileExistsMatchesWildcardsWithoutCase) {
    EXPECT_TRUE(FileExists(dir + "CLUB.bw5"));
    EXPECT_TRUE(FileExists(dir + "*.BWS"));
    EXPECT_TRUE(FileExists(dir + "C?UB.*"));
    EXPECT_FALSE(FileExists(dir + "NONE.bw5"));
    EXPECT_FALSE(FileExists(dir + "*.bwx"));
    EXPECT_FALSE(FileExists(""));
    EXPECT_FALSE(FileExists(dir)); // a folder is not a file
}

TEST_F(FilesInFolder, DeleteFilesLiteralOrByPattern) {
    // literalName 1: "CLUB*.bwg" names the file CLUB.bwg only.
    EXPECT_EQ(DeleteFiles(dir + "CLUB*.bwg", 1), 0);
    EXPECT_FALSE(FileExists(dir + "CLUB.bwg"));
    EXPECT_EQ(DeleteFiles(dir + "CLUB.bwg", 1), -1); // no such file
    // In pattern mode both CLUB.bw5 and OTHER.bw5 go, which leaves only club.bws. A return of 0
    // reports a deletion, and -1 reports that nothing matched.
    EXPECT_EQ(DeleteFiles(dir + "*.bw5", 0), 0);
    EXPECT_EQ(listFiles(dir, "*"), std::vector<std::string>{"club.bws"});
    EXPECT_EQ(DeleteFiles(dir + "*.bw5", 0), -1);
}

} // namespace
} // namespace bw

namespace bw {
namespace {

// An empty text still gives one empty piece. A limit of 3 stops splitting, so the last piece keeps
// its separators. splitTrimmed also trims each piece.
TEST(SplitText, PiecesBetweenSeparators) {
    using V = std::vector<std::string>;
    EXPECT_EQ(splitText("a,,b", ','), (V{"a", "", "b"}));
    EXPECT_EQ(splitText("", ','), (V{""}));
    EXPECT_EQ(splitText("KEY:100:Head:er", ':', 3), (V{"KEY", "100", "Head:er"}));
    EXPECT_EQ(splitTrimmed(" White , W ,71.2", ','), (V{"White", "W", "71.2"}));
}

} // namespace
} // namespace bw
