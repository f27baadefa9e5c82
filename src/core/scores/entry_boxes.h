// The checks of the rating and slope entry boxes, and the value normalising they do.
#pragma once
#include <optional>
#include <string>

namespace bw {

struct BoxMessage {
    std::string title;
    std::string text;
};

// Rating limited to 0..99.9 and rounded to decimalPlaces (1 or 2) as the rating box shows it.
float normaliseRating(float value, int decimalPlaces = 1);
// Slope limited to 0..199.
int normaliseSlope(int value);

// The rating box's test for a roster of `holes` holes and a golfer's sex; the
// message when it fails.
std::optional<BoxMessage> RatingValid(float rating, int holes, int sex);
// The slope box's test (55..199); the message when it fails.
std::optional<BoxMessage> SlopeValid(int slope);

} // namespace bw
