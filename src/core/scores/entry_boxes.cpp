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

} // namespace bw
