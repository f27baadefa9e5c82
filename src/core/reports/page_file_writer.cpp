#include "reports/page_file_writer.h"

#include "common/files.h"
#include "common/io_failure.h"

#include <algorithm>
#include <system_error>

namespace bw {

PageFileWriter::PageFileWriter(size_t maxQueued) : maxQueued_(std::max(maxQueued, kBatch)) {}

PageFileWriter::~PageFileWriter() {
    finish();
}

void PageFileWriter::write(std::string path, std::string content) {
    std::unique_lock lock(mutex_);
    taken_.wait(lock, [&] { return queue_.size() < maxQueued_; });
    queue_.emplace_back(std::move(path), std::move(content));
    const bool batchReady = queue_.size() == kBatch;
    lock.unlock();
    if (thread_.joinable()) {
        if (batchReady) queued_.notify_one();
        return;
    }
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        // No thread to be had: write here and now.
        stopping_ = true;
        run();
        stopping_ = false;
    }
}

bool PageFileWriter::finish() {
    if (thread_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        queued_.notify_one();
        thread_.join();
        stopping_ = false;
    }
    if (failure_) noteIoFailure(failure_->path, failure_->error, failure_->bytesNeeded);
    return !failed_;
}

void PageFileWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Once the queue is empty the thread sleeps until a batch has gathered: one
        // wake-up per few files rather than per file.
        if (queue_.empty())
            queued_.wait(lock, [&] { return queue_.size() >= kBatch || stopping_; });
        if (queue_.empty()) return;
        auto [path, content] = std::move(queue_.front());
        queue_.pop_front();
        const bool wasFull = queue_.size() + 1 == maxQueued_;
        lock.unlock();
        if (wasFull) taken_.notify_one();
        const bool ok = writeFileInPlace(path, content);
        // The cause is noted on this thread; finish hands it to the build's.
        const std::optional<IoFailure> why = ok ? std::nullopt : lastIoFailure();
        lock.lock();
        if (!ok) failed_ = true;
        if (why && !failure_) failure_ = why;
    }
}

} // namespace bw
