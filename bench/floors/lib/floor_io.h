// Plain file and byte helpers for the floor routines: pread and pwrite of whole
// ranges, little-endian fields by memcpy, dates and numbers formatted by hand.
// Nothing here uses the engine, so a floor costs only its bytes and its text.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace bw::floors {

// An open file descriptor, closed when the object goes.
class Fd {
  public:
    Fd() = default;
    Fd(const std::string& path, int flags, int mode = 0644);
    ~Fd();
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd(Fd&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
    Fd& operator=(Fd&& o) noexcept;

    bool ok() const { return fd_ >= 0; }
    int get() const { return fd_; }
    long long size() const;
    // Reads length bytes at offset; bytes past the end read as zero. False on error.
    bool readAt(void* into, size_t length, long long offset) const;
    bool writeAt(const void* from, size_t length, long long offset) const;

  private:
    int fd_ = -1;
};

// The whole file, or false when it cannot be read.
bool readFile(const std::string& path, std::string& out);
// Writes a whole file beside the target and renames it over, so a reader sees the
// old file or the new one, never half of it.
bool writeFileReplacing(const std::string& path, std::string_view content);
// Writes the file where it stands (report pages, which count only once all are written).
bool writeFileInPlace(const std::string& path, std::string_view content);

inline int16_t i16(const uint8_t* p) {
    int16_t v;
    std::memcpy(&v, p, 2);
    return v;
}
inline int32_t i32(const uint8_t* p) {
    int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline float f32(const uint8_t* p) {
    float v;
    std::memcpy(&v, p, 4);
    return v;
}
inline double f64(const uint8_t* p) {
    double v;
    std::memcpy(&v, p, 8);
    return v;
}
inline void put16(uint8_t* p, int16_t v) {
    std::memcpy(p, &v, 2);
}
inline void put32(uint8_t* p, int32_t v) {
    std::memcpy(p, &v, 4);
}
inline void putF32(uint8_t* p, float v) {
    std::memcpy(p, &v, 4);
}
inline void putF64(uint8_t* p, double v) {
    std::memcpy(p, &v, 8);
}

// A fixed-width text field without its trailing spaces (and without leading ones
// when both is true); a NUL ends the text early.
std::string_view fieldText(const uint8_t* p, size_t width, bool both = false);

// Appends v in decimal.
void appendInt(std::string& out, long long v);
// Appends "mm/dd/yy" of a day count from 30 December 1899.
void appendDate(std::string& out, double dayCount);
// Year, month and day of a day count.
void civilDate(double dayCount, int& year, int& month, int& day);
// "mm/dd/yy" of day counts, each worked out once: scores of a roster share their
// days. Day counts outside 0..73,049 (1899 to 2099) are worked out every time.
class DateTexts {
  public:
    void append(std::string& out, double dayCount);

  private:
    std::vector<std::array<char, 8>> texts_;
    std::vector<bool> known_;
};
// The day count of year, month, day.
double dayCount(int year, int month, int day);
// Appends v with one decimal, halves away from zero, at least two integer digits
// ("00.0" pattern); v < 0 is written with a leading "-".
void appendTenths(std::string& out, double v, int minIntegerDigits);
// Appends Windows-1252 bytes as UTF-8.
void appendUtf8(std::string& out, std::string_view cp1252);

} // namespace bw::floors
