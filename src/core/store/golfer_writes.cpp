// Writes that change a golfer and its score record together, each one guarded
// action: a failure, or a crash, leaves the pair (and the header) as it was.
#include "store/roster_store.h"
#include "store/roster_write_guard.h"

namespace bw {

// Scores are written before the golfer, and && stops at the first failed write, so commit runs
// only when both writes succeeded.
bool RosterStore::writeGolferAndScores(int slot) {
    if (!isOpen()) return false;
    RosterWriteGuard guard(*this);
    return writeScores(slot) && writeGolfer(slot) && guard.commit();
}

bool RosterStore::writeGolferScoresAndHeader(int slot) {
    if (!isOpen()) return false;
    RosterWriteGuard guard(*this);
    return writeScores(slot) && writeGolfer(slot) && writeHeader() && guard.commit();
}

// Slots above 32767 are refused because RecordNumber is int16_t. The new golfer is saved with an
// empty score history. On failure RecordNumber and CurrentScores are put back; on success
// CurrentScores stays cleared. The ID joins the list only after the commit, and a return of 0
// means nothing was saved.
int RosterStore::saveNewGolfer(int hint) {
    if (!isOpen()) return 0;
    int slot = FindFreeSlot(hint);
    if (slot > 32767) return 0;
    CurrentGolfer.RecordNumber = static_cast<int16_t>(slot);
    ScoreHistory keep = CurrentScores;
    ClearScoreHistory();
    RosterWriteGuard guard(*this);
    if (!writeScores(slot) || !writeGolfer(slot) || !guard.commit()) {
        CurrentGolfer.RecordNumber = 0;
        CurrentScores = keep;
        return 0;
    }
    Ids.IdListAddIfAbsent(CurrentGolfer.IDNum);
    return slot;
}

// The old record is read first for its ID and its in-use check. The slot is then overwritten with
// a new blank record, and the ID leaves the list only once that write is committed.
bool RosterStore::deleteGolfer(int slot) {
    if (!isOpen() || slot < 1 || slot > GolferSlotCount()) return false;
    GolferRecord g;
    readGolfer(slot, g);
    if (!g.inUse()) return false;
    RosterWriteGuard guard(*this);
    NewGolferRecord();
    if (!writeGolfer(slot) || !guard.commit()) return false;
    Ids.IdListRemove(g.IDNum);
    return true;
}

void RosterStore::rebuildIdList(bool applyFilter) {
    Ids.IdListReset(GolferSlotCount());
    scanGolfers(1, GolferText::None, [&](int, const GolferRecord& g) {
        if (!(applyFilter ? SkipGolfer(g) : !g.inUse())) Ids.IdListAdd(g.IDNum);
        return false;
    });
}

bool RosterStore::postScore(int slot, const ScoreEntry& entry) {
    if (!isOpen() || !readGolfer(slot) || !CurrentGolfer.inUse()) return false;
    readScores(slot);
    WorkScore = entry;
    AddScore();
    // Golfer, scores and the header's mark are one action.
    RosterWriteGuard guard(*this);
    // RecalcNeeded is set before the write so the stored header carries it, and it is restored in
    // memory when the write or the commit fails.
    const uint8_t recalc = CurrentHeader.RecalcNeeded;
    CurrentHeader.RecalcNeeded = 1;
    if (writeGolferScoresAndHeader(slot) && guard.commit()) return true;
    CurrentHeader.RecalcNeeded = recalc;
    return false;
}

bool RosterStore::removeScore(int slot, int p) {
    if (!isOpen() || !readGolfer(slot) || !CurrentGolfer.inUse()) return false;
    // p is 1-based and must name one of the golfer's TotalScores scores.
    if (p < 1 || p > CurrentGolfer.TotalScores) return false;
    readScores(slot);
    DeleteScore(p);
    return writeGolferAndScores(slot);
}

} // namespace bw
