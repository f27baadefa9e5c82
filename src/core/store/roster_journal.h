// The rollback journal of one roster action: the old bytes of every record the
// action overwrites and the lengths its files had, kept in "<roster>.bwj" beside
// the roster until the action's records are all on disk. Used through
// RosterWriteGuard; RosterStore applies a journal left behind when it opens a roster.
//
// The journal is a run of segments, each "BWJ1", a u32 payload length, the payload
// and a u32 checksum of the payload. A payload holds entries:
//   'L' u8 file, u32 record length, u64 length of the file before the action
//   'R' u8 file, u32 record number, the record's old bytes
// The first segment carries the 'L' entries. A segment is written and synced before
// the records it covers are written, so a segment that is cut short or damaged
// (the process ended while writing it) covers records that were never touched:
// reading stops there, and a journal without a whole first segment is discarded.
#pragma once
#include "common/files.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace bw {

class RosterJournal {
  public:
    // Starts an action over files (indexed as in the journal): their lengths are
    // noted and their writes held in memory until flush.
    RosterJournal(std::string path, std::vector<RecordFile*> files);
    ~RosterJournal();
    RosterJournal(const RosterJournal&) = delete;
    RosterJournal& operator=(const RosterJournal&) = delete;

    // Bytes of records written since the last flush.
    size_t heldBytes() const;
    // Writes the held records: first the old bytes of those not journaled yet go
    // to the journal, which is synced once; then the records. False on any failure.
    bool flush();
    // flush, then syncs the files written: the action is on disk, the journal kept.
    bool prepare();
    // Removes the journal and ends holding. A journal that cannot be removed is
    // emptied; when that fails too the action is rolled back (a journal left behind
    // would undo it at the next opening) and false is returned.
    bool finish();
    // Drops held records, puts the old bytes back and cuts the files to their old
    // lengths, then removes the journal. False when the files could not be restored
    // (the journal stays for the next opening).
    bool rollback();

    // Applies a journal left at path to files: old records back, appended records
    // cut, then the journal removed. A journal without a whole first segment is
    // removed untouched. True when no journal is left (or none was there).
    static bool recover(const std::string& path, const std::vector<RecordFile*>& files);

  private:
    bool writeSegment(const std::string& payload);
    void stopHolding();

    std::string path_;
    std::vector<RecordFile*> files_;
    std::vector<long long> lengths_;
    std::vector<std::unordered_set<long long>> journaled_;
    std::vector<bool> written_;
    int fd_ = -1;
    bool started_ = false;
};

} // namespace bw
