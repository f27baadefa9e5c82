// One golfer's handicap index (standard methods) or handicap (custom method) from
// the posted scores, with the used/considered marks and the display texts. Reads no
// files: the roster run fills the properties, calls Calculate and stores the results.
// Arrays are 1-based like the properties they stand for (element 0 is unused).
#pragma once
#include "common/dates.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace bw {

// The steps of one Calculate, for showing a golfer how the value came about. Filled
// only when asked for; every figure is the one Calculate itself used.
struct CalcTrace {
    struct Score {
        int position = 0; // 1-based, newest first
        Date date = 0;
        float differential = 0;
        bool tournament = false;
        bool used = false; // counted in the average (or, after a reduction, in it)
    };
    bool standard = true;
    bool tournamentOnly = false;
    bool calculated = false;
    int scoresAvailable = 0;       // scores the golfer has
    int scoresWanted = 0;          // most scores looked at
    Date asOf = 0;                 // scores after this date are not looked at
    std::vector<Score> considered; // ascending differential, the order of the sort
    int discardLowest = 0;
    int discardHighest = 0;
    int usedCount = 0;
    float sum = 0;
    float average = 0; // sum / usedCount
    int percent = 0;
    float percentOfAverage = 0; // average * percent / 100
    // Standard methods.
    float truncated = 0; // percentOfAverage cut to tenths
    float ceiling = 0;
    bool ceilingApplied = false;
    int tournamentScores = 0;           // looked at for the reduction
    std::vector<Score> reductionScores; // the two lowest tournament differentials
    float lowestTwoAverage = 0;
    float reductionDifference = 0;
    float reduction = 0;
    bool reduced = false;
    // Custom method.
    bool homeSlopeApplied = false;
    int homeSlope = 113;
    float beforeRounding = 0;
    int places = 0;
    bool truncate = false;
    float rounded = 0;
    // Results, as Calculate stored them.
    float index = 0;
    float handicap = 0;
    std::string indexScreen;
    std::string handicapScreen;
    std::string handicapType;
};

class HandicapClass {
  public:
    static constexpr int kMaxPositions = 300;
    static constexpr int kMaxDropRows = 30;

    // ---- settings
    uint8_t CalculationFlag = 0; // 1 or 2 standard, above 2 custom
    int16_t NumberHolesMode = 0; // 9 or 18
    Date UseScoresPiorAndOnDate = 0;
    uint8_t GolferSex = 0; // 0 men, 1 ladies
    int16_t NumberOfScoresGolferHas = 0;
    int16_t HandicapPercent = 0;
    uint8_t NumberOfScoresHandicapBasedOn = 0;
    std::array<uint8_t, kMaxDropRows + 1> DiscardHighest{};
    std::array<uint8_t, kMaxDropRows + 1> DiscardLowest{};
    std::array<float, 2> MaxAllowedIndexorHandicap{}; // [men, ladies]
    int16_t TruncateHandicap = 0;
    uint8_t DecimalPlacesforHandicap = 0;
    int16_t CustomSetupFlag = 0;

    // A slope below 55 or of 200 and above is stored as 113.
    void setHomeCourseSlope(int slope);
    int16_t HomeCourseSlope() const { return homeCourseSlope_; }

    // ---- scores by position 1..300, newest first
    std::array<Date, kMaxPositions + 1> DateScore{};
    std::array<uint8_t, kMaxPositions + 1> AdjScore{};
    std::array<float, kMaxPositions + 1> Rating{};
    std::array<uint8_t, kMaxPositions + 1> Slope{};
    std::array<int16_t, kMaxPositions + 1> Tournament{};

    // ---- results
    float Index = 0;
    float Handicap = 0;
    std::string IndexScreen;
    std::string HandicapScreen;
    std::string HandicapType;
    std::array<float, kMaxPositions + 1> Differential{};
    std::array<int16_t, kMaxPositions + 1> ScoreConsidered{};
    std::array<int16_t, kMaxPositions + 1> ScoreUsed{};

    // Bits of CustomSetupFlag.
    static constexpr int16_t kNoHomeSlope = 1;
    static constexpr int16_t kTournamentOnly = 2;
    static constexpr int16_t kNoNineHoleMark = 4;

    // True when a value was produced; false when the golfer has too few usable
    // scores (then Handicap and the two texts keep what they held).
    // With trace, its steps are written there as well.
    bool Calculate(CalcTrace* trace = nullptr);

    // The course handicap of index at slope, written to courseHandicap; returns it
    // as text with its "L"/"NL" mark, or "" when sex is 2 or more.
    static std::string CourseHandicap(int16_t& courseHandicap, float index, int16_t slope,
                                      uint8_t sex, uint8_t holesMode);

    // The reduction for t exceptional tournament scores whose average lies diff
    // below the index.
    static float ReductionTable(int t, float diff);
    // Ascending shell sort of values[1..n] carrying positions[1..n] along; the
    // order of equal values decides which of two equal scores is marked used.
    static void SortDifferentials(std::vector<float>& values, std::vector<int>& positions, int n);
    // The differential of one score, rounded to tenths (slope below 55 read as 113,
    // a rating that is not a finite number as 0).
    static float ScoreDifferential(uint8_t adjusted, float rating, uint8_t slope);
    // The revision date's day and month a year earlier (29 February gives 1 March).
    static Date YearBackDate(Date revision);

  private:
    bool isStandard() const { return CalculationFlag <= 2; }
    void applyStandardPreset();
    float differentialAt(int p);
    // Fills the sorted work list; returns its length n.
    int selectConsidered(int count, int wanted, std::vector<float>& values,
                         std::vector<int>& positions);
    int selectTournamentOnly(int count, int wanted, std::vector<float>& values,
                             std::vector<int>& positions);
    float reduceForTournamentScores(float index, int count, CalcTrace* trace);
    void finishStandard(float avg, CalcTrace* trace);
    void finishCustom(float avg, CalcTrace* trace);

    int16_t homeCourseSlope_ = 113;
};

} // namespace bw
