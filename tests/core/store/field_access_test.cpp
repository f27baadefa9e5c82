// Field access at the edges of a record buffer: a field cut by the buffer's end
// reads the bytes that are there (the rest zero, or spaces for text), and a write
// that would not fit whole is refused without touching the buffer.
#include "common/bytes.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

TEST(FieldAccess, FieldsCutByTheEndReadWhatIsThere) {
    const Bytes b{0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
    FieldReader r(b);
    EXPECT_EQ(r.i32(0), 0x44332211);
    EXPECT_EQ(r.i32(2), 0x66554433);
    EXPECT_EQ(r.i32(4), 0x6655);   // two bytes there
    EXPECT_EQ(r.i64(3), 0x665544); // three bytes there
    EXPECT_EQ(r.i16(6), 0);        // at the end
    EXPECT_EQ(r.i16(1000), 0);     // far past it
    EXPECT_EQ(r.u8(5), 0x66);
    EXPECT_EQ(r.u8(6), 0);
    EXPECT_EQ(r.text(4, 4), std::string("\x55\x66  "));
    EXPECT_EQ(r.text(9, 3), "   ");
    EXPECT_EQ(r.text(6, 0), "");
    EXPECT_EQ(r.i32(static_cast<size_t>(-2)), 0); // an offset that wraps reads nothing
    EXPECT_EQ(FieldReader(nullptr, 0).f64(0), 0.0);
}

TEST(FieldAccess, WritesThatDoNotFitAreRefusedWhole) {
    Bytes b(8, 0xAA);
    FieldWriter w(b);
    w.text(5, 3, "xyzzy"); // cut to the width, ends exactly at the end
    w.i32(0, -2);
    EXPECT_EQ(b, (Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0xAA, 'x', 'y', 'z'}));
    const Bytes before = b;
    EXPECT_THROW(w.i32(5, 1), std::out_of_range);
    EXPECT_THROW(w.i64(1, 1), std::out_of_range);
    EXPECT_THROW(w.text(6, 3, "a"), std::out_of_range);
    EXPECT_THROW(w.u8(8, 1), std::out_of_range);
    EXPECT_THROW(w.f64(static_cast<size_t>(-4), 1.0), std::out_of_range); // offset wraps
    EXPECT_EQ(b, before);
}

} // namespace
} // namespace bw
