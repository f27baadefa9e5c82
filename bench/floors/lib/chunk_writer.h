// Output written in chunks to a temporary file beside the target, flushed to disk and
// renamed over it at the end, so a floor never holds a whole export in memory and a
// reader never sees half a file. The flush is part of the floor: a program that keeps
// users' records must not rename a file into place before its bytes are on disk.
#pragma once
#include "floor_io.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace bw::floors {

class ChunkWriter {
  public:
    explicit ChunkWriter(const std::string& path) : path_(path), temp_(path + ".floorXXXXXX") {
        fd_ = ::mkstemp(temp_.data());
        ok_ = fd_ >= 0;
        buffer.reserve(kChunk + 4096);
    }
    ~ChunkWriter() {
        if (fd_ >= 0) {
            ::close(fd_);
            ::unlink(temp_.c_str());
        }
    }
    ChunkWriter(const ChunkWriter&) = delete;
    ChunkWriter& operator=(const ChunkWriter&) = delete;

    // Append to buffer, then call flushIfFull() now and then.
    std::string buffer;
    void flushIfFull() {
        if (buffer.size() >= kChunk) flush();
    }
    // Writes the rest and renames the file into place.
    bool finish() {
        flush();
        if (!ok_ || ::fchmod(fd_, 0644) != 0 || ::fsync(fd_) != 0) return false;
        const bool closed = ::close(fd_) == 0;
        fd_ = -1;
        if (!closed || ::rename(temp_.c_str(), path_.c_str()) != 0) {
            ::unlink(temp_.c_str());
            return false;
        }
        return true;
    }

  private:
    static constexpr size_t kChunk = 1 << 20;
    void flush() {
        size_t done = 0;
        while (ok_ && done < buffer.size()) {
            ssize_t n = ::write(fd_, buffer.data() + done, buffer.size() - done);
            if (n <= 0)
                ok_ = false;
            else
                done += static_cast<size_t>(n);
        }
        buffer.clear();
    }
    std::string path_, temp_;
    int fd_ = -1;
    bool ok_ = false;
};

} // namespace bw::floors
