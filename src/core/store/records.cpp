/*
 * Converts the roster header, golfer record, score entries, score history and system record
 * between their structs and fixed byte layouts. Each decode and its encode use the same offsets
 * through FieldReader and FieldWriter, so an offset changed in one must change in the other. Every
 * float read passes through finite. Golfer text fields are read or written only when their
 * GolferTexts bit is set. The score type code links a score's flag bits to its letters.
 */
#include "store/records.h"

#include "common/text.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace bw {

namespace {

// Every floating-point field of a record passes here once as it is read: a damaged
// file's NaN or infinity reads as 0, which every later step (rounding, a whole
// number for a report column) can take.
float finite(float v) {
    return std::isfinite(v) ? v : 0.0f;
}
double finite(double v) {
    return std::isfinite(v) ? v : 0.0;
}

} // namespace

// ---- RosterHeader ----------------------------------------------------------

int16_t RosterHeader::handicapTee(int n, int sex) const {
    // Sex 0 uses slots 0 to 4 and any other value uses slots 5 to 9, so n = 3, sex = 1 gives i =
    // 7. i is used only when n is 1 to 5, and any other n returns 0.
    int i = n - 1 + 5 * (sex != 0 ? 1 : 0);
    return (n >= 1 && n <= 5) ? HandicapTee[static_cast<size_t>(i)] : 0;
}

void RosterHeader::setHandicapTee(int n, int sex, int16_t tee) {
    // An n outside 1 to 5 changes nothing.
    if (n < 1 || n > 5) return;
    HandicapTee[static_cast<size_t>(n - 1 + 5 * (sex != 0 ? 1 : 0))] = tee;
}

RosterHeader RosterHeader::decode(const Bytes& b) {
    // Fields sit back to back from offset 0, for example OrgName at 2 for 40 bytes, then
    // OrgAddress1 at 42. The f32 at 196 takes bytes 196 to 199 before LastSlope at 200, and
    // WebOrgEmail ends at byte 966.
    FieldReader r(b);
    RosterHeader h;
    h.FileVersion = r.i16(0);
    h.OrgName = r.text(2, 40);
    h.OrgAddress1 = r.text(42, 30);
    h.OrgAddress2 = r.text(72, 30);
    h.OrgAddress3 = r.text(102, 30);
    h.OrgPhone = r.text(132, 20);
    h.NumberHolesMode = r.u8(152);
    h.RecalcNeeded = r.u8(153);
    h.OptionFlags = r.i32(154);
    h.LastCourse = r.i16(158);
    for (size_t i = 0; i < 2; ++i)
        h.LastTee[i] = r.i16(160 + 2 * i);
    for (size_t i = 0; i < 5; ++i)
        h.HandicapCourse[i] = r.i16(164 + 2 * i);
    for (size_t i = 0; i < 10; ++i)
        h.HandicapTee[i] = r.i16(174 + 2 * i);
    for (size_t i = 0; i < 2; ++i)
        h.Reserved1[i] = r.text(194 + i, 1);
    h.LastRating = finite(r.f32(196));
    h.LastSlope = r.u8(200);
    h.LastNineCourse = r.i16(201);
    for (size_t i = 0; i < 2; ++i)
        h.LastNineTee[i] = r.i16(203 + 2 * i);
    for (size_t i = 0; i < 2; ++i)
        h.Reserved2[i] = r.text(207 + i, 1);
    h.LastNineRating = finite(r.f32(209));
    h.LastNineSlope = r.u8(213);
    h.HomeCourse = r.i16(214);
    for (size_t i = 0; i < 2; ++i)
        h.HomeTee[i] = r.i16(216 + 2 * i);
    h.LastRevisionDate = finite(r.f64(220));
    h.PreviousRevisionDate = finite(r.f64(228));
    h.SeasonStartDate = finite(r.f64(236));
    h.HistoryDate = finite(r.f64(244));
    h.HandicapMode = r.u8(252);
    h.HandicapPercent = finite(r.f32(253));
    h.HandicapNumScores = r.i16(257);
    h.HandicapMinScores = r.i16(259);
    for (size_t i = 0; i < 30; ++i)
        h.HandicapDropHigh[i] = r.i16(261 + 2 * i);
    for (size_t i = 0; i < 30; ++i)
        h.HandicapDropLow[i] = r.i16(321 + 2 * i);
    for (size_t i = 0; i < 2; ++i)
        h.HandicapMax[i] = r.i16(381 + 2 * i);
    h.HandicapDecimalStyle = r.i16(385);
    h.HandicapTruncate = r.i16(387);
    h.HandicapTournamentOnly = r.i16(389);
    h.HandicapNoSlopeInFinalCalc = r.i16(391);
    h.WhsOptions = r.i16(393);
    h.WhsAllowance = r.i16(395);
    for (size_t i = 0; i < 2; ++i)
        h.Reserved4[i] = r.i16(397 + 2 * i);
    for (size_t i = 0; i < 2; ++i)
        h.IndexCeiling[i] = finite(r.f32(401 + 4 * i));
    for (size_t i = 0; i < 3; ++i)
        h.SortColumn[i] = r.i16(409 + 2 * i);
    for (size_t i = 0; i < 3; ++i)
        h.SortHow[i] = r.i16(415 + 2 * i);
    for (size_t i = 0; i < 20; ++i)
        h.MiscTextName[i] = r.text(421 + 12 * i, 12);
    for (size_t i = 0; i < 5; ++i)
        h.MiscDateName[i] = r.text(661 + 12 * i, 12);
    for (size_t i = 0; i < 5; ++i)
        h.MiscCurrName[i] = r.text(721 + 12 * i, 12);
    h.InternetFlag = r.i16(781);
    h.RosterGuid = r.text(783, 32);
    h.MasterPassword = r.text(815, 12);
    h.WebOrgName = r.text(827, 40);
    h.WebOrgPhone = r.text(867, 40);
    h.WebOrgEmail = r.text(907, 60);
    return h;
}

