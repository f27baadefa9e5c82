// Makes the k-th write-side system call of a process fail, for tests that check a
// command leaves its files as they were when the disk fills up or a device fails.
//
// Loaded with LD_PRELOAD rather than through a hook in the engine: the engine has no
// seam at the system call level (its own write-step hook sees only record writes),
// and preloading tests the very binary users run, libraries included (the
// spreadsheet writer, the archive library, the C++ streams).
//
// Counted operations, in one process-wide sequence: write, pwrite, fwrite, fsync,
// fdatasync to regular files (pipes and terminals are
// left alone so a command can still report what happened), rename, and every open
// or fopen that may write. The environment:
//   BW_FAULT_AT=k             the k-th operation fails (0 or unset: nothing fails)
//   BW_FAULT_ERRNO=ENOSPC|EIO the error it fails with (ENOSPC by default)
//   BW_FAULT_REPORT=FILE      at exit, "<operations counted> <1 when k was reached>"
//                             is appended to FILE, so a test knows when k is past
//                             the last operation
//   BW_FAULT_TRACE=FILE       each counted operation appends "<kind> <file>" to FILE
//   BW_FAULT_SEED=n           getrandom gives a fixed sequence from seed n and the
//                             wall clock stands still at 2026-06-01 12:00 UTC, so
//                             two runs of a command that draws identifiers or stamps
//                             records with the time write the same bytes
// The sanitizer runtime interposes most of these calls too; dlsym(RTLD_NEXT) finds
// its interceptor (or libc's call), so both layers see every call. With the
// sanitizer build, ASAN_OPTIONS needs verify_asan_link_order=0 since this library
// then comes first.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/random.h>
#include <sys/time.h>
#include <time.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

static long g_at = -1; // -1: not read yet
static int g_errno = ENOSPC;
static long g_count = 0;
static int g_fired = 0;

static void readSettings(void) {
    if (g_at >= 0) return;
    const char* at = getenv("BW_FAULT_AT");
    g_at = at ? strtol(at, NULL, 10) : 0;
    if (g_at < 0) g_at = 0;
    const char* err = getenv("BW_FAULT_ERRNO");
    if (err && strcmp(err, "EIO") == 0) g_errno = EIO;
}

static void trace(const char* kind, const char* path) {
    const char* file = getenv("BW_FAULT_TRACE");
    if (!file || !*file) return;
    static int (*realOpen)(const char*, int, ...);
    static ssize_t (*realWrite)(int, const void*, size_t);
    if (!realOpen) realOpen = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, "open");
    if (!realWrite) realWrite = (ssize_t(*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
    int fd = realOpen(file, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    char line[4200];
    int len = snprintf(line, sizeof line, "%s %s\n", kind, path ? path : "?");
    if (len > 0) realWrite(fd, line, (size_t)len < sizeof line ? (size_t)len : sizeof line - 1);
    close(fd);
}

// One counted operation: 0 to let it run, -1 (errno set) when it must fail.
static int countOne(const char* kind, const char* path) {
    readSettings();
    ++g_count;
    trace(kind, path);
    if (g_at > 0 && g_count == g_at) {
        g_fired = 1;
        errno = g_errno;
        return -1;
    }
    return 0;
}

static int isRegularFd(int fd) {
    struct stat st;
    return fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// A counted operation on an open file, traced with the file's name.
static int countFd(const char* kind, int fd) {
    char link[64], path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, path, sizeof path - 1);
    path[n > 0 ? n : 0] = 0;
    return countOne(kind, path);
}

static int writesPath(const char* path) {
    // The kernel's own files and devices are not the program's data.
    return path && strncmp(path, "/dev/", 5) != 0 && strncmp(path, "/proc/", 6) != 0 &&
           strncmp(path, "/sys/", 5) != 0;
}

static int openWrites(int flags) {
    return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND)) != 0;
}

