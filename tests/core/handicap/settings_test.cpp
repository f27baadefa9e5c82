// The calculation settings rules: method list, clamping of each box, the drop
// table rules and the transfer to and from the roster header.
#include "handicap/handicap_settings.h"
#include "handicap/handicap_texts.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

// HandicapMethodList pads each method name with 80 spaces and ends it with a three-digit code, and
// HandicapMethodOfItem reads that code back. The custom method sits third and the World Handicap
// System fourth, so list order does not follow code order.
TEST(HandicapSettings, MethodList) {
    const auto items = HandicapMethodList();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0], "USGA(tm) Handicap" + std::string(80, ' ') + "001");
    EXPECT_EQ(items[1], "RCGA(tm) Handicap" + std::string(80, ' ') + "002");
    EXPECT_EQ(items[2], "Custom Handicap" + std::string(80, ' ') + "100");
    EXPECT_EQ(HandicapMethodOfItem(items[0]), 1);
    EXPECT_EQ(HandicapMethodOfItem(items[1]), 2);
    EXPECT_EQ(HandicapMethodOfItem(items[2]), 100);
    EXPECT_EQ(items[3], "World Handicap System" + std::string(80, ' ') + "020");
    EXPECT_EQ(HandicapMethodOfItem(items[3]), 20);
    // Each pair is a stored method code and the list position the window opens on. Codes with no
    // entry of their own (0, 3, 19, 21, 99) open on the first item, and any code from 100 up opens
    // on Custom, so 150 gives 2.
    const std::pair<int, int> opening[] = {{1, 0},  {2, 1},  {0, 0},   {3, 0},  {19, 0},
                                           {20, 3}, {21, 0}, {99, 0}, {100, 2}, {150, 2}};
    for (auto [code, index] : opening)
        EXPECT_EQ(HandicapMethodListIndex(code), index) << code;
}

TEST(HandicapSettings, MethodPredicates) {
    // The three predicates are checked over every byte value. Codes 0 to 2 count as standard and
    // 20 as World Handicap System; every other code is custom, so each code belongs to exactly one
    // group.
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        const bool standard = code <= 2, whs = code == 20;
        EXPECT_EQ(isStandardMethod(code), standard);
        EXPECT_EQ(isWhsMethod(code), whs);
        EXPECT_EQ(isCustomMethod(code), !standard && !whs);
    }
}

// Each BoxReading carries the value kept, its text as shown in the box and whether the input was
// replaced. A ceiling below the standard one (36.4 or 40.4 for 18 holes, 18.2 or 20.2 for nine) is
// raised to it. A ceiling above 99.9, or one that is not a number, becomes 99.9.
TEST(HandicapSettings, BoxesAreClamped) {
    struct B {
        const char* name;
        BoxReading got;
        double value;
        const char* text;
        bool clamped;
    } cases[] = {
        {"men's ceiling 30.0", ReadIndexCeiling("30.0", 0, 18), 36.4, "36.4", true},
        {"nine-hole men's ceiling 30.0", ReadIndexCeiling("10", 0, 9), 18.2, "18.2", true},
        {"ladies' ceiling 30", ReadIndexCeiling("30", 1, 18), 40.4, "40.4", true},
        {"nine-hole ladies' ceiling", ReadIndexCeiling("20", 1, 9), 20.2, "20.2", true},
        {"ceiling 120", ReadIndexCeiling("120", 0, 18), 99.9, "99.9", true},
        {"ceiling not a number", ReadIndexCeiling("abc", 0, 18), 99.9, "99.9", true},
        {"raised ceiling kept", ReadIndexCeiling("38.5", 0, 18), 38.5, "38.5", false},
        {"nine-hole ceiling kept", ReadIndexCeiling("19", 0, 9), 19.0, "19.0", false},
        {"percent 5", ReadHandicapPercent("5"), 100, "100", true},
        {"percent 400", ReadHandicapPercent("400"), 100, "100", true},
        {"percent 10", ReadHandicapPercent("10"), 10, "010", false},
        {"percent 300", ReadHandicapPercent("300"), 300, "300", false},
        {"percent empty", ReadHandicapPercent(""), 300, "300", true},
        {"scores 0", ReadNumScores("0"), 10, "10", true},
        {"scores 45", ReadNumScores("45"), 30, "30", true},
        {"scores 20", ReadNumScores("20"), 20, "20", false},
        {"minimum 12 of 10", ReadMinScores("12", 10), 10, "10", true},
        {"minimum 0", ReadMinScores("0", 10), 1, "1", true},
        {"minimum 3", ReadMinScores("3", 10), 3, "3", false},
        {"male maximum 0", ReadHandicapMax("0", 0), 36, "36", true},
        {"female maximum 0", ReadHandicapMax("0", 1), 40, "40", true},
        {"maximum 120", ReadHandicapMax("120", 0), 99, "99", true},
        {"maximum 1", ReadHandicapMax("1", 1), 1, "1", false},
    };
    // Percent outside 10..300 falls back to 100, yet an empty box gives 300. Its text is three
    // digits, so 10 shows as "010". The score count is held to 10..30 (0 reads as 10). The minimum
    // is held to 1..the count, and a maximum of 0 takes the sex's default of 36 or 40.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(c.got.value, c.value);
        EXPECT_EQ(c.got.text, c.text);
        EXPECT_EQ(c.got.clamped, c.clamped);
    }
}