Bytes RosterHeader::encode() const {
    // The buffer starts as kSize zero bytes, so any byte no field writes stays 0, and the offsets
    // here mirror decode exactly.
    Bytes b(kSize, 0);
    FieldWriter w(b);
    w.i16(0, FileVersion);
    w.text(2, 40, OrgName);
    w.text(42, 30, OrgAddress1);
    w.text(72, 30, OrgAddress2);
    w.text(102, 30, OrgAddress3);
    w.text(132, 20, OrgPhone);
    w.u8(152, NumberHolesMode);
    w.u8(153, RecalcNeeded);
    w.i32(154, OptionFlags);
    w.i16(158, LastCourse);
    for (size_t i = 0; i < 2; ++i)
        w.i16(160 + 2 * i, LastTee[i]);
    for (size_t i = 0; i < 5; ++i)
        w.i16(164 + 2 * i, HandicapCourse[i]);
    for (size_t i = 0; i < 10; ++i)
        w.i16(174 + 2 * i, HandicapTee[i]);
    for (size_t i = 0; i < 2; ++i)
        w.text(194 + i, 1, Reserved1[i]);
    w.f32(196, LastRating);
    w.u8(200, LastSlope);
    w.i16(201, LastNineCourse);
    for (size_t i = 0; i < 2; ++i)
        w.i16(203 + 2 * i, LastNineTee[i]);
    for (size_t i = 0; i < 2; ++i)
        w.text(207 + i, 1, Reserved2[i]);
    w.f32(209, LastNineRating);
    w.u8(213, LastNineSlope);
    w.i16(214, HomeCourse);
    for (size_t i = 0; i < 2; ++i)
        w.i16(216 + 2 * i, HomeTee[i]);
    w.f64(220, LastRevisionDate);
    w.f64(228, PreviousRevisionDate);
    w.f64(236, SeasonStartDate);
    w.f64(244, HistoryDate);
    w.u8(252, HandicapMode);
    w.f32(253, HandicapPercent);
    w.i16(257, HandicapNumScores);
    w.i16(259, HandicapMinScores);
    for (size_t i = 0; i < 30; ++i)
        w.i16(261 + 2 * i, HandicapDropHigh[i]);
    for (size_t i = 0; i < 30; ++i)
        w.i16(321 + 2 * i, HandicapDropLow[i]);
    for (size_t i = 0; i < 2; ++i)
        w.i16(381 + 2 * i, HandicapMax[i]);
    w.i16(385, HandicapDecimalStyle);
    w.i16(387, HandicapTruncate);
    w.i16(389, HandicapTournamentOnly);
    w.i16(391, HandicapNoSlopeInFinalCalc);
    w.i16(393, WhsOptions);
    w.i16(395, WhsAllowance);
    for (size_t i = 0; i < 2; ++i)
        w.i16(397 + 2 * i, Reserved4[i]);
    for (size_t i = 0; i < 2; ++i)
        w.f32(401 + 4 * i, IndexCeiling[i]);
    for (size_t i = 0; i < 3; ++i)
        w.i16(409 + 2 * i, SortColumn[i]);
    for (size_t i = 0; i < 3; ++i)
        w.i16(415 + 2 * i, SortHow[i]);
    for (size_t i = 0; i < 20; ++i)
        w.text(421 + 12 * i, 12, MiscTextName[i]);
    for (size_t i = 0; i < 5; ++i)
        w.text(661 + 12 * i, 12, MiscDateName[i]);
    for (size_t i = 0; i < 5; ++i)
        w.text(721 + 12 * i, 12, MiscCurrName[i]);
    w.i16(781, InternetFlag);
    w.text(783, 32, RosterGuid);
    w.text(815, 12, MasterPassword);
    w.text(827, 40, WebOrgName);
    w.text(867, 40, WebOrgPhone);
    w.text(907, 60, WebOrgEmail);
    return b;
}

