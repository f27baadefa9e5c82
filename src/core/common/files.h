// File helpers: wildcard tests and deletion, whole-file reads and safe whole-file
// writes, and random-access record files.
#pragma once
#include "common/bytes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// True when path is not empty and a file matches it ("*" and "?" allowed in the
// last path component, matched without regard to case). An error counts as not found.
bool FileExists(std::string_view path);
// When literalName is 1, "*" and "?" are removed from the file name (never from the
// folder, whose name on Linux may hold them) and exactly that file is deleted.
// Otherwise "*" and "?" in the file name match names inside that folder only. 0 on
// success, -1 when nothing was deleted or a deletion failed.
int DeleteFiles(std::string_view path, int literalName);
// Files of folder whose names match pattern ("*", "?", no case), sorted by name.
std::vector<std::string> listFiles(std::string_view folder, std::string_view pattern);
// The text after the last "/" (or "\"); empty when path ends in one.
std::string FileNamePart(std::string_view path);
bool wildcardMatchNoCase(std::string_view pattern, std::string_view name);

std::optional<std::string> readWholeFile(const std::string& path);
// Writes content to a temporary file beside path (a fresh name, created exclusively,
// never through a link), flushes it and renames it over path, so the file is never
// left half written. A path that is a link to a file in its own folder is written at
// the target; a link leading anywhere else is refused. Returns false on any failure
// (path unchanged).
bool writeWholeFile(const std::string& path, std::string_view content);
// The message for a path that is a link the writers above and RecordFile refuse
// (one leaving its folder or dangling); nullopt when path may be written.
std::optional<std::string> linkRefusal(const std::string& path);
// Where a write to path must go: path itself, or for a link whose target lies in the
// link's own folder, that target. Empty when path is a link that leaves its folder,
// dangles, or cannot be resolved.
std::string writeTarget(const std::string& path);
// Writes content over the file at path (made when missing) without a temporary
// file: for build output that counts only once the whole build has finished (report
// pages), where a file per page must stay cheap. After a failure or a crash the file
// may hold part of the new content; the caller reports the build as failed.
bool writeFileInPlace(const std::string& path, std::string_view content);
bool makeFolder(const std::string& path);

// Test hook on the record layer's writes: every record written to disk, file cut,
// journal write and journal removal is one write step. Once armed, the n-th step
// from then on fails (returns false without touching the file) or ends the process
// there with _exit, as a kill would. Unarmed it costs one test of a flag per step.
struct WriteFaults {
    // error (an errno, 0 for none) is noted as the failed call's cause (noteIoFailure),
    // as a full disk or a failing one would be.
    static void failAt(long n, int error = 0);
    static void exitAt(long n, int exitCode = 86);
    static void clear();
    // True once the armed step has been reached (and failed).
    static bool fired();
    // Called before each write step on the file at path: false when this step must fail.
    static bool step(const std::string& path = {});
};

// A random-access file of fixed-length records, numbered from 1. Reading beyond
// the end gives zero bytes; writing beyond the end extends the file.
//
// While writes are held (holdWrites), write keeps the records in memory and every
// read and recordCount see them; takeHeld hands them over to be written to disk
// with writeThrough (the roster write journal does this).
class RecordFile {
  public:
    RecordFile() = default;
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    RecordFile(RecordFile&& other) noexcept;
    RecordFile& operator=(RecordFile&& other) noexcept;

    // Opens (creating when create is true and the file is absent) for reading and writing.
    // A link is followed only to a file in the link's own folder (linkRefusal).
    bool open(const std::string& path, size_t recordLength, bool create = true);
    // Opens an existing file for reading only (every write fails).
    bool openForReading(const std::string& path, size_t recordLength);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }
    size_t recordLength() const { return recLen_; }

    // Number of whole records: file length / record length.
    long long recordCount() const;
    // Reads record n (1-based) into a buffer of recordLength bytes; zeros past the end.
    Bytes read(long long n) const;
    bool read(long long n, Bytes& out) const;
    // Reads the first length bytes of record n (at most the record length).
    bool readStart(long long n, size_t length, Bytes& out) const;
    // Reads records first..first+count-1 with one read into out, stopping at the last
    // whole record (held records count, and are read as held). Returns how many
    // records out holds (out.size() / record length); 0 when none.
    long long readRecords(long long first, long long count, Bytes& out) const;
    // Writes one whole record at record n in one system call (or holds it).
    bool write(long long n, const Bytes& data);
    bool sync();

    // Writes one whole record to disk, also while writes are held.
    bool writeThrough(long long n, const Bytes& data);
    // The file's length in bytes on disk (held records not counted); -1 on error.
    long long byteLength() const;
    // Cuts the file to length bytes (a write step).
    bool truncate(long long length);

    void holdWrites(bool on);
    bool holdingWrites() const { return held_ != nullptr; }
    // Bytes of the records held now.
    size_t heldBytes() const { return held_ ? held_->size() * recLen_ : 0; }
    // The held records by record number; the file goes on holding.
    std::map<long long, Bytes> takeHeld();

  private:
    int fd_ = -1;
    size_t recLen_ = 0;
    std::string path_;
    std::unique_ptr<std::map<long long, Bytes>> held_;
};

} // namespace bw
