// Writes a build's page files on a thread of its own, in the order given, so that
// laying out the next page goes on while the file system stores the last one.
#pragma once
#include "common/io_failure.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace bw {

class PageFileWriter {
  public:
    static constexpr size_t kBatch = 8;

    // At most maxQueued files (not fewer than a batch) wait in memory; write()
    // blocks while that many do.
    explicit PageFileWriter(size_t maxQueued = 32);
    ~PageFileWriter();
    PageFileWriter(const PageFileWriter&) = delete;
    PageFileWriter& operator=(const PageFileWriter&) = delete;

    // Queues content for path (written over any file there). The thread starts with
    // the first file.
    void write(std::string path, std::string content);
    // Waits until every queued file is written and stops the thread. False when any
    // write since the writer was made failed (its cause is then noted on the calling
    // thread, see common/io_failure.h).
    bool finish();

  private:
    void run();

    const size_t maxQueued_;
    std::mutex mutex_;
    std::condition_variable queued_; // a file was queued, or finish() was called
    std::condition_variable taken_;  // the thread took a file from the queue
    std::deque<std::pair<std::string, std::string>> queue_;
    bool stopping_ = false;
    bool failed_ = false;
    std::optional<IoFailure> failure_; // the first failed write's cause
    std::thread thread_;
};

} // namespace bw
