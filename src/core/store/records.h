// Byte layouts of the roster file set and the system file. Each record keeps its
// fixed-width texts as the stored Windows-1252 bytes (full width, space-filled), so
// decode followed by encode gives back the same bytes.
#pragma once
#include "common/bytes.h"
#include "common/dates.h"

#include <array>
#include <cstdint>
#include <string>

namespace bw {

constexpr int16_t kRosterFileVersion = 20070;
constexpr int kMaxScores = 300;
constexpr int kMen = 0, kLadies = 1;

struct RosterHeader {
    static constexpr size_t kSize = 967;

    int16_t FileVersion = 0;
    std::string OrgName, OrgAddress1, OrgAddress2, OrgAddress3, OrgPhone;
    uint8_t NumberHolesMode = 0;
    uint8_t RecalcNeeded = 0;
    int32_t OptionFlags = 0;
    int16_t LastCourse = 0;
    std::array<int16_t, 2> LastTee{};
    std::array<int16_t, 5> HandicapCourse{};
    // Element (n, sex), n = 1..5, lies at index n - 1 + 5 * sex.
    std::array<int16_t, 10> HandicapTee{};
    std::array<std::string, 2> Reserved1;
    float LastRating = 0;
    uint8_t LastSlope = 0;
    int16_t LastNineCourse = 0;
    std::array<int16_t, 2> LastNineTee{};
    std::array<std::string, 2> Reserved2;
    float LastNineRating = 0;
    uint8_t LastNineSlope = 0;
    int16_t HomeCourse = 0;
    std::array<int16_t, 2> HomeTee{};
    Date LastRevisionDate = 0, PreviousRevisionDate = 0, SeasonStartDate = 0, HistoryDate = 0;
    uint8_t HandicapMode = 0;
    float HandicapPercent = 0;
    int16_t HandicapNumScores = 0;
    int16_t HandicapMinScores = 0;
    std::array<int16_t, 30> HandicapDropHigh{};
    std::array<int16_t, 30> HandicapDropLow{};
    std::array<int16_t, 2> HandicapMax{};
    int16_t HandicapDecimalStyle = 0;
    int16_t HandicapTruncate = 0;
    int16_t HandicapTournamentOnly = 0;
    int16_t HandicapNoSlopeInFinalCalc = 0;
    // World Handicap System options (bits of kWhs*), cleared = the defaults.
    int16_t WhsOptions = 0;
    // Playing-handicap allowance in percent for the reports; 0 reads as 100.
    int16_t WhsAllowance = 0;
    std::array<int16_t, 2> Reserved4{};
    std::array<float, 2> IndexCeiling{};
    std::array<int16_t, 3> SortColumn{};
    std::array<int16_t, 3> SortHow{};
    std::array<std::string, 20> MiscTextName;
    std::array<std::string, 5> MiscDateName;
    std::array<std::string, 5> MiscCurrName;
    int16_t InternetFlag = 0;
    std::string RosterGuid, MasterPassword, WebOrgName, WebOrgPhone, WebOrgEmail;

    int16_t handicapTee(int n, int sex) const;
    void setHandicapTee(int n, int sex, int16_t tee);

    static RosterHeader decode(const Bytes& b);
    Bytes encode() const;
};

// Option bits of RosterHeader::OptionFlags.
enum RosterOption : int32_t {
    OptAlternatingColors = 1,
    OptHighlightUsedScores = 2,
    OptScorecardColors = 4,
    OptNineHoleN = 8,
    OptLastCourseDefault = 16,
    OptShowScoresBeforeAdd = 32,
    OptNotifyNotUpToDate = 64,
    OptAllowAnyScore = 128,
    OptAllowZeroRating = 256,
    OptNoNineHoleT = 512,
};
constexpr int32_t kDefaultOptionFlags = 639;

// The golfer record's texts, one bit each (an address's four lines share one), for
// readers and writers that handle only some of them. Numbers are always decoded:
// they cost a copy each, where a text costs a string.
using GolferTexts = uint32_t;
namespace GolferText {
enum : GolferTexts {
    FirstName = 1u << 0,
    LastName = 1u << 1,
    HomeAddress = 1u << 2,
    WorkAddress = 1u << 3,
    HomePhone = 1u << 4,
    WorkPhone = 1u << 5,
    Fax = 1u << 6,
    Email = 1u << 7,
    GroupText = 1u << 8,
    Flight = 1u << 9,
    IndexScreen = 1u << 10,
    HandicapScreen = 1u << 11,
    MiscT1 = 1u << 12,
    MiscT2 = 1u << 13,
    MiscT3 = 1u << 14,
    MiscT4 = 1u << 15,
    MiscT5 = 1u << 16,
    DueNotes = 1u << 17,
    Comments = 1u << 18,
    GolferGuid = 1u << 19,
    Password = 1u << 20,
    Reserved2 = 1u << 21,
    Whs = 1u << 22, // the four World Handicap System texts
    None = 0,
    All = (1u << 23) - 1,
};
} // namespace GolferText

struct GolferRecord {
    static constexpr size_t kSize = 2804;