// Builds custom-method settings with the given score counts; every other field keeps its default.
HandicapSettings customSettings(int numScores, int minScores) {
    HandicapSettings s;
    s.HandicapMode = kMethodCustom;
    s.HandicapNumScores = static_cast<int16_t>(numScores);
    s.HandicapMinScores = static_cast<int16_t>(minScores);
    return s;
}

TEST(DropTable, RefusesMoreThanTheRowHolds) {
    HandicapSettings s = customSettings(10, 1);
    DropTable t(s);
    ScriptedAsker asker;
    // Row 4 may drop at most 3 scores in all, and 3 high plus 2 low makes 5. The edit is refused
    // with one notice, and nothing is stored in the row.
    EXPECT_FALSE(t.editRow(4, "3", "2", asker));
    ASSERT_EQ(asker.shown.size(), 1u);
    EXPECT_EQ(asker.shown[0].message,
              Message::notice("Notice", "You can not drop 3 high scores and 2 low scores when "
                                        "only 4 scores are available."));
    EXPECT_EQ(s.HandicapDropHigh[4], 0);
    EXPECT_EQ(s.HandicapDropLow[4], 0);

    // n - 1 dropped in all is the most a row allows; negatives read as 0.
    EXPECT_TRUE(t.editRow(4, "2", "1", asker));
    EXPECT_EQ(s.HandicapDropHigh[4], 2);
    EXPECT_EQ(s.HandicapDropLow[4], 1);
    // "-2" reads as 0, and 0 + 4 = 4 is exactly the 5 - 1 that row 5 allows, so it is accepted.
    EXPECT_TRUE(t.editRow(5, "-2", "4", asker));
    EXPECT_EQ(s.HandicapDropHigh[5], 0); // as typed: only later rows are raised
    EXPECT_EQ(s.HandicapDropLow[5], 4);
    // Accepted edits add no message to the asker.
    EXPECT_EQ(asker.shown.size(), 1u);
    // Row 1 holds a single score and so may drop none; even one high score is refused.
    EXPECT_FALSE(t.editRow(1, "1", "0", asker));
    EXPECT_EQ(asker.texts().back(),
              "You can not drop 1 high scores and 0 low scores when only 1 scores are available.");
}

// Setting row 8 to drop 4 high raises each later row up to the score count (12) to at least 4. Row
// 10 keeps its 5, and row 11 goes from 2 to 4 with its low drop left alone. Row 13 lies past the
// table and row 7 comes before the edit, so neither changes.
TEST(DropTable, LaterRowsNeverDropFewerHighScores) {
    HandicapSettings s = customSettings(12, 1);
    s.HandicapDropHigh[10] = 5;
    s.HandicapDropHigh[11] = 2;
    s.HandicapDropLow[11] = 1;
    DropTable t(s);
    ScriptedAsker none;
    EXPECT_TRUE(t.editRow(8, "4", "0", none));
    EXPECT_EQ(s.HandicapDropHigh[8], 4);
    EXPECT_EQ(s.HandicapDropHigh[9], 4);
    EXPECT_EQ(s.HandicapDropHigh[10], 5);
    EXPECT_EQ(s.HandicapDropHigh[11], 4);
    EXPECT_EQ(s.HandicapDropLow[11], 1);
    EXPECT_EQ(s.HandicapDropHigh[12], 4);
    EXPECT_EQ(s.HandicapDropHigh[13], 0); // beyond the table
    EXPECT_EQ(s.HandicapDropHigh[7], 0);
}

