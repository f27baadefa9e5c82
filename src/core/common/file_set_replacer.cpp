/*
 * Commits a group of FileReplacer writers in two phases: every file is flushed first, then each is
 * renamed in turn, and earlier renames are undone if a later one fails.
 */
#include "common/file_set_replacer.h"

#include "common/files.h"

#include <optional>
#include <unistd.h>

namespace bw {

FileReplacer& FileSetReplacer::file(const std::string& path) {
    // Paths are compared as plain strings. Each writer is held by unique_ptr, so returned
    // references stay valid as the vector grows.
    for (Entry& e : files_)
        if (e.path == path) return *e.writer;
    files_.push_back({path, std::make_unique<FileReplacer>(path)});
    return *files_.back().writer;
}

bool FileSetReplacer::ok() const {
    for (const Entry& e : files_)
        if (!e.writer->ok()) return false;
    return true;
}

void FileSetReplacer::discard() {
    for (Entry& e : files_)
        e.writer->discard();
    files_.clear();
}

bool FileSetReplacer::commit() {
    for (Entry& e : files_)
        if (!e.writer->prepare()) {
            discard();
            return false;
        }
    // What each target held, to put back should a later one fail.
    std::vector<std::optional<std::string>> old;
    old.reserve(files_.size());
    for (const Entry& e : files_)
        old.push_back(e.writer->target().empty() ? std::nullopt
                                                 : readWholeFile(e.writer->target()));
    for (size_t i = 0; i < files_.size(); ++i) {
        if (files_[i].writer->commit()) continue;
        for (size_t j = 0; j < i; ++j) {
            const std::string& target = files_[j].writer->target();
            if (old[j])
                writeWholeFile(target, *old[j]);
            else
                ::unlink(target.c_str());
        }
        // Only targets 0..i-1 are restored, and the results of the restoring writes are not
        // checked.
        discard();
        return false;
    }
    files_.clear();
    return true;
}

} // namespace bw
