// Little-endian field access at fixed offsets of a record buffer. Records are
// decoded and encoded field by field through these, never by casting a struct.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

using Bytes = std::vector<uint8_t>;

class FieldReader {
  public:
    FieldReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    explicit FieldReader(const Bytes& b) : data_(b.data()), size_(b.size()) {}

    uint8_t u8(size_t off) const { return off < size_ ? data_[off] : 0; }
    int16_t i16(size_t off) const { return static_cast<int16_t>(raw<uint16_t>(off)); }
    int32_t i32(size_t off) const { return static_cast<int32_t>(raw<uint32_t>(off)); }
    int64_t i64(size_t off) const { return static_cast<int64_t>(raw<uint64_t>(off)); }
    float f32(size_t off) const {
        uint32_t v = raw<uint32_t>(off);
        float f;
        std::memcpy(&f, &v, 4);
        return f;
    }
    double f64(size_t off) const {
        uint64_t v = raw<uint64_t>(off);
        double d;
        std::memcpy(&d, &v, 8);
        return d;
    }
    // The field's bytes as they are (width characters); bytes past the buffer read as spaces.
    std::string text(size_t off, size_t width) const {
        std::string s(width, ' ');
        if (off < size_) std::memcpy(s.data(), data_ + off, std::min(width, size_ - off));
        return s;
    }

  private:
    template <typename T> T raw(size_t off) const {
        T v = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            if (off + i < size_) v |= static_cast<T>(static_cast<T>(data_[off + i]) << (8 * i));
        return v;
    }
    const uint8_t* data_;
    size_t size_;
};

class FieldWriter {
  public:
    explicit FieldWriter(Bytes& b) : b_(b) {}

    void u8(size_t off, uint8_t v) { b_.at(off) = v; }
    void i16(size_t off, int16_t v) { raw<uint16_t>(off, static_cast<uint16_t>(v)); }
    void i32(size_t off, int32_t v) { raw<uint32_t>(off, static_cast<uint32_t>(v)); }
    void i64(size_t off, int64_t v) { raw<uint64_t>(off, static_cast<uint64_t>(v)); }
    void f32(size_t off, float f) {
        uint32_t v;
        std::memcpy(&v, &f, 4);
        raw<uint32_t>(off, v);
    }
    void f64(size_t off, double d) {
        uint64_t v;
        std::memcpy(&v, &d, 8);
        raw<uint64_t>(off, v);
    }
    // Writes text cut or space-filled to width.
    void text(size_t off, size_t width, std::string_view s) {
        for (size_t i = 0; i < width; ++i)
            b_.at(off + i) = i < s.size() ? static_cast<uint8_t>(s[i]) : ' ';
    }

  private:
    template <typename T> void raw(size_t off, T v) {
        for (size_t i = 0; i < sizeof(T); ++i)
            b_.at(off + i) = static_cast<uint8_t>(v >> (8 * i));
    }
    Bytes& b_;
};

} // namespace bw