TEST(DropTable, ResizeAndMinimum) {
    HandicapSettings s = customSettings(10, 1);
    s.HandicapDropHigh[3] = 5; // more than row 3 holds: cleared when redrawn
    s.HandicapDropLow[20] = 2;
    DropTable t(s);
    // 45 is held to 30, and the table grows to 30 rows. When the rows are redrawn, row 3's drop of
    // 5 exceeds the 2 it allows and is cleared, while row 20's low drop of 2 fits and stays.
    EXPECT_EQ(t.setNumScores(45), 30);
    EXPECT_EQ(t.rowCount(), 30);
    EXPECT_EQ(s.HandicapDropHigh[3], 0);
    EXPECT_EQ(s.HandicapDropLow[20], 2);
    EXPECT_EQ(t.setNumScores(8), 8);
    // The minimum cannot pass the score count of 8. Rows from the minimum to the count are
    // visible, so only rows 3..8 show.
    EXPECT_EQ(t.setMinScores(12), 8);
    EXPECT_EQ(t.setMinScores(3), 3);
    EXPECT_FALSE(t.rowVisible(2));
    EXPECT_TRUE(t.rowVisible(3));
    EXPECT_TRUE(t.rowVisible(8));
    EXPECT_FALSE(t.rowVisible(9));
}

TEST(DropTable, ReadingTheWindow) {
    HandicapSettings s = customSettings(10, 3);
    s.HandicapDropHigh[5] = 3; // 3 + 2 + 1 > 5: refused on OK
    s.HandicapDropLow[5] = 2;
    s.HandicapDropHigh[6] = 1;
    s.HandicapPercent = 5;
    s.HandicapMaxMale = 0;
    s.HandicapDecimalStyle = 2;
    ScriptedAsker asker;
    // Reading the window checks each row the way editRow does. Row 5 asks to drop 5 of 5 and shows
    // the only notice, and its high drop is reset. Row 6 fits and stays.
    SettingsReadResult r = ReadSettingsWindow(s, asker);
    EXPECT_EQ(asker.texts(),
              (std::vector<std::string>{"You can not drop 3 high scores and 2 low "
                                        "scores when only 5 scores are available."}));
    EXPECT_EQ(s.HandicapDropHigh[5], 0);
    EXPECT_EQ(s.HandicapDropHigh[6], 1);
    // Rows below the minimum drop every score.
    EXPECT_EQ(s.HandicapDropHigh[1], 1);
    EXPECT_EQ(s.HandicapDropHigh[2], 2);
    EXPECT_EQ(s.HandicapDropLow[1], 0);
    EXPECT_EQ(s.HandicapDropHigh[3], 0);
    EXPECT_EQ(s.HandicapPercent, 100);
    EXPECT_EQ(s.HandicapMaxMale, 36);
    EXPECT_EQ(s.HandicapDecimalStyle, 2);
    // Each replaced box is reported as its label and new text, in the order the window reads them.
    const std::vector<std::pair<std::string, std::string>> clamped = {
        {"Handicap Percent(%) figure:", "100"}, {"Male:", "36"}};
    EXPECT_EQ(r.clamped, clamped);
}

// For both standard methods the decimal style is forced to 0 without being reported. Only the
// ceiling is listed, under the label the method's wording uses.
TEST(DropTable, StandardMethodKeepsDecimalStyleZero) {
    for (int mode : {kMethodUsga, kMethodRcga}) {
        HandicapSettings s;
        s.HandicapMode = static_cast<int16_t>(mode);
        s.HandicapDecimalStyle = 2;
        s.IndexCeilingMen = 30.0f;
        ScriptedAsker asker;
        SettingsReadResult r = ReadSettingsWindow(s, asker);
        EXPECT_EQ(s.HandicapDecimalStyle, 0);
        EXPECT_FLOAT_EQ(s.IndexCeilingMen, 36.4f);
        ASSERT_EQ(r.clamped.size(), 1u);
        EXPECT_EQ(r.clamped[0].first,
                  mode == kMethodRcga ? "Men's Factor Ceiling:" : "Men's Index Ceiling:");
        EXPECT_TRUE(asker.shown.empty());
    }
}

