/*
 * Provides the program's file primitives: case-blind wildcard matching and the listing, existence
 * tests and deletion built on it; whole-file reads and writes; the link resolution shared by the
 * writers; a process-wide fault switch for tests; and RecordFile, whose fixed-length records are
 * read with pread and written with pwrite. writeTarget decides where a write may go, and
 * FileReplacer, RecordFile::open and openForReading all refuse a path it maps to empty. RecordFile
 * can keep written records in a map; reads, counts and range reads lay that map over the file's
 * bytes.
 */
#include "common/files.h"

#include "common/file_replacer.h"
#include "common/io_failure.h"

#include "common/text.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace bw {
namespace {

std::pair<std::string, std::string> splitFolder(std::string_view path) {
    size_t slash = path.find_last_of('/');
    // The folder keeps its trailing slash, so folder + name rebuilds the path; a bare name gets
    // ".".
    if (slash == std::string_view::npos) return {".", std::string(path)};
    return {std::string(path.substr(0, slash + 1)), std::string(path.substr(slash + 1))};
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    // stat follows links, so a link to a regular file counts and a dangling link does not.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

bool wildcardMatchNoCase(std::string_view pattern, std::string_view name) {
    std::string p = toUpper(pattern), n = toUpper(name);
    // star and mark remember the last "*" and the name position it was last tried at, for
    // backtracking.
    size_t pi = 0, ni = 0, star = std::string::npos, mark = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == '?' || p[pi] == n[ni])) {
            ++pi;
            ++ni;
        } else if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            mark = ni;
        } else if (star != std::string::npos) {
            pi = star + 1;
            // Backtracking lets the last "*" swallow one more name character. Example: A*C against
            // ABBC retries at the first B, then the second B, then C matches and the pattern ends.
            ni = ++mark;
        } else
            return false;
    }
    // Trailing stars match the empty rest of the name.
    while (pi < p.size() && p[pi] == '*')
        ++pi;
    return pi == p.size();
}

std::vector<std::string> listFiles(std::string_view folder, std::string_view pattern) {
    std::vector<std::string> out;
    std::string dir(folder.empty() ? "." : folder);
    DIR* d = ::opendir(dir.c_str());
    if (!d) return out;
    // Each name is tested as base + name, so only regular files (or links to them) are listed. A
    // folder that cannot be opened gives an empty list.
    std::string base = dir.back() == '/' ? dir : dir + "/";
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        if (wildcardMatchNoCase(pattern, name) && isRegularFile(base + name)) out.push_back(name);
    }
    ::closedir(d);
    // Plain string order, which is case-sensitive, even though matching ignores case.
    std::sort(out.begin(), out.end());
    return out;
}

bool FileExists(std::string_view path) {
    if (path.empty()) return false;
    auto [folder, name] = splitFolder(path);
    // Without wildcards in the last part, the path is tested directly with its case as written.
    if (name.find_first_of("*?") == std::string::npos) return isRegularFile(std::string(path));
    return !listFiles(folder, name).empty();
}

