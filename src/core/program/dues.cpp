/*
 * Gives every golfer slot the form's due date and amount, either added to or replacing what each
 * slot owes, and optionally clears the notes. ok() gets a typed YES and checks that every sum fits
 * before anything is written. It then rewrites each slot inside one write guard while stepping the
 * progress display. newAmount holds the amount rule used by both passes.
 */
#include "program/dues.h"

#include "common/text.h"
#include "store/roster_store.h"
#include "store/roster_write_guard.h"

#include <vector>

namespace bw {
namespace {

Message notice(std::string text) {
    return Message::notice("Notice", std::move(text));
}

} // namespace

DuesForm::DuesForm(RosterStore& store) : store_(store) {}

// Replacing returns Amount unchanged; adding returns the overflow-checked sum, so 1500000 owed
// plus an Amount of 500000 gives 2000000.
std::optional<int64_t> DuesForm::newAmount(int64_t current) const {
    if (!AddToAmount) return Amount;
    int64_t sum = 0;
    if (__builtin_add_overflow(current, Amount, &sum)) return std::nullopt;
    return sum;
}

Outcome DuesForm::ok(Asker& asker, Progress& progress) {
    auto answer =
        asker.input({"Assign Dues?",
                     "BRW will now assign dues to all golfers, type YES if you want to do this.",
                     Icon::None, Buttons::OkCancel, Answer::Ok},
                    "NO");
    // The answer is upper-cased first, so "yes" counts; Cancel or any other text refuses the run.
    if (!answer || toUpper(*answer) != "YES") return Outcome::refused(notice("Dues NOT assigned"));

    const int slots = store_.GolferSlotCount();
    // Every amount is checked before the first write: a sum that does not fit the
    // record (a damaged or absurd amount already stored) refuses the whole run
    // rather than leaving some golfers changed.
    if (AddToAmount) {
        GolferRecord g;
        for (int slot = 1; slot <= slots; ++slot) {
            // A slot that cannot be read is skipped here; the write loop below refuses on it.
            if (store_.readGolfer(slot, g) && !newAmount(g.DueAmount))
                return Outcome::refused(notice("The amount due of golfer slot " +
                                               std::to_string(slot) +
                                               " is too large to add to.  Dues NOT assigned"));
        }
    }

    // One action: a failed write puts every golfer back as it was.
    RosterWriteGuard guard(store_);
    progress.start("Selecting...", slots, 0);
    int done = 0;
    std::string stoppedBy;
    GolferRecord g;
    for (int slot = 1; slot <= slots; ++slot) {
        // A stop is checked before each slot, so the slot in progress is always finished.
        if (progress.cancelled()) {
            stoppedBy = "You stopped the assignment.";
            break;
        }
        if (!store_.readGolfer(slot, g)) {
            progress.stop();
            guard.rollback();
            return Outcome::refused(notice("Golfer slot " + std::to_string(slot) +
                                           " could not be read.  Dues NOT assigned"));
        }
        progress.step(slot);
        g.DueDate = DueDate;
        // The pre-check already proved the sum fits, so value_or only keeps the old amount when
        // adding is off... rather, when the sum could not be formed.
        g.DueAmount = newAmount(g.DueAmount).value_or(g.DueAmount);
        if (ClearNotes) g.DueNotes.clear();
        if (!store_.writeGolfer(slot, g)) {
            progress.stop();
            guard.rollback();
            return Outcome::refused(notice("Golfer slot " + std::to_string(slot) +
                                           " could not be written.  Dues NOT assigned"));
        }
        ++done;
    }
    progress.stop();
    // A stopped run keeps the golfers done so far.
    if (!guard.commit())
        return Outcome::refused(notice("The golfer file could not be written.  Dues NOT assigned"));

    // A stopped run is reported as refused even though the slots done so far were committed.
    if (!stoppedBy.empty())
        return Outcome::refused(notice(stoppedBy + "  Dues were assigned to " +
                                       std::to_string(done) + " of " + std::to_string(slots) +
                                       " golfer slots."));
    return Outcome::done(notice("Dues have been assigned to all golfers."));
}

} // namespace bw