    int16_t RecordNumber = 0;
    uint8_t PrintFlag = 0;
    uint8_t Reserved1 = 0;
    int32_t IDNum = 0;
    std::string FirstName, LastName;
    uint8_t Sex = 0;
    std::array<std::string, 4> HomeAddress, WorkAddress;
    std::string HomePhone, WorkPhone, Fax, Email, GroupText, Flight;
    uint8_t GroupNumber = 0;
    float Index = 0;
    std::string IndexScreen;
    float Handicap = 0;
    std::string HandicapScreen;
    uint8_t IndexChanged = 0;
    float IndexHistory = 0;
    float HandicapHistory = 0;
    int16_t PendingNineCourse = 0;
    uint8_t PendingNineTee = 0;
    float PendingNineRating = 0;
    uint8_t PendingNineSlope = 0;
    uint8_t PendingNineScore = 0;
    int16_t TotalScores = 0, SeasonScores = 0, NewScores = 0, PreviousScores = 0;
    std::string MiscT1, MiscT2, MiscT3, MiscT4, MiscT5;
    Date MiscD1 = 0, MiscD2 = 0;
    int64_t MiscC1 = 0, MiscC2 = 0, MiscC3 = 0, MiscC4 = 0, MiscC5 = 0; // ten-thousandths
    Date DueDate = 0;
    int64_t DueAmount = 0;
    std::string DueNotes, Comments;
    int16_t WebFlags = 0;
    std::string GolferGuid, Password;
    uint8_t PendingNineMarker = 0;
    // World Handicap System values, texts so that blanks (or zero bytes) mean none:
    // a starting index typed for a migrated golfer and its date ("YYYYMMDD"), and the
    // Low Handicap Index and cap ("S" soft, "H" hard) the last run found.
    std::string WhsStartIndex, WhsStartDate, WhsLowIndex, WhsCap;
    std::string Reserved2;

    bool inUse() const { return RecordNumber > 0; }
    int sexIndex() const { return Sex != 0 ? 1 : 0; }
    // Score count limited to 0..300 whatever the file holds.
    int scoreCount() const;
    // 0: "First Last"; 1: "Last, First".
    std::string GolferName(int style) const;

    static GolferRecord decode(const Bytes& b);
    Bytes encode() const;
    // Decodes the record at p (size bytes; a cut record reads as decode does) into this
    // record, reusing its strings: every number, and of the texts only those in
    // `texts`; the other texts are left empty.
    void decodeFrom(const uint8_t* p, size_t size, GolferTexts texts = GolferText::All);
    // Writes every number and the texts in `texts` at their offsets into the kSize
    // bytes at p; the bytes of the other texts stay as they are. Over the bytes this
    // record was decoded from, that gives what encode() would, as long as only the
    // numbers and the texts written were changed.
    void encodeInto(uint8_t* p, GolferTexts texts = GolferText::All) const;
};

// Score type and calculation bits of ScoreEntry::ScoreFlags.
enum ScoreFlag : uint8_t {
    ScoreUsed = 1,
    ScoreTournament = 2,
    ScoreCombined = 4,
    ScoreAway = 8,
    ScoreInternet = 16,
    ScorePenalty = 32,
    ScoreReduced = 64, // World Handicap System: an exceptional score reduction applies
    ScoreConsidered = 128,
};

struct ScoreEntry {
    static constexpr size_t kSize = 49;

    int16_t CourseNumber = 0;
    uint8_t TeeNumber = 0;
    float Rating = 0;
    uint8_t Slope = 0;
    Date ScoreDate = 0;
    std::array<uint8_t, 18> HoleScores{};
    uint8_t GrossScore = 0;
    uint8_t AdjustedScore = 0;
    uint8_t ScoreFlags = 0;
    int16_t ScoreHandicap = 0;
    // World Handicap System: the playing conditions calculation entered for the
    // round (-1..3), WhsFlags bits, and the official 18-hole differential typed
    // for a nine (valid with ScoreWhsOfficial). All cleared on older scores.
    int8_t Pcc = 0;
    uint8_t WhsFlags = 0;
    double OfficialDifferential = 0;

    static ScoreEntry decode(const uint8_t* p);
    void encode(uint8_t* p) const;
    // Writes only Rating, Slope and ScoreFlags at p, the fields a handicap run
    // derives; the entry's other bytes stay as they are.
    void encodeDerived(uint8_t* p) const;
};

// Bits of ScoreEntry::WhsFlags.
enum ScoreWhsFlag : uint8_t {
    ScoreWhsNine = 1,     // a nine-hole score on an 18-hole roster
    ScoreWhsOfficial = 2, // OfficialDifferential holds the association's value
};

// The score-type list code (0..8) of a score's bits, and the bits of a code.
int scoreTypeCode(uint8_t flags);
uint8_t scoreTypeBits(int code);
// "T", "A", "I", "P", "C", "TI", "AI", "CI" or "" for the type bits.
std::string scoreTypeLetters(uint8_t flags);

struct ScoreHistory {
    static constexpr size_t kSize = 14700;
    // Entries 1..300 live at index 0..299.
    std::array<ScoreEntry, kMaxScores> entries{};

    ScoreEntry& at(int position) { return entries.at(static_cast<size_t>(position - 1)); }
    const ScoreEntry& at(int position) const {
        return entries.at(static_cast<size_t>(position - 1));
    }

    static ScoreHistory decode(const Bytes& b);
    // Decodes b in place; entries b does not reach are empty, a cut entry reads its
    // missing bytes as zero.
    void decodeFrom(const Bytes& b);
    Bytes encode() const;
};

struct SystemRecord {
    static constexpr size_t kSize = 193;

    int16_t SystemVersion = 0;
    std::string LastRoster;
    std::string MainView;
    int16_t Reserved = 0;
    uint8_t OpenInProgress = 0;

    static SystemRecord decode(const Bytes& b);
    Bytes encode() const;
};

} // namespace bw
