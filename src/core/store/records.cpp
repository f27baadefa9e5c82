#include "store/records.h"

#include "common/text.h"

#include <algorithm>

namespace bw {

// ---- RosterHeader ----------------------------------------------------------

int16_t RosterHeader::handicapTee(int n, int sex) const {
    int i = n - 1 + 5 * (sex != 0 ? 1 : 0);
    return (n >= 1 && n <= 5) ? HandicapTee[static_cast<size_t>(i)] : 0;
}

void RosterHeader::setHandicapTee(int n, int sex, int16_t tee) {
    if (n < 1 || n > 5) return;
    HandicapTee[static_cast<size_t>(n - 1 + 5 * (sex != 0 ? 1 : 0))] = tee;
}

RosterHeader RosterHeader::decode(const Bytes& b) {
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
    h.LastRating = r.f32(196);
    h.LastSlope = r.u8(200);
    h.LastNineCourse = r.i16(201);
    for (size_t i = 0; i < 2; ++i)
        h.LastNineTee[i] = r.i16(203 + 2 * i);
    for (size_t i = 0; i < 2; ++i)
        h.Reserved2[i] = r.text(207 + i, 1);
    h.LastNineRating = r.f32(209);
    h.LastNineSlope = r.u8(213);
    h.HomeCourse = r.i16(214);
    for (size_t i = 0; i < 2; ++i)
        h.HomeTee[i] = r.i16(216 + 2 * i);
    h.LastRevisionDate = r.f64(220);
    h.PreviousRevisionDate = r.f64(228);
    h.SeasonStartDate = r.f64(236);
    h.HistoryDate = r.f64(244);
    h.HandicapMode = r.u8(252);
    h.HandicapPercent = r.f32(253);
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
    h.Reserved3 = r.i16(393);
    for (size_t i = 0; i < 3; ++i)
        h.Reserved4[i] = r.i16(395 + 2 * i);
    for (size_t i = 0; i < 2; ++i)
        h.IndexCeiling[i] = r.f32(401 + 4 * i);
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
    w.i16(393, Reserved3);
    for (size_t i = 0; i < 3; ++i)
        w.i16(395 + 2 * i, Reserved4[i]);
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
    return std::clamp<int>(TotalScores, 0, kMaxScores);
}

std::string GolferRecord::GolferName(int style) const {
    if (style == 1) return trim(LastName) + ", " + trim(FirstName);
    return trim(FirstName) + " " + trim(LastName);
}

GolferRecord GolferRecord::decode(const Bytes& b) {
    FieldReader r(b);
    GolferRecord g;
    g.RecordNumber = r.i16(0);
    g.PrintFlag = r.u8(2);
    g.Reserved1 = r.u8(3);
    g.IDNum = r.i32(4);
    g.FirstName = r.text(8, 11);
    g.LastName = r.text(19, 16);
    g.Sex = r.u8(35);
    for (size_t i = 0; i < 4; ++i)
        g.HomeAddress[i] = r.text(36 + 30 * i, 30);
    for (size_t i = 0; i < 4; ++i)
        g.WorkAddress[i] = r.text(156 + 30 * i, 30);
    g.HomePhone = r.text(276, 20);
    g.WorkPhone = r.text(296, 20);
    g.Fax = r.text(316, 20);
    g.Email = r.text(336, 60);
    g.GroupText = r.text(396, 20);
    g.Flight = r.text(416, 1);
    g.GroupNumber = r.u8(417);
    g.Index = r.f32(418);
    g.IndexScreen = r.text(422, 5);
    g.Handicap = r.f32(427);
    g.HandicapScreen = r.text(431, 6);
    g.IndexChanged = r.u8(437);
    g.IndexHistory = r.f32(438);
    g.HandicapHistory = r.f32(442);
    g.PendingNineCourse = r.i16(446);
    g.PendingNineTee = r.u8(448);
    g.PendingNineRating = r.f32(449);
    g.PendingNineSlope = r.u8(453);
    g.PendingNineScore = r.u8(454);
    g.TotalScores = r.i16(455);
    g.SeasonScores = r.i16(457);
    g.NewScores = r.i16(459);
    g.PreviousScores = r.i16(461);
    g.MiscT1 = r.text(463, 30);
    g.MiscT2 = r.text(493, 20);
    g.MiscT3 = r.text(513, 20);
    g.MiscT4 = r.text(533, 10);
    g.MiscT5 = r.text(543, 10);
    g.MiscD1 = r.f64(553);
    g.MiscD2 = r.f64(561);
    g.MiscC1 = r.i64(569);
    g.MiscC2 = r.i64(577);
    g.MiscC3 = r.i64(585);
    g.MiscC4 = r.i64(593);
    g.MiscC5 = r.i64(601);
    g.DueDate = r.f64(609);
    g.DueAmount = r.i64(617);
    g.DueNotes = r.text(625, 30);
    g.Comments = r.text(655, 200);
    g.WebFlags = r.i16(855);
    g.GolferGuid = r.text(857, 32);
    g.Password = r.text(889, 12);
    g.PendingNineMarker = r.u8(901);
    g.Reserved2 = r.text(902, 1902);
    return g;
}

Bytes GolferRecord::encode() const {
    Bytes b(kSize, 0);
    FieldWriter w(b);
    w.i16(0, RecordNumber);
    w.u8(2, PrintFlag);
    w.u8(3, Reserved1);
    w.i32(4, IDNum);
    w.text(8, 11, FirstName);
    w.text(19, 16, LastName);
    w.u8(35, Sex);
    for (size_t i = 0; i < 4; ++i)
        w.text(36 + 30 * i, 30, HomeAddress[i]);
    for (size_t i = 0; i < 4; ++i)
        w.text(156 + 30 * i, 30, WorkAddress[i]);
    w.text(276, 20, HomePhone);
    w.text(296, 20, WorkPhone);
    w.text(316, 20, Fax);
    w.text(336, 60, Email);
    w.text(396, 20, GroupText);
    w.text(416, 1, Flight);
    w.u8(417, GroupNumber);
    w.f32(418, Index);
    w.text(422, 5, IndexScreen);
    w.f32(427, Handicap);
    w.text(431, 6, HandicapScreen);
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
    w.text(463, 30, MiscT1);
    w.text(493, 20, MiscT2);
    w.text(513, 20, MiscT3);
    w.text(533, 10, MiscT4);
    w.text(543, 10, MiscT5);
    w.f64(553, MiscD1);
    w.f64(561, MiscD2);
    w.i64(569, MiscC1);
    w.i64(577, MiscC2);
    w.i64(585, MiscC3);
    w.i64(593, MiscC4);
    w.i64(601, MiscC5);
    w.f64(609, DueDate);
    w.i64(617, DueAmount);
    w.text(625, 30, DueNotes);
    w.text(655, 200, Comments);
    w.i16(855, WebFlags);
    w.text(857, 32, GolferGuid);
    w.text(889, 12, Password);
    w.u8(901, PendingNineMarker);
    w.text(902, 1902, Reserved2);
    return b;
}

// ---- ScoreEntry / ScoreHistory ---------------------------------------------

ScoreEntry ScoreEntry::decode(const uint8_t* p) {
    FieldReader r(p, kSize);
    ScoreEntry e;
    e.CourseNumber = r.i16(0);
    e.TeeNumber = r.u8(2);
    e.Rating = r.f32(3);
    e.Slope = r.u8(7);
    e.ScoreDate = r.f64(8);
    for (size_t i = 0; i < 18; ++i)
        e.HoleScores[i] = r.u8(16 + i);
    e.GrossScore = r.u8(34);
    e.AdjustedScore = r.u8(35);
    e.ScoreFlags = r.u8(36);
    e.ScoreHandicap = r.i16(37);
    e.Reserved1 = r.u8(39);
    e.Reserved2 = r.u8(40);
    e.Reserved3 = r.f64(41);
    return e;
}

void ScoreEntry::encode(uint8_t* p) const {
    Bytes b(kSize, 0);
    FieldWriter w(b);
    w.i16(0, CourseNumber);
    w.u8(2, TeeNumber);
    w.f32(3, Rating);
    w.u8(7, Slope);
    w.f64(8, ScoreDate);
    for (size_t i = 0; i < 18; ++i)
        w.u8(16 + i, HoleScores[i]);
    w.u8(34, GrossScore);
    w.u8(35, AdjustedScore);
    w.u8(36, ScoreFlags);
    w.i16(37, ScoreHandicap);
    w.u8(39, Reserved1);
    w.u8(40, Reserved2);
    w.f64(41, Reserved3);
    std::copy(b.begin(), b.end(), p);
}

ScoreHistory ScoreHistory::decode(const Bytes& b) {
    ScoreHistory h;
    h.decodeFrom(b);
    return h;
}

void ScoreHistory::decodeFrom(const Bytes& b) {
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
    Bytes b(kSize, 0);
    for (size_t i = 0; i < kMaxScores; ++i)
        entries[i].encode(b.data() + i * ScoreEntry::kSize);
    return b;
}

int scoreTypeCode(uint8_t f) {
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
    static const uint8_t bits[] = {0, 2, 8, 16, 32, 2 | 16, 8 | 16, 4, 4 | 16};
    return (code >= 0 && code <= 8) ? bits[code] : 0;
}

std::string scoreTypeLetters(uint8_t flags) {
    static const char* letters[] = {"", "T", "A", "I", "P", "TI", "AI", "C", "CI"};
    return letters[scoreTypeCode(flags)];
}

// ---- SystemRecord ----------------------------------------------------------

SystemRecord SystemRecord::decode(const Bytes& b) {
    FieldReader r(b);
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
