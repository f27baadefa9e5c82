/*
 * Tests the delimited import reader from the split of one line up to whole files, then the number
 * and date parsers and the saved import settings file. splitOne and column0 flatten a
 * DelimitedTable into one row or one column, so each expectation is a plain list of strings.
 * SplitLine runs a table of one-line cases, each named by its name field. The DelimitedText tests
 * drive parseDelimitedText with a DelimitedFormat and, where needed, ReadOptions carrying a fake
 * clock or a ScriptedProgress; the ImportSettingsFile tests take their folders and files from the
 * transfer fixture.
 */
#include "transfer/delimited_reader.h"
#include "transfer/import_settings.h"
#include "transfer/import_values.h"
#include "transfer_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bw {
namespace {

using Cells = std::vector<std::string>;

// Splits one line into a fresh table and returns the cells of its row 0, as many as cellsInRow
// reports for that row.
Cells splitOne(std::string_view line, char delimiter, char qualifier) {
    DelimitedTable t;
    splitDelimitedLine(line, delimiter, qualifier, t);
    Cells out;
    for (int c = 0; c < t.cellsInRow(0); ++c)
        out.emplace_back(t.cell(0, c));
    return out;
}

// One split case: name becomes the test's suffix, and a delimiter or qualifier of 0 means none, as
// the no_qualifier and no_delimiter cases show.
struct SplitCase {
    const char* name;
    const char* line;
    char delimiter, qualifier;
    Cells expected;
};

class SplitLine : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLine, GivesCells) {
    const auto& c = GetParam();
    EXPECT_EQ(splitOne(c.line, c.delimiter, c.qualifier), c.expected);
}

// Cases worth tracing: in every_space_splits the two spaces of "a  b" give an empty cell between
// them; in quotes_mid_cell the qualifier pair inside a cell is dropped and shelters the comma, so
// ab"c,d"e becomes abc,de; an unclosed qualifier keeps its quote and splitting resumes at the next
// delimiter.
INSTANTIATE_TEST_SUITE_P(
    Qualifiers, SplitLine,
    ::testing::Values(
        SplitCase{"comma_inside_quotes",
                  "Doe,\"Smith, Jr.\",12.4",
                  ',',
                  '"',
                  {"Doe", "Smith, Jr.", "12.4"}},
        SplitCase{"no_qualifier_keeps_quotes",
                  "Doe,\"Smith, Jr.\",12.4",
                  ',',
                  0,
                  {"Doe", "\"Smith", " Jr.\"", "12.4"}},
        SplitCase{"apostrophe", "'O,Neil',Pat", ',', '\'', {"O,Neil", "Pat"}},
        SplitCase{"apostrophe_list_ignores_double", "\"a,b\",c", ',', '\'', {"\"a", "b\"", "c"}},
        SplitCase{"unclosed_keeps_rest", "a,\"b,c", ',', '"', {"a", "\"b", "c"}},
        SplitCase{"unclosed_after_pair", "\"x,y\",\"b,c", ',', '"', {"x,y", "\"b", "c"}},
        SplitCase{"quotes_mid_cell", "ab\"c,d\"e,f", ',', '"', {"abc,de", "f"}},
        SplitCase{"doubled_quotes_drop", "\"a\"\"b\",c", ',', '"', {"ab", "c"}},
        SplitCase{"empty_cells", ",,x,", ',', '"', {"", "", "x", ""}},
        SplitCase{"tab", "a\tb c\t\"d\te\"", '\t', '"', {"a", "b c", "d\te"}},
        SplitCase{"every_space_splits", "a  b \"c d\"", ' ', '"', {"a", "", "b", "c d"}},
        SplitCase{"semicolon", "1;\"2;3\";4", ';', '"', {"1", "2;3", "4"}},
        SplitCase{"no_delimiter_one_cell", "a,b,c", 0, '"', {"a,b,c"}},
        SplitCase{"byte_255_stays", "\xff,a", ',', '"', {"\xff", "a"}},
        SplitCase{"empty_line", "", ',', '"', {""}}),
    [](const auto& info) { return std::string(info.param.name); });

// Reads the first cell of every row, which is the whole line when the text has no commas.
Cells column0(const DelimitedTable& t) {
    Cells out;
    for (int r = 0; r < t.rowCount(); ++r)
        out.emplace_back(t.cell(r, 0));
    return out;
}

// startRow counts from 1: with 3, the lines head1 and head2 are skipped and x is the first row.
TEST(DelimitedText, EveryLineEndFormAndStartRow) {
    struct Case {
        const char* text;
        int startRow;
        Cells rows;
    } cases[] = {
        {"a\nb\nc", 1, {"a", "b", "c"}},
        {"a\r\nb\r\nc\r\n", 1, {"a", "b", "c"}},
        {"a\rb\rc\r", 1, {"a", "b", "c"}},
        {"a\r\n\nb\rc", 1, {"a", "", "b", "c"}}, // an empty middle line is a row
        {"head1\nhead2\nx\ny", 3, {"x", "y"}},
        {"head\r\nx", 0, {"head", "x"}}, // below 1 counts as 1
        {"a\n\n\n", 1, {"a"}},           // trailing empty lines hold no data
        {"", 1, {}},
    };
    // Only startRow differs from the default format, and parsing must succeed even for empty text,
    // which gives no rows at all.
    for (const auto& c : cases) {
        DelimitedFormat f;
        f.startRow = c.startRow;
        auto r = parseDelimitedText(c.text, f);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(column0(r.table), c.rows) << c.text;
    }
}

