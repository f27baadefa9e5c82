/*
 * Decides, for each kind of validated entry box, what a typed key does and how the box's text is
 * read, limited and formatted again. boxKey sends each key to the rules of its box kind and
 * answers with a BoxKey that discards the key, types one character, or replaces the whole text.
 * The read functions scan the text by hand instead of using a library parser: spaces first, then
 * an optional sign, then digits, with the size capped during the scan so nothing overflows. Each
 * handicap, money, rating and date reader has a matching writer, which lets a box show a value
 * again in its own pattern when it is left.
 */
#include "scores/entry_box_rules.h"

#include "common/numbers.h"
#include "scores/entry_boxes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <vector>

namespace bw {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool holds(std::string_view text, char c) {
    return text.find(c) != std::string_view::npos;
}

BoxKey type(char c) {
    return {BoxKey::Type, c, {}};
}

BoxKey discard() {
    return {};
}

// The key is made upper case first, so a typed 'l' or 'n' goes into the box as 'L' or 'N'. A '+'
// or '-' replaces the whole text with "+", and only when no '+' is there yet. Example: the text
// "2.5" and the key '-' give Replace "+".
BoxKey handicapKey(std::string_view text, char key) {
    const char k = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
    if (k == '\b' || k == ' ' || isDigit(k)) return type(k);
    if (k == '+' || k == '-') return holds(text, '+') ? discard() : BoxKey{BoxKey::Replace, 0, "+"};
    if (k == '.') return holds(text, '.') ? discard() : type(k);
    // A mark letter needs a number before it and may appear only once, so "12" then 'N' then 'L'
    // builds "12NL", and a second 'L' is dropped.
    if (k == 'L' || k == 'N') return !text.empty() && !holds(text, k) ? type(k) : discard();
    return discard();
}

// Keys are not made upper case here, and every letter is discarded. A '-' replaces the whole text
// with "-", so a minus sign can only start the amount.
BoxKey moneyKey(std::string_view text, char key) {
    if (key == '\b' || isDigit(key)) return type(key);
    if (key == '-') return holds(text, '-') ? discard() : BoxKey{BoxKey::Replace, 0, "-"};
    if (key == '.') return holds(text, '.') ? discard() : type(key);
    return discard(); // letters too, once made upper case
}

} // namespace

BoxKey boxKey(BoxKind kind, std::string_view text, char key) {
    switch (kind) {
    case BoxKind::Handicap:
    case BoxKind::Index:
        return handicapKey(text, key);
    case BoxKind::Integer:
    case BoxKind::Slope:
        return key == '\b' || isDigit(key) ? type(key) : discard();
    case BoxKind::Money:
        return moneyKey(text, key);
    case BoxKind::Rating:
        if (key == '\b' || isDigit(key)) return type(key);
        return key == '.' && !holds(text, '.') ? type(key) : discard();
    case BoxKind::Date:
        return key == '\b' || isDigit(key) || key == '/' ? type(key) : discard();
    }
    // Reached only for a kind value outside the enum's listed cases.
    return discard();
}

// ---- handicap and index boxes

std::string_view hcpBoxPattern(int style) {
    switch (style) {
    case 1:
        return "#0.0;+0.0";
    case 2:
        return "#0.00;+0.00";
    default:
        return "0;+0";
    }
}

std::string hcpBoxMark(std::string_view text) {
    // "NL" is tested first because it also contains 'L' and 'N'; "8.2NL" gives "NL", not "L".
    if (text.find("NL") != std::string_view::npos) return "NL";
    if (holds(text, 'L')) return "L";
    if (holds(text, 'N')) return "N";
    return "";
}

bool hcpBoxTextTooBig(std::string_view text) {
    const float v = hcpBoxValue(text);
    // These bounds lie just beyond the box's kHcpBoxMin and kHcpBoxMax, so any value that rounds
    // into range on display is still accepted.
    return v > 99.999f || v < -9.999f;
}

std::string hcpBoxLeave(std::string_view text, std::string_view pattern) {
    std::string_view t = text;
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ')
        t.remove_suffix(1);
    // Spaces are trimmed only for this test. An empty or "*" text is returned untouched, with its
    // spaces. Any other text keeps only its value and its mark, so a '*' in it is dropped.
    if (t.empty() || t == "*") return std::string(text);
    return FormatNumber(hcpBoxValue(text), pattern) + hcpBoxMark(text);
}

std::string hcpBoxText(float value, std::string_view pattern) {
    if (!std::isfinite(value)) value = 0;
    return FormatNumber(std::clamp(value, kHcpBoxMin, kHcpBoxMax), pattern);
}

// ---- integer box

int integerBoxValue(std::string_view text) {
    // Leading digits are read up to the first character that is not a digit, so " 42x" gives 42
    // and "abc" gives 0. The running value is capped at 1000000 so the long never overflows. The
    // result is then clamped to the int16 range, so "-40000" gives -32768.
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long v = 0;
    for (; i < text.size() && isDigit(text[i]); ++i)
        v = std::min(v * 10 + (text[i] - '0'), 1000000L);
    if (negative) v = -v;
    return static_cast<int>(std::clamp<long>(v, std::numeric_limits<int16_t>::min(),
                                             std::numeric_limits<int16_t>::max()));
}

