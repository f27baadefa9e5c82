/*
 * Packs the data folder and a chosen set of program-folder files into one gzip-compressed tar
 * archive, and restores from such an archive. MakeBackup gets its entries from backupFileList and
 * streams them into a temporary file, keeping a running file count, byte total and checksum. It
 * then appends a manifest entry last and renames the file to a free dated name. RestoreBackup has
 * extractAll unpack everything into a scratch folder, checking each entry's path and finally the
 * manifest. Only after all of that passes does it rename the current files aside through MoveLog
 * and rename the restored ones in, undoing the renames if any one fails. The Program-level
 * wrappers flush or close open documents around these calls and reopen them afterwards.
 */
#include "program/backup.h"

#include "common/checksum.h"
#include "common/files.h"
#include "common/io_failure.h"
#include "common/text.h"
#include "program/program.h"
#include "program/repair.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace bw {
namespace fs = std::filesystem;

namespace {

// First path element of every data-folder entry in an archive; anything else in an archive is a
// program-folder file.
constexpr const char* kDataFolderName = "bwdata";
// The last entry of every archive: what it holds, so that an archive cut short at a
// file boundary (which a tar reader takes for a clean end) is still found out.
constexpr const char* kManifestName = "brackwell-backup.txt";
// extractAll compares the whole manifest with manifestText byte for byte, so this line and the
// layout below define what counts as a matching list.
constexpr const char* kManifestFirstLine = "Brackwell backup";

// The list of contents: how many files, their bytes and a checksum of those bytes in
// archive order. gzip's own check is not verified by every reader, and a changed byte
// inside a file's data would otherwise come back unnoticed.
std::string manifestText(long long files, long long bytes, uint32_t sum) {
    // Lines end in CRLF; for 2 files of 10 and 5 bytes the text is "Brackwell backup", "files 2",
    // "bytes 15", "checksum <sum>".
    return std::string(kManifestFirstLine) + "\r\nfiles " + std::to_string(files) + "\r\nbytes " +
           std::to_string(bytes) + "\r\nchecksum " + std::to_string(sum) + "\r\n";
}
// Size of the copy buffer in both directions, also passed to libarchive as the read block size.
constexpr size_t kChunk = 64 * 1024;

// Paths in messages: the engine's texts are Windows-1252, file names UTF-8.
std::string shown(const std::string& path) {
    return utf8ToCp1252(path);
}

Message notice(const std::string& text, Icon icon = Icon::Information) {
    return Message::notice("Notice", text, icon);
}

// Empty parts are kept: "a/b/" gives {"a","b",""}, "/a" gives {"","a"} and "" gives {""}. Because
// the loop runs while start <= size, a trailing slash yields an empty last part, which callers
// read as the folder marker.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

// An empty string becomes "/", which is why MakeBackup tests folderIn for emptiness itself.
std::string withSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// Local time as YYYYMMDD-HHMMSS, 15 characters, so the 32-byte buffer always fits and names sort
// by time.
std::string localStamp(long long unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
    return text;
}

// Wall-clock Unix seconds, used for dated names and for the manifest entry's time.
long long nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A name in folder that is not taken yet: base, else base + "-2", "-3", ...
std::string freeName(const std::string& folder, const std::string& base, const std::string& ext) {
    std::error_code ec;
    // Uses symlink_status, so a dangling link also counts as taken. For base "b" and ext ".tar.gz"
    // the tries are "b.tar.gz", then "b-2.tar.gz", then "b-3.tar.gz", and so on.
    for (int n = 1;; ++n) {
        std::string name = base + (n > 1 ? "-" + std::to_string(n) : "") + ext;
        if (!fs::exists(fs::symlink_status(folder + name, ec))) return folder + name;
    }
}

// Case-insensitive wildcard match against the fixed top-level names; the ProgramCode prefix
// selects this program's own machine config.
bool isProgramFolderFile(const ProgramEnv& env, const std::string& name) {
    for (const std::string& pattern :
         {std::string("BWSYSTEM.FIL"), std::string("GlobalMachineConfig.xml"),
          env.ProgramCode + "MachineConfig.xml", std::string("PAGE*.TXT"),
          std::string("FRMT*.TXT")})
        if (wildcardMatchNoCase(pattern, name)) return true;
    return false;
}

// Regular files and folders under root + rel (recursively when deep), as paths
// relative to root; links and special files are left out.
void collect(const std::string& root, const std::string& rel, bool deep,
             std::vector<std::string>& out) {
    // A listing error ends the walk quietly, leaving whatever was already collected in out.
    std::error_code ec;
    fs::directory_iterator it(root + rel, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // symlink_status keeps links to folders from being followed; links fall through both tests
        // below and are skipped.
        fs::file_status st = it->symlink_status(ec);
        if (ec) break;
        if (fs::is_directory(st)) {
            // Shallow calls (the program folder, XML/, navigator/) drop subfolders entirely, not
            // just their contents.
            if (!deep) continue;
            // The folder entry is pushed before its contents, so a restore creates it first and an
            // empty folder still comes back.
            out.push_back(rel + name + "/");
            collect(root, rel + name + "/", true, out);
        } else if (fs::is_regular_file(st)) {
            out.push_back(rel + name);
        }
    }
}

// Why an archive entry (name not empty) may not be restored; empty when it may. Only plain files
// and folders with relative paths that stay inside the folder are taken.
std::string entryRefusal(archive_entry* entry, const std::string& name) {
    // Callers guarantee name is not empty. Example: "a/../b" splits into {"a","..","b"} and is
    // refused, and so is "a//b" with its empty part.
    if (name.front() == '/') return "an absolute path";
    if (name.find('\\') != std::string::npos) return "a path with a backslash";
    auto parts = splitPath(name);
    // Only the single trailing empty part from a folder name "x/" is dropped; any other empty part
    // still refuses the entry.
    if (!parts.empty() && parts.back().empty()) parts.pop_back(); // "folder/"
    for (const std::string& part : parts)
        if (part.empty() || part == "." || part == "..") return "a path leading outside the folder";
    if (archive_entry_hardlink(entry) || archive_entry_symlink(entry)) return "a link";
    const auto type = archive_entry_filetype(entry);
    if (type != AE_IFREG && type != AE_IFDIR) return "a device or other special file";
    return {};
}

// True only when path ends up a real directory, not a link to one; an already existing folder also
// counts.
bool makeFolders(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(fs::symlink_status(path, ec));
}

// Keeps the slash: "a/b/c" gives "a/b/", and a name without a slash gives "".
std::string parentOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Removes folder when it holds folders only (what a failed or empty move left).
void removeIfNoFiles(const std::string& folder) {
    std::error_code ec;
    // Any entry that is not a directory, or whose type cannot be read, leaves the folder alone. A
    // missing folder skips the loop, and remove_all then has nothing to do.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (!it->is_directory(ec)) return;
    fs::remove_all(folder, ec);
}

// True when path is folder or lies inside it (links resolved as far as they exist).
bool isInside(const std::string& path, const std::string& folder) {
    std::error_code ec;
    // Both sides are resolved the same way, so a link or ".." on either side is followed before
    // the paths are compared.
    const fs::path p = fs::weakly_canonical(path, ec);
    if (ec) return false;
    const fs::path f = fs::weakly_canonical(folder, ec);
    if (ec || f.empty()) return false;
    // The first test covers folder being a prefix of path element by element. The second covers
    // folder written with a trailing slash, whose last element is empty while path has none.
    auto fi = std::mismatch(f.begin(), f.end(), p.begin(), p.end()).first;
    return fi == f.end() || (std::next(fi) == f.end() && fi->empty());
}

// Each of these owns one libarchive handle, entry or file descriptor and frees it at scope end, so
// every early return below releases them.
struct ArchiveReader {
    archive* a = archive_read_new();
    ~ArchiveReader() { archive_read_free(a); }
};
struct ArchiveWriter {
    archive* a = archive_write_new();
    ~ArchiveWriter() { archive_write_free(a); }
};
struct Entry {
    archive_entry* e = archive_entry_new();
    ~Entry() { archive_entry_free(e); }
};
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// The library's text, with the system's reason when it only says that a write failed.
std::string archiveError(archive* a) {
    const char* text = archive_error_string(a);
    std::string out = text ? text : "unknown error";
    const int err = archive_errno(a);
    // For example, "Write error" with ENOSPC becomes "Write error: No space left on device".
    // Nothing is added when the library text already quotes the reason.
    if (err > 0 && out.find(std::strerror(err)) == std::string::npos)
        out += std::string(": ") + std::strerror(err);
    return out;
}

// Renames done while moving data, undone in reverse order when a later one fails.
class MoveLog {
  public:
    // failed_ first names the parent so a folder that cannot be made is reported, then names the
    // target, and is cleared on success. Only completed renames are logged, so undo reverses
    // exactly those.
    bool move(const std::string& from, const std::string& to) {
        failed_ = parentOf(to);
        if (!makeFolders(failed_)) return false;
        failed_ = to;
        if (::rename(from.c_str(), to.c_str()) != 0) return false;
        failed_.clear();
        done_.emplace_back(from, to);
        return true;
    }
    // The path of the move that failed last.
    const std::string& failedPath() const { return failed_; }
    // Reverse order matters: the data folder is moved aside before the restored one takes its
    // name, so the name must be freed before the old folder returns. Undo's own rename failures
    // are not checked.
    void undo() {
        for (auto it = done_.rbegin(); it != done_.rend(); ++it)
            ::rename(it->second.c_str(), it->first.c_str());
        done_.clear();
    }

