// One action that changes what a user entered (a golfer with its scores, an
// import, a roster transfer, dues for all golfers) made all or nothing, also across
// a crash: while a guard is open the roster's records are held in memory and
// written in batches, each preceded by the old bytes of the records it overwrites
// in the roster's rollback journal ("<roster>.bwj"). commit puts everything on disk
// and removes the journal; a failure, a rollback or a guard left without commit
// puts the old bytes back. When the process dies instead, the next opening of the
// roster applies the journal (RosterStore::OpenRosterFiles).
//
// Guards nest: a guard opened while another is open on the same store joins its
// action; its commit only reports whether the action is still sound and its
// rollback makes the outer commit fail and roll everything back.
#pragma once
#include "store/roster_store.h"

namespace bw {

class RosterWriteGuard {
  public:
    explicit RosterWriteGuard(RosterStore& store);
    ~RosterWriteGuard();
    RosterWriteGuard(const RosterWriteGuard&) = delete;
    RosterWriteGuard& operator=(const RosterWriteGuard&) = delete;

    // False (and everything rolled back) when the roster was not open or a write
    // of the action failed.
    bool commit();
    // The two halves of commit, for an action over two rosters: prepare puts the
    // records on disk and keeps the journal (false: rolled back); finish removes it.
    // Until finish the action can still be rolled back.
    bool prepare();
    bool finish();
    void rollback();

    // True when this guard began the action (it is not joined to an outer one).
    bool outermost() const { return outer_; }

  private:
    RosterStore& store_;
    bool open_ = false;
    bool outer_ = false;
};

} // namespace bw
