#include "program/app_lock.h"

#include "common/io_failure.h"

#include "common/files.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace bw {

AppLock::AppLock(std::string appFolder) : folder_(std::move(appFolder)) {
    if (folder_.empty() || folder_.back() != '/') folder_ += '/';
}

AppLock::~AppLock() {
    release();
}

// Lock files are never opened through a link that leaves the program folder: the
// lock would then guard some other file, or create one elsewhere.
int AppLock::openLockFile(const std::string& path) {
    if (auto refusal = linkRefusal(path)) {
        error_ = *refusal;
        return -1;
    }
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno == ELOOP) {
        // A link to a file inside the folder: linkRefusal allowed it.
        fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    }
    if (fd < 0) {
        const IoFailure why{path, errno, 0};
        noteIoFailure(path, why.error, 0);
        error_ = "The lock file " + path + " cannot be opened. " + ioFailureText(why);
    }
    return fd;
}

bool AppLock::tryAcquire() {
    if (fd_ >= 0) return true;
    int fd = openLockFile(lockFilePath());
    if (fd < 0) return false;
    // flock locks belong to the open file description, so a second AppLock in the
    // same process is refused too.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    mode_ = Mode::Exclusive;
    return true;
}

AppLock::Holder AppLock::holder() {
    int fd = openLockFile(commandLockFilePath());
    if (fd < 0) return Holder::Program;
    const bool commandRuns = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return commandRuns ? Holder::Command : Holder::Program;
}

AppLock::Holder AppLock::acquireForCommand(Mode mode, int waitMs) {
    if (fd_ >= 0 && (mode_ == mode || mode_ == Mode::Exclusive)) return Holder::None;
    release();
    int fd = openLockFile(lockFilePath());
    if (fd < 0) return Holder::Program;
    const int op = (mode == Mode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    bool programSeen = false;
    while (::flock(fd, op) != 0) {
        Holder h = holder();
        // A command takes its command lock just after the folder's lock: a program
        // is believed only when seen twice, a moment apart.
        if ((h == Holder::Program && programSeen) || std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            return h;
        }
        programSeen = h == Holder::Program;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    // Shared with every other command; only the probe in holder() takes it exclusively.
    commandFd_ = openLockFile(commandLockFilePath());
    if (commandFd_ >= 0) ::flock(commandFd_, LOCK_SH);
    fd_ = fd;
    mode_ = mode;
    return Holder::None;
}

void AppLock::release() {
    if (commandFd_ >= 0) ::close(commandFd_);
    commandFd_ = -1;
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

} // namespace bw
