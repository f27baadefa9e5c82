// The roster handicap run: revises every golfer of the open roster (or one golfer)
// as of a date, writing index, handicap, their display texts, the used and
// considered marks of every score and the score counts back into the roster files.
// A second kind computes the history values as of an earlier date.
#pragma once
#include "common/dates.h"
#include "common/message.h"
#include "common/progress.h"
#include "handicap/handicap_chart.h"
#include "handicap/handicap_class.h"
#include "handicap/whs_expected.h"
#include "handicap/whs_replay.h"
#include "store/roster_store.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bw {

inline constexpr const char* kCalculationFinished = "Calculation Finished";
inline constexpr const char* kOneGolferNotice =
    "When you calculate handicaps for only one golfer, the revision dates do not change.";
inline constexpr const char* kCalculatingCaption = "Calculating...";

// "Calculate Handicap for " + name + " only".
std::string OneGolferButtonCaption(const GolferRecord& golfer);

// Done with the notice kCalculationFinished (title "Notice"); refused when a record
// could not be written; done with a "stopped" notice when the user cancelled.
struct HandicapRunResult : Outcome {
    int golfers = 0;        // golfers looked at
    int calculated = 0;     // golfers given a value
    int tooFewScores = 0;   // golfers left with their old values marked "*"
    bool cancelled = false; // stopped by the user after `slotsDone` of `slotCount`
    int slotsDone = 0;
    int slotCount = 0;
};

// Fills calc's settings from the roster header (values clamped as read) for a run
// as of date, with the home slopes of the roster's home course.
void ConfigureHandicapClass(const RosterHeader& header, Date date, HandicapClass& calc);

class HandicapRun {
  public:
    HandicapRun(RosterStore& store, CourseLibrary& courses) : store_(store), courses_(courses) {}

    // The golfer label: called with each golfer's name once a value is calculated.
    void onGolfer(std::function<void(const std::string& golferName)> label) {
        golferLabel_ = std::move(label);
    }

    // "Calculate Handicaps for all golfers": the two revision dates are set first.
    // All-golfers runs report progress per slot and stop after the golfer in hand
    // when cancelled: earlier golfers are revised, later ones untouched, and the
    // header keeps RecalcNeeded = 1.
    HandicapRunResult calculateAll(Date revisionDate, Date previousRevision,
                                   Progress& progress = noProgress());
    // One golfer as of revisionDate; no date changes and the score counts stay.
    HandicapRunResult calculateOne(int slot, Date revisionDate);
    // "Calculate History Handicap": HistoryDate is set, then every golfer as of it.
    HandicapRunResult calculateHistory(Date historyDate, Progress& progress = noProgress());

    // The steps of the golfer's calculation as of the roster's last revision date,
    // from the inputs a run would use; writes nothing. False for an empty slot.
    bool explainGolfer(int slot, CalcTrace& trace);
    // The same for a roster on the World Handicap System, as of `asOf` (0: the last
    // revision date), with the course handicap on the home tee. False for an empty
    // slot or an expected-score table that cannot be read (see tableError()).
    struct WhsExplanation {
        whs::Result result;
        int courseHandicap = 0;
        std::string golferName;
    };
    bool explainWhs(int slot, WhsExplanation& out, Date asOf = 0);
    const std::string& tableError() const { return tableError_; }
    // The golfer's chart: each score's differential, the used marks as of the last
    // revision date and the value as of each of the last `revisions` revision dates
    // (see ChartRevisionDates); on World Handicap System rosters the index after each
    // of the last days with rounds (at least 20) and the low index (WhsChart). Writes
    // nothing. False for an empty slot.
    bool chartGolfer(int slot, GolferChart& chart, int revisions = 8);

  private:
    enum class Kind { Current, History };
    HandicapRunResult run(Kind kind, Date date, int onlySlot, Progress& progress);
    // One golfer from its stored record bytes (nullptr: an empty slot); false when a
    // record could not be written.
    bool runGolfer(Kind kind, bool allGolfers, int slot, const uint8_t* golferBytes,
                   HandicapClass& calc, HandicapRunResult& result);
    bool runWhsGolfer(Kind kind, bool allGolfers, int slot, const uint8_t* golferBytes,
                      Date asOf, HandicapRunResult& result);
    // The expected nine-hole table of the program folder; false with tableError_ set.
    bool loadExpectedNine();
    // Brings each score's rating and slope in line with its course; true when one changed.
    bool refreshRatings(ScoreHistory& scores, int count, int sex) const;
    // The golfer's sex, home slope and scores into calc; true when a rating changed.
    bool loadGolfer(const GolferRecord& g, ScoreHistory& scores, HandicapClass& calc);
    int16_t homeSlope(int sex) const;
    // The index and handicap each golfer had before an all-golfers run that an older
    // build broke off (see handicap_run.cpp); none when no such file is left.
    void takeBaseline(const std::string& path, int slots);
    // Writes the run's fields of g into the golfer's record unless the record comes
    // out as it was read.
    bool writeGolferIfChanged(int slot, const GolferRecord& g, const uint8_t* golferBytes,
                              GolferTexts fields);

    RosterStore& store_;
    CourseLibrary& courses_;
    int courseCount_ = 0;
    std::vector<std::pair<float, float>> before_; // by slot: index, handicap
    std::vector<bool> hasBefore_;
    RosterHeader headerBefore_; // put back when a run is refused
    std::function<void(const std::string&)> golferLabel_;
    whs::ExpectedNine expected_;
    std::string tableError_;
    // Work records of runGolfer, kept so that their storage is reused golfer by golfer.
    GolferRecord golfer_;
    ScoreHistory scores_; // entries 1..the golfer's score count only
    Bytes record_, scoreBytes_;
    Bytes scoreBytesOnDisk_; // the golfer's score record as last read or written
    std::vector<uint8_t> flagsBefore_; // the World Handicap System run: marks as read
    whs::GolferInput whsInput_;
    whs::Result whsResult_;
};

} // namespace bw
