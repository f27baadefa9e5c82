/*
 * Writes and replays the rollback journal of one roster action. The constructor notes each file's
 * length and holds its writes. flush takes the held records, journals the on-disk bytes of those
 * lying within the old lengths, syncs that segment and only then writes the records through.
 * prepare adds a sync of the written files, and finish removes or empties the journal. rollback
 * and the static recover read back the whole segments, restore the old records and cut the files
 * to their old lengths. File numbers in the journal are indexes into the files vector, so a
 * journal must be recovered over the same files in the same order.
 */
#include "store/roster_journal.h"

#include "common/bytes.h"
#include "common/checksum.h"
#include "common/io_failure.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace bw {
namespace {

// Every segment starts with these four bytes; parseJournal stops at the first segment that does
// not.
constexpr char kMagic[4] = {'B', 'W', 'J', '1'};
// A segment is its payload plus these 12 bytes (4 magic, 4 length, 4 trailing checksum): a 28-byte
// payload makes a 40-byte segment.
constexpr size_t kSegmentOverhead = 12; // magic, payload length, checksum

// Appends the low `bytes` bytes of v, least significant first: putLe(out, 0x0102, 2) appends 0x02
// then 0x01.
void putLe(std::string& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Loops over short writes and retries a write interrupted by a signal; a zero count or any other
// error ends with false.
bool writeAllFd(int fd, const std::string& content) {
    size_t done = 0;
    while (done < content.size()) {
        ssize_t w = ::write(fd, content.data() + done, content.size() - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        done += static_cast<size_t>(w);
    }
    return true;
}

// Keeps the trailing slash, so "data/r.bwj" gives "data/"; a path without a slash gives ".".
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

// A new or removed directory entry survives a power cut only once its folder is synced.
void syncFolder(const std::string& path) {
    int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened is left unsynced, and a failed fsync is not reported.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// True when the journal is gone, including when it was already missing; the folder sync makes the
// removal durable. WriteFaults::step can fail the removal before unlink is tried.
bool removeJournal(const std::string& path) {
    if (!WriteFaults::step(path)) return false;
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return false;
    syncFolder(path);
    return true;
}

struct Restore {
    size_t file;
    long long record;
    size_t offset; // of the old bytes in the journal
};

struct Parsed {
    std::vector<long long> lengths; // -1: file not named
    std::vector<size_t> recordLengths;
    std::vector<Restore> restores;
    bool valid = false; // a whole first segment with the file lengths
};

// Reads whole segments up to the first one that is cut short or damaged.
Parsed parseJournal(const std::string& j, size_t fileCount) {
    Parsed p;
    p.lengths.assign(fileCount, -1);
    p.recordLengths.assign(fileCount, 0);
    size_t at = 0;
    bool first = true;
    // A segment needs room for its 12 overhead bytes and must start with the magic; trailing bytes
    // that fail either test end the scan.
    while (at + kSegmentOverhead <= j.size() && j.compare(at, 4, kMagic, 4) == 0) {
        FieldReader head(reinterpret_cast<const uint8_t*>(j.data()) + at, 8);
        const size_t length = static_cast<uint32_t>(head.i32(4));
        // The declared payload must fit in the bytes that follow, or the segment was cut short.
        if (length > j.size() - at - kSegmentOverhead) break;
        const size_t start = at + 8, end = start + length;
        FieldReader tail(reinterpret_cast<const uint8_t*>(j.data()) + end, 4);
        if (static_cast<uint32_t>(tail.i32(0)) != checksum(j.data() + start, length)) break;

        FieldReader r(reinterpret_cast<const uint8_t*>(j.data()), end);
        std::vector<Restore> found;
        bool sound = true;
        size_t q = start;
        // Each entry has a tag, a file number and a 32-bit field (6 bytes). An 'L' is 14 bytes; an
        // 'R' is 6 plus the record length from that file's 'L', which must come earlier in this or
        // a previous segment. Any other tag, an unknown file or a short entry makes the whole
        // segment unsound, and none of its restores are kept.
        while (sound && q < end) {
            const char tag = j[q];
            const size_t file = r.u8(q + 1);
            if (file >= fileCount || q + 6 > end) {
                sound = false;
            } else if (tag == 'L' && q + 14 <= end) {
                p.recordLengths[file] = static_cast<uint32_t>(r.i32(q + 2));
                p.lengths[file] = r.i64(q + 6);
                q += 14;
            } else if (tag == 'R' && p.recordLengths[file] > 0 &&
                       p.recordLengths[file] <= end - q - 6) {
                found.push_back({file, static_cast<uint32_t>(r.i32(q + 2)), q + 6});
                q += 6 + p.recordLengths[file];
            } else {
                sound = false;
            }
        }
        if (!sound) break;
        // The first whole segment must name at least one file; otherwise the journal counts as
        // having no first segment and nothing is restored.
        if (first) {
            bool named = false;
            for (long long l : p.lengths)
                named = named || l >= 0;
            if (!named) break;
            p.valid = true;
            first = false;
        }
        p.restores.insert(p.restores.end(), found.begin(), found.end());
        // Steps over the 4-byte checksum to where the next magic should be.
        at = end + 4;
    }
    if (!p.valid) p.restores.clear();
    return p;
}

} // namespace

// Lengths are taken before any write of the action, because they are what recover cuts back to.
// Holding makes every later write wait for flush.
RosterJournal::RosterJournal(std::string path, std::vector<RecordFile*> files)
    : path_(std::move(path)), files_(std::move(files)) {
    for (RecordFile* f : files_) {
        lengths_.push_back(f->byteLength());
        f->holdWrites(true);
    }
    journaled_.resize(files_.size());
    written_.assign(files_.size(), false);
}

// Neither removes the journal nor restores anything: a journal already started stays on disk for
// recover at the next opening.
RosterJournal::~RosterJournal() {
    if (fd_ >= 0) ::close(fd_);
    stopHolding();
}

void RosterJournal::stopHolding() {
    for (RecordFile* f : files_)
        f->holdWrites(false);
}

size_t RosterJournal::heldBytes() const {
    size_t n = 0;
    for (const RecordFile* f : files_)
        n += f->heldBytes();
    return n;
}

// The journal is created on the first segment only, truncating any older file at path; O_NOFOLLOW
// refuses a symbolic link. Each segment is synced before this returns true, which flush relies on
// before it writes any record.
bool RosterJournal::writeSegment(const std::string& payload) {
    if (fd_ < 0) {
        fd_ = ::open(path_.c_str(),
                     O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd_ < 0) {
            noteIoFailure(path_, payload.size());
            return false;
        }
        syncFolder(path_);
    }
    std::string segment(kMagic, 4);
    putLe(segment, payload.size(), 4);
    segment += payload;
    putLe(segment, checksum(payload.data(), payload.size()), 4);
    if (!WriteFaults::step(path_)) return false;
    if (!writeAllFd(fd_, segment)) {
        // A write that returned zero without setting errno is reported as out of space.
        noteIoFailure(path_, errno == 0 ? ENOSPC : errno, segment.size());
        return false;
    }
    if (::fsync(fd_) != 0) {
        noteIoFailure(path_);
        return false;
    }
    return true;
}

bool RosterJournal::flush() {
    // The held maps are taken before any read, so read returns the bytes on disk, not the new
    // ones.
    std::vector<std::map<long long, Bytes>> held;
    for (RecordFile* f : files_)
        held.push_back(f->takeHeld());

    std::string payload;
    // Only the first segment carries an 'L' entry per file, with the record length and the length
    // noted by the constructor.
    if (!started_) {
        for (size_t i = 0; i < files_.size(); ++i) {
            payload += 'L';
            putLe(payload, i, 1);
            putLe(payload, files_[i]->recordLength(), 4);
            putLe(payload, static_cast<uint64_t>(lengths_[i]), 8);
        }
    }
    // Records that lie (even partly) within the old length keep their old bytes;
    // records beyond it only need the length to be cut back.
    Bytes old;
    for (size_t i = 0; i < files_.size(); ++i) {
        const long long recLen = static_cast<long long>(files_[i]->recordLength());
        for (const auto& [n, bytes] : held[i]) {
            // Example with 2804-byte records and an old length of 5608: record 2 (offset 2804) is
            // journaled, but record 3 (offset 5608) is not, since cutting the file back removes
            // it. A record keeps the old bytes it was first journaled with, so later flushes skip
            // it.
            if ((n - 1) * recLen >= lengths_[i] || !journaled_[i].insert(n).second) continue;
            files_[i]->read(n, old); // nothing is held now: the bytes on disk
            payload += 'R';
            putLe(payload, i, 1);
            putLe(payload, static_cast<uint64_t>(n), 4);
            payload.append(old.begin(), old.end());
        }
    }
    // Records are written only after their segment is synced; when the segment fails, none of this
    // batch reaches the files.
    if (!payload.empty() && !writeSegment(payload)) return false;
    started_ = true;

    // std::map gives each file's records in ascending number order; written_ tells prepare which
    // files to sync.
    for (size_t i = 0; i < files_.size(); ++i) {
        for (const auto& [n, bytes] : held[i]) {
            if (!files_[i]->writeThrough(n, bytes)) return false;
            written_[i] = true;
        }
    }
    return true;
}

bool RosterJournal::prepare() {
    if (!flush()) return false;
    // Files that were never written are not synced.
    for (size_t i = 0; i < files_.size(); ++i)
        if (written_[i] && !files_[i]->sync()) return false;
    return true;
}

bool RosterJournal::finish() {
    // Holding ends first, so later writes go straight to the files. Without started_, no journal
    // was ever written and there is nothing to remove.
    stopHolding();
    if (!started_ || removeJournal(path_)) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        return true;
    }
    // Emptied, a journal that cannot be removed undoes nothing at the next opening.
    const bool emptied = fd_ >= 0 && ::ftruncate(fd_, 0) == 0 && ::fsync(fd_) == 0;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (emptied) return true;
    // Last resort: undoing the action makes the files agree with the journal left behind.
    recover(path_, files_);
    return false;
}

bool RosterJournal::rollback() {
    stopHolding(); // held records are dropped
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    // A journal whose first segment never got whole is simply removed.
    return recover(path_, files_);
}

bool RosterJournal::recover(const std::string& path, const std::vector<RecordFile*>& files) {
    // A missing journal means nothing to undo and costs no read.
    if (::access(path.c_str(), F_OK) != 0) return true;
    std::optional<std::string> journal = readWholeFile(path);
    if (!journal) return false;
    Parsed p = parseJournal(*journal, files.size());
    for (size_t i = 0; p.valid && i < files.size(); ++i)
        if (p.lengths[i] >= 0 && p.recordLengths[i] != files[i]->recordLength())
            p.valid = false; // written for files of another shape: not ours to apply
    // An invalid or foreign journal is removed without touching the files.
    if (!p.valid) return removeJournal(path);

    bool ok = true;
    // Each restore is tried even after an earlier failure, because the call comes before && ok, so
    // as much as possible is put back.
    for (const Restore& r : p.restores) {
        const auto* from = reinterpret_cast<const uint8_t*>(journal->data()) + r.offset;
        ok = files[r.file]->writeThrough(r.record,
                                         Bytes(from, from + files[r.file]->recordLength())) &&
             ok;
    }
    // Only files named by an 'L' entry are cut back and synced; a file no longer than its old
    // length is not truncated.
    for (size_t i = 0; i < files.size(); ++i) {
        if (p.lengths[i] < 0) continue;
        if (files[i]->byteLength() > p.lengths[i]) ok = files[i]->truncate(p.lengths[i]) && ok;
        ok = files[i]->sync() && ok;
    }
    // A journal that could not be applied in full stays for the next attempt.
    return ok && removeJournal(path);
}

} // namespace bw
