// Stroke control for one hole-by-hole round: each hole is capped at a limit that
// depends on the course handicap (USGA table: a maximum number of strokes, or a
// double bogey for low handicaps; RCGA table: a number of strokes over par), and the
// gross and adjusted totals are formed. Arrays are 1-based (element 0 unused).
#pragma once
#include <array>
#include <cstdint>

namespace bw {

class ESCClass {
  public:
    float Handicap = 0;
    // 9 or 18: USGA table for a nine- or eighteen-hole round; 19 or 28 (holes + 10):
    // RCGA table. Any value above 18 selects the RCGA table.
    int16_t flag = 18;
    std::array<uint8_t, 19> HoleScore{};
    std::array<uint8_t, 19> HolePar{};
    std::array<uint8_t, 19> HoleAdjScore{};
    // World Handicap System (net double bogey) instead of the tables: each hole's
    // stroke index (0 for a hole not played) and whether the golfer has an index.
    bool netDoubleBogey = false;
    bool hasIndex = true;
    std::array<uint8_t, 19> HoleStrokeIndex{};
    // k = 1: holes 1-9, 2: holes 10-18, 3: the round.
    std::array<int16_t, 4> Gross{};
    std::array<int16_t, 4> AdjGross{};

    // Returns AdjGross(3).
    int16_t CalculateESC();

    // The flag the score card uses: |course holes| (9 or 18), plus 10 for the RCGA method.
    static int16_t flagFor(int courseHoles, int handicapMode);

  private:
    // The hole maxima by net double bogey into limits[1..18] (0 for a hole without a
    // stroke index).
    void netDoubleBogeyLimits(std::array<int, 19>& limits) const;
};

} // namespace bw
