// Record sizes and field offsets: each case puts a distinct value in one field and
// checks that exactly the bytes at the field's offset change, to the stored form.
#include "store/records.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace bw {
namespace {

// Each case holds a field name for the trace, where the field starts, the bytes it must encode to,
// and a setter for one value.
template <typename Rec> struct OffsetCase {
    const char* field;
    size_t offset;
    Bytes expected;
    std::function<void(Rec&)> set;
};

// Encodes low byte first, so le16(-1) is 0xFF 0xFF after masking.
Bytes le16(int v) {
    return {static_cast<uint8_t>(v & 0xFF), static_cast<uint8_t>((v >> 8) & 0xFF)};
}
Bytes le32(uint32_t v) {
    return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
            static_cast<uint8_t>(v >> 24)};
}
// Copies the float's bit pattern, then lays it out little-endian like an integer.
Bytes f32(float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    return le32(v);
}
Bytes f64(double d) {
    uint64_t v;
    std::memcpy(&v, &d, 8);
    Bytes b;
    for (int i = 0; i < 8; ++i)
        b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return b;
}
// The raw characters only, without padding. The bytes after them are checked against the default
// encoding instead.
Bytes txt(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

template <typename Rec> Bytes encodeOf(const Rec& r) {
    return r.encode();
}
// A ScoreEntry encodes into a caller's buffer, so this version supplies one of kSize bytes.
template <> Bytes encodeOf(const ScoreEntry& e) {
    Bytes b(ScoreEntry::kSize, 0);
    e.encode(b.data());
    return b;
}

// Every case starts from a default record and changes one field. Bytes in [offset, offset +
// expected size) must equal the expected bytes, and every other byte must equal the default
// encoding. A wrong offset, a wrong width or a stray write therefore fails.
template <typename Rec> void checkOffsets(const std::vector<OffsetCase<Rec>>& cases) {
    const Bytes base = encodeOf(Rec{});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        Rec r{};
        c.set(r);
        Bytes b = encodeOf(r);
        ASSERT_EQ(b.size(), base.size());
        for (size_t i = 0; i < b.size(); ++i) {
            bool inField = i >= c.offset && i < c.offset + c.expected.size();
            if (inField)
                EXPECT_EQ(b[i], c.expected[i - c.offset]) << "byte " << i;
            else
                EXPECT_EQ(b[i], base[i]) << "byte " << i << " outside the field changed";
        }
    }
}

TEST(RecordLayout, Sizes) {
    EXPECT_EQ(RosterHeader{}.encode().size(), 967u);
    EXPECT_EQ(GolferRecord{}.encode().size(), 2804u);
    EXPECT_EQ(ScoreEntry::kSize, 49u);
    // The history is 300 entries of 49 bytes: 300 × 49 = 14700.
    EXPECT_EQ(ScoreHistory{}.encode().size(), 14700u);
    EXPECT_EQ(SystemRecord{}.encode().size(), 193u);
}

