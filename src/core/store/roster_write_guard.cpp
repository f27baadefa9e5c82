/*
 * Implements the guard on the store's shared journal_ and actionFailed_ fields: the first guard
 * opened on an open roster creates the RosterJournal over the header, golfer and score files and
 * alone prepares, finishes or rolls it back, while a guard opened inside it only reads
 * actionFailed_ or sets it, so one failure reaches the outer commit.
 */
#include "store/roster_write_guard.h"

#include "store/roster_journal.h"

namespace bw {

RosterWriteGuard::RosterWriteGuard(RosterStore& store) : store_(store) {
    if (!store_.isOpen()) return;
    open_ = true;
    // An action is already in progress: this guard joins it and outer_ stays false.
    if (store_.journal_) {
        return;
    }
    outer_ = true;
    store_.actionFailed_ = false;
    store_.journal_ = std::make_unique<RosterJournal>(
        store_.journalPath_,
        std::vector<RecordFile*>{&store_.header_, &store_.golfers_, &store_.scores_});
}

RosterWriteGuard::~RosterWriteGuard() {
    if (open_) rollback();
}

bool RosterWriteGuard::prepare() {
    if (!open_) return false;
    if (!outer_) return !store_.actionFailed_;
    // The roster was closed under the guard: its action was dropped.
    if (!store_.journal_) {
        open_ = false;
        return false;
    }
    if (store_.actionFailed_ || !store_.journal_->prepare()) {
        rollback();
        return false;
    }
    return true;
}

bool RosterWriteGuard::finish() {
    if (!open_) return false;
    open_ = false;
    if (!outer_) {
        return !store_.actionFailed_;
    }
    if (!store_.journal_) return false;
    bool ok = store_.journal_->finish();
    // The journal is dropped whether or not its finish succeeded, ending the action.
    store_.journal_.reset();
    return ok;
}

bool RosterWriteGuard::commit() {
    return prepare() && finish();
}

void RosterWriteGuard::rollback() {
    if (!open_) return;
    open_ = false;
    if (!outer_) {
        store_.actionFailed_ = true;
        return;
    }
    if (!store_.journal_) return;
    store_.journal_->rollback();
    store_.journal_.reset();
}

} // namespace bw