// A literal name deletes that one directory entry (a link itself, never its target),
// its "*" and "?" dropped from the file name only; a pattern matches names inside the
// named folder only. The folder is always taken as written: on Linux its name may
// hold those characters.
int DeleteFiles(std::string_view path, int literalName) {
    auto [folder, name] = splitFolder(path);
    if (literalName == 1)
        name.erase(
            std::remove_if(name.begin(), name.end(), [](char c) { return c == '*' || c == '?'; }),
            name.end());
    // A literal name made only of "*" and "?" becomes empty and deletes nothing.
    if (name.empty()) return -1;
    // Without a slash, the name is used as it is rather than prefixed with "./".
    const std::string base = path.find('/') == std::string_view::npos ? "" : folder;
    if (literalName == 1 || name.find_first_of("*?") == std::string::npos) {
        const std::string p = base + name;
        struct stat st {};
        // lstat, not stat: a link is removed as itself, and directories are refused.
        if (::lstat(p.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return -1;
        return ::unlink(p.c_str()) == 0 ? 0 : -1;
    }
    std::vector<std::string> names = listFiles(folder, name);
    if (names.empty()) return -1;
    int rc = 0;
    for (const auto& n : names)
        if (::unlink((base + n).c_str()) != 0) rc = -1;
    return rc;
}

std::string FileNamePart(std::string_view path) {
    size_t slash = path.find_last_of("/\\");
    if (slash == std::string_view::npos) return std::string(path);
    return std::string(path.substr(slash + 1));
}

std::optional<std::string> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened (absent or unreadable) gives nullopt, as does a read error.
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

namespace {

bool writeAll(int fd, std::string_view content) {
    size_t done = 0;
    while (done < content.size()) {
        ssize_t w = ::write(fd, content.data() + done, content.size() - done);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(w);
    }
    return true;
}

} // namespace

namespace {

std::string realFolder(const std::string& folder) {
    // realpath resolves every link and ".." and returns a malloc'd buffer, hence the free.
    char* r = ::realpath(folder.empty() ? "." : folder.c_str(), nullptr);
    if (!r) return {};
    std::string out = r;
    ::free(r);
    // The trailing slash stops the prefix test in writeTarget from accepting a sibling such as
    // /data/ab for the folder /data/a.
    return out.back() == '/' ? out : out + "/";
}

} // namespace

std::string writeTarget(const std::string& path) {
    struct stat st {};
    // A path that is not a link, or that cannot be examined (for example because it is absent), is
    // written as it is.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char* r = ::realpath(path.c_str(), nullptr);
    if (!r) return {};
    std::string target = r;
    ::free(r);
    const std::string home = realFolder(splitFolder(path).first);
    // The resolved target must begin with the link's resolved folder. A dangling link has already
    // failed realpath above.
    if (home.empty() || target.compare(0, home.size(), home) != 0) return {};
    return target;
}

std::optional<std::string> linkRefusal(const std::string& path) {
    if (!writeTarget(path).empty()) return std::nullopt;
    return FileNamePart(path) + " is a link to a place outside its folder; it was not opened.";
}

bool writeWholeFile(const std::string& path, std::string_view content) {
    FileReplacer file(path);
    // A failed write skips commit, and the destructor removes the temporary file.
    return file.write(content) && file.commit();
}

// Overwriting the old bytes and cutting what is left keeps the file's cached pages:
// no directory change, no freed and reallocated blocks, no early flush (which ext4
// starts when a file is truncated to zero or renamed over). A symbolic link is not
// followed.
bool writeFileInPlace(const std::string& path, std::string_view content) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        noteIoFailure(path, content.size());
        return false;
    }
    // Cut only a longer old file: truncating to the same length still walks the cache.
    struct stat st {};
    const off_t size = static_cast<off_t>(content.size());
    // The old size is read before writing, and the file is cut only when it is longer than the new
    // content. Example: old 900 bytes, new 600 bytes: write 600, then cut to 600.
    const bool written = ::fstat(fd, &st) == 0 && writeAll(fd, content) &&
                         (st.st_size <= size || ::ftruncate(fd, size) == 0);
    if (!written) noteIoFailure(path, content.size());
    const bool closed = ::close(fd) == 0;
    if (!closed) noteIoFailure(path, content.size());
    // Each failure is noted on its own; success needs both the write and the close to succeed.
    return closed && written;
}

