/*
 * Collects staged-name and target pairs, then commit moves each staged file onto its target while
 * keeping the previous target linked as "<target>.old~". If one step fails part way, restore walks
 * the placed files and renames their backups back, or unlinks targets that had none, and discard
 * then deletes the staged files never placed. undo is restore plus discard after a successful
 * commit. The destructor discards and drops the backups, so a commit becomes final once the object
 * goes. byTarget_ maps each target to its index in files_ and is rebuilt whenever discard shrinks
 * files_.
 */
#include "common/staged_files.h"

#include "common/files.h"
#include "common/io_failure.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace bw {

StagedFiles::~StagedFiles() {
    discard();
    dropBackups();
}

std::string StagedFiles::stage(const std::string& target) {
    std::string staged = target + ".new~";
    add(staged, target);
    return staged;
}

void StagedFiles::add(std::string staged, std::string target) {
    // A target already registered keeps its first entry, and the later staged name is dropped.
    if (!byTarget_.emplace(target, files_.size()).second) return; // staged already
    files_.push_back({std::move(staged), std::move(target), false, false});
}

bool StagedFiles::commit() {
    for (File& f : files_) {
        // The old file stays reachable under a second name (a link: no copy) until
        // the action is through.
        const std::string backup = f.target + ".old~";
        ::unlink(backup.c_str());
        // ENOENT from link means there was no old target, which is allowed; any other link error
        // aborts before the rename is tried.
        f.hadOld = ::link(f.target.c_str(), backup.c_str()) == 0;
        if ((!f.hadOld && errno != ENOENT) || ::rename(f.staged.c_str(), f.target.c_str()) != 0) {
            noteIoFailure(f.target);
            if (f.hadOld) ::unlink(backup.c_str());
            f.hadOld = false;
            // restore only touches files marked placed, so the failing file is left alone and its
            // staged copy goes with discard.
            restore();
            discard();
            return false;
        }
        f.placed = true;
    }
    return true;
}

bool StagedFiles::restore() {
    bool ok = true;
    for (File& f : files_) {
        if (!f.placed) continue;
        f.placed = false;
        const std::string backup = f.target + ".old~";
        if (f.hadOld)
            ok = ::rename(backup.c_str(), f.target.c_str()) == 0 && ok;
        else
            ok = ::unlink(f.target.c_str()) == 0 && ok;
        f.hadOld = false;
    }
    return ok;
}

bool StagedFiles::undo() {
    const bool ok = restore();
    discard();
    return ok;
}

void StagedFiles::dropBackups() {
    for (File& f : files_)
        if (f.hadOld) {
            ::unlink((f.target + ".old~").c_str());
            f.hadOld = false;
        }
}

void StagedFiles::discard() {
    // Files already put in place stay registered, for undo.
    std::erase_if(files_, [](const File& f) {
        // Placed entries are kept because their staged name no longer exists; only unplaced staged
        // files are unlinked.
        if (!f.placed) ::unlink(f.staged.c_str());
        return !f.placed;
    });
    byTarget_.clear();
    for (size_t i = 0; i < files_.size(); ++i)
        byTarget_.emplace(files_[i].target, i);
}

} // namespace bw
