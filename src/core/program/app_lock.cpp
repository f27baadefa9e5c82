#include "program/app_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace bw {

AppLock::AppLock(std::string appFolder) : folder_(std::move(appFolder)) {
    if (folder_.empty() || folder_.back() != '/') folder_ += '/';
}

AppLock::~AppLock() {
    release();
}

bool AppLock::tryAcquire() {
    if (fd_ >= 0) return true;
    int fd = ::open(lockFilePath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // flock locks belong to the open file description, so a second AppLock in the
    // same process is refused too.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void AppLock::release() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

} // namespace bw
