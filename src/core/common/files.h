// File helpers: wildcard tests and deletion, whole-file reads and safe whole-file
// writes, and random-access record files.
#pragma once
#include "common/bytes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// True when path is not empty and a file matches it ("*" and "?" allowed in the
// last path component, matched without regard to case). An error counts as not found.
bool FileExists(std::string_view path);
// When literalName is 1, "*" and "?" are removed from path first; then every
// matching file is deleted. 0 on success, -1 when nothing was deleted or a deletion failed.
int DeleteFiles(std::string_view path, int literalName);
// Files of folder whose names match pattern ("*", "?", no case), sorted by name.
std::vector<std::string> listFiles(std::string_view folder, std::string_view pattern);
// The text after the last "/" (or "\"); empty when path ends in one.
std::string FileNamePart(std::string_view path);
bool wildcardMatchNoCase(std::string_view pattern, std::string_view name);

std::optional<std::string> readWholeFile(const std::string& path);
// Writes content to a temporary file beside path, flushes it and renames it over
// path, so the file is never left half written. Returns false on any failure
// (path unchanged).
bool writeWholeFile(const std::string& path, std::string_view content);
// Writes content over the file at path (made when missing) without a temporary
// file: for build output that counts only once the whole build has finished (report
// pages), where a file per page must stay cheap. After a failure or a crash the file
// may hold part of the new content; the caller reports the build as failed.
bool writeFileInPlace(const std::string& path, std::string_view content);
bool makeFolder(const std::string& path);

// A random-access file of fixed-length records, numbered from 1. Reading beyond
// the end gives zero bytes; writing beyond the end extends the file.
class RecordFile {
  public:
    RecordFile() = default;
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    RecordFile(RecordFile&& other) noexcept;
    RecordFile& operator=(RecordFile&& other) noexcept;

    // Opens (creating when create is true and the file is absent) for reading and writing.
    bool open(const std::string& path, size_t recordLength, bool create = true);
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
    // Writes one whole record at record n in one system call.
    bool write(long long n, const Bytes& data);
    bool sync();

  private:
    int fd_ = -1;
    size_t recLen_ = 0;
    std::string path_;
};

} // namespace bw