  private:
    std::vector<std::pair<std::string, std::string>> done_;
    std::string failed_;
};

// Files of the program folder (not of the data folder) in a list from backupFileList.
std::vector<std::string> programFolderPart(const std::vector<std::string>& list) {
    std::vector<std::string> out;
    // rfind(..., 0) is a prefix test; folder entries are dropped as well, so only files remain.
    for (const std::string& rel : list)
        if (rel.rfind(std::string(kDataFolderName) + "/", 0) != 0 && rel.back() != '/')
            out.push_back(rel);
    return out;
}

// ok is set only after every check passes; after a cancel, why is an empty Message.
struct Extracted {
    bool ok = false;
    Message why;
    long files = 0;
};

// Reads the whole archive into folder (which exists and is empty).
Extracted extractAll(const ProgramEnv& env, const std::string& archivePath,
                     const std::string& folder, Progress& progress) {
    Extracted out;
    const std::string file = shown(FileNamePart(archivePath));
    // Blames the archive; used for every structural or content problem.
    auto damaged = [&](const std::string& detail) {
        out.why = notice("The file " + file + " is not a complete Brackwell backup (" +
                             shown(detail) + "). The data in use was not changed.",
                         Icon::Exclamation);
        return out;
    };
    // A file or folder of the copy that cannot be written is this disk's fault, not
    // the backup's: the message says why.
    auto notWritten = [&](const std::string& path) {
        noteIoFailure(path);
        const std::string cause = ioFailureText(*lastIoFailure());
        out.why = notice("The backup cannot be read into " + shown(folder) + ": " + cause +
                             (cause.empty() || cause.back() == '.' ? "" : ".") +
                             " The data in use was not changed.",
                         Icon::Exclamation);
        return out;
    };
    ArchiveReader r;
    // Accepts gzip-compressed or plain tar.
    archive_read_support_filter_gzip(r.a);
    archive_read_support_filter_none(r.a);
    archive_read_support_format_tar(r.a);
    if (archive_read_open_filename(r.a, archivePath.c_str(), kChunk) != ARCHIVE_OK)
        return damaged(archiveError(r.a));

    std::error_code ec;
    const auto size = fs::file_size(archivePath, ec);
    // The total is the archive file's size on disk because progress is stepped with
    // archive_filter_bytes(-1), the raw bytes read. When the size is unknown the total is 0.
    progress.start("Reading the backup", ec ? 0 : static_cast<long>(size), 1);
    bool sawData = false, sawManifest = false;
    long long bytes = 0;
    uint32_t sum = kChecksumStart;
    std::string manifest;
    std::vector<char> buffer(kChunk);
    for (;;) {
        archive_entry* entry = nullptr;
        int rc = archive_read_next_header(r.a, &entry);
        if (rc == ARCHIVE_EOF) break;
        // ARCHIVE_WARN is tolerated; only failed and fatal reads are refused.
        if (rc < ARCHIVE_WARN) return damaged(archiveError(r.a));
        const char* rawName = archive_entry_pathname(entry);
        std::string name = rawName ? rawName : "";
        if (name.empty()) return damaged("an entry without a name");
        // The manifest must be the last entry; anything after it is refused.
        if (sawManifest) return damaged("entries after its list of contents");
        if (std::string why = entryRefusal(entry, name); !why.empty()) {
            out.why = notice("The backup " + file + " holds " + why + " (" + shown(name) +
                                 "), which is not restored. The data in use was not changed.",
                             Icon::Exclamation);
            return out;
        }
        const bool isFolder = archive_entry_filetype(entry) == AE_IFDIR;
        // The slash is removed after the checks so target paths never end in one.
        if (name.back() == '/') name.pop_back();
        if (name == kManifestName && !isFolder) {
            // Small text read into memory; never written out.
            ssize_t n;
            // Appending stops once 4096 bytes are held, so an oversized manifest cannot grow
            // memory without bound; it then fails the comparison at the end.
            while ((n = archive_read_data(r.a, buffer.data(), buffer.size())) > 0 &&
                   manifest.size() < 4096)
                manifest.append(buffer.data(), static_cast<size_t>(n));
            if (n < 0) return damaged(archiveError(r.a));
            sawManifest = true;
            continue;
        }
        // The slash is put back for folders because isBackupPath treats files and folders
        // differently.
        if (!isBackupPath(env, isFolder ? name + "/" : name)) {
            out.why = notice("The file " + file + " is not a Brackwell backup (it holds " +
                                 shown(name) + "). The data in use was not changed.",
                             Icon::Exclamation);
            return out;
        }
        if (splitPath(name).front() == kDataFolderName) sawData = true;
        const std::string target = folder + name;
        if (isFolder) {
            if (!makeFolders(target)) return notWritten(target);
            continue;
        }
        if (!makeFolders(parentOf(target))) return notWritten(parentOf(target));
        Fd fd;
        // The scratch folder starts empty, so O_EXCL turns a repeated entry name into EEXIST.
        // O_NOFOLLOW refuses a final path part that is a link.
        fd.fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd.fd < 0) return errno == EEXIST ? damaged(name + " twice") : notWritten(target);
        long long written = 0;
        for (;;) {
            ssize_t n = archive_read_data(r.a, buffer.data(), buffer.size());
            if (n < 0) return damaged(archiveError(r.a));
            if (n == 0) break;
            // Handles short writes and retries on EINTR.
            for (ssize_t off = 0; off < n;) {
                ssize_t w = ::write(fd.fd, buffer.data() + off, static_cast<size_t>(n - off));
                if (w < 0) {
                    if (errno == EINTR) continue;
                    return notWritten(target);
                }
                off += w;
            }
            written += n;
            // The checksum runs over data bytes in archive order, the same order MakeBackup fed
            // it, so equal bytes give an equal sum.
            sum = checksum(buffer.data(), static_cast<size_t>(n), sum);
            progress.step(static_cast<long>(archive_filter_bytes(r.a, -1)));
            // A cancel returns ok false with an empty message; the scratch folder is removed by
            // the caller.
            if (progress.cancelled()) {
                out.why = {};
                return out;
            }
        }
        // Catches an entry whose data ended before the size in its header.
        if (archive_entry_size_is_set(entry) && written != archive_entry_size(entry))
            return damaged(name + " is cut short");
        // Each file reaches disk before the renames that make it the data in use.
        if (::fsync(fd.fd) != 0) return notWritten(target);
        // The entry's time becomes both access and modification time; a failing futimens is not
        // checked.
        if (archive_entry_mtime_is_set(entry)) {
            timespec times[2] = {{archive_entry_mtime(entry), archive_entry_mtime_nsec(entry)},
                                 {archive_entry_mtime(entry), archive_entry_mtime_nsec(entry)}};
            ::futimens(fd.fd, times);
        }
        bytes += written;
        ++out.files;
    }
    // An archive cut at a file boundary reads as a clean end and is caught here. The comparison
    // then checks count, total bytes and checksum together.
    if (!sawManifest) return damaged("its list of contents is missing");
    if (manifest != manifestText(out.files, bytes, sum))
        return damaged("files are missing or changed");
    if (!sawData) return damaged("it holds no data folder");
    out.ok = true;
    return out;
}

} // namespace

