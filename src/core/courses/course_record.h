// The course library's record: one course with up to six tee slots (five offered).
#pragma once
#include "common/bytes.h"

#include <array>
#include <cstdint>
#include <string>

namespace bw {

constexpr int kTeeSlots = 6;   // tee slots in the record
constexpr int kUsableTees = 5; // tees offered anywhere

struct CourseRecord {
    static constexpr size_t kSize = 3226;

    int16_t CourseStatus = 0; // 9 live, 0 deleted
    int16_t CourseHoles = 0;  // 18, 9 (holes 1-9) or -9 (holes 10-18)
    std::string CourseName, Address1, Address2, City, State, ZipCode, GolfPro, Phone;
    std::array<uint8_t, 6> TeeActive{};
    int16_t ParTeeMask = 0;
    int16_t HandicapTeeMask = 0;
    std::array<std::string, 6> TeeName;
    std::array<std::string, 6> TeeAbbrev;
    // Two-dimensional arrays keep the stored order: (tee t, j) at (t - 1) + 6 * (j - 1).
    std::array<float, 12> TeeRating{};   // (tee, sex + 1)
    std::array<int16_t, 12> TeeSlope{};  // (tee, sex + 1)
    std::array<int16_t, 108> Yardage{};  // (tee, hole)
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
    // and are ignored on writing.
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

    static CourseRecord decode(const Bytes& b);
    Bytes encode() const;
};

} // namespace bw
