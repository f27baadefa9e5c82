/*
 * Recognises numeric cell texts in one left-to-right scan that counts integer digits and decimals.
 * It then builds the display pattern from those counts and parses the digits after any sign with
 * from_chars.
 */
#include "views/workbook_number.h"

#include "common/text.h"

#include <charconv>

namespace bw {

std::optional<WorkbookNumber> workbookNumber(std::string_view text) {
    const std::string t = trim(text);
    if (t.empty()) return std::nullopt;
    size_t i = 0;
    // i moves past the sign only when there is one, so intStart marks the first digit.
    const char sign = (t[0] == '+' || t[0] == '-') ? t[i++] : '\0';
    const size_t intStart = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9')
        ++i;
    const size_t intDigits = i - intStart;
    size_t decimals = 0;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
            ++i;
            ++decimals;
        }
        if (decimals == 0) return std::nullopt; // "12." is no number the grid shows
    }
    // Refuses trailing marks such as "12.4*", a bare sign, and more than 15 digits in all.
    if (i != t.size() || intDigits + decimals == 0 || intDigits + decimals > 15)
        return std::nullopt;

    std::string pattern;
    if (intDigits == 0)
        pattern = "#"; // ".5" keeps its bare point
    else if (intDigits > 1 && t[intStart] == '0')
        pattern = std::string(intDigits, '0');
    else
        pattern = "0";
    if (decimals > 0) pattern += "." + std::string(decimals, '0');

    // Read without the locale: the program may run under one with a decimal comma.
    double value = 0;
    std::from_chars(t.data() + intStart, t.data() + t.size(), value);
    if (sign == '-') value = -value;
    // For "+2.5" the value becomes -2.5 and the pattern "0.0;+0.0", whose second section shows it
    // as +2.5; "+0" stays 0 with the plain pattern.
    if (sign == '+' && value != 0) {
        value = -value;
        pattern += ";+" + pattern;
    }
    return WorkbookNumber{value, pattern};
}

} // namespace bw
