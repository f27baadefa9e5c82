#include "common/staged_files.h"

#include "common/files.h"
#include "common/io_failure.h"

#include <cstdio>
#include <unistd.h>

namespace bw {

StagedFiles::~StagedFiles() {
    discard();
}

std::string StagedFiles::stage(const std::string& target) {
    std::string staged = target + ".new~";
    add(staged, target);
    return staged;
}

void StagedFiles::add(std::string staged, std::string target) {
    if (!byTarget_.emplace(target, files_.size()).second) return; // staged already
    files_.push_back({std::move(staged), std::move(target), std::nullopt, false});
}

bool StagedFiles::commit() {
    for (File& f : files_)
        f.old = readWholeFile(f.target);
    for (File& f : files_) {
        if (::rename(f.staged.c_str(), f.target.c_str()) == 0) {
            f.placed = true;
            continue;
        }
        noteIoFailure(f.target);
        restore();
        discard();
        return false;
    }
    return true;
}

bool StagedFiles::restore() {
    bool ok = true;
    for (File& f : files_) {
        if (!f.placed) continue;
        f.placed = false;
        if (f.old)
            ok = writeWholeFile(f.target, *f.old) && ok;
        else
            ok = (::unlink(f.target.c_str()) == 0) && ok;
    }
    return ok;
}

bool StagedFiles::undo() {
    const bool ok = restore();
    files_.clear();
    byTarget_.clear();
    return ok;
}

void StagedFiles::discard() {
    // Files already put in place stay registered, for undo.
    std::erase_if(files_, [](const File& f) {
        if (!f.placed) ::unlink(f.staged.c_str());
        return !f.placed;
    });
    byTarget_.clear();
    for (size_t i = 0; i < files_.size(); ++i)
        byTarget_.emplace(files_[i].target, i);
}

} // namespace bw