TEST(RecordLayout, RosterHeaderOffsets) {
    using H = RosterHeader;
    // Values such as 0x0102 have two different bytes, so a swapped byte order would fail.
    checkOffsets<H>({
        {"FileVersion", 0, le16(20070), [](H& h) { h.FileVersion = 20070; }},
        {"OrgName", 2, txt("Org"), [](H& h) { h.OrgName = "Org"; }},
        {"OrgAddress1", 42, txt("A1"), [](H& h) { h.OrgAddress1 = "A1"; }},
        {"OrgAddress2", 72, txt("A2"), [](H& h) { h.OrgAddress2 = "A2"; }},
        {"OrgAddress3", 102, txt("A3"), [](H& h) { h.OrgAddress3 = "A3"; }},
        {"OrgPhone", 132, txt("555"), [](H& h) { h.OrgPhone = "555"; }},
        {"NumberHolesMode", 152, {9}, [](H& h) { h.NumberHolesMode = 9; }},
        {"RecalcNeeded", 153, {2}, [](H& h) { h.RecalcNeeded = 2; }},
        {"OptionFlags", 154, le32(639), [](H& h) { h.OptionFlags = 639; }},
        {"LastCourse", 158, le16(0x0102), [](H& h) { h.LastCourse = 0x0102; }},
        {"LastTee[1]", 162, le16(3), [](H& h) { h.LastTee[1] = 3; }},
        {"HandicapCourse[4]", 172, le16(7), [](H& h) { h.HandicapCourse[4] = 7; }},
        {"HandicapTee(2, ladies)", 174 + 2 * 6, le16(4), [](H& h) { h.setHandicapTee(2, 1, 4); }},
        {"Reserved1[1]", 195, txt("x"), [](H& h) { h.Reserved1[1] = "x"; }},
        {"LastRating", 196, f32(71.5f), [](H& h) { h.LastRating = 71.5f; }},
        {"LastSlope", 200, {113}, [](H& h) { h.LastSlope = 113; }},
        {"LastNineCourse", 201, le16(5), [](H& h) { h.LastNineCourse = 5; }},
        {"LastNineTee[1]", 205, le16(2), [](H& h) { h.LastNineTee[1] = 2; }},
        {"Reserved2[0]", 207, txt("y"), [](H& h) { h.Reserved2[0] = "y"; }},
        {"LastNineRating", 209, f32(36.0f), [](H& h) { h.LastNineRating = 36.0f; }},
        {"LastNineSlope", 213, {120}, [](H& h) { h.LastNineSlope = 120; }},
        {"HomeCourse", 214, le16(9), [](H& h) { h.HomeCourse = 9; }},
        {"HomeTee[1]", 218, le16(3), [](H& h) { h.HomeTee[1] = 3; }},
        {"LastRevisionDate", 220, f64(45000.5), [](H& h) { h.LastRevisionDate = 45000.5; }},
        {"PreviousRevisionDate", 228, f64(44000), [](H& h) { h.PreviousRevisionDate = 44000; }},
        {"SeasonStartDate", 236, f64(43000), [](H& h) { h.SeasonStartDate = 43000; }},
        {"HistoryDate", 244, f64(42000), [](H& h) { h.HistoryDate = 42000; }},
        {"HandicapMode", 252, {100}, [](H& h) { h.HandicapMode = 100; }},
        {"HandicapPercent", 253, f32(80), [](H& h) { h.HandicapPercent = 80; }},
        {"HandicapNumScores", 257, le16(10), [](H& h) { h.HandicapNumScores = 10; }},
        {"HandicapMinScores", 259, le16(5), [](H& h) { h.HandicapMinScores = 5; }},
        {"HandicapDropHigh[29]", 261 + 58, le16(2), [](H& h) { h.HandicapDropHigh[29] = 2; }},
        {"HandicapDropLow[0]", 321, le16(1), [](H& h) { h.HandicapDropLow[0] = 1; }},
        {"HandicapMax[1]", 383, le16(40), [](H& h) { h.HandicapMax[1] = 40; }},
        {"HandicapDecimalStyle", 385, le16(2), [](H& h) { h.HandicapDecimalStyle = 2; }},
        {"HandicapTruncate", 387, le16(1), [](H& h) { h.HandicapTruncate = 1; }},
        {"HandicapTournamentOnly", 389, le16(1), [](H& h) { h.HandicapTournamentOnly = 1; }},
        {"HandicapNoSlopeInFinalCalc", 391, le16(1),
         [](H& h) { h.HandicapNoSlopeInFinalCalc = 1; }},
        {"WhsOptions", 393, le16(1), [](H& h) { h.WhsOptions = 1; }},
        {"WhsAllowance", 395, le16(95), [](H& h) { h.WhsAllowance = 95; }},
        {"Reserved4[1]", 399, le16(1), [](H& h) { h.Reserved4[1] = 1; }},
        {"IndexCeiling[1]", 405, f32(40.4f), [](H& h) { h.IndexCeiling[1] = 40.4f; }},
        {"SortColumn[2]", 413, le16(4), [](H& h) { h.SortColumn[2] = 4; }},
        {"SortHow[0]", 415, le16(-1), [](H& h) { h.SortHow[0] = -1; }},
        {"MiscTextName[19]", 421 + 12 * 19, txt("Misc Text20"),
         [](H& h) { h.MiscTextName[19] = "Misc Text20"; }},
        {"MiscDateName[0]", 661, txt("Misc Date1"), [](H& h) { h.MiscDateName[0] = "Misc Date1"; }},
        {"MiscCurrName[4]", 721 + 48, txt("Misc Curr5"),
         [](H& h) { h.MiscCurrName[4] = "Misc Curr5"; }},
        {"InternetFlag", 781, le16(1), [](H& h) { h.InternetFlag = 1; }},
        {"RosterGuid", 783, txt("0123456789abcdef0123456789abcdef"),
         [](H& h) { h.RosterGuid = "0123456789abcdef0123456789abcdef"; }},
        {"MasterPassword", 815, txt("SECRET"), [](H& h) { h.MasterPassword = "SECRET"; }},
        {"WebOrgName", 827, txt("Web"), [](H& h) { h.WebOrgName = "Web"; }},
        {"WebOrgPhone", 867, txt("123"), [](H& h) { h.WebOrgPhone = "123"; }},
        {"WebOrgEmail", 907 + 0, txt("a@b.c"), [](H& h) { h.WebOrgEmail = "a@b.c"; }},
        {"WebOrgEmail end", 966, txt("Z"),
         [](H& h) { h.WebOrgEmail = std::string(59, ' ') + "Z"; }},
    });
}

