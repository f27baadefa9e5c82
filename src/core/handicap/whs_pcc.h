// The playing conditions calculation (PCC) of a day: a club program cannot compute
// it (the method is not published), so the secretary copies the association's value
// for a course and date into every score played there that day.
#pragma once
#include "common/dates.h"
#include "common/message.h"
#include "store/roster_store.h"

#include <optional>
#include <string_view>

namespace bw {

// A PCC as typed: a whole number from -1 to 3 ("+2" too); nothing otherwise.
std::optional<int> ReadPcc(std::string_view text);
inline constexpr const char* kPccRangeText = "The PCC is a whole number from -1 to +3.";

struct DailyPccResult : Outcome {
    int scores = 0;  // scores given the value (including those that had it)
    int changed = 0; // scores whose value changed
    int golfers = 0; // golfers with a changed score
};

// Sets the PCC of every score on `course` (0: the away course) dated `date` in the open
// roster, all or nothing; marks the roster for recalculation when a value changed.
DailyPccResult SetDailyPcc(RosterStore& store, int course, Date date, int pcc);

} // namespace bw