bool makeFolder(const std::string& path) {
    std::string cur;
    for (size_t i = 0; i < path.size(); ++i) {
        cur += path[i];
        // Each prefix ending in "/" (except a leading root "/") and then the whole path are made
        // in turn: a/b makes a/ then a/b, and a/b/ makes a/ then a/b/.
        if ((path[i] == '/' && i > 0) || i + 1 == path.size()) {
            if (::mkdir(cur.c_str(), 0755) != 0 && errno != EEXIST) {
                noteIoFailure(cur);
                return false;
            }
        }
    }
    struct stat st {};
    // Existing components are accepted (EEXIST), so this final stat is what confirms that path is
    // a directory and not a file.
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {

enum class FaultMode { Off, Fail, Exit };
// Process-wide on purpose: tests arm it around one action, whatever files it touches.
struct FaultState {
    FaultMode mode = FaultMode::Off;
    long remaining = 0;
    int exitCode = 0;
    bool fired = false;
    int error = 0; // noted as the cause when the step fails
};
FaultState faults;

} // namespace

void WriteFaults::failAt(long n, int error) {
    // remaining counts down from n: failAt(1) fails the very next step and failAt(3) lets two
    // pass; an n of 0 or less also fails the next step.
    faults = FaultState{FaultMode::Fail, n, 0, false, error};
}

void WriteFaults::exitAt(long n, int exitCode) {
    faults = FaultState{FaultMode::Exit, n, exitCode, false, 0};
}

void WriteFaults::clear() {
    faults = FaultState{};
}

bool WriteFaults::fired() {
    return faults.fired;
}

bool WriteFaults::step(const std::string& path) {
    if (faults.mode == FaultMode::Off) [[likely]]
        return true;
    if (--faults.remaining > 0) return true;
    // _exit skips destructors and stream flushing, as a kill would.
    if (faults.mode == FaultMode::Exit) ::_exit(faults.exitCode);
    // A Fail fires once and then disarms itself.
    faults.mode = FaultMode::Off;
    faults.fired = true;
    if (faults.error != 0) noteIoFailure(path, faults.error, 0);
    return false;
}

RecordFile::~RecordFile() {
    close();
}

RecordFile::RecordFile(RecordFile&& o) noexcept
    : fd_(o.fd_), recLen_(o.recLen_), path_(std::move(o.path_)), held_(std::move(o.held_)) {
    // The source gives up its descriptor, so only one object ever closes it.
    o.fd_ = -1;
}

RecordFile& RecordFile::operator=(RecordFile&& o) noexcept {
    if (this != &o) {
        // Closing first drops this object's own held records.
        close();
        fd_ = o.fd_;
        recLen_ = o.recLen_;
        path_ = std::move(o.path_);
        held_ = std::move(o.held_);
        o.fd_ = -1;
    }
    return *this;
}

bool RecordFile::open(const std::string& path, size_t recordLength, bool create) {
    // Reopening closes the old file, dropping any held records not yet taken.
    close();
    // A link to a file in the same folder is opened at its target; any other link
    // is refused (O_NOFOLLOW also refuses one planted after the check).
    const std::string target = writeTarget(path);
    if (target.empty()) return false;
    int flags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0);
    fd_ = ::open(target.c_str(), flags, 0644);
    if (fd_ < 0) {
        // A file that is simply absent is the caller's to report.
        if (errno != ENOENT) noteIoFailure(path, recordLength);
        return false;
    }
    recLen_ = recordLength;
    path_ = path;
    return true;
}

bool RecordFile::openForReading(const std::string& path, size_t recordLength) {
    close();
    const std::string target = writeTarget(path);
    if (target.empty()) return false;
    fd_ = ::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd_ < 0) return false;
    recLen_ = recordLength;
    path_ = path;
    return true;
}

void RecordFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    // Held records that takeHeld has not handed over are lost here.
    held_.reset();
}

long long RecordFile::recordCount() const {
    if (fd_ < 0 || recLen_ == 0) return 0;
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return 0;
    // A partial trailing record is not counted: 250 bytes of 100-byte records gives 2. A held
    // record beyond the end raises the count: holding record 5 makes it 5.
    long long count = static_cast<long long>(st.st_size) / static_cast<long long>(recLen_);
    if (held_ && !held_->empty()) count = std::max(count, held_->rbegin()->first);
    return count;
}

long long RecordFile::byteLength() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return -1;
    return static_cast<long long>(st.st_size);
}

bool RecordFile::truncate(long long length) {
    // The fault step is taken before the file is touched.
    if (fd_ < 0 || length < 0 || !WriteFaults::step(path_)) return false;
    if (::ftruncate(fd_, static_cast<off_t>(length)) == 0) return true;
    noteIoFailure(path_);
    return false;
}

void RecordFile::holdWrites(bool on) {
    // Turning holding off drops held records without writing them; turning it on while already
    // holding keeps the records already held.
    if (!on)
        held_.reset();
    else if (!held_)
        held_ = std::make_unique<std::map<long long, Bytes>>();
}

