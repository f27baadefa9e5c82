/*
 * Fills ESCClass's adjusted hole scores and its nine and round totals with one of three caps. Net
 * double bogey applies when netDoubleBogey is set; otherwise flag above 18 selects the RCGA
 * strokes-over-par table, and anything else the USGA maximum table. Before CalculateESC,
 * HoleScore, HolePar, Handicap and flag (from flagFor) must be set, plus HoleStrokeIndex and
 * hasIndex for net double bogey. CalculateESC clears both total arrays itself.
 */
#include "handicap/esc_class.h"

#include "handicap/whs_rules.h"

#include <algorithm>
#include <cmath>

#include <cstdlib>
#include <vector>

namespace bw {

namespace {

// Strokes over par allowed by the RCGA table.
int rcgaOverPar(float handicap, bool nine) {
    // Example: an 18-hole round at handicap 20 allows 3 over par; the same handicap on a nine
    // allows 4.
    if (handicap < 1.0f) return 1;
    if (handicap < (nine ? 10.0f : 19.0f)) return 2;
    if (handicap < (nine ? 19.0f : 33.0f)) return 3;
    return 4;
}

// The USGA maximum per hole; 0 means double bogey.
int usgaLimit(float handicap, bool nine) {
    // Example: 18 holes at handicap 25 gives a limit of 8; a nine at handicap 12 (step 5) also
    // gives 8.
    const float step = nine ? 5.0f : 10.0f;
    if (handicap < step) return 0;
    if (handicap < 2 * step) return 7;
    if (handicap < 3 * step) return 8;
    if (handicap < 4 * step) return 9;
    return 10;
}

} // namespace

int16_t ESCClass::CalculateESC() {
    Gross.fill(0);
    AdjGross.fill(0);
    const bool rcga = flag > 18;
    // flag 19 is an RCGA nine and 28 an RCGA round; for USGA, only 9 means a nine and every other
    // value up to 18 means a full round.
    const bool nine = rcga ? flag == 19 : flag == 9;
    const int overPar = rcgaOverPar(Handicap, nine);
    const int limit = usgaLimit(Handicap, nine);
    std::array<int, 19> maxima{};
    if (netDoubleBogey) netDoubleBogeyLimits(maxima);

    for (int h = 1; h <= 18; ++h) {
        const int p = HolePar[h];
        const int s = HoleScore[h];
        int a = s;
        if (netDoubleBogey) {
            // A maximum of 0 (a hole with no stroke index) leaves the score uncapped.
            if (maxima[h] > 0 && a > maxima[h]) a = maxima[h];
        } else if (rcga) {
            if (p + overPar < a) a = p + overPar;
        } else if (limit == 0) {
            if (p + 2 < a) a = p + 2;
        } else if (a >= limit + 1) {
            a = limit;
        }
        HoleAdjScore[h] = static_cast<uint8_t>(a);
        const int k = h <= 9 ? 1 : 2;
        // Gross sums raw scores and AdjGross sums capped ones, in the same nine slot.
        Gross[k] = static_cast<int16_t>(Gross[k] + s);
        AdjGross[k] = static_cast<int16_t>(AdjGross[k] + a);
    }
    Gross[3] = static_cast<int16_t>(Gross[1] + Gross[2]);
    AdjGross[3] = static_cast<int16_t>(AdjGross[1] + AdjGross[2]);
    return AdjGross[3];
}

void ESCClass::netDoubleBogeyLimits(std::array<int, 19>& limits) const {
    // Strokes follow the order of the played holes' stroke indexes: on a nine, the
    // lowest of its nine indexes is its hardest hole.
    std::vector<int> played;
    for (int h = 1; h <= 18; ++h)
        if (HoleStrokeIndex[h] > 0) played.push_back(h);
    // A stable sort keeps holes with equal indexes in hole order.
    std::stable_sort(played.begin(), played.end(),
                     [this](int a, int b) { return HoleStrokeIndex[a] < HoleStrokeIndex[b]; });
    const int holes = static_cast<int>(played.size());
    // A non-finite handicap counts as 0; otherwise it is rounded to the nearest whole course
    // handicap.
    const int ch = std::isfinite(Handicap) ? static_cast<int>(std::lround(Handicap)) : 0;
    for (int rank = 1; rank <= holes; ++rank) {
        const int h = played[static_cast<size_t>(rank - 1)];
        limits[static_cast<size_t>(h)] =
            whs::holeMaximum(HolePar[h], whs::strokesOnHole(rank, ch, holes), hasIndex);
    }
}

int16_t ESCClass::flagFor(int courseHoles, int handicapMode) {
    // -9 also counts as a nine. Mode 2 adds 10, so (-9, 2) gives 19.
    const int holes = std::abs(courseHoles) == 9 ? 9 : 18;
    return static_cast<int16_t>(handicapMode == 2 ? holes + 10 : holes);
}

} // namespace bw
