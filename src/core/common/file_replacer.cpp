/*
 * Writes a file through a temporary sibling and renames it over the target. The constructor
 * resolves the target with writeTarget and creates the temporary file; write appends to it,
 * prepare flushes and closes it, and commit renames it. fd_ and prepared_ together record the
 * state: open, flushed and closed but not yet renamed, or given up.
 */
#include "common/file_replacer.h"

#include "common/files.h"
#include "common/io_failure.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace bw {

namespace {

// A fresh file beside target with a name nobody can predict, made exclusively.
int createTemp(const std::string& target, std::string& tmp) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device rd;
    // Only a name clash (EEXIST) leads to another try, up to 100 tries; any other open failure
    // returns -1 at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix;
        for (int i = 0; i < 10; ++i)
            suffix += letters[rd() % (sizeof letters - 1)];
        tmp = target + "." + suffix + ".tmp~";
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

} // namespace

FileReplacer::FileReplacer(const std::string& path) : target_(writeTarget(path)) {
    // A refused link leaves fd_ at -1, so ok() is false and every later call fails, with nothing
    // noted.
    if (target_.empty()) return;
    fd_ = createTemp(target_, tmp_);
    if (fd_ < 0) {
        noteIoFailure(target_);
        return;
    }
    // A file written again keeps the permissions its owner gave it.
    struct stat old {};
    if (::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(fd_, old.st_mode & 07777);
}

FileReplacer::~FileReplacer() {
    discard();
}

void FileReplacer::discard() {
    if (fd_ >= 0) ::close(fd_);
    // The temporary file exists while it is open or after prepare. After commit, prepared_ is
    // already false, so nothing is removed.
    if (fd_ >= 0 || prepared_) ::unlink(tmp_.c_str());
    fd_ = -1;
    prepared_ = false;
}

bool FileReplacer::write(std::string_view bytes) {
    if (prepared_) return false;
    size_t done = 0;
    while (fd_ >= 0 && done < bytes.size()) {
        ssize_t w = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (w < 0 && errno == EINTR) continue;
        // A write that makes no progress is noted as a full disk (ENOSPC). The writer is then
        // given up, so ok() stays false.
        if (w <= 0) {
            noteIoFailure(target_, w < 0 ? errno : ENOSPC, bytes.size() - done);
            discard();
            break;
        }
        done += static_cast<size_t>(w);
    }
    return fd_ >= 0;
}

bool FileReplacer::prepare() {
    if (prepared_) return true;
    if (fd_ < 0) return false;
    const bool synced = ::fsync(fd_) == 0;
    if (!synced) noteIoFailure(target_);
    const bool closed = ::close(fd_) == 0;
    // A close failure is noted only when fsync succeeded, so a single failure is noted only once.
    if (synced && !closed) noteIoFailure(target_);
    fd_ = -1;
    if (!synced || !closed) {
        ::unlink(tmp_.c_str());
        return false;
    }
    prepared_ = true;
    return true;
}

bool FileReplacer::commit() {
    if (!prepare()) return false;
    // prepared_ is cleared before the rename so the destructor's discard never unlinks the
    // temporary name afterwards; when the rename fails, the file is removed here instead.
    prepared_ = false;
    if (::rename(tmp_.c_str(), target_.c_str()) != 0) {
        noteIoFailure(target_);
        ::unlink(tmp_.c_str());
        return false;
    }
    return true;
}

} // namespace bw