// Examples: "bwdata/" and "bwdata/x/y" pass; "BWSYSTEM.FIL", "XML/a.imp" and
// "navigator/navigator.ini" pass; "XML/" and "" fail, since "" splits into {""} and is empty once
// the marker is popped.
bool isBackupPath(const ProgramEnv& env, const std::string& relativePath) {
    auto parts = splitPath(relativePath);
    const bool folder = !parts.empty() && parts.back().empty();
    if (folder) parts.pop_back();
    if (parts.empty()) return false;
    for (const std::string& part : parts)
        if (part.empty() || part == "." || part == "..") return false;
    // Anything under the data folder at any depth passes, except a file matching the repair marker
    // directly inside it.
    if (parts[0] == kDataFolderName)
        return !(parts.size() == 2 && !folder &&
                 wildcardMatchNoCase(env.ProgramCode + "repair.dat", parts[1]));
    if (parts.size() == 1) return folder ? false : isProgramFolderFile(env, parts[0]);
    if (parts.size() != 2 || folder) return false;
    if (parts[0] == "XML") return wildcardMatchNoCase("*.imp", parts[1]);
    return parts[0] == "navigator" && parts[1] == "navigator.ini";
}

std::vector<std::string> backupFileList(const ProgramEnv& env) {
    // Only the top levels of AppFolder, XML/ and navigator/ are listed. The data folder is tested
    // through env.DataFolder and, when it is a real directory, listed whole as root + "bwdata/".
    const std::string& root = env.AppFolder;
    std::vector<std::string> found;
    collect(root, "", false, found);
    collect(root, "XML/", false, found);
    collect(root, "navigator/", false, found);
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(env.DataFolder, ec))) {
        found.push_back(std::string(kDataFolderName) + "/");
        collect(root, std::string(kDataFolderName) + "/", true, found);
    }
    std::vector<std::string> out;
    for (const std::string& rel : found)
        if (isBackupPath(env, rel)) out.push_back(rel);
    // Sorting keeps archive order stable; a folder entry is a prefix of its contents, so it always
    // sorts before them.
    std::sort(out.begin(), out.end());
    return out;
}