// The default ceilings already equal the 18-hole standards, so a new roster reads back with
// nothing replaced.
TEST(HandicapSettings, DefaultsOfANewRosterReadBackUnchanged) {
    HandicapSettings s;
    ScriptedAsker asker;
    SettingsReadResult r = ReadSettingsWindow(s, asker);
    EXPECT_TRUE(r.clamped.empty());
    EXPECT_TRUE(asker.shown.empty());
    EXPECT_FLOAT_EQ(s.IndexCeilingMen, 36.4f);
    EXPECT_FLOAT_EQ(s.IndexCeilingLadies, 40.4f);
}

TEST(HandicapSettings, HeaderTransfer) {
    RosterHeader h;
    h.NumberHolesMode = 18;
    h.HandicapMode = 100;
    h.HandicapPercent = 80.4f;
    h.HandicapNumScores = 8;
    h.HandicapMinScores = 2;
    h.HandicapDropHigh[0] = 1;
    h.HandicapDropHigh[29] = 7;
    h.HandicapDropLow[29] = 3;
    h.HandicapMax = {30, 35};
    h.IndexCeiling = {37.0f, 41.0f};
    h.HandicapDecimalStyle = 2;
    h.HandicapTruncate = -1;
    h.HandicapTournamentOnly = -1;
    h.HandicapNoSlopeInFinalCalc = -1;

    // Header drop arrays start at index 0 and settings arrays at 1, so header slot 0 lands in
    // settings row 1 and slot 29 in row 30. The percent 80.4 is kept as the whole number 80.
    HandicapSettings s = SettingsFromHeader(h);
    EXPECT_EQ(s.HandicapMode, 100);
    EXPECT_EQ(s.HandicapPercent, 80);
    EXPECT_EQ(s.HandicapDropHigh[1], 1);
    EXPECT_EQ(s.HandicapDropHigh[30], 7);
    EXPECT_EQ(s.HandicapDropLow[30], 3);
    EXPECT_EQ(s.HandicapMaxMale, 30);
    EXPECT_EQ(s.HandicapMaxFemale, 35);
    EXPECT_FLOAT_EQ(s.IndexCeilingLadies, 41.0f);

    RosterHeader back;
    StoreSettings(s, back);
    // The percent is written back as 80.0 and the drop arrays return to their header slots
    // unchanged. The -1 flags pass through both ways.
    EXPECT_EQ(back.HandicapPercent, 80.0f);
    EXPECT_EQ(back.HandicapDropHigh, h.HandicapDropHigh);
    EXPECT_EQ(back.HandicapDropLow, h.HandicapDropLow);
    EXPECT_EQ(back.HandicapMax, h.HandicapMax);
    EXPECT_EQ(back.IndexCeiling, h.IndexCeiling);
    EXPECT_EQ(back.HandicapDecimalStyle, 2);
    EXPECT_EQ(back.HandicapTruncate, -1);
    EXPECT_EQ(back.HandicapTournamentOnly, -1);
    EXPECT_EQ(back.HandicapNoSlopeInFinalCalc, -1);

    s.HandicapMode = kMethodRcga;
    // Under a standard method StoreSettings writes decimal style 0, even though the settings still
    // hold 2.
    StoreSettings(s, back);
    EXPECT_EQ(back.HandicapMode, 2);
    EXPECT_EQ(back.HandicapDecimalStyle, 0);
}

} // namespace
} // namespace bw

namespace bw {
namespace {

TEST(HandicapTexts, WordingFollowsTheMethod) {
    const std::string men = "Men's Index Ceiling:";
    // MethodWording swaps Index and Factor in a label by method: code 2 gives Factor, code 1 turns
    // it back, and custom code 100 leaves the label as it is.
    const std::string rcga = MethodWording(men, 2);
    EXPECT_EQ(rcga, "Men's Factor Ceiling:");
    EXPECT_EQ(MethodWording(rcga, 1), men); // and back again
    EXPECT_EQ(MethodWording(men, 100), men);
    EXPECT_EQ(ComplianceNotice(2),
              "Only organizations in compliance with and authorized by the Royal Canadian Golf "
              "Association can issue RCGA(tm) Handicaps.");
    // The nine-hole ladies' standard ceiling text matches the 20.2 that ReadIndexCeiling falls
    // back to.
    EXPECT_EQ(StandardCeilingText(1, 9), "20.2");
    EXPECT_EQ(StrokeControlTable(2, 9)[2].first, "10 through 18");
    EXPECT_EQ(StrokeControlTable(1, 18)[0].second, "Double bogey");
}

} // namespace
} // namespace bw
