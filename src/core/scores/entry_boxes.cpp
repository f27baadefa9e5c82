/*
 * Holds the shared normalising and checking steps behind the rating, slope, date and handicap
 * boxes. Both the box rules and the score windows call them, so a value is clamped and rounded the
 * same way before it is checked or stored.
 */
#include "scores/entry_boxes.h"

#include "common/numbers.h"
#include "courses/tee_editing.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace bw {

float normaliseRating(float value, int decimalPlaces) {
    if (!std::isfinite(value)) value = 0;
    value = std::clamp(value, 0.0f, 99.9f);
    // The box shows the value formatted and reads it back from that text.
    return ParseNumber(FormatNumber(value, decimalPlaces == 2 ? "0.00" : "0.0"));
}

int normaliseSlope(int value) {
    return std::clamp(value, 0, 199);
}

std::optional<BoxMessage> RatingValid(float rating, int holes, int sex) {
    std::string text = ratingProblem(rating, holes, sex);
    if (text.empty()) return std::nullopt;
    return BoxMessage{"Need a correct rating", text};
}

std::optional<BoxMessage> SlopeValid(int slope) {
    std::string text = slopeProblem(slope);
    if (text.empty()) return std::nullopt;
    return BoxMessage{"Need a correct slope", text};
}

bool dateInBoxRange(Date d) {
    // The upper bound is exclusive at 01/01/2080, so any time of day on 12/31/2079 still passes.
    return d >= dateFromParts(1980, 1, 1) && d < dateFromParts(2080, 1, 1);
}

BoxMessage dateRangeMessage() {
    return {"Notice", "The date must be between 01/01/1980 and 12/31/2079."};
}

float hcpBoxValue(std::string_view text) {
    std::string digits;
    for (char c : text)
        if (c != '+' && c != ' ') digits += c;
    // Only a '+' marks a plus value. fabs drops any minus sign, so "-3" reads as 3 and "+2.5" as
    // -2.5. A non-finite result reads as 0.
    float v = std::fabs(ParseNumber(digits));
    if (!std::isfinite(v)) return 0;
    return text.find('+') != std::string_view::npos ? -v : v;
}

} // namespace bw