TEST(RecordLayout, GolferRecordOffsets) {
    using G = GolferRecord;
    checkOffsets<G>({
        {"RecordNumber", 0, le16(12), [](G& g) { g.RecordNumber = 12; }},
        {"PrintFlag", 2, {255}, [](G& g) { g.PrintFlag = 255; }},
        {"Reserved1", 3, {1}, [](G& g) { g.Reserved1 = 1; }},
        {"IDNum", 4, le32(123456), [](G& g) { g.IDNum = 123456; }},
        {"FirstName", 8, txt("Ann"), [](G& g) { g.FirstName = "Ann"; }},
        {"LastName", 19, txt("Lee"), [](G& g) { g.LastName = "Lee"; }},
        {"Sex", 35, {1}, [](G& g) { g.Sex = 1; }},
        {"HomeAddress[3]", 36 + 90, txt("H4"), [](G& g) { g.HomeAddress[3] = "H4"; }},
        {"WorkAddress[0]", 156, txt("W1"), [](G& g) { g.WorkAddress[0] = "W1"; }},
        {"HomePhone", 276, txt("1"), [](G& g) { g.HomePhone = "1"; }},
        {"WorkPhone", 296, txt("2"), [](G& g) { g.WorkPhone = "2"; }},
        {"Fax", 316, txt("3"), [](G& g) { g.Fax = "3"; }},
        {"Email", 336, txt("a@b.c"), [](G& g) { g.Email = "a@b.c"; }},
        {"GroupText", 396, txt("G"), [](G& g) { g.GroupText = "G"; }},
        {"Flight", 416, txt("B"), [](G& g) { g.Flight = "B"; }},
        {"GroupNumber", 417, {3}, [](G& g) { g.GroupNumber = 3; }},
        {"Index", 418, f32(-1.5f), [](G& g) { g.Index = -1.5f; }},
        {"IndexScreen", 422, txt("+1.5"), [](G& g) { g.IndexScreen = "+1.5"; }},
        {"Handicap", 427, f32(12), [](G& g) { g.Handicap = 12; }},
        {"HandicapScreen", 431, txt("12N"), [](G& g) { g.HandicapScreen = "12N"; }},
        {"IndexChanged", 437, {1}, [](G& g) { g.IndexChanged = 1; }},
        {"IndexHistory", 438, f32(9.5f), [](G& g) { g.IndexHistory = 9.5f; }},
        {"HandicapHistory", 442, f32(10), [](G& g) { g.HandicapHistory = 10; }},
        {"PendingNineCourse", 446, le16(4), [](G& g) { g.PendingNineCourse = 4; }},
        {"PendingNineTee", 448, {2}, [](G& g) { g.PendingNineTee = 2; }},
        {"PendingNineRating", 449, f32(35.5f), [](G& g) { g.PendingNineRating = 35.5f; }},
        {"PendingNineSlope", 453, {120}, [](G& g) { g.PendingNineSlope = 120; }},
        {"PendingNineScore", 454, {44}, [](G& g) { g.PendingNineScore = 44; }},
        {"TotalScores", 455, le16(300), [](G& g) { g.TotalScores = 300; }},
        {"SeasonScores", 457, le16(7), [](G& g) { g.SeasonScores = 7; }},
        {"NewScores", 459, le16(6), [](G& g) { g.NewScores = 6; }},
        {"PreviousScores", 461, le16(5), [](G& g) { g.PreviousScores = 5; }},
        {"MiscT1", 463, txt("t1"), [](G& g) { g.MiscT1 = "t1"; }},
        {"MiscT2", 493, txt("t2"), [](G& g) { g.MiscT2 = "t2"; }},
        {"MiscT3", 513, txt("t3"), [](G& g) { g.MiscT3 = "t3"; }},
        {"MiscT4", 533, txt("t4"), [](G& g) { g.MiscT4 = "t4"; }},
        {"MiscT5", 543, txt("t5"), [](G& g) { g.MiscT5 = "t5"; }},
        {"MiscD1", 553, f64(40000), [](G& g) { g.MiscD1 = 40000; }},
        {"MiscD2", 561, f64(40001), [](G& g) { g.MiscD2 = 40001; }},
        {"MiscC1", 569, le32(250000), [](G& g) { g.MiscC1 = 250000; }},
        {"MiscC2", 577, le32(1), [](G& g) { g.MiscC2 = 1; }},
        {"MiscC3", 585, le32(2), [](G& g) { g.MiscC3 = 2; }},
        {"MiscC4", 593, le32(3), [](G& g) { g.MiscC4 = 3; }},
        {"MiscC5", 601, le32(4), [](G& g) { g.MiscC5 = 4; }},
        {"DueDate", 609, f64(45001), [](G& g) { g.DueDate = 45001; }},
        {"DueAmount", 617, le32(1500000), [](G& g) { g.DueAmount = 1500000; }},
        {"DueNotes", 625, txt("paid"), [](G& g) { g.DueNotes = "paid"; }},
        {"Comments", 655, txt("hi"), [](G& g) { g.Comments = "hi"; }},
        {"WebFlags", 855, le16(1), [](G& g) { g.WebFlags = 1; }},
        {"GolferGuid", 857, txt("abc"), [](G& g) { g.GolferGuid = "abc"; }},
        {"Password", 889, txt("QBlankPwdQ"), [](G& g) { g.Password = "QBlankPwdQ"; }},
        {"PendingNineMarker", 901, {1}, [](G& g) { g.PendingNineMarker = 1; }},
        {"WhsStartIndex", 902, txt("+1.2"), [](G& g) { g.WhsStartIndex = "+1.2"; }},
        {"WhsStartDate", 908, txt("20260301"), [](G& g) { g.WhsStartDate = "20260301"; }},
        {"WhsLowIndex", 916, txt("12.4"), [](G& g) { g.WhsLowIndex = "12.4"; }},
        {"WhsCap", 922, txt("S"), [](G& g) { g.WhsCap = "S"; }},
        {"Reserved2", 923, txt("r"), [](G& g) { g.Reserved2 = "r"; }},
        {"Reserved2 end", 2803, txt("e"), [](G& g) { g.Reserved2 = std::string(1880, ' ') + "e"; }},
    });
}

