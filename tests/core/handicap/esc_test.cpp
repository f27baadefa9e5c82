// Stroke control: the USGA and RCGA limits per hole and the nine and round totals.
#include "handicap/esc_class.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

struct HoleCase {
    int flag;
    float handicap;
    int par;
    int score;
    int adjusted;
};

TEST(StrokeControl, OneHoleByTable) {
    const HoleCase cases[] = {
        // USGA, 18 holes
        {18, 9.0f, 4, 8, 6}, // double bogey
        {18, 9.5f, 4, 8, 6}, // compared as a number: 9.5 is below 10
        {18, 9.0f, 4, 6, 6},
        {18, 10.0f, 4, 8, 7},
        {18, 19.9f, 5, 8, 7},
        {18, 20.0f, 4, 9, 8},
        {18, 30.0f, 4, 10, 9},
        {18, 40.0f, 4, 10, 10},
        {18, 40.0f, 4, 11, 10},
        {18, 9.0f, 0, 5, 2}, // no par entered: double bogey of 0
        {18, 9.0f, 4, 0, 0}, // not played
        // USGA, nine holes
        {9, 5.0f, 4, 9, 7},
        {9, 4.0f, 4, 9, 6},
        {9, 10.0f, 4, 9, 8},
        {9, 15.0f, 4, 10, 9},
        {9, 20.0f, 4, 11, 10},
        // RCGA, 18 holes: strokes over par
        {28, 0.0f, 4, 6, 5},
        {28, -2.0f, 4, 6, 5},
        {28, 1.0f, 4, 8, 6},
        {28, 18.9f, 4, 8, 6},
        {28, 19.0f, 4, 8, 7},
        {28, 32.0f, 4, 8, 7},
        {28, 33.0f, 4, 8, 8},
        {28, 33.0f, 4, 9, 8},
        {28, 5.0f, 0, 5, 2}, // no par: the allowance only
        {28, 5.0f, 4, 0, 0},
        // RCGA, nine holes
        {19, 9.0f, 4, 8, 6},
        {19, 10.0f, 4, 8, 7},
        {19, 19.0f, 4, 9, 8},
        {25, 19.0f, 4, 9, 7}, // above 18 selects RCGA; not 19 means 18 holes
    };
    for (const auto& c : cases) {
        ESCClass esc;
        esc.flag = static_cast<int16_t>(c.flag);
        esc.Handicap = c.handicap;
        esc.HolePar[5] = static_cast<uint8_t>(c.par);
        esc.HoleScore[5] = static_cast<uint8_t>(c.score);
        EXPECT_EQ(esc.CalculateESC(), c.adjusted) << c.flag << " " << c.handicap << " " << c.score;
        EXPECT_EQ(esc.HoleAdjScore[5], c.adjusted);
        EXPECT_EQ(esc.Gross[3], c.score);
    }
}

TEST(StrokeControl, TotalsPerNine) {
    ESCClass esc;
    esc.flag = 18;
    esc.Handicap = 12;
    for (int h = 1; h <= 18; ++h) {
        esc.HolePar[h] = 4;
        esc.HoleScore[h] = 5;
    }
    esc.HoleScore[2] = 9;  // 7
    esc.HoleScore[11] = 8; // 7
    esc.HoleScore[18] = 0; // not played
    // A second call starts from zero.
    esc.CalculateESC();
    EXPECT_EQ(esc.CalculateESC(), 89);
    EXPECT_EQ(esc.Gross[1], 49);
    EXPECT_EQ(esc.AdjGross[1], 47);
    EXPECT_EQ(esc.Gross[2], 43);
    EXPECT_EQ(esc.AdjGross[2], 42);
    EXPECT_EQ(esc.Gross[3], 92);
    EXPECT_EQ(esc.AdjGross[3], 89);
    EXPECT_EQ(esc.HoleAdjScore[18], 0);
}

TEST(StrokeControl, FlagOfTheScoreCard) {
    EXPECT_EQ(ESCClass::flagFor(18, 1), 18);
    EXPECT_EQ(ESCClass::flagFor(-9, 1), 9);
    EXPECT_EQ(ESCClass::flagFor(9, 2), 19);
    EXPECT_EQ(ESCClass::flagFor(18, 2), 28);
    EXPECT_EQ(ESCClass::flagFor(18, 100), 18);
}

} // namespace
} // namespace bw
