// The World Handicap System's typed values as both front ends read them: a score's
// PCC, nine and official differential (all or nothing), the allowance box and the
// starting index field.
#include "handicap/handicap_settings.h"
#include "handicap/whs_fields.h"
#include "handicap/whs_pcc.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

// A header for the WHS method; the holes mode defaults to 18, and a test passes 9 for a nine-hole
// roster.
RosterHeader whsHeader(int holes = 18) {
    RosterHeader h;
    h.HandicapMode = kMethodWhs;
    h.NumberHolesMode = static_cast<int16_t>(holes);
    return h;
}

// An empty optional stands for a box that was left out; the After fields give what the ScoreEntry
// must hold once the fields are applied.
struct ScoreCase {
    const char* name;
    int holes;
    std::optional<std::string> pcc;
    std::optional<bool> nine;
    std::optional<std::string> official;
    WhsScoreProblem problem;
    int pccAfter;
    uint8_t flagsAfter;
    double officialAfter;
};

// Each case starts from a fresh ScoreEntry; whenever a problem is returned, none of the typed
// values are stored, so Pcc, flags and official differential all stay 0. "15.74" is kept as 15.7.
TEST(WhsFields, ScoreValuesStoredAllOrNothing) {
    using P = WhsScoreProblem;
    const ScoreCase cases[] = {
        {"pcc with sign", 18, "+2", {}, {}, P::None, 2, 0, 0},
        {"pcc minus one", 18, "-1", {}, {}, P::None, -1, 0, 0},
        {"pcc too high", 18, "4", {}, {}, P::BadPcc, 0, 0, 0},
        {"pcc not whole", 18, "1.5", {}, {}, P::BadPcc, 0, 0, 0},
        {"nine with official", 18, "1", true, "15.74", P::None, 1, ScoreWhsNine | ScoreWhsOfficial,
         15.7},
        // A bad official value leaves the PCC typed with it unstored too.
        {"bad official keeps all", 18, "2", true, "81", P::BadOfficial, 0, 0, 0},
        {"official letters", 18, {}, true, "1e1", P::BadOfficial, 0, 0, 0},
        {"official without nine", 18, {}, {}, "12.0", P::OfficialWithoutNine, 0, 0, 0},
        {"nine on a nine-hole roster", 9, {}, true, {}, P::NineOnNineRoster, 0, 0, 0},
        {"official on a nine-hole roster", 9, {}, {}, "-2.5", P::None, 0, ScoreWhsOfficial, -2.5},
    };
    for (const ScoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScoreEntry e;
        WhsScoreFields f{c.pcc, c.nine, c.official};
        EXPECT_EQ(ApplyWhsScoreFields(whsHeader(c.holes), f, e), c.problem);
        EXPECT_EQ(e.Pcc, c.pccAfter);
        EXPECT_EQ(e.WhsFlags, c.flagsAfter);
        EXPECT_DOUBLE_EQ(e.OfficialDifferential, c.officialAfter);
        // The problem text is empty exactly when there is no problem.
        EXPECT_EQ(WhsScoreProblemText(c.problem).empty(), c.problem == P::None);
    }
    EXPECT_EQ(WhsScoreProblemText(P::BadPcc), kPccRangeText);
}

// Setting nine to false clears both WHS flags and the official differential, while the PCC, left
// out, keeps its 3. On a USGA roster an empty set of fields passes, but a typed PCC is refused and
// the entry is left unchanged.
TEST(WhsFields, ClearingTheNineClearsTheOfficialDifferentialAndOtherMethodsRefuse) {
    ScoreEntry e;
    e.WhsFlags = ScoreWhsNine | ScoreWhsOfficial;
    e.OfficialDifferential = 14.2;
    e.Pcc = 3;
    WhsScoreFields f;
    f.nine = false;
    ASSERT_EQ(ApplyWhsScoreFields(whsHeader(), f, e), WhsScoreProblem::None);
    EXPECT_EQ(e.WhsFlags, 0);
    EXPECT_EQ(e.OfficialDifferential, 0);
    EXPECT_EQ(e.Pcc, 3); // left out: kept

    RosterHeader usga = whsHeader();
    usga.HandicapMode = kMethodUsga;
    f = {};
    EXPECT_EQ(ApplyWhsScoreFields(usga, f, e), WhsScoreProblem::None); // nothing typed
    f.pcc = "1";
    EXPECT_EQ(ApplyWhsScoreFields(usga, f, e), WhsScoreProblem::NotWhsRoster);
    EXPECT_EQ(e.Pcc, 3);
}

// Values are clamped to 1..100, and empty or non-numeric text gives 100. clamped is true exactly
// when the kept number does not appear in what was typed: "0" becomes 1 and counts as clamped,
// while " 85 " keeps 85 unclamped.
TEST(WhsFields, AllowanceBoxKeepsOneToHundred) {
    const std::pair<const char*, int> cases[] = {{"95", 95}, {"100", 100}, {"1", 1},
                                                 {"0", 1},   {"150", 100}, {"", 100},
                                                 {"x", 100}, {" 85 ", 85}};
    for (auto [typed, kept] : cases) {
        SCOPED_TRACE(typed);
        const BoxReading r = ReadWhsAllowance(typed);
        EXPECT_EQ(r.value, kept);
        EXPECT_EQ(r.text, std::to_string(kept));
        EXPECT_EQ(r.clamped, std::string(typed).find(std::to_string(kept)) == std::string::npos);
    }
}

TEST(WhsFields, StartingIndexField) {
    // The result is a six-character field, right-aligned with one decimal ("54" becomes "  54.0"),
    // or six spaces when empty; values above 54.0 or beyond +10.0 give nullopt.
    EXPECT_EQ(WhsStartIndexField("12.3"), std::optional<std::string>("  12.3"));
    EXPECT_EQ(WhsStartIndexField("+1.2"), std::optional<std::string>("  +1.2"));
    EXPECT_EQ(WhsStartIndexField(" 54 "), std::optional<std::string>("  54.0"));
    EXPECT_EQ(WhsStartIndexField(""), std::optional<std::string>("      "));
    EXPECT_EQ(WhsStartIndexField("54.1"), std::nullopt);
    EXPECT_EQ(WhsStartIndexField("+10.1"), std::nullopt);
    EXPECT_EQ(WhsStartIndexField("abc"), std::nullopt);
    // A zero date gives eight spaces; any other date gives its year, month and day as eight
    // digits.
    EXPECT_EQ(WhsStartDateField(0), "        ");
    EXPECT_EQ(WhsStartDateField(dateFromParts(2026, 3, 1)), "20260301");
}

} // namespace
} // namespace bw
