// Writes that change a golfer and its score record together. The score record is
// written first and put back when the golfer record cannot be written, so a
// failure leaves the pair as it was.
#include "store/roster_store.h"

namespace bw {

bool RosterStore::writeGolferAndScores(int slot) {
    if (!isOpen()) return false;
    ScoreHistory before;
    bool hadBefore = readScores(slot, before);
    if (!writeScores(slot)) return false;
    if (writeGolfer(slot)) return true;
    if (hadBefore) writeScores(slot, before);
    return false;
}

int RosterStore::saveNewGolfer(int hint) {
    if (!isOpen()) return 0;
    int slot = FindFreeSlot(hint);
    if (slot > 32767) return 0;
    CurrentGolfer.RecordNumber = static_cast<int16_t>(slot);
    ScoreHistory keep = CurrentScores;
    ClearScoreHistory();
    // A new golfer's slot was free: only the golfer record makes it live, so the
    // cleared scores go first and a failed golfer write leaves a free slot.
    if (!writeScores(slot) || !writeGolfer(slot)) {
        CurrentGolfer.RecordNumber = 0;
        CurrentScores = keep;
        return 0;
    }
    Ids.IdListAddIfAbsent(CurrentGolfer.IDNum);
    return slot;
}

bool RosterStore::deleteGolfer(int slot) {
    if (!isOpen() || slot < 1 || slot > GolferSlotCount()) return false;
    GolferRecord g;
    readGolfer(slot, g);
    if (!g.inUse()) return false;
    Ids.IdListRemove(g.IDNum);
    NewGolferRecord();
    return writeGolfer(slot);
}

void RosterStore::rebuildIdList(bool applyFilter) {
    int slots = GolferSlotCount();
    Ids.IdListReset(slots);
    GolferRecord keep = CurrentGolfer;
    for (int slot = 1; slot <= slots; ++slot) {
        readGolfer(slot);
        if (applyFilter ? SkipGolfer() : !CurrentGolfer.inUse()) continue;
        Ids.IdListAdd(CurrentGolfer.IDNum);
    }
    CurrentGolfer = keep;
}

bool RosterStore::postScore(int slot, const ScoreEntry& entry) {
    if (!isOpen() || !readGolfer(slot) || !CurrentGolfer.inUse()) return false;
    readScores(slot);
    WorkScore = entry;
    AddScore();
    if (!writeGolferAndScores(slot)) return false;
    CurrentHeader.RecalcNeeded = 1;
    return writeHeader();
}

bool RosterStore::removeScore(int slot, int p) {
    if (!isOpen() || !readGolfer(slot) || !CurrentGolfer.inUse()) return false;
    if (p < 1 || p > CurrentGolfer.TotalScores) return false;
    readScores(slot);
    DeleteScore(p);
    return writeGolferAndScores(slot);
}

} // namespace bw