#define NEXT(name)                                                                         \
    static __typeof__(name)* next_##name;                                                  \
    if (!next_##name) next_##name = (__typeof__(name)*)dlsym(RTLD_NEXT, #name)

ssize_t write(int fd, const void* buf, size_t n) {
    NEXT(write);
    if (isRegularFd(fd) && countFd("write", fd) != 0) return -1;
    return next_write(fd, buf, n);
}

ssize_t pwrite(int fd, const void* buf, size_t n, off_t off) {
    NEXT(pwrite);
    if (isRegularFd(fd) && countFd("pwrite", fd) != 0) return -1;
    return next_pwrite(fd, buf, n, off);
}

ssize_t pwrite64(int fd, const void* buf, size_t n, off64_t off) {
    NEXT(pwrite64);
    if (isRegularFd(fd) && countFd("pwrite64", fd) != 0) return -1;
    return next_pwrite64(fd, buf, n, off);
}

size_t fwrite(const void* buf, size_t size, size_t n, FILE* f) {
    NEXT(fwrite);
    if (isRegularFd(fileno(f)) && countFd("fwrite", fileno(f)) != 0) return 0;
    return next_fwrite(buf, size, n, f);
}

int fsync(int fd) {
    NEXT(fsync);
    if (isRegularFd(fd) && countFd("fsync", fd) != 0) return -1;
    return next_fsync(fd);
}

int fdatasync(int fd) {
    NEXT(fdatasync);
    if (isRegularFd(fd) && countFd("fdatasync", fd) != 0) return -1;
    return next_fdatasync(fd);
}

int rename(const char* from, const char* to) {
    NEXT(rename);
    if (countOne("rename", to) != 0) return -1;
    return next_rename(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
    NEXT(renameat);
    if (countOne("rename", to) != 0) return -1;
    return next_renameat(fromDir, from, toDir, to);
}

// open and openat take their mode only with O_CREAT (or O_TMPFILE).
#define OPEN_MODE(flags, mode)                                                             \
    do {                                                                                   \
        if ((flags) & (O_CREAT | __O_TMPFILE)) {                                           \
            va_list ap;                                                                    \
            va_start(ap, flags);                                                           \
            mode = va_arg(ap, mode_t);                                                     \
            va_end(ap);                                                                    \
        }                                                                                  \
    } while (0)

int open(const char* path, int flags, ...) {
    NEXT(open);
    mode_t mode = 0;
    OPEN_MODE(flags, mode);
    if (openWrites(flags) && writesPath(path) && countOne("open", path) != 0) return -1;
    return next_open(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    NEXT(open64);
    mode_t mode = 0;
    OPEN_MODE(flags, mode);
    if (openWrites(flags) && writesPath(path) && countOne("open", path) != 0) return -1;
    return next_open64(path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
    NEXT(openat);
    mode_t mode = 0;
    OPEN_MODE(flags, mode);
    if (openWrites(flags) && writesPath(path) && countOne("open", path) != 0) return -1;
    return next_openat(dir, path, flags, mode);
}

int openat64(int dir, const char* path, int flags, ...) {
    NEXT(openat64);
    mode_t mode = 0;
    OPEN_MODE(flags, mode);
    if (openWrites(flags) && writesPath(path) && countOne("open", path) != 0) return -1;
    return next_openat64(dir, path, flags, mode);
}

int creat(const char* path, mode_t mode) {
    NEXT(creat);
    if (writesPath(path) && countOne("open", path) != 0) return -1;
    return next_creat(path, mode);
}

static int fopenWrites(const char* mode) {
    return mode && (strchr(mode, 'w') || strchr(mode, 'a') || strchr(mode, '+'));
}

FILE* fopen(const char* path, const char* mode) {
    NEXT(fopen);
    if (fopenWrites(mode) && writesPath(path) && countOne("open", path) != 0) return NULL;
    return next_fopen(path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
    NEXT(fopen64);
    if (fopenWrites(mode) && writesPath(path) && countOne("open", path) != 0) return NULL;
    return next_fopen64(path, mode);
}

FILE* tmpfile(void) {
    NEXT(tmpfile);
    if (countOne("tmpfile", "") != 0) return NULL;
    return next_tmpfile();
}

ssize_t getrandom(void* buf, size_t n, unsigned flags) {
    NEXT(getrandom);
    const char* seed = getenv("BW_FAULT_SEED");
    if (!seed || !*seed) return next_getrandom(buf, n, flags);
    // Identifiers (16 bytes) draw from their own sequence, so the temporary file
    // names a failed write leaves out do not shift the identifiers drawn after it.
    static unsigned long long states[2];
    unsigned long long* state = &states[n == 16 ? 0 : 1];
    if (*state == 0)
        *state = strtoull(seed, NULL, 10) * 2654435761ULL + 0x9E3779B97F4A7C15ULL + (n == 16);
    unsigned char* out = buf;
    for (size_t i = 0; i < n; ++i) {
        *state ^= *state << 13;
        *state ^= *state >> 7;
        *state ^= *state << 17;
        out[i] = (unsigned char)(*state >> 24);
    }
    return (ssize_t)n;
}

static const time_t kFixedNow = 1780315200; // 2026-06-01 12:00:00 UTC

static int fixedClock(void) {
    const char* seed = getenv("BW_FAULT_SEED");
    return seed && *seed;
}

int clock_gettime(clockid_t id, struct timespec* ts) {
    NEXT(clock_gettime);
    if (id == CLOCK_REALTIME && fixedClock()) {
        ts->tv_sec = kFixedNow;
        ts->tv_nsec = 0;
        return 0;
    }
    return next_clock_gettime(id, ts);
}

time_t time(time_t* out) {
    NEXT(time);
    if (!fixedClock()) return next_time(out);
    if (out) *out = kFixedNow;
    return kFixedNow;
}

int gettimeofday(struct timeval* tv, void* tz) {
    NEXT(gettimeofday);
    if (!fixedClock()) return next_gettimeofday(tv, tz);
    tv->tv_sec = kFixedNow;
    tv->tv_usec = 0;
    return 0;
}

__attribute__((destructor)) static void reportCount(void) {
    const char* report = getenv("BW_FAULT_REPORT");
    if (!report || !*report) return;
    NEXT(fopen);
    NEXT(fwrite);
    FILE* f = next_fopen(report, "a");
    if (!f) return;
    char line[64];
    int len = snprintf(line, sizeof line, "%ld %d\n", g_count, g_fired);
    next_fwrite(line, 1, (size_t)len, f);
    fclose(f);
}
