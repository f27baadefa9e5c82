// What posting, editing or deleting a score changes, written as one action: the
// current golfer and its scores at their slot, and the roster header.
#pragma once

namespace bw {

class RosterStore;

// Writes CurrentScores and CurrentGolfer at slot and CurrentHeader, all or nothing
// (joined to the caller's guard when one is open).
bool commitCurrent(RosterStore& store, int slot);

} // namespace bw
