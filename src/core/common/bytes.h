// Little-endian field access at fixed offsets of a record buffer. Records are
// decoded and encoded field by field through these, never by casting a struct.
// A field is copied whole with memcpy; only a field that runs past the buffer's end
// (a cut record being read) takes the slow path.
#pragma once
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

using Bytes = std::vector<uint8_t>;

namespace detail {
// Stored order is little-endian; a big-endian host turns the bytes round.
template <typename T> T fromLittle(T v) {
    if constexpr (std::endian::native == std::endian::little || sizeof(T) == 1) {
        return v;
    } else {
        T r = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            r = static_cast<T>((r << 8) | ((v >> (8 * i)) & 0xFF));
        return r;
    }
}
} // namespace detail

class FieldReader {
  public:
    FieldReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    explicit FieldReader(const Bytes& b) : data_(b.data()), size_(b.size()) {}

    uint8_t u8(size_t off) const { return off < size_ ? data_[off] : 0; }
    int16_t i16(size_t off) const { return static_cast<int16_t>(raw<uint16_t>(off)); }
    int32_t i32(size_t off) const { return static_cast<int32_t>(raw<uint32_t>(off)); }
    int64_t i64(size_t off) const { return static_cast<int64_t>(raw<uint64_t>(off)); }
    float f32(size_t off) const { return std::bit_cast<float>(raw<uint32_t>(off)); }
    double f64(size_t off) const { return std::bit_cast<double>(raw<uint64_t>(off)); }
    // The field's bytes as they are (width characters); bytes past the buffer read as spaces.
    std::string text(size_t off, size_t width) const {
        std::string s;
        textInto(off, width, s);
        return s;
    }
    // The same into out, reusing its storage.
    void textInto(size_t off, size_t width, std::string& out) const {
        if (off <= size_ && width <= size_ - off) {
            out.assign(reinterpret_cast<const char*>(data_ + off), width);
            return;
        }
        out.assign(width, ' ');
        if (off < size_) std::memcpy(out.data(), data_ + off, size_ - off);
    }

  private:
    template <typename T> T raw(size_t off) const {
        T v = 0;
        if (off <= size_ && sizeof(T) <= size_ - off) {
            std::memcpy(&v, data_ + off, sizeof(T));
            return detail::fromLittle(v);
        }
        // Cut short: the bytes that are there, the rest zero.
        const size_t there = off < size_ ? size_ - off : 0;
        for (size_t i = 0; i < there; ++i)
            v |= static_cast<T>(static_cast<T>(data_[off + i]) << (8 * i));
        return v;
    }
    const uint8_t* data_;
    size_t size_;
};

// Writes fields into a buffer of fixed size. A field that would not fit whole throws
// std::out_of_range and writes nothing.
class FieldWriter {
  public:
    FieldWriter(uint8_t* data, size_t size) : data_(data), size_(size) {}
    explicit FieldWriter(Bytes& b) : data_(b.data()), size_(b.size()) {}

    void u8(size_t off, uint8_t v) { raw<uint8_t>(off, v); }
    void i16(size_t off, int16_t v) { raw<uint16_t>(off, static_cast<uint16_t>(v)); }
    void i32(size_t off, int32_t v) { raw<uint32_t>(off, static_cast<uint32_t>(v)); }
    void i64(size_t off, int64_t v) { raw<uint64_t>(off, static_cast<uint64_t>(v)); }
    void f32(size_t off, float f) { raw<uint32_t>(off, std::bit_cast<uint32_t>(f)); }
    void f64(size_t off, double d) { raw<uint64_t>(off, std::bit_cast<uint64_t>(d)); }
    // Writes text cut or space-filled to width.
    void text(size_t off, size_t width, std::string_view s) {
        check(off, width);
        const size_t n = std::min(width, s.size());
        std::memcpy(data_ + off, s.data(), n);
        std::memset(data_ + off + n, ' ', width - n);
    }

  private:
    void check(size_t off, size_t width) const {
        if (off > size_ || width > size_ - off) throw std::out_of_range("field past the record");
    }
    template <typename T> void raw(size_t off, T v) {
        check(off, sizeof(T));
        v = detail::fromLittle(v);
        std::memcpy(data_ + off, &v, sizeof(T));
    }
    uint8_t* data_;
    size_t size_;
};

} // namespace bw