// Both lines have four cells but only the first two columns ever hold data, so the table shrinks
// to 2 columns; 3000 "v," cells are capped at kMaxImportColumns in row 0.
TEST(DelimitedText, ShrinksColumnsToTheDataAndCapsWideLines) {
    auto r = parseDelimitedText("a,b,,\nc,,,\n", DelimitedFormat{});
    EXPECT_EQ(r.table.columnCount(), 2);
    EXPECT_EQ(r.table.cell(1, 5), ""); // outside the table reads empty

    std::string wide;
    for (int i = 0; i < 3000; ++i)
        wide += "v,";
    auto w = parseDelimitedText(wide, DelimitedFormat{});
    EXPECT_EQ(w.table.cellsInRow(0), kMaxImportColumns);
}

TEST(DelimitedText, PreviewStopsAfterTenSecondsButFullReadDoesNot) {
    std::string text;
    for (int i = 1; i <= 30; ++i)
        text += "row" + std::to_string(i) + "\n";
    double now = 0;
    ReadOptions preview;
    preview.previewLimit = true;
    preview.clock = [&] { return now += 1.0; }; // one second per look at the clock
    auto cut = parseDelimitedText(text, DelimitedFormat{}, preview);
    EXPECT_TRUE(cut.cut);
    ASSERT_GT(cut.table.rowCount(), 1);
    EXPECT_LT(cut.table.rowCount(), 30);
    EXPECT_EQ(cut.table.cell(cut.table.rowCount() - 1, 0), kMorePlayersText);

    // Without previewLimit the same 30 lines are all read, and the progress records the title "Get
    // record", 30 steps, a last value of 30 and one stop.
    ScriptedProgress progress;
    ReadOptions fullRead;
    fullRead.progress = &progress;
    auto full = parseDelimitedText(text, DelimitedFormat{}, fullRead);
    EXPECT_FALSE(full.cut);
    EXPECT_EQ(full.table.rowCount(), 30);
    EXPECT_EQ(full.table.cell(29, 0), "row30");
    // The status shows "Get record" and the row number.
    EXPECT_EQ(progress.title, "Get record");
    EXPECT_EQ(progress.steps, 30);
    EXPECT_EQ(progress.last, 30);
    EXPECT_EQ(progress.stops, 1);

    // A slow clock on the last line cuts nothing.
    double t = 0;
    // Six seconds per call passes ten by the second line, yet that line is the last, so nothing is
    // cut and both rows come back.
    ReadOptions lastLine;
    lastLine.previewLimit = true;
    lastLine.clock = [&] { return t += 6.0; };
    auto two = parseDelimitedText("a\nb\n", DelimitedFormat{}, lastLine);
    EXPECT_FALSE(two.cut);
    EXPECT_EQ(column0(two.table), (Cells{"a", "b"}));
}

TEST(DelimitedText, PreviewShowsFirstFiftyLinesFromTheStartRow) {
    std::string text;
    for (int i = 1; i <= 60; ++i)
        text += "L" + std::to_string(i) + "\r\n";
    // With start row 3 the preview begins at L3, runs through L50 but not L51, turns each CRLF
    // into "\n", and closes with the kOnlyFirst50Text notice because the file goes on.
    std::string p = previewText(text, 3);
    EXPECT_EQ(p.rfind("L3\n", 0), 0u);
    EXPECT_NE(p.find("L50\n"), std::string::npos);
    EXPECT_EQ(p.find("L51"), std::string::npos);
    EXPECT_TRUE(p.ends_with(std::string(kOnlyFirst50Text) + "\n"));

    EXPECT_EQ(previewText("x\ny", 1), "x\ny\n"); // short files get no notice
}

// The UTF-8 byte order mark is dropped and the two-byte ü becomes the single byte 0xFC; a lone
// 0xFC is not valid UTF-8 and passes through unchanged.
TEST(DelimitedText, FileTextBecomesSingleByte) {
    EXPECT_EQ(importTextFromFile("\xEF\xBB\xBFM\xC3\xBCller"),
              "M\xFCller");                                  // BOM dropped, UTF-8 converted
    EXPECT_EQ(importTextFromFile("M\xFCller"), "M\xFCller"); // already Windows-1252
    EXPECT_EQ(importTextFromFile("plain"), "plain");
}