TEST(RecordLayout, ScoreEntryOffsets) {
    using E = ScoreEntry;
    // CourseNumber -1 must give 0xFF 0xFF, and a Pcc of -1 is a single 0xFF byte.
    checkOffsets<E>({
        {"CourseNumber", 0, le16(-1), [](E& e) { e.CourseNumber = -1; }},
        {"TeeNumber", 2, {3}, [](E& e) { e.TeeNumber = 3; }},
        {"Rating", 3, f32(70.1f), [](E& e) { e.Rating = 70.1f; }},
        {"Slope", 7, {131}, [](E& e) { e.Slope = 131; }},
        {"ScoreDate", 8, f64(45123), [](E& e) { e.ScoreDate = 45123; }},
        {"HoleScores[17]", 33, {6}, [](E& e) { e.HoleScores[17] = 6; }},
        {"GrossScore", 34, {90}, [](E& e) { e.GrossScore = 90; }},
        {"AdjustedScore", 35, {88}, [](E& e) { e.AdjustedScore = 88; }},
        {"ScoreFlags", 36, {2 | 16}, [](E& e) { e.ScoreFlags = 2 | 16; }},
        {"ScoreHandicap", 37, le16(-3), [](E& e) { e.ScoreHandicap = -3; }},
        {"Pcc", 39, {0xFF}, [](E& e) { e.Pcc = -1; }},
        {"WhsFlags", 40, {2}, [](E& e) { e.WhsFlags = 2; }},
        {"OfficialDifferential", 41, f64(15.7), [](E& e) { e.OfficialDifferential = 15.7; }},
    });
}

