// The course library's record: one course with up to six tee slots (five offered).
// Fixed-width texts keep the stored Windows-1252 bytes at full width (space-filled),
// so decode followed by encode gives back the same bytes.
#pragma once
#include "common/bytes.h"

#include <array>
#include <cstdint>
#include <string>

namespace bw {

constexpr int kTeeSlots = 6;   // tee slots in the record
constexpr int kUsableTees = 5; // tees offered anywhere
constexpr int kCourseLive = 9;
constexpr int kCourseDeleted = 0;
constexpr int16_t kCourseFormatMark = 12345;

// Byte offsets of the stored course record.
namespace CourseOffsets {
constexpr size_t CourseStatus = 0, CourseHoles = 2, CourseName = 4, Address1 = 34, Address2 = 64,
                 City = 94, State = 111, ZipCode = 113, GolfPro = 123, Phone = 143, TeeActive = 158,
                 ParTeeMask = 164, HandicapTeeMask = 166, TeeName = 168, TeeAbbrev = 210,
                 TeeRating = 216, TeeSlope = 264, Yardage = 288, YardOut = 504, YardIn = 516,
                 YardTotal = 528, Par = 540, ParOut = 756, ParIn = 768, ParTotal = 780,
                 HoleHandicap = 792, StrokeOrder = 1008, Reserved1 = 1224, Reserved2 = 1226,
                 Reserved3 = 1442, FormatMark = 1443, CourseGuid = 1445, Reserved4 = 1477;
} // namespace CourseOffsets

// Widths of the record's texts.
namespace CourseWidths {
constexpr size_t CourseName = 30, Address1 = 30, Address2 = 30, City = 17, State = 2, ZipCode = 10,
                 GolfPro = 20, Phone = 15, TeeName = 7, TeeAbbrev = 1, CourseGuid = 32,
                 Reserved4 = 1749;
} // namespace CourseWidths

struct CourseRecord {
    static constexpr size_t kSize = 3226;

    int16_t CourseStatus = 0; // 9 live, 0 deleted
    int16_t CourseHoles = 0;  // 18, 9 (holes 1-9) or -9 (holes 10-18)
    std::string CourseName, Address1, Address2, City, State, ZipCode, GolfPro, Phone;
    std::array<uint8_t, 6> TeeActive{};
    int16_t ParTeeMask = 0;      // bit 2^t: tee t has a par on its first hole
    int16_t HandicapTeeMask = 0; // bit 2^t: tee t has a hole handicap on its first hole
    std::array<std::string, 6> TeeName;
    std::array<std::string, 6> TeeAbbrev;
    // Two-dimensional arrays keep the stored order: (tee t, j) at (t - 1) + 6 * (j - 1).
    std::array<float, 12> TeeRating{};  // (tee, sex + 1)
    std::array<int16_t, 12> TeeSlope{}; // (tee, sex + 1)
    std::array<int16_t, 108> Yardage{}; // (tee, hole)
    std::array<int16_t, 6> YardOut{}, YardIn{}, YardTotal{};
    std::array<int16_t, 108> Par{};
    std::array<int16_t, 6> ParOut{}, ParIn{}, ParTotal{};
    std::array<int16_t, 108> HoleHandicap{};
    std::array<int16_t, 108> StrokeOrder{}; // (tee, k) = hole with hole handicap k
    int16_t Reserved1 = 0;
    std::array<int16_t, 108> Reserved2{};
    uint8_t Reserved3 = 0;
    int16_t FormatMark = 0;
    std::string CourseGuid;
    std::string Reserved4;

    // Element accessors with tee 1..6, sex 0/1, hole 1..18; out-of-range indexes read 0
    // (texts read empty) and are ignored on writing.
    float rating(int tee, int sex) const;
    int16_t slope(int tee, int sex) const;
    void setRating(int tee, int sex, float v);
    void setSlope(int tee, int sex, int16_t v);
    int16_t yardage(int tee, int hole) const;
    int16_t par(int tee, int hole) const;
    int16_t holeHandicap(int tee, int hole) const;
    int16_t strokeOrder(int tee, int k) const;
    void setYardage(int tee, int hole, int16_t v);
    void setPar(int tee, int hole, int16_t v);
    void setHoleHandicap(int tee, int hole, int16_t v);
    void setStrokeOrder(int tee, int k, int16_t v);
    bool teeActive(int tee) const;
    void setTeeActive(int tee, uint8_t v);
    // The stored 7-character name and 1-character abbreviation (full width).
    std::string teeName(int tee) const;
    std::string teeAbbrev(int tee) const;
    void setTeeName(int tee, const std::string& name);     // cut or filled to 7
    void setTeeAbbrev(int tee, const std::string& abbrev); // first character or a space
    int16_t yardOut(int tee) const;
    int16_t yardIn(int tee) const;
    int16_t yardTotal(int tee) const;
    int16_t parOut(int tee) const;
    int16_t parIn(int tee) const;
    int16_t parTotal(int tee) const;
    void setTotals(int tee, int16_t yardOut, int16_t yardIn, int16_t yardTotal, int16_t parOut,
                   int16_t parIn, int16_t parTotal);

    // Resets to a new blank course (what ClearCourse gives): status 9, holes 0, blank
    // texts, every tee inactive "NoName" rated 0 / 113 with no hole data, format mark
    // 12345 and the given identifier. The reserved blocks become zeros.
    void clearAsNewCourse(const std::string& guid);

    // A buffer of any length decodes: bytes past its end read as zeros (texts as spaces).
    static CourseRecord decode(const Bytes& b);
    Bytes encode() const;
};

} // namespace bw