// leadingNumber reads the number at the front and ignores what follows; true flips the sign, so
// "+2.1" gives -2.1. The second argument of leadingWholeNumber limits digits: a tenth digit makes
// it fail rather than cut.
TEST(ImportValues, NumbersAndDates) {
    EXPECT_DOUBLE_EQ(leadingNumber("12.4*"), 12.4);
    EXPECT_DOUBLE_EQ(leadingNumber("+2.1", true), -2.1);
    EXPECT_DOUBLE_EQ(leadingNumber("abc"), 0);
    EXPECT_EQ(leadingWholeNumber("123456789", 9), 123456789);
    EXPECT_FALSE(leadingWholeNumber("1234567890", 9)); // never cut to another number
    EXPECT_EQ(leadingWholeNumber("42abc"), 42);
    EXPECT_FALSE(leadingWholeNumber("x1"));
    EXPECT_TRUE(isWholeTextNumber(" -3.5 "));
    EXPECT_FALSE(isWholeTextNumber(""));
    EXPECT_FALSE(isWholeTextNumber("12a"));

    // Two-digit years map 24 to 2024 and 99 to 1999; a time after the date is accepted and
    // dateOnly drops it. Impossible days such as 2/30, or 2/29 in 2023, fail, as do too few or too
    // many parts.
    struct DateCase {
        const char* text;
        int y, m, d;
    } good[] = {{"3/5/2024", 2024, 3, 5},
                {"03/05/24", 2024, 3, 5},
                {"2024-03-05", 2024, 3, 5},
                {"12-31-99", 1999, 12, 31},
                {"2/29/2024 10:30 PM", 2024, 2, 29}};
    for (const auto& c : good) {
        auto d = parseImportDate(c.text);
        ASSERT_TRUE(d) << c.text;
        EXPECT_DOUBLE_EQ(dateOnly(*d), dateFromParts(c.y, c.m, c.d)) << c.text;
    }
    for (const char* bad :
         {"", "2/30/2024", "13/1/2024", "yesterday", "1/2", "1/2/3/4", "2/29/2023"})
        EXPECT_FALSE(parseImportDate(bad)) << bad;
}

class ImportSettingsFile : public test::TransferFixture {};

// The file holds one value per CRLF line: quoted destination, quoted path, start row, delimiter
// number (3 for semicolon here), quoted qualifier text, then one quoted line per field.
TEST_F(ImportSettingsFile, RoundTripsLineForLine) {
    ImportSettings s;
    s.destination = "CLUB";
    s.filePath = "/home/pat/signup.csv";
    s.startRow = 2;
    s.delimiter = DelimSemicolon;
    s.qualifier = kQualifierDoubleText;
    s.fields = {"Last name", "(None)", "*Score"};
    std::string path = importSettingsPath(env, "BW");
    ASSERT_EQ(path, env.AppFolder + "XML/BW.imp");
    ASSERT_TRUE(writeImportSettings(path, s));
    EXPECT_EQ(*readWholeFile(path), "\"CLUB\"\r\n\"/home/pat/signup.csv\"\r\n2\r\n3\r\n\"''\"\r\n"
                                    "\"Last name\"\r\n\"(None)\"\r\n\"*Score\"\r\n");
    auto back = readImportSettings(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->destination, "CLUB");
    EXPECT_EQ(back->filePath, s.filePath);
    EXPECT_EQ(back->startRow, 2);
    EXPECT_EQ(back->delimiter, DelimSemicolon);
    EXPECT_EQ(qualifierChar(back->qualifier), '"');
    EXPECT_EQ(back->fields, s.fields);
}

// Start row -4 falls back to 1, delimiter 9 to -1 and qualifier "?" to empty; the file has no
// field lines, so fields stays empty. A missing file gives no settings at all.
TEST_F(ImportSettingsFile, UnreadableValuesKeepDefaults) {
    std::string path = writeFile("odd.imp", "\"R\"\r\n\"f\"\r\n-4\r\n9\r\n\"?\"\r\n");
    auto s = readImportSettings(path);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->startRow, 1);
    EXPECT_EQ(s->delimiter, -1);
    EXPECT_EQ(s->qualifier, "");
    EXPECT_TRUE(s->fields.empty());
    EXPECT_FALSE(readImportSettings(env.AppFolder + "missing.imp"));
}

// A type with a slash, dot-dot, a dot, a space or no text gives an empty path, so the settings
// name cannot leave the XML folder; Signup_2 passes.
TEST_F(ImportSettingsFile, TypeNeverLeavesTheFolder) {
    for (const char* type : {"../BW", "a/b", "", "..", "BW.imp", "x y"})
        EXPECT_EQ(importSettingsPath(env, type), "") << type;
    EXPECT_NE(importSettingsPath(env, "Signup_2"), "");
}

// A file that cannot be read makes readDelimitedFile report failure.
TEST_F(ImportSettingsFile, UnreadableImportFileFails) {
    auto r = readDelimitedFile(env.AppFolder + "nope.csv", DelimitedFormat{});
    EXPECT_FALSE(r.ok);
}

} // namespace
} // namespace bw
