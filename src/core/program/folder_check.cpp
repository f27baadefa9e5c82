#include "program/folder_check.h"

#include "common/files.h"
#include "common/program_env.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <string_view>
#include <unistd.h>

namespace bw {
namespace {

// Large enough that a disk with no free block refuses it.
constexpr size_t kProbeBytes = 4096;

std::string advice(int error) {
    if (error == ENOSPC || error == EDQUOT)
        return "Free some space on the disk, or choose another program folder with --home DIR "
               "or BRACKWELL_HOME.";
    return "Choose another program folder with --home DIR or BRACKWELL_HOME.";
}

std::string withoutSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

// 0 when a probe file could be written, synced and removed in folder; else the errno.
int probe(const std::string& folder) {
    const std::string path = folder + ".brackwell-write-check-" + std::to_string(::getpid());
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    const std::string block(kProbeBytes, '\0');
    int error = 0;
    size_t done = 0;
    while (done < block.size() && error == 0) {
        ssize_t n = ::write(fd, block.data() + done, block.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            error = n < 0 ? errno : ENOSPC;
        else
            done += static_cast<size_t>(n);
    }
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    ::unlink(path.c_str());
    return error;
}

} // namespace

std::string writeFailureReason(int error) {
    switch (error) {
    case EROFS:
        return "the disk is read-only";
    case ENOSPC:
    case EDQUOT:
        return "the disk is full";
    case EACCES:
    case EPERM:
        return "permission denied";
    default:
        return std::strerror(error);
    }
}

std::optional<std::string> programFolderProblem(const std::string& appFolder) {
    ProgramEnv env;
    env.setFolders(appFolder);
    // A folder found writable is not probed again by the same process: a command
    // checks before taking its lock and the start-up after, and each probe syncs a
    // file to the disk.
    static std::mutex lock;
    static std::set<std::string> writable;
    const std::lock_guard<std::mutex> hold(lock);
    if (writable.count(env.AppFolder)) return std::nullopt;
    for (const std::string& folder : {env.AppFolder, env.DataFolder}) {
        if (!makeFolder(folder)) {
            const int error = errno;
            return "The program folder " + withoutSlash(folder) +
                   " cannot be created: " + writeFailureReason(error) + ". " + advice(error);
        }
        if (int error = probe(folder); error != 0)
            return "Brackwell cannot write in its program folder " + withoutSlash(folder) + ": " +
                   writeFailureReason(error) + ". " + advice(error);
    }
    writable.insert(env.AppFolder);
    return std::nullopt;
}

} // namespace bw