// ---- GolferRecord ----------------------------------------------------------

int GolferRecord::scoreCount() const {
    // TotalScores comes from the file and may be negative or above kMaxScores, and the clamp keeps
    // loops over the entries in range.
    return std::clamp<int>(TotalScores, 0, kMaxScores);
}

std::string GolferRecord::GolferName(int style) const {
    // Style 1 gives "Last, First" and any other style gives "First Last", with both parts trimmed
    // of the record's fill.
    if (style == 1) return trim(LastName) + ", " + trim(FirstName);
    return trim(FirstName) + " " + trim(LastName);
}

GolferRecord GolferRecord::decode(const Bytes& b) {
    GolferRecord g;
    g.decodeFrom(b.data(), b.size());
    return g;
}

Bytes GolferRecord::encode() const {
    Bytes b(kSize, 0);
    encodeInto(b.data());
    return b;
}

// Text fields whose bit is missing from texts are cleared rather than read, so a caller asking for
// few texts skips the rest. Numbers and floats are always read.
void GolferRecord::decodeFrom(const uint8_t* p, size_t size, GolferTexts texts) {
    namespace T = GolferText;
    FieldReader r(p, size);
    auto text = [&](GolferTexts bit, size_t off, size_t width, std::string& out) {
        if (texts & bit)
            r.textInto(off, width, out);
        else
            out.clear();
    };
    RecordNumber = r.i16(0);
    PrintFlag = r.u8(2);
    Reserved1 = r.u8(3);
    IDNum = r.i32(4);
    text(T::FirstName, 8, 11, FirstName);
    text(T::LastName, 19, 16, LastName);
    Sex = r.u8(35);
    for (size_t i = 0; i < 4; ++i)
        text(T::HomeAddress, 36 + 30 * i, 30, HomeAddress[i]);
    for (size_t i = 0; i < 4; ++i)
        text(T::WorkAddress, 156 + 30 * i, 30, WorkAddress[i]);
    text(T::HomePhone, 276, 20, HomePhone);
    text(T::WorkPhone, 296, 20, WorkPhone);
    text(T::Fax, 316, 20, Fax);
    text(T::Email, 336, 60, Email);
    text(T::GroupText, 396, 20, GroupText);
    text(T::Flight, 416, 1, Flight);
    GroupNumber = r.u8(417);
    Index = finite(r.f32(418));
    text(T::IndexScreen, 422, 5, IndexScreen);
    Handicap = finite(r.f32(427));
    text(T::HandicapScreen, 431, 6, HandicapScreen);
    IndexChanged = r.u8(437);
    IndexHistory = finite(r.f32(438));
    HandicapHistory = finite(r.f32(442));
    PendingNineCourse = r.i16(446);
    PendingNineTee = r.u8(448);
    PendingNineRating = finite(r.f32(449));
    PendingNineSlope = r.u8(453);
    PendingNineScore = r.u8(454);
    TotalScores = r.i16(455);
    SeasonScores = r.i16(457);
    NewScores = r.i16(459);
    PreviousScores = r.i16(461);
    text(T::MiscT1, 463, 30, MiscT1);
    text(T::MiscT2, 493, 20, MiscT2);
    text(T::MiscT3, 513, 20, MiscT3);
    text(T::MiscT4, 533, 10, MiscT4);
    text(T::MiscT5, 543, 10, MiscT5);
    MiscD1 = finite(r.f64(553));
    MiscD2 = finite(r.f64(561));
    MiscC1 = r.i64(569);
    MiscC2 = r.i64(577);
    MiscC3 = r.i64(585);
    MiscC4 = r.i64(593);
    MiscC5 = r.i64(601);
    DueDate = finite(r.f64(609));
    DueAmount = r.i64(617);
    text(T::DueNotes, 625, 30, DueNotes);
    text(T::Comments, 655, 200, Comments);
    WebFlags = r.i16(855);
    text(T::GolferGuid, 857, 32, GolferGuid);
    text(T::Password, 889, 12, Password);
    PendingNineMarker = r.u8(901);
    // One bit, T::Whs, covers all four WHS texts.
    text(T::Whs, 902, 6, WhsStartIndex);
    text(T::Whs, 908, 8, WhsStartDate);
    text(T::Whs, 916, 6, WhsLowIndex);
    text(T::Whs, 922, 1, WhsCap);
    // Reserved2 runs from 923 for 1881 bytes, through byte 2803.
    text(T::Reserved2, 923, 1881, Reserved2);
}

