// The checks of the rating and slope entry boxes, and the value normalising they do.
#pragma once
#include "common/dates.h"
#include "common/message.h"

#include <optional>
#include <string>
#include <string_view>

namespace bw {

// The entry boxes' messages are the engine's one message shape.
using BoxMessage = Message;

// Rating limited to 0..99.9 and rounded to decimalPlaces (1 or 2) as the rating box shows it.
float normaliseRating(float value, int decimalPlaces = 1);
// Slope limited to 0..199.
int normaliseSlope(int value);

// The rating box's test for a roster of `holes` holes and a golfer's sex; the
// message when it fails.
std::optional<BoxMessage> RatingValid(float rating, int holes, int sex);
// The slope box's test (55..199); the message when it fails.
std::optional<BoxMessage> SlopeValid(int slope);

// The date box's range: 01/01/1980 .. 12/31/2079 (any time of day).
bool dateInBoxRange(Date d);
// The message of a save refused for a date outside that range.
BoxMessage dateRangeMessage();

// The value of a handicap or index box's text: its number, negative when the text
// holds a "+" anywhere (a plus value); 0 when the text is not a number.
float hcpBoxValue(std::string_view text);

} // namespace bw
