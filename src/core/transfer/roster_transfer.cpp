/*
 * Copies or moves golfers from a source roster into a destination roster. It keeps in-memory
 * tables of the destination (grid rows, slots in use, the first slot holding each ID) in step with
 * what is written. chooseSource must succeed before chooseDestination, and both must succeed
 * before any transfer. The destination's slots are read once, and each later transfer updates the
 * tables itself instead of rereading them. transferAll runs many transferOne calls inside its own
 * write guards, and snapshots the tables so that a failed commit restores them.
 */
#include "transfer/roster_transfer.h"

#include "common/routines.h"
#include "common/text.h"
#include "store/roster_write_guard.h"
#include "transfer/import_transfer.h"

#include <algorithm>

namespace bw {

RosterTransfer::RosterTransfer(RosterStore& source, RosterStore& destination)
    : source_(source), destination_(destination) {}

TransferRow RosterTransfer::rowOf(const GolferRecord& g, int slot) const {
    return TransferRow{slot, g.IDNum, g.GolferName(1), g.scoreCount()};
}

bool RosterTransfer::chooseSource(const std::string& name, bool markedOnly) {
    // A second call is refused, so the rows and hole mode stay those of the first source opened.
    if (sourceChosen_) return false;
    if (!source_.OpenRosterFiles(trim(name)) || !source_.readHeader()) return false;
    sourceName_ = trim(name);
    sourceHoles_ = source_.CurrentHeader.NumberHolesMode;
    sourceRows_.clear();
    // Slots are 1-based, and slots beyond kMaxGolferSlots are never read.
    const int count = std::min(source_.GolferSlotCount(), kMaxGolferSlots);
    for (int slot = 1; slot <= count; ++slot) {
        // Unreadable slots and those SkipGolfer reports get no row, so the slot numbers in
        // sourceRows_ can have gaps.
        if (!source_.readGolfer(slot) || source_.SkipGolfer()) continue;
        if (markedOnly && source_.CurrentGolfer.PrintFlag == 0) continue;
        sourceRows_.push_back(rowOf(source_.CurrentGolfer, slot));
    }
    sourceChosen_ = true;
    return true;
}

bw::Outcome RosterTransfer::chooseDestination(const std::string& name, Asker& asker) {
    // Refused with an empty message when no source is chosen yet or a destination already is.
    if (!sourceChosen_ || destinationChosen_) return bw::Outcome::refused(Message{});
    // Both names are trimmed and compared without case, so " Club " and "club" name the same
    // roster.
    if (equalsNoCase(trim(name), sourceName_))
        return bw::Outcome::refused("Notice", kSameRosterText);
    if (!destination_.OpenRosterFiles(trim(name)) || !destination_.readHeader())
        return bw::Outcome::refused("Notice", "The roster " + trim(name) + " could not be opened.");
    // noScores is forced on and locked, so setNoScores cannot turn it back off for this
    // destination.
    if (destination_.CurrentHeader.NumberHolesMode != sourceHoles_) {
        asker.show(Message::notice("Notice", "Because source and destination are NOT both " +
                                                 std::to_string(sourceHoles_) +
                                                 " hole rosters, scores cannot be copied over."));
        noScores = true;
        noScoresLocked_ = true;
    }
    loadDestinationTables();
    destinationChosen_ = true;
    freeSlotHint_ = 1;
    return bw::Outcome::done();
}

void RosterTransfer::loadDestinationTables() {
    destinationRows_.clear();
    destFirstSlotById_.clear();
    destSlotCount_ = destination_.GolferSlotCount();
    const int count = std::min(destSlotCount_, kMaxGolferSlots);
    // Index 0 is left unused so a slot number indexes directly; for 10 slots the vector holds 11
    // entries.
    destInUse_.assign(static_cast<size_t>(count) + 1, false);
    for (int slot = 1; slot <= count; ++slot) {
        if (!destination_.readGolfer(slot)) continue;
        const GolferRecord& g = destination_.CurrentGolfer;
        // Every readable slot registers its ID, including skipped ones, so an ID found in any of
        // them blocks a transfer.
        destFirstSlotById_.emplace(g.IDNum, slot); // in use or free, the first one wins
        destInUse_[static_cast<size_t>(slot)] = g.inUse();
        // Skipped golfers still mark their slot in use and their ID taken, but get no grid row.
        if (!destination_.SkipGolfer()) destinationRows_.push_back(rowOf(g, slot));
    }
}

// Slots past destInUse_ but within destSlotCount_ count as free. When every slot is in use, it
// returns one past the count: with 10 slots all in use and startAt 1, the result is 11, and the
// caller compares it with kMaxGolferSlots.
int RosterTransfer::findFreeSlot(int startAt) const {
    if (startAt < 1) startAt = 1;
    for (int slot = startAt; slot <= destSlotCount_; ++slot) {
        if (static_cast<size_t>(slot) >= destInUse_.size())
            return slot; // beyond the readable slots
        if (!destInUse_[static_cast<size_t>(slot)]) return slot;
    }
    return std::max(destSlotCount_ + 1, startAt);
}

namespace {

// Commits an action over both rosters. Both are first put on disk with their
// journals kept, so either can still be undone; the destination's journal is
// removed first: a crash between the two removals leaves a moved golfer in both
// rosters, never in neither.
bool commitBoth(RosterWriteGuard& destination, RosterWriteGuard& source) {
    // A failed prepare on either side rolls back the other guard as well.
    if (!destination.prepare()) {
        source.rollback();
        return false;
    }
    if (!source.prepare()) {
        destination.rollback();
        return false;
    }
    if (!destination.finish()) {
        source.rollback();
        return false;
    }
    return source.finish();
}

} // namespace

RosterTransfer::Outcome RosterTransfer::transferOne(int sourceRow, bool move) {
    if (!ready() || sourceRow < 0 || sourceRow >= static_cast<int>(sourceRows_.size()))
        return Outcome::NotReady;
    const int sourceSlot = sourceRows_[static_cast<size_t>(sourceRow)].slot;
    GolferRecord g;
    if (sourceSlot <= 0 || !source_.readGolfer(sourceSlot, g)) return Outcome::IdInUse;
    // Refused when any readable destination slot already holds this ID, whether that slot is in
    // use or not.
    if (destFirstSlotById_.count(g.IDNum)) return Outcome::IdInUse;

    // The search starts at the last slot handed out; that slot is marked in use after the commit,
    // so the next search passes it.
    const int slot = findFreeSlot(freeSlotHint_);
    // RecordNumber stores the slot as int16_t, so slots above kMaxGolferSlots are refused rather
    // than written.
    if (slot > kMaxGolferSlots) return Outcome::RosterFull;
    freeSlotHint_ = slot;

    // One action over both rosters (or part of transferAll's): all written or none.
    RosterWriteGuard destinationGuard(destination_), sourceGuard(source_);
    ScoreHistory scores;
    // The destination's cleared history is written as the new slot's scores, so the slot does not
    // keep the scores of a golfer who held it before.
    if (noScores) {
        g.TotalScores = g.SeasonScores = g.NewScores = g.PreviousScores = 0;
        destination_.ClearScoreHistory();
        scores = destination_.CurrentScores;
    } else if (!source_.readScores(sourceSlot, scores)) {
        return Outcome::WriteFailed;
    }
    // Scores go to the slot before the golfer record that points at them.
    if (!destination_.writeScores(slot, scores)) return Outcome::WriteFailed;
    g.RecordNumber = static_cast<int16_t>(slot);
    // A copy gets a fresh 32-character guid so the two records differ; a move keeps the golfer's
    // guid.
    if (!move) g.GolferGuid = padRight(NewGuidText(), 32);
    if (!destination_.writeGolfer(slot, g)) return Outcome::WriteFailed;

    if (move) {
        // Only the slot is freed; the rest of the record and its scores stay until reused.
        GolferRecord left;
        if (!source_.readGolfer(sourceSlot, left)) return Outcome::WriteFailed;
        left.IDNum = 0;
        left.RecordNumber = 0;
        if (!source_.writeGolfer(sourceSlot, left)) return Outcome::WriteFailed;
    }
    if (!commitBoth(destinationGuard, sourceGuard)) return Outcome::WriteFailed;
    // The row is erased only after the commit succeeds. Erasing shifts the later indexes, which is
    // why transferAll walks from the last row.
    if (move) sourceRows_.erase(sourceRows_.begin() + sourceRow);

    // The destination tables change only after a successful commit, so a failed transfer leaves
    // them as they were.
    if (static_cast<size_t>(slot) >= destInUse_.size())
        destInUse_.resize(static_cast<size_t>(slot) + 1, false);
    destInUse_[static_cast<size_t>(slot)] = true;
    destSlotCount_ = std::max(destSlotCount_, slot);
    destFirstSlotById_.emplace(g.IDNum, slot);
    destinationRows_.push_back(rowOf(g, slot));
    return Outcome::Transferred;
}

Message RosterTransfer::refusalNotice(Outcome outcome) {
    switch (outcome) {
    case Outcome::IdInUse:
        return Message::notice(kIdInUseTitle, kIdInUseText);
    case Outcome::RosterFull:
        return Message::notice("Notice", kDestinationFullText);
    case Outcome::WriteFailed:
        return Message::notice("Notice", kTransferWriteFailedText);
    default:
        return {};
    }
}

std::string RosterTransfer::transferAllPrompt(bool move) {
    return std::string("Type YES to ") + (move ? "MOVE" : "COPY") +
           " all golfers to destination roster";
}

bool RosterTransfer::transferAllConfirmed(const std::string& answer) {
    return equalsNoCase(trim(answer), "YES");
}

RosterTransfer::AllResult RosterTransfer::transferAll(bool move, Asker& asker, Progress& progress) {
    AllResult r;
    // Sets the base Outcome to refused with an empty message and returns the counts gathered so
    // far.
    auto notDone = [&r] {
        static_cast<bw::Outcome&>(r) = bw::Outcome::refused(Message{});
        return r;
    };
    if (!ready()) return notDone();
    auto answer = asker.input(
        Message::okCancel(kTransferAllTitle, transferAllPrompt(move), Answer::Ok, Icon::Question),
        "NO");
    if (!answer || !transferAllConfirmed(*answer)) return notDone();
    const int total = static_cast<int>(sourceRows_.size());
    r.rows = total;
    // The whole walk is one action over both rosters; when it cannot be written the
    // rosters and the rows go back to what they were.
    RosterWriteGuard destinationGuard(destination_), sourceGuard(source_);
    // Snapshots taken before any transferOne call, for restoring if the outer commit fails.
    const auto keepSourceRows = sourceRows_, keepDestinationRows = destinationRows_;
    const auto keepInUse = destInUse_;
    const auto keepFirstSlots = destFirstSlotById_;
    const int keepSlotCount = destSlotCount_, keepHint = freeSlotHint_;
    progress.start(kTransferAllTitle, total, 0);
    // Walking backwards keeps the remaining indexes valid while moves erase rows.
    for (int row = total - 1; row >= 0; --row) {
        // Stopping here keeps the golfers transferred so far, each one whole.
        if (progress.cancelled()) {
            r.cancelled = true;
            break;
        }
        // Reports rows looked at so far: the first pass has row total-1 and steps to 1.
        progress.step(total - row);
        ++r.rowsDone;
        switch (transferOne(row, move)) {
        case Outcome::Transferred:
            ++r.transferred;
            break;
        case Outcome::IdInUse:
            ++r.refused;
            break;
        case Outcome::RosterFull:
            ++r.full;
            break;
        default:
            ++r.failed;
            break;
        }
    }
    progress.stop();
    // On failure every golfer counted as transferred is recounted as failed: 5 transferred and 1
    // failed become 0 and 6.
    if (!commitBoth(destinationGuard, sourceGuard)) {
        sourceRows_ = keepSourceRows;
        destinationRows_ = keepDestinationRows;
        destInUse_ = keepInUse;
        destFirstSlotById_ = keepFirstSlots;
        destSlotCount_ = keepSlotCount;
        freeSlotHint_ = keepHint;
        r.failed += r.transferred;
        r.transferred = 0;
    }
    auto say = [&asker](std::string text) {
        asker.show(Message::notice("Message", std::move(text)));
    };
    // The cancel notice comes first, then the transferred count, then one notice for each nonzero
    // refusal count.
    if (r.cancelled)
        say("Transfer stopped: " + std::to_string(r.rowsDone) + " of " + std::to_string(r.rows) +
            " golfers were looked at; the others were not transferred.");
    say(std::to_string(r.transferred) + " golfers transferred to the destination roster.");
    if (r.refused > 0)
        say(std::to_string(r.refused) +
            " golfer(s) with the same ID number already exist in the destination roster. These "
            "golfer(s) were not transferred.");
    if (r.full > 0)
        say(std::to_string(r.full) +
            " golfer(s) were not transferred because the destination roster is full.");
    if (r.failed > 0)
        say(std::to_string(r.failed) +
            " golfer(s) were not transferred because the roster files could not be written.");
    return r;
}

} // namespace bw