// Text fields whose bit is missing are not written at all, so the bytes already in p stay as they
// were. Numbers and floats are always written, and p must hold kSize bytes.
void GolferRecord::encodeInto(uint8_t* p, GolferTexts texts) const {
    namespace T = GolferText;
    FieldWriter w(p, kSize);
    auto text = [&](GolferTexts bit, size_t off, size_t width, const std::string& s) {
        if (texts & bit) w.text(off, width, s);
    };
    w.i16(0, RecordNumber);
    w.u8(2, PrintFlag);
    w.u8(3, Reserved1);
    w.i32(4, IDNum);
    text(T::FirstName, 8, 11, FirstName);
    text(T::LastName, 19, 16, LastName);
    w.u8(35, Sex);
    for (size_t i = 0; i < 4; ++i)
        text(T::HomeAddress, 36 + 30 * i, 30, HomeAddress[i]);
    for (size_t i = 0; i < 4; ++i)
        text(T::WorkAddress, 156 + 30 * i, 30, WorkAddress[i]);
    text(T::HomePhone, 276, 20, HomePhone);
    text(T::WorkPhone, 296, 20, WorkPhone);
    text(T::Fax, 316, 20, Fax);
    text(T::Email, 336, 60, Email);
    text(T::GroupText, 396, 20, GroupText);
    text(T::Flight, 416, 1, Flight);
    w.u8(417, GroupNumber);
    w.f32(418, Index);
    text(T::IndexScreen, 422, 5, IndexScreen);
    w.f32(427, Handicap);
    text(T::HandicapScreen, 431, 6, HandicapScreen);
    w.u8(437, IndexChanged);
    w.f32(438, IndexHistory);
    w.f32(442, HandicapHistory);
    w.i16(446, PendingNineCourse);
    w.u8(448, PendingNineTee);
    w.f32(449, PendingNineRating);
    w.u8(453, PendingNineSlope);
    w.u8(454, PendingNineScore);
    w.i16(455, TotalScores);
    w.i16(457, SeasonScores);
    w.i16(459, NewScores);
    w.i16(461, PreviousScores);
    text(T::MiscT1, 463, 30, MiscT1);
    text(T::MiscT2, 493, 20, MiscT2);
    text(T::MiscT3, 513, 20, MiscT3);
    text(T::MiscT4, 533, 10, MiscT4);
    text(T::MiscT5, 543, 10, MiscT5);
    w.f64(553, MiscD1);
    w.f64(561, MiscD2);
    w.i64(569, MiscC1);
    w.i64(577, MiscC2);
    w.i64(585, MiscC3);
    w.i64(593, MiscC4);
    w.i64(601, MiscC5);
    w.f64(609, DueDate);
    w.i64(617, DueAmount);
    text(T::DueNotes, 625, 30, DueNotes);
    text(T::Comments, 655, 200, Comments);
    w.i16(855, WebFlags);
    text(T::GolferGuid, 857, 32, GolferGuid);
    text(T::Password, 889, 12, Password);
    w.u8(901, PendingNineMarker);
    text(T::Whs, 902, 6, WhsStartIndex);
    text(T::Whs, 908, 8, WhsStartDate);
    text(T::Whs, 916, 6, WhsLowIndex);
    text(T::Whs, 922, 1, WhsCap);
    text(T::Reserved2, 923, 1881, Reserved2);
}

