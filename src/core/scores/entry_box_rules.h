// What the validated entry boxes do with keys and texts, without the boxes: which
// typed characters pass, how a text is read and shown again when the box is left,
// the limits kept and the messages given. The program's boxes only bind these.
#pragma once
#include "common/dates.h"
#include "common/message.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bw {

enum class BoxKind { Handicap, Index, Integer, Money, Rating, Slope, Date };

// What a typed character does to a box.
struct BoxKey {
    enum What { Discard, Type, Replace };
    What what = Discard;
    char ch = 0;      // Type: the character to put in (upper case where the box makes it so)
    std::string text; // Replace: the box's whole new text, the caret after it
    bool operator==(const BoxKey&) const = default;
};

// key is the typed character ('\b' for Backspace); text is what the box holds apart
// from a selection the key would replace.
BoxKey boxKey(BoxKind kind, std::string_view text, char key);

// ---- handicap and index boxes
constexpr float kHcpBoxMin = -9.99f, kHcpBoxMax = 99.99f;
// The display pattern of a handicap box's style (0, 1 or 2 decimals) and of the index box.
std::string_view hcpBoxPattern(int style);
constexpr std::string_view kIndexBoxPattern = "#0.0;+0.0";
// The mark kept after the number: "NL", "L", "N" or "".
std::string hcpBoxMark(std::string_view text);
// A text whose value is above 99.999 or below -9.999 is cleared while typing.
bool hcpBoxTextTooBig(std::string_view text);
// The text on leaving: the value in pattern followed by the mark; an empty text or
// "*" alone stays as it is.
std::string hcpBoxLeave(std::string_view text, std::string_view pattern);
// The text for a value set by the program: limited to the box's range and formatted.
std::string hcpBoxText(float value, std::string_view pattern);

// ---- integer box
// The text's whole-number value (leading digits; 0 when none), kept within 16 bits.
int integerBoxValue(std::string_view text);
// "Value must be between" + Str(min) + " and" + Str(max), title "Need a correct value",
// when value lies outside min..max.
std::optional<Message> IntValid(int value, int intMin, int intMax);
// The language's Str of a whole number: a leading space before a non-negative one.
std::string strOfNumber(long value);

// ---- money box (amounts in ten-thousandths, as records keep them)
constexpr int64_t kMoneyBoxMin = -999999900, kMoneyBoxMax = 9999999900;
// The amount a text holds (sign, digits, one point; rounded to ten-thousandths).
int64_t moneyBoxValue(std::string_view text);
// A text above 999999.99 or below -99999.99 is cleared while typing.
bool moneyBoxTextTooBig(std::string_view text);
// "0.00;-0.00".
std::string moneyBoxText(int64_t amount);

// ---- rating and slope boxes (limits and checks in entry_boxes.h)
// The text on leaving: the value limited to 0..99.9 in "0.0" or "0.00".
std::string ratingBoxText(float value, int decimalPlaces);
std::string slopeBoxText(int value);

// ---- date box: month, day and two-digit year
// "mm/dd/yy".
std::string dateBoxText(Date d);
// Reads month, day and year separated by "/", "-" or "." or run together (mmddyy,
// mmddyyyy); a two-digit year is 1980..2079. Nothing for a day that does not exist
// or lies outside the box's range.
std::optional<Date> dateBoxValue(std::string_view text);

} // namespace bw