std::string strOfNumber(long value) {
    // IntValid(5, 1, 3) builds "Value must be between" + " 1" + " and" + " 3", which reads
    // "between 1 and 3".
    return (value >= 0 ? " " : "") + std::to_string(value);
}

std::optional<Message> IntValid(int value, int intMin, int intMax) {
    if (value >= intMin && value <= intMax) return std::nullopt;
    return Message::notice("Need a correct value", "Value must be between" + strOfNumber(intMin) +
                                                       " and" + strOfNumber(intMax));
}

// ---- money box

int64_t moneyBoxValue(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    // Whole part, then up to five decimals (the fifth only rounds), no floats on the way.
    int64_t whole = 0;
    // The whole part is capped at 1e11, so whole * 10000 fits in int64 with room to spare.
    for (; i < text.size() && isDigit(text[i]); ++i)
        whole = std::min<int64_t>(whole * 10 + (text[i] - '0'), 100000000000LL);
    int64_t frac = 0;
    int places = 0;
    int roundDigit = 0;
    // Up to four decimal digits are kept. A fifth digit is stored only to round: 5 or more adds
    // one unit. Any digits after the fifth are ignored. Example: "1.23456" gives frac 2345,
    // roundDigit 5, result 12346.
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && isDigit(text[i]); ++i) {
            if (places < 4) {
                frac = frac * 10 + (text[i] - '0');
                ++places;
            } else if (places == 4) {
                roundDigit = text[i] - '0';
                ++places;
            }
        }
    }
    // Pads a short fraction to four places: "12.345" gives frac 3450, so the amount is 123450.
    for (int p = std::min(places, 4); p < 4; ++p)
        frac *= 10;
    // Rounding is done on the magnitude before the sign is applied, so halves round away from zero
    // for negative amounts too.
    int64_t v = whole * 10000 + frac + (roundDigit >= 5 ? 1 : 0);
    return negative ? -v : v;
}

bool moneyBoxTextTooBig(std::string_view text) {
    const int64_t v = moneyBoxValue(text);
    // kMoneyBoxMax 9999999900 is 999999.99 and kMoneyBoxMin -999999900 is -99999.99 in
    // ten-thousandths.
    return v > kMoneyBoxMax || v < kMoneyBoxMin;
}

std::string moneyBoxText(int64_t amount) {
    // Cents, halves away from zero, as the display pattern rounds.
    const int64_t mag = amount < 0 ? -amount : amount;
    // Example: 123450 gives (123450 + 50) / 100 = 1235 cents, shown as "12.35". An amount of -49
    // rounds to 0 cents and shows "0.00", with no minus sign.
    const int64_t cents = (mag + 50) / 100;
    std::string digits = std::to_string(cents / 100);
    const int64_t c = cents % 100;
    std::string out = (amount < 0 && cents != 0 ? "-" : "") + digits + "." + (c < 10 ? "0" : "") +
                      std::to_string(c);
    return out;
}

// ---- rating and slope boxes

std::string ratingBoxText(float value, int decimalPlaces) {
    return FormatNumber(normaliseRating(value, decimalPlaces), decimalPlaces == 2 ? "0.00" : "0.0");
}

std::string slopeBoxText(int value) {
    return std::to_string(normaliseSlope(value));
}

// ---- date box

std::string dateBoxText(Date d) {
    return formatDate(d, "mm/dd/yy");
}

std::optional<Date> dateBoxValue(std::string_view text) {
    // The text is split into runs of digits. A separator starts a new part only after a non-empty
    // one, so "3//7" gives two parts. Any other character rejects the whole text.
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (isDigit(c))
            parts.back() += c;
        else if (c == '/' || c == '-' || c == '.' || c == ' ') {
            if (!parts.back().empty()) parts.emplace_back();
        } else
            return std::nullopt;
    }
    // An empty text leaves no parts after this, and the size test below then rejects it.
    if (parts.back().empty()) parts.pop_back();
    if (parts.size() == 1) {
        // Run together: mmddyy or mmddyyyy.
        const std::string& s = parts[0];
        if (s.size() != 6 && s.size() != 8) return std::nullopt;
        // "030724" gives "03", "07", "24", and "03072024" gives "03", "07", "2024".
        parts = {s.substr(0, 2), s.substr(2, 2), s.substr(4)};
    }
    if (parts.size() != 3 || parts[0].size() > 2 || parts[1].size() > 2) return std::nullopt;
    if (parts[2].size() != 2 && parts[2].size() != 4) return std::nullopt;
    // Every part is a non-empty digit string of at most four characters here, so stoi cannot throw
    // or overflow.
    const int month = std::stoi(parts[0]);
    const int day = std::stoi(parts[1]);
    int year = std::stoi(parts[2]);
    // Example: "24" gives 2024 and "85" gives 1985. A four-digit year is still held to 1980..2079
    // by dateInBoxRange.
    if (parts[2].size() == 2) year += year >= 80 ? 1900 : 2000;
    if (!partsAreValid(year, month, day)) return std::nullopt;
    const Date d = dateFromParts(year, month, day);
    if (!dateInBoxRange(d)) return std::nullopt;
    return d;
}

} // namespace bw
