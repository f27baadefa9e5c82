/*
 * Tests the fixed binary layout of a course record. encode produces 3226 bytes holding
 * little-endian 16-bit integers, 32-bit floats and space-padded text at fixed offsets, and decode
 * reverses it byte for byte. Per-tee accessors take tee 1..6, hole 1..18 and sex 0..1, read 0 and
 * write nothing outside those ranges, and decode accepts buffers of any length.
 */
#include "courses/course_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

namespace bw {
namespace {

int16_t i16At(const Bytes& b, size_t off) {
    // The promoted bytes combine as an int, and casting that to int16_t makes the high byte carry
    // the sign.
    return static_cast<int16_t>(b[off] | (b[off + 1] << 8));
}
float f32At(const Bytes& b, size_t off) {
    // The top byte is cast to uint32_t before the 24-bit shift so the shift cannot overflow a
    // signed int. memcpy then reinterprets the bits as a float.
    uint32_t v =
        b[off] | (b[off + 1] << 8) | (b[off + 2] << 16) | (static_cast<uint32_t>(b[off + 3]) << 24);
    float f;
    std::memcpy(&f, &v, 4);
    return f;
}
std::string textAt(const Bytes& b, size_t off, size_t n) {
    // Takes the raw n bytes without trimming, so padding spaces are compared too.
    return std::string(reinterpret_cast<const char*>(b.data()) + off, n);
}

TEST(CourseRecord, EveryFieldLandsAtItsOffset) {
    CourseRecord c;
    c.clearAsNewCourse("0123456789abcdef0123456789abcdef");
    c.CourseStatus = 9;
    c.CourseHoles = -9;
    c.CourseName = "Heron Creek";
    c.Address1 = "1 Road";
    c.Address2 = "Box 2";
    c.City = "Riverton";
    c.State = "OH";
    c.ZipCode = "45901";
    c.GolfPro = "Dale";
    c.Phone = "555-0100";
    // Each field gets a distinct value so a field written at the wrong offset shows up.
    c.setTeeActive(2, 1);
    c.ParTeeMask = 4;
    c.HandicapTeeMask = 8;
    c.setTeeName(3, "Silver");
    c.setTeeAbbrev(4, "s");
    // Per-hole arrays are stored hole by hole with six tees each, at cell (hole-1)*6 + (tee-1).
    // Ratings and slopes are stored by sex, then tee, at cell sex*6 + (tee-1).
    c.setRating(2, 1, 71.5f); // position 1 + 6 = 7
    c.setSlope(5, 0, 131);    // position 4
    c.setYardage(2, 3, 412);  // position 1 + 12 = 13
    c.YardOut[1] = 3100;
    c.YardIn[2] = 3200;
    c.YardTotal[3] = 6300;
    c.setPar(6, 18, 5); // position 5 + 102 = 107
    c.ParOut[0] = 36;
    c.ParIn[5] = 35;
    c.ParTotal[4] = 71;
    c.setHoleHandicap(1, 2, 17); // position 6
    c.setStrokeOrder(3, 1, 5);   // position 2
    c.Reserved1 = 7;
    c.Reserved2[107] = -2;
    c.Reserved3 = 0xAB;

    Bytes b = c.encode();
    ASSERT_EQ(b.size(), 3226u);
    EXPECT_EQ(i16At(b, 0), 9);
    EXPECT_EQ(i16At(b, 2), -9);
    EXPECT_EQ(textAt(b, 4, 30), "Heron Creek                   ");
    EXPECT_EQ(textAt(b, 34, 6), "1 Road");
    EXPECT_EQ(textAt(b, 64, 5), "Box 2");
    EXPECT_EQ(textAt(b, 94, 17), "Riverton         ");
    EXPECT_EQ(textAt(b, 111, 2), "OH");
    EXPECT_EQ(textAt(b, 113, 10), "45901     ");
    EXPECT_EQ(textAt(b, 123, 4), "Dale");
    EXPECT_EQ(textAt(b, 143, 15), "555-0100       ");
    // TeeActive uses one byte per tee from offset 158, so tee 1 is still 0 and tee 2 is 1.
    EXPECT_EQ(b[158], 0);
    EXPECT_EQ(b[159], 1);
    EXPECT_EQ(i16At(b, 164), 4);
    EXPECT_EQ(i16At(b, 166), 8);
    // Tee names take 7 bytes each from 168. Tee 1 keeps the cleared default, and tee 3 starts 14
    // bytes in.
    EXPECT_EQ(textAt(b, 168, 7), "NoName ");
    EXPECT_EQ(textAt(b, 168 + 14, 7), "Silver ");
    EXPECT_EQ(textAt(b, 210 + 3, 1), "s");
    EXPECT_FLOAT_EQ(f32At(b, 216 + 4 * 7), 71.5f);
    EXPECT_EQ(i16At(b, 264 + 2 * 4), 131);
    // An untouched slope cell keeps the cleared default of 113.
    EXPECT_EQ(i16At(b, 264 + 2 * 0), 113);
    EXPECT_EQ(i16At(b, 288 + 2 * 13), 412);
    // The out, in and total yardages are 2-byte cells per tee starting at 504, 516 and 528.
    EXPECT_EQ(i16At(b, 504 + 2), 3100);
    EXPECT_EQ(i16At(b, 516 + 4), 3200);
    EXPECT_EQ(i16At(b, 528 + 6), 6300);
    EXPECT_EQ(i16At(b, 540 + 2 * 107), 5);
    EXPECT_EQ(i16At(b, 756), 36);
    EXPECT_EQ(i16At(b, 768 + 10), 35);
    EXPECT_EQ(i16At(b, 780 + 8), 71);
    EXPECT_EQ(i16At(b, 792 + 2 * 6), 17);
    EXPECT_EQ(i16At(b, 1008 + 2 * 2), 5);
    EXPECT_EQ(i16At(b, 1224), 7);
    EXPECT_EQ(i16At(b, 1226 + 2 * 107), -2);
    EXPECT_EQ(b[1442], 0xAB);
    // The value 12345 at 1443 comes from clearAsNewCourse, not from the test.
    EXPECT_EQ(i16At(b, 1443), 12345);
    EXPECT_EQ(textAt(b, 1445, 32), "0123456789abcdef0123456789abcdef");
    // Everything after the 32-character guid, up to the 3226-byte end, is spaces.
    EXPECT_EQ(textAt(b, 1477, 1749), std::string(1749, ' '));

    // Decoding the encoded bytes and encoding again must give the same bytes.
    EXPECT_EQ(CourseRecord::decode(b).encode(), b);
}

TEST(CourseRecord, ClearedCourseMatchesANewBlankCourse) {
    CourseRecord c;
    // Set before the clear to show that clearAsNewCourse wipes the reserved block too.
    c.Reserved2[3] = 9;
    c.clearAsNewCourse("feed");
    // A cleared course has status 9, zero holes, a blank name, six inactive tees named "NoName ",
    // slope 113 for both sexes and rating 0.
    EXPECT_EQ(c.CourseStatus, 9);
    EXPECT_EQ(c.CourseHoles, 0);
    EXPECT_EQ(c.CourseName, std::string(30, ' '));
    EXPECT_EQ(c.ParTeeMask, 0);
    for (int t = 1; t <= 6; ++t) {
        EXPECT_FALSE(c.teeActive(t));
        EXPECT_EQ(c.teeName(t), "NoName ");
        EXPECT_EQ(c.teeAbbrev(t), " ");
        EXPECT_EQ(c.slope(t, 0), 113);
        EXPECT_EQ(c.slope(t, 1), 113);
        EXPECT_EQ(c.rating(t, 1), 0.0f);
    }
    EXPECT_EQ(c.FormatMark, 12345);
    EXPECT_EQ(c.Reserved2[3], 0);
    // The guid starts with the text passed in and is always 32 characters long.
    EXPECT_EQ(c.CourseGuid.substr(0, 4), "feed");
    EXPECT_EQ(c.CourseGuid.size(), 32u);
}

TEST(CourseRecord, OutOfRangeIndexesReadZeroAndWriteNothing) {
    CourseRecord c;
    c.clearAsNewCourse("");
    // Bytes are taken before the bad writes, so a later byte-for-byte match proves none of them
    // touched the record.
    Bytes before = c.encode();
    struct Bad {
        int tee, j;
    };
    // Each pair has a bad tee (0, 7, -1) or a bad hole (0, 19, -4). Reads must give 0 and writes
    // must be dropped.
    for (Bad x : {Bad{0, 1}, Bad{7, 1}, Bad{-1, 1}, Bad{1, 0}, Bad{1, 19}, Bad{6, -4}}) {
        c.setYardage(x.tee, x.j, 500);
        c.setPar(x.tee, x.j, 5);
        c.setHoleHandicap(x.tee, x.j, 3);
        c.setStrokeOrder(x.tee, x.j, 3);
        EXPECT_EQ(c.yardage(x.tee, x.j), 0);
        EXPECT_EQ(c.par(x.tee, x.j), 0);
        EXPECT_EQ(c.holeHandicap(x.tee, x.j), 0);
        EXPECT_EQ(c.strokeOrder(x.tee, x.j), 0);
    }
    // Only sex 0 and 1 are valid for ratings and slopes.
    for (int sex : {-1, 2, 5}) {
        c.setRating(1, sex, 70.0f);
        c.setSlope(1, sex, 120);
        EXPECT_EQ(c.rating(1, sex), 0.0f);
        EXPECT_EQ(c.slope(1, sex), 0);
    }
    c.setTeeActive(7, 1);
    c.setTeeName(0, "Blue");
    c.setTeeAbbrev(-2, "B");
    c.setTotals(9, 1, 2, 3, 4, 5, 6);
    EXPECT_FALSE(c.teeActive(0));
    // A bad tee reads as an empty name, not as the default.
    EXPECT_EQ(c.teeName(7), "");
    EXPECT_EQ(c.yardTotal(0), 0);
    EXPECT_EQ(c.encode(), before);
    // The last valid cells are reachable.
    c.setPar(6, 18, 4);
    EXPECT_EQ(c.Par[107], 4);
    c.setRating(6, 1, 66.0f);
    EXPECT_EQ(c.TeeRating[11], 66.0f);
}

TEST(CourseRecord, GarbageBytesDecodeWithoutHarm) {
    std::mt19937 rng(20240611);
    // Lengths cover empty, one byte, short, partial, one byte short, exact and oversized buffers.
    for (size_t len : {size_t{0}, size_t{1}, size_t{157}, size_t{1444}, size_t{3225}, size_t{3226},
                       size_t{5000}}) {
        for (int round = 0; round < 20; ++round) {
            Bytes b(len);
            for (auto& x : b)
                x = static_cast<uint8_t>(rng());
            CourseRecord c = CourseRecord::decode(b);
            Bytes out = c.encode();
            // Whatever the input length, encode always gives a full record.
            ASSERT_EQ(out.size(), CourseRecord::kSize);
            // What fits the record survives; what the buffer lacked reads as zeros/spaces.
            size_t common = std::min(len, CourseRecord::kSize);
            for (size_t i = 0; i < common; ++i) {
                // NaN bit patterns may be quietened by a float copy; skip the rating block.
                if (i >= 216 && i < 264) continue;
                ASSERT_EQ(out[i], b[i]) << "byte " << i << " of " << len;
            }
            // Out-of-range indexes on decoded garbage must not crash. The sum is thrown away
            // because only the reads matter.
            for (int t = -2; t <= 8; ++t)
                for (int h = -1; h <= 20; ++h)
                    (void)(c.yardage(t, h) + c.strokeOrder(t, h));
        }
    }
    // An empty buffer gives zeros for numbers and spaces for text fields.
    CourseRecord empty = CourseRecord::decode(Bytes{});
    EXPECT_EQ(empty.CourseStatus, 0);
    EXPECT_EQ(empty.CourseName, std::string(30, ' '));
}

} // namespace
} // namespace bw
