/*
 * Fd wraps one descriptor. Its readAt and writeAt loop pread and pwrite until the whole range has
 * moved, retrying on EINTR, and readFile and the two whole-file writers are built on them. The
 * other helpers append text to the caller's string: decimals, tenths, Windows-1252 as UTF-8, and
 * "mm/dd/yy" of a day count, which kEpochShift moves onto the Unix count before the civil-date
 * arithmetic runs. DateTexts holds the only shared state, a per-day text cache filled on first
 * use.
 */
#include "floor_io.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bw::floors {

// A failed open leaves fd_ at -1, so ok() reports the failure and the destructor closes nothing;
// mode matters only when flags hold O_CREAT.
Fd::Fd(const std::string& path, int flags, int mode) : fd_(::open(path.c_str(), flags, mode)) {}

Fd::~Fd() {
    if (fd_ >= 0) ::close(fd_);
}

Fd& Fd::operator=(Fd&& o) noexcept {
    if (this != &o) {
        // The self check above keeps a self-move from closing the descriptor it would then keep;
        // the source is left at -1 so its destructor does not close it too.
        if (fd_ >= 0) ::close(fd_);
        fd_ = o.fd_;
        o.fd_ = -1;
    }
    return *this;
}

long long Fd::size() const {
    struct stat st {};
    return ::fstat(fd_, &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

bool Fd::readAt(void* into, size_t length, long long offset) const {
    auto* p = static_cast<char*>(into);
    size_t done = 0;
    while (done < length) {
        // Each pread resumes at offset + done, so a short read continues where the last one
        // stopped.
        ssize_t n = ::pread(fd_, p + done, length - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        // End of file stops the loop and the rest is zeroed below: 100 bytes at offset 50 of a
        // 120-byte file fill 70, zero 30 and still return true.
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    std::memset(p + done, 0, length - done);
    return true;
}

bool Fd::writeAt(const void* from, size_t length, long long offset) const {
    const auto* p = static_cast<const char*>(from);
    size_t done = 0;
    while (done < length) {
        ssize_t n = ::pwrite(fd_, p + done, length - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool readFile(const std::string& path, std::string& out) {
    Fd f(path, O_RDONLY);
    if (!f.ok()) return false;
    long long size = f.size();
    if (size < 0) return false;
    // The size comes from fstat; if the file shrinks before the read, readAt zero-fills the tail
    // instead of failing.
    out.resize(static_cast<size_t>(size));
    return f.readAt(out.data(), out.size(), 0);
}

namespace {

bool writeAll(int fd, std::string_view content) {
    size_t done = 0;
    while (done < content.size()) {
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

bool writeFileReplacing(const std::string& path, std::string_view content) {
    // mkstemp fills in the six X's, so the temporary file sits in the target's folder and the
    // rename stays on one file system.
    std::string temp = path + ".floorXXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    // Flushed before the rename, as a replaced record file must be.
    bool ok = writeAll(fd, content) && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
    // close runs even when an earlier step failed, so the descriptor is never left open.
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(temp.c_str(), path.c_str()) == 0) return true;
    ::unlink(temp.c_str());
    return false;
}

bool writeFileInPlace(const std::string& path, std::string_view content) {
    // Overwritten where it stands and cut only when the old file was longer:
    // truncating first would drop and rebuild the file's cached pages.
    Fd f(path, O_WRONLY | O_CREAT);
    if (!f.ok()) return false;
    // The old length is taken before writing: 10 bytes over a 30-byte file are then cut to 10,
    // while over a 5-byte file the file just grows.
    const long long old = f.size();
    const auto size = static_cast<long long>(content.size());
    return old >= 0 && f.writeAt(content.data(), content.size(), 0) &&
           (old <= size || ::ftruncate(f.get(), static_cast<off_t>(size)) == 0);
}

// Example: width 8 holding "AB  \0xyz" stops at the NUL and trims to "AB"; with both set, "  AB
// " also gives "AB".
std::string_view fieldText(const uint8_t* p, size_t width, bool both) {
    const char* s = reinterpret_cast<const char*>(p);
    size_t end = 0;
    while (end < width && s[end] != '\0')
        ++end;
    while (end > 0 && s[end - 1] == ' ')
        --end;
    size_t begin = 0;
    if (both)
        while (begin < end && s[begin] == ' ')
            ++begin;
    return {s + begin, end - begin};
}

void appendInt(std::string& out, long long v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

namespace {

// Days since 1970-01-01 of a civil date, and back (the usual proleptic Gregorian
// arithmetic on 400-year eras).
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // Years are counted from March so the leap day comes last: January and February belong to the
    // previous year, and doy is 0 on 1 March.
    y -= m <= 2;
    // Floor division keeps era right for negative years; 146097 is the number of days in 400
    // Gregorian years.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void civilFromDays(long long z, int& y, unsigned& m, unsigned& d) {
    // Inverse of daysFromCivil: the same March-based year and era, then mp (0 for March) mapped
    // back to months 1..12, with the year raised by one for January and February.
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (m <= 2));
}

// 1899-12-30 is day -25569 of the Unix count.
constexpr long long kEpochShift = 25569;

void two(std::string& out, unsigned v) {
    out += static_cast<char>('0' + v / 10 % 10);
    out += static_cast<char>('0' + v % 10);
}

} // namespace

void appendDate(std::string& out, double count) {
    int y = 0;
    unsigned m = 0, d = 0;
    // floor keeps a fractional time of day from moving the date: 45000.75 formats as day 45000.
    civilFromDays(static_cast<long long>(std::floor(count)) - kEpochShift, y, m, d);
    two(out, m);
    out += '/';
    two(out, d);
    out += '/';
    // The double modulo keeps a negative year's two digits non-negative: -1 gives 99.
    two(out, static_cast<unsigned>(((y % 100) + 100) % 100));
}

void DateTexts::append(std::string& out, double count) {
    constexpr long kDays = 73050;
    const auto day = static_cast<long>(std::floor(count));
    if (day < 0 || day >= kDays) {
        appendDate(out, count);
        return;
    }
    // The cache is allocated on the first in-range call only.
    if (texts_.empty()) {
        texts_.resize(kDays);
        known_.assign(kDays, false);
    }
    auto& text = texts_[static_cast<size_t>(day)];
    if (!known_[static_cast<size_t>(day)]) {
        std::string t;
        appendDate(t, count);
        // appendDate writes exactly eight characters, which fill the array.
        std::copy(t.begin(), t.end(), text.begin());
        known_[static_cast<size_t>(day)] = true;
    }
    out.append(text.data(), text.size());
}

void civilDate(double count, int& year, int& month, int& day) {
    unsigned m = 0, d = 0;
    civilFromDays(static_cast<long long>(std::floor(count)) - kEpochShift, year, m, d);
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

double dayCount(int year, int month, int day) {
    return static_cast<double>(
        daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
        kEpochShift);
}

void appendTenths(std::string& out, double v, int minIntegerDigits) {
    // Rounding is done on the absolute value, so halves go away from zero for both signs: 7.25
    // gives 73 tenths and prints "07.3" with two digits, -7.25 prints "-07.3".
    long long tenths = std::llround(std::fabs(v) * 10.0);
    // No sign when the value rounds to zero: -0.04 prints "00.0".
    if (v < 0 && tenths != 0) out += '-';
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, tenths / 10);
    for (int pad = minIntegerDigits - static_cast<int>(r.ptr - buf); pad > 0; --pad)
        out += '0';
    out.append(buf, r.ptr);
    out += '.';
    out += static_cast<char>('0' + tenths % 10);
}

void appendUtf8(std::string& out, std::string_view text) {
    // Windows-1252's 0x80..0x9F; 0 where the code page leaves a hole.
    static const char16_t high[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
            continue;
        }
        // 0xA0..0xFF have the same code points in Unicode and pass through unchanged; 0x80..0x9F
        // go through the table, and a hole becomes '?'.
        unsigned u = c >= 0xA0 ? c : high[c - 0x80];
        if (u == 0) u = '?';
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (u < 0x800) {
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (u >> 12));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
}

} // namespace bw::floors