std::map<long long, Bytes> RecordFile::takeHeld() {
    std::map<long long, Bytes> out;
    // Swapping leaves an empty map behind, so holding goes on.
    if (held_) out.swap(*held_);
    return out;
}

bool RecordFile::read(long long n, Bytes& out) const {
    return readStart(n, recLen_, out);
}

bool RecordFile::readStart(long long n, size_t length, Bytes& out) const {
    length = std::min(length, recLen_);
    // out always ends up length bytes long, zero-filled, even when false is returned (closed file
    // or n < 1).
    out.assign(length, 0);
    if (fd_ < 0 || n < 1) return false;
    if (held_) {
        auto it = held_->find(n);
        if (it != held_->end()) {
            // A held record always has exactly recLen_ bytes, so its first length bytes fit.
            std::copy_n(it->second.begin(), length, out.begin());
            return true;
        }
    }
    off_t off = static_cast<off_t>(n - 1) * static_cast<off_t>(recLen_);
    size_t done = 0;
    while (done < length) {
        // A read that returns nothing or fails ends the loop, and the remaining bytes stay zero.
        ssize_t r = ::pread(fd_, out.data() + done, length - done, off + static_cast<off_t>(done));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break; // past the end: the rest stays zero
        done += static_cast<size_t>(r);
    }
    return true;
}

long long RecordFile::readRecords(long long first, long long count, Bytes& out) const {
    out.clear();
    if (fd_ < 0 || first < 1 || count < 1) return 0;
    // The clamp uses recordCount, which includes held records past the end of the disk data: with
    // 10 records, first 8 and count 5 give 3.
    count = std::min(count, recordCount() - first + 1);
    if (count < 1) return 0;
    const size_t length = static_cast<size_t>(count) * recLen_;
    out.resize(length);
    const off_t off = static_cast<off_t>(first - 1) * static_cast<off_t>(recLen_);
    size_t done = 0;
    while (done < length) {
        ssize_t r = ::pread(fd_, out.data() + done, length - done, off + static_cast<off_t>(done));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        done += static_cast<size_t>(r);
    }
    // Beyond the bytes on disk only held records can lie; the gaps between read as zero.
    std::fill(out.begin() + static_cast<long>(done), out.end(), 0);
    if (held_) {
        // Held records overlay the disk bytes in the range, each placed at (number - first) *
        // recLen_.
        for (auto it = held_->lower_bound(first); it != held_->end() && it->first < first + count;
             ++it)
            std::copy(it->second.begin(), it->second.end(),
                      out.begin() +
                          static_cast<long>(static_cast<size_t>(it->first - first) * recLen_));
    }
    return count;
}

Bytes RecordFile::read(long long n) const {
    Bytes b;
    read(n, b);
    return b;
}

bool RecordFile::write(long long n, const Bytes& data) {
    // A record is held only when the write would be valid; otherwise writeThrough rejects it.
    if (held_ && fd_ >= 0 && n >= 1 && data.size() == recLen_) {
        (*held_)[n] = data;
        return true;
    }
    return writeThrough(n, data);
}

bool RecordFile::writeThrough(long long n, const Bytes& data) {
    // The fault step comes after the argument checks, so a rejected write does not use up a step.
    if (fd_ < 0 || n < 1 || data.size() != recLen_ || !WriteFaults::step(path_)) return false;
    off_t off = static_cast<off_t>(n - 1) * static_cast<off_t>(recLen_);
    size_t done = 0;
    while (done < recLen_) {
        ssize_t w =
            ::pwrite(fd_, data.data() + done, recLen_ - done, off + static_cast<off_t>(done));
        if (w < 0 && errno == EINTR) continue;
        // A write that makes no progress is noted as ENOSPC.
        if (w <= 0) {
            noteIoFailure(path_, w < 0 ? errno : ENOSPC, recLen_);
            return false;
        }
        done += static_cast<size_t>(w);
    }
    return true;
}

bool RecordFile::sync() {
    if (fd_ < 0) return false;
    // Held records live only in memory and are not flushed by this call.
    if (::fsync(fd_) == 0) return true;
    noteIoFailure(path_);
    return false;
}

} // namespace bw
