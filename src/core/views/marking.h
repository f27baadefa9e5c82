// Marking golfers to print ("'Mark to print' Selection Criteria"): by the date of
// each golfer's latest score, or by up to sixteen criteria, setting PrintFlag to 255
// (marked) or 0 and writing each changed golfer back at once.
#pragma once
#include "common/dates.h"
#include "common/message.h"
#include "common/progress.h"

#include <array>
#include <string>
#include <string_view>

namespace bw {

class RosterStore;
struct RosterHeader;
struct GolferRecord;

constexpr int kCriteriaRows = 16;
constexpr uint8_t kMarkedToPrint = 255;

// The criteria grid: row 1 "Gender" ("Not used", "Men", "Ladies"), row 2 "Flight"
// ("Not used", "A".."Z"), row 3 "Group #" ("Not used", "0".."9"), rows 4..16 typed
// texts. Cells hold what the grid shows; an empty list cell means "Not used".
struct SelectionCriteria {
    std::array<std::string, kCriteriaRows + 1> cell; // 1..16
};

// The field names of the criteria rows (rows 5 to 9 are the roster's names for its
// first five text fields, trimmed).
std::string criterionFieldName(int row, const RosterHeader& header);
// The row whose field name (or short name: gender, flight, group, grouptext, misc1 to
// misc5, email, homephone, workphone, duenotes, homeaddress, workaddress, comments)
// is name, without regard to case or spaces; 0 when none.
int criterionRow(std::string_view name, const RosterHeader& header);
// The short name of a criteria row ("gender" .. "comments"); "" outside 1..16.
std::string criterionShortName(int row);

// How a typed criterion compares, decided by where ".." stands in it.
enum class MatchForm { NotUsed, Exact, StartsWith, Contains, Filled };
struct TypedCriterion {
    MatchForm form = MatchForm::NotUsed;
    std::string text; // compared without regard to case
};
TypedCriterion parseTypedCriterion(std::string_view typed);
bool typedMatches(const TypedCriterion& c, std::string_view field);

// The text a criterion row compares with (rows 4..16), as stored (Windows-1252).
std::string criterionFieldValue(int row, const GolferRecord& g);

// How many criteria are in use and whether golfer g matches all of them (false when
// none is in use). Criteria texts are Windows-1252 like the records.
struct CriteriaMatch {
    int inUse = 0;
    int matched = 0;
    bool meets() const { return inUse > 0 && matched == inUse; }
};
CriteriaMatch matchCriteria(const SelectionCriteria& criteria, const GolferRecord& g);

struct MarkResult {
    int count = 0;   // golfers marked by this run
    int changed = 0; // records written
    int failed = 0;  // records that could not be read or written (passed over)
    // Title "Selection Finished": count + " golfers selected to print".
    Message message;
    bool cancelled = false; // stopped by the user after `slotsDone` of `slotCount`
    int slotsDone = 0, slotCount = 0;
};

// Each golfer's mark is written on its own, so a run the user stops (progress
// "Selecting...", delay 1 second) leaves every golfer either looked at or as it was.

// "Mark Golfers": golfers whose most recent score is dated on or after since are
// marked; with unselect the others are cleared.
MarkResult MarkByDate(RosterStore& store, Date since, bool unselect,
                      Progress& progress = noProgress());
// "Mark Golfers that DO meet criteria" (doMeet) or "... do NOT meet criteria".
MarkResult MarkByCriteria(RosterStore& store, const SelectionCriteria& criteria, bool doMeet,
                          bool unselect, Progress& progress = noProgress());
// Select or unselect all golfers to print (every slot SkipGolfer keeps).
MarkResult MarkAll(RosterStore& store, bool select, Progress& progress = noProgress());

} // namespace bw