// Same pattern MakeBackup uses for its final name, but without the -2, -3 suffix.
std::string backupArchiveName(long long unixSeconds) {
    return "brackwell-backup-" + localStamp(unixSeconds) + ".tar.gz";
}

// On every early return the temporary file is unlinked and progress stopped, through the scope
// guards below.
BackupResult MakeBackup(const ProgramEnv& env, const std::string& folderIn, Progress& progress) {
    BackupResult result;
    const std::string folder = withSlash(folderIn);
    auto failed = [&](const std::string& detail) {
        result.outcome =
            Outcome::refused(notice("The backup could not be written to " + shown(folder) + " (" +
                                        shown(detail) + "). Nothing was changed.",
                                    Icon::Exclamation));
        return result;
    };
    if (folderIn.empty()) return failed("no folder was given");
    if (!makeFolders(folder)) return failed("the folder cannot be made");
    // A backup inside the data folder would be packed into every later backup and
    // set aside with the data at a restore.
    if (isInside(folder, env.DataFolder)) return failed("it is inside the data folder");
    const auto list = backupFileList(env);
    // The total only sizes the progress bar; files whose size cannot be read count as 0.
    long long total = 0;
    std::error_code ec;
    for (const std::string& rel : list)
        if (rel.back() != '/') {
            const auto size = fs::file_size(env.AppFolder + rel, ec);
            if (!ec) total += static_cast<long long>(size);
        }

    // Made inside the target folder so the final rename stays on one filesystem; the leading dot
    // keeps it out of plain listings.
    std::string temp = folder + ".brackwell-backup-XXXXXX";
    Fd out;
    out.fd = ::mkstemp(temp.data());
    if (out.fd < 0) return failed(std::strerror(errno));
    // Unlinks the temporary file on every early return; cleared once the rename succeeded.
    struct Remove {
        std::string path;
        ~Remove() {
            if (!path.empty()) ::unlink(path.c_str());
        }
    } removeTemp{temp};

    ArchiveWriter w;
    archive_write_add_filter_gzip(w.a);
    archive_write_set_format_pax_restricted(w.a);
    // File names go in as the bytes they are on disk, whatever the locale.
    archive_write_set_format_option(w.a, "pax", "hdrcharset", "BINARY");
    if (archive_write_open_fd(w.a, out.fd) != ARCHIVE_OK) return failed(archiveError(w.a));
    progress.start("Backing up the data", static_cast<long>(total), 1);
    // Stops progress on every exit path, including a cancel.
    struct Stop {
        Progress& p;
        ~Stop() { p.stop(); }
    } stopProgress{progress};
    long long done = 0;
    uint32_t sum = kChecksumStart;
    long files = 0;
    std::vector<char> buffer(kChunk);
    for (const std::string& rel : list) {
        const bool isFolder = rel.back() == '/';
        const std::string path = env.AppFolder + (isFolder ? rel.substr(0, rel.size() - 1) : rel);
        Entry entry;
        archive_entry_set_pathname(entry.e, rel.c_str());
        if (isFolder) {
            struct stat st {};
            // A folder removed after listing is skipped.
            if (::lstat(path.c_str(), &st) != 0) continue; // gone meanwhile
            archive_entry_set_filetype(entry.e, AE_IFDIR);
            archive_entry_set_perm(entry.e, 0755);
            archive_entry_set_mtime(entry.e, st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
            if (archive_write_header(w.a, entry.e) != ARCHIVE_OK) return failed(archiveError(w.a));
            continue;
        }
        Fd in;
        // O_NOFOLLOW makes a file that became a link since listing fail the open, and with it the
        // backup; only a vanished file is skipped.
        in.fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (in.fd < 0) {
            if (errno == ENOENT) continue; // removed meanwhile
            return failed(rel + ": " + std::strerror(errno));
        }
        struct stat st {};
        // A file whose stat fails or that is no longer regular is skipped without an entry.
        if (::fstat(in.fd, &st) != 0 || !S_ISREG(st.st_mode)) continue;
        archive_entry_set_filetype(entry.e, AE_IFREG);
        archive_entry_set_perm(entry.e, 0644);
        // The header carries the fstat size and the loop reads exactly that many bytes. A file
        // that shrank hits read returning 0 and fails; bytes appended later are not read.
        archive_entry_set_size(entry.e, st.st_size);
        archive_entry_set_mtime(entry.e, st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
        if (archive_write_header(w.a, entry.e) != ARCHIVE_OK) return failed(archiveError(w.a));
        long long left = st.st_size;
        while (left > 0) {
            ssize_t n = ::read(in.fd, buffer.data(),
                               static_cast<size_t>(std::min<long long>(left, kChunk)));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return failed(rel + " changed while it was read");
            if (archive_write_data(w.a, buffer.data(), static_cast<size_t>(n)) != n)
                return failed(archiveError(w.a));
            left -= n;
            done += n;
            sum = checksum(buffer.data(), static_cast<size_t>(n), sum);
            // done counts file-content bytes, the same unit as total.
            progress.step(static_cast<long>(done));
            if (progress.cancelled()) {
                // A cancel yields a refusal with an empty message; the partial temporary file is
                // unlinked.
                result.outcome = Outcome::refused(Message{});
                return result;
            }
        }
        ++files;
    }
    // The list of contents comes last: a reader that finds it saw everything.
    const std::string manifest = manifestText(files, done, sum);
    Entry entry;
    archive_entry_set_pathname(entry.e, kManifestName);
    archive_entry_set_filetype(entry.e, AE_IFREG);
    archive_entry_set_perm(entry.e, 0644);
    archive_entry_set_size(entry.e, static_cast<la_int64_t>(manifest.size()));
    archive_entry_set_mtime(entry.e, nowSeconds(), 0);
    if (archive_write_header(w.a, entry.e) != ARCHIVE_OK ||
        archive_write_data(w.a, manifest.data(), manifest.size()) !=
            static_cast<la_ssize_t>(manifest.size()))
        return failed(archiveError(w.a));
    // Close writes the gzip trailer. The fsync that follows ensures the final name never points at
    // partly written data.
    if (archive_write_close(w.a) != ARCHIVE_OK) return failed(archiveError(w.a));
    if (::fsync(out.fd) != 0) return failed(std::strerror(errno));

    const std::string final =
        freeName(folder, "brackwell-backup-" + localStamp(nowSeconds()), ".tar.gz");
    if (::rename(temp.c_str(), final.c_str()) != 0) return failed(std::strerror(errno));
    // Keeps the guard from deleting the finished archive.
    removeTemp.path.clear();
    result.archivePath = final;
    result.files = files;
    result.outcome = Outcome::done(notice("The data was backed up to " + shown(final) + "."));
    return result;
}

// Nothing in use is touched until extractAll has read and checked the whole archive into the
// scratch folder.
RestoreResult RestoreBackup(const ProgramEnv& env, const std::string& archivePath,
                            Progress& progress) {
    RestoreResult result;
    std::error_code ec;
    if (!fs::is_regular_file(archivePath, ec)) {
        result.outcome = Outcome::refused(
            notice("The backup " + shown(archivePath) + " cannot be found.", Icon::Exclamation));
        return result;
    }
    if (!makeFolders(env.AppFolder)) {
        result.outcome = Outcome::refused(notice(
            "The program folder " + shown(env.AppFolder) + " cannot be made.", Icon::Exclamation));
        return result;
    }
    // Reading folders of a restore that was killed are only scratch.
    std::vector<fs::path> stale;
    for (fs::directory_iterator it(env.AppFolder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().rfind(".bwrestore-", 0) == 0 && !it->is_symlink(ec))
            stale.push_back(it->path());
    for (const fs::path& folder : stale)
        fs::remove_all(folder, ec);
    // Read beside the data folder, so that moving the files in is only renaming.
    std::string temp = env.AppFolder + ".bwrestore-XXXXXX";
    if (!::mkdtemp(temp.data())) {
        noteIoFailure(env.AppFolder);
        result.outcome =
            Outcome::refused(notice("The backup cannot be read into " + shown(env.AppFolder) +
                                        ": " + ioFailureText(*lastIoFailure()),
                                    Icon::Exclamation));
        return result;
    }
    temp += "/";
    // Removes the scratch folder on every exit; after success it only holds what was not moved.
    struct RemoveAll {
        std::string path;
        ~RemoveAll() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    } removeTemp{temp};

    Extracted extracted = extractAll(env, archivePath, temp, progress);
    // extractAll starts progress but does not stop it.
    progress.stop();
    if (!extracted.ok) {
        result.outcome = Outcome::refused(extracted.why);
        return result;
    }

    // The data in use goes aside whole; nothing of it is overwritten or deleted.
    const std::string aside =
        freeName(env.AppFolder, "bwdata-before-restore-" + localStamp(nowSeconds()), "") + "/";
    // Records the failing path (or the aside folder when the log has none), undoes the renames,
    // and drops the aside folder if it held no files.
    auto moveFailed = [&](MoveLog& log) {
        // The cause is taken before undoing the moves changes errno.
        noteIoFailure(log.failedPath().empty() ? aside : log.failedPath());
        log.undo();
        removeIfNoFiles(aside);
        result.outcome = Outcome::refused(
            notice("The restored files cannot be moved into " + shown(env.AppFolder) + " (" +
                       ioFailureText(*lastIoFailure()) + "). The data in use was not changed.",
                   Icon::Exclamation));
        return result;
    };
    MoveLog log;
    // mkdir fails if the name appeared since freeName looked, which refuses the restore.
    if (::mkdir(aside.c_str(), 0755) != 0) return moveFailed(log);
    // Drops DataFolder's last character, its trailing slash, because rename needs the bare name:
    // "/app/bwdata/" becomes "/app/bwdata".
    const std::string dataFolder = env.DataFolder.substr(0, env.DataFolder.size() - 1);
    bool setAside = false;
    // A data folder that exists, even as a link, goes aside whole under the aside folder.
    if (fs::exists(fs::symlink_status(dataFolder, ec))) {
        if (!log.move(dataFolder, aside + kDataFolderName)) return moveFailed(log);
        setAside = true;
    }
    // The current program-folder files keep their relative paths under the aside folder.
    for (const std::string& rel : programFolderPart(backupFileList(env))) {
        if (!log.move(env.AppFolder + rel, aside + rel)) return moveFailed(log);
        setAside = true;
    }
    // The copy is pointed at the scratch folder through setFolders; its backupFileList then names
    // the extracted program-folder files to move in.
    ProgramEnv restored = env;
    restored.setFolders(temp);
    // The data folder goes in first, then each program-folder file.
    if (!log.move(temp + kDataFolderName, dataFolder)) return moveFailed(log);
    for (const std::string& rel : programFolderPart(backupFileList(restored)))
        if (!log.move(temp + rel, env.AppFolder + rel)) return moveFailed(log);

    // When nothing was in use, the empty aside folder is removed instead of reported.
    if (setAside)
        result.setAsideFolder = aside;
    else
        removeIfNoFiles(aside);
    result.files = extracted.files;
    std::string text = "The data was restored from " + shown(FileNamePart(archivePath)) + ".";
    if (setAside) text += " The data in use before was kept in " + shown(aside) + ".";
    result.outcome = Outcome::done(notice(text));
    return result;
}

Message restoreQuestion(const std::string& archivePath) {
    // Answer::No is the default answer.
    return Message::yesNo("Notice",
                          "Restore the data from " + shown(FileNamePart(archivePath)) +
                              "?\n\nThe rosters, courses, settings and report files now in use "
                              "are replaced by those of the backup. They are not deleted: "
                              "they are kept in a dated folder in the program folder.",
                          Answer::No, Icon::Question);
}

RestoreResult RestoreBackupInto(Program& program, const std::string& archivePath, Asker& asker,
                                Progress& progress) {
    // Closes the roster and course file always, but settings only for a started program, so
    // nothing holds the files during the renames.
    const bool started = program.started();
    program.store.closeRoster();
    program.env.CurrentRosterName.clear();
    program.courses.CloseCourseFile();
    if (started) program.settings.ReleaseSettings();
    RestoreResult result = RestoreBackup(program.env, archivePath, progress);
    if (started) {
        // The marker of this run went aside with the old data folder.
        if (result.outcome)
            CheckRepairNeeded(program.env.DataFolder, noProgress(), program.env.ProgramCode);
        // Settings and the system file are reopened whether or not the restore succeeded.
        program.settings.LoadSettings(program.env, program.env.ProgramCode, &asker);
        program.store.OpenSystemFile();
    }
    return result;
}

BackupResult MakeBackupOf(Program& program, const std::string& folder, Progress& progress) {
    // The roster header and settings documents are saved first so the archive captures their
    // current state.
    if (program.store.isOpen()) program.store.writeHeader();
    for (auto* doc : {program.settings.GlobalSettings.get(), program.settings.ProgramSettings.get(),
                      program.settings.DataSettings.get()})
        if (doc) doc->SaveFile();
    return MakeBackup(program.env, folder, progress);
}

BackupSettings readBackupSettings(Program& program) {
    BackupSettings s;
    if (XMLClass* doc = program.settings.ProgramSettings.get()) {
        // Only "1" means on; any other value, or a missing document, leaves it off.
        s.atExit = doc->data("*", "backupatexit") == "1";
        s.folder = doc->data("*", "backupfolder");
    }
    return s;
}

void writeBackupSettings(Program& program, const BackupSettings& s) {
    XMLClass* doc = program.settings.ProgramSettings.get();
    if (!doc) return;
    doc->setData("*", "backupatexit", s.atExit ? "1" : "0");
    doc->setData("*", "backupfolder", s.folder);
    doc->SaveFile();
}

// The backup's result is discarded; the roster is closed first so its file is complete on disk.
void BackupAtExit(Program& program) {
    const BackupSettings s = readBackupSettings(program);
    if (!s.atExit || s.folder.empty()) return;
    program.store.closeRoster();
    MakeBackupOf(program, s.folder);
}

} // namespace bw