// ---- ScoreEntry / ScoreHistory ---------------------------------------------

ScoreEntry ScoreEntry::decode(const uint8_t* p) {
    // Layout: course i16 at 0, tee at 2, rating f32 at 3, slope at 7, date f64 at 8, and hole
    // scores from 16. Then come gross, adjusted and flags at 34 to 36, the handicap i16 at 37, Pcc
    // at 39, WhsFlags at 40 and the differential f64 at 41, through byte 48.
    FieldReader r(p, kSize);
    ScoreEntry e;
    e.CourseNumber = r.i16(0);
    e.TeeNumber = r.u8(2);
    e.Rating = finite(r.f32(3));
    e.Slope = r.u8(7);
    e.ScoreDate = finite(r.f64(8));
    std::memcpy(e.HoleScores.data(), p + 16, e.HoleScores.size());
    e.GrossScore = r.u8(34);
    e.AdjustedScore = r.u8(35);
    e.ScoreFlags = r.u8(36);
    e.ScoreHandicap = r.i16(37);
    // Pcc is stored as one byte and read as signed, so a stored 255 reads as -1, and encode casts
    // it back.
    e.Pcc = static_cast<int8_t>(r.u8(39));
    e.WhsFlags = r.u8(40);
    e.OfficialDifferential = finite(r.f64(41));
    return e;
}

void ScoreEntry::encode(uint8_t* p) const {
    FieldWriter w(p, kSize);
    w.i16(0, CourseNumber);
    w.u8(2, TeeNumber);
    w.f32(3, Rating);
    w.u8(7, Slope);
    w.f64(8, ScoreDate);
    std::memcpy(p + 16, HoleScores.data(), HoleScores.size());
    w.u8(34, GrossScore);
    w.u8(35, AdjustedScore);
    w.u8(36, ScoreFlags);
    w.i16(37, ScoreHandicap);
    w.u8(39, static_cast<uint8_t>(Pcc));
    w.u8(40, WhsFlags);
    w.f64(41, OfficialDifferential);
}

// Writes only Rating, Slope and ScoreFlags into an entry already in p, and every other byte there
// is left as it was.
void ScoreEntry::encodeDerived(uint8_t* p) const {
    FieldWriter w(p, kSize);
    w.f32(3, Rating);
    w.u8(7, Slope);
    w.u8(36, ScoreFlags);
}

ScoreHistory ScoreHistory::decode(const Bytes& b) {
    ScoreHistory h;
    h.decodeFrom(b);
    return h;
}