TEST(RecordLayout, ScoreHistoryPlacesEntryNAtRecordOffset) {
    ScoreHistory h;
    // Entry n starts at (n - 1) × 49, so entry 300's AdjustedScore is at 299 × 49 + 35.
    h.at(300).AdjustedScore = 77;
    h.at(2).CourseNumber = 0x0203;
    Bytes b = h.encode();
    EXPECT_EQ(b[299 * 49 + 35], 77);
    // Entry 2's CourseNumber starts at byte 49, low byte first: 0x03 then 0x02.
    EXPECT_EQ(b[49], 0x03);
    EXPECT_EQ(b[50], 0x02);
    ScoreHistory back = ScoreHistory::decode(b);
    EXPECT_EQ(back.at(300).AdjustedScore, 77);
    EXPECT_EQ(back.at(2).CourseNumber, 0x0203);
}

// Decoding into a history that held another golfer's scores: what the bytes do not
// reach is emptied, and an entry cut short reads its missing bytes as zero.
TEST(RecordLayout, ScoreHistoryDecodesAShortRecordOverOldEntries) {
    ScoreHistory full;
    for (int p = 1; p <= 300; ++p)
        full.at(p).AdjustedScore = 90;
    Bytes whole = full.encode();
    ScoreHistory h = full;
    // Two full entries: 3 through 300 are emptied instead of keeping the old 90.
    h.decodeFrom(Bytes(whole.begin(), whole.begin() + 2 * 49));
    EXPECT_EQ(h.at(2).AdjustedScore, 90);
    EXPECT_EQ(h.at(3).AdjustedScore, 0);
    EXPECT_EQ(h.at(300).AdjustedScore, 0);
    h = full;
    // Entry 2 is cut after 36 of its bytes, so AdjustedScore at byte 35 survives and ScoreFlags at
    // byte 36 reads as zero.
    h.decodeFrom(Bytes(whole.begin(), whole.begin() + 49 + 36)); // entry 2 up to its score
    EXPECT_EQ(h.at(2).AdjustedScore, 90);
    EXPECT_EQ(h.at(2).ScoreFlags, 0);
    EXPECT_EQ(h.at(3).AdjustedScore, 0);
    h = full;
    // With no bytes at all, every entry is emptied, the first included.
    h.decodeFrom(Bytes{});
    EXPECT_EQ(h.at(1).AdjustedScore, 0);
}

TEST(RecordLayout, SystemRecordOffsets) {
    using S = SystemRecord;
    checkOffsets<S>({
        {"SystemVersion", 0, le16(500), [](S& s) { s.SystemVersion = 500; }},
        {"LastRoster", 2, txt("CLUB"), [](S& s) { s.LastRoster = "CLUB"; }},
        {"MainView", 130, txt("..Default View.."), [](S& s) { s.MainView = "..Default View.."; }},
        {"Reserved", 190, le16(7), [](S& s) { s.Reserved = 7; }},
        {"OpenInProgress", 192, {255}, [](S& s) { s.OpenInProgress = 255; }},
    });
}

TEST(RecordLayout, TextLongerThanFieldIsCutOnWriting) {
    GolferRecord g;
    // Bytes 8 to 18 hold the 11-character field.
    g.FirstName = "Bartholomewxyz"; // 14 characters into 11
    Bytes b = g.encode();
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 19), "Bartholomew");
    // Byte 19 is LastName's first byte, still a space: the cut text does not spill into it.
    EXPECT_EQ(b[19], ' ');
}

TEST(RecordLayout, ScoreTypeCodesFollowBitPrecedence) {
    struct Case {
        uint8_t bits;
        int code;
    } cases[] = {{0, 0},      {2, 1}, {8, 2},      {16, 3},         {32, 4},     {2 | 16, 5},
                 {8 | 16, 6}, {4, 7}, {4 | 16, 8}, {4 | 8 | 16, 8}, {2 | 32, 4}, {1 | 128, 0}};
    for (auto c : cases)
        EXPECT_EQ(scoreTypeCode(c.bits), c.code) << int(c.bits);
    // For every code 0 to 8, the bits scoreTypeBits gives map back to the same code.
    for (int code = 0; code <= 8; ++code)
        EXPECT_EQ(scoreTypeCode(scoreTypeBits(code)), code);
}

TEST(RecordLayout, GolferNameStyles) {
    GolferRecord g;
    g.FirstName = "Ann        ";
    g.LastName = "Lee             ";
    // Trailing spaces are trimmed. Style 0 gives "first last" and style 1 gives "last, first".
    EXPECT_EQ(g.GolferName(0), "Ann Lee");
    EXPECT_EQ(g.GolferName(1), "Lee, Ann");
    // Empty names keep the separator, so style 1 gives ", ".
    EXPECT_EQ(GolferRecord{}.GolferName(1), ", ");
}

} // namespace
} // namespace bw