void ScoreHistory::decodeFrom(const Bytes& b) {
    // Only whole entries that fit are decoded, and bytes past the last slot are ignored. With two
    // full entries and part of a third, entries 0 and 1 decode normally and entry 2 gets the
    // partial bytes padded with zeros. The rest become ScoreEntry{}, and an empty b leaves every
    // slot as ScoreEntry{}.
    const size_t whole = std::min(b.size() / ScoreEntry::kSize, entries.size());
    for (size_t i = 0; i < whole; ++i)
        entries[i] = ScoreEntry::decode(b.data() + i * ScoreEntry::kSize);
    if (whole < entries.size() && b.size() % ScoreEntry::kSize != 0) {
        // A record cut inside an entry: the missing bytes read as zero.
        uint8_t part[ScoreEntry::kSize] = {};
        std::copy(b.begin() + static_cast<long>(whole * ScoreEntry::kSize), b.end(), part);
        entries[whole] = ScoreEntry::decode(part);
        std::fill(entries.begin() + static_cast<long>(whole) + 1, entries.end(), ScoreEntry{});
    } else {
        std::fill(entries.begin() + static_cast<long>(whole), entries.end(), ScoreEntry{});
    }
}

Bytes ScoreHistory::encode() const {
    // Entry i sits at i * ScoreEntry::kSize, and any bytes the entries don't cover stay 0.
    Bytes b(kSize, 0);
    for (size_t i = 0; i < kMaxScores; ++i)
        entries[i].encode(b.data() + i * ScoreEntry::kSize);
    return b;
}

int scoreTypeCode(uint8_t f) {
    // Checks run in priority order, with the internet pairs first. Tournament, Away and Internet
    // together give 6 ("AI"). Penalty with Internet gives 4, since the internet pairs cover only
    // Combined, Away and Tournament. Combined beats Penalty.
    if ((f & ScoreCombined) && (f & ScoreInternet)) return 8;
    if ((f & ScoreAway) && (f & ScoreInternet)) return 6;
    if ((f & ScoreTournament) && (f & ScoreInternet)) return 5;
    if (f & ScoreCombined) return 7;
    if (f & ScorePenalty) return 4;
    if (f & ScoreInternet) return 3;
    if (f & ScoreAway) return 2;
    if (f & ScoreTournament) return 1;
    return 0;
}

uint8_t scoreTypeBits(int code) {
    // Indexed by the code scoreTypeCode returns, and codes outside 0 to 8 give 0.
    static const uint8_t bits[] = {0, 2, 8, 16, 32, 2 | 16, 8 | 16, 4, 4 | 16};
    return (code >= 0 && code <= 8) ? bits[code] : 0;
}

std::string scoreTypeLetters(uint8_t flags) {
    // Indexed by scoreTypeCode, whose results are always 0 to 8, so this table must keep the code
    // order. Flags with Combined and Internet give 8 and "CI".
    static const char* letters[] = {"", "T", "A", "I", "P", "TI", "AI", "C", "CI"};
    return letters[scoreTypeCode(flags)];
}

// ---- SystemRecord ----------------------------------------------------------

SystemRecord SystemRecord::decode(const Bytes& b) {
    FieldReader r(b);
    // LastRoster takes 128 bytes at 2, MainView 60 bytes at 130, Reserved the i16 at 190 and
    // OpenInProgress the byte at 192.
    SystemRecord s;
    s.SystemVersion = r.i16(0);
    s.LastRoster = r.text(2, 128);
    s.MainView = r.text(130, 60);
    s.Reserved = r.i16(190);
    s.OpenInProgress = r.u8(192);
    return s;
}

Bytes SystemRecord::encode() const {
    Bytes b(kSize, 0);
    FieldWriter w(b);
    w.i16(0, SystemVersion);
    w.text(2, 128, LastRoster);
    w.text(130, 60, MainView);
    w.i16(190, Reserved);
    w.u8(192, OpenInProgress);
    return b;
}

} // namespace bw
