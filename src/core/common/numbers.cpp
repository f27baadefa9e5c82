#include "common/numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace bw {

float roundHalfEven(float value) {
    return std::nearbyint(value);
}
double roundHalfEven(double value) {
    return std::nearbyint(value);
}
float Fix(float value) {
    return std::trunc(value);
}
double Fix(double value) {
    return std::trunc(value);
}

namespace {

// The pattern's ";"-separated sections; only the first three are ever used.
struct Sections {
    std::array<std::string_view, 3> text;
    size_t count = 0;
};

Sections splitSections(std::string_view pattern) {
    Sections out;
    size_t start = 0;
    for (;;) {
        const size_t semi = pattern.find(';', start);
        if (out.count < out.text.size())
            out.text[out.count] =
                pattern.substr(start, semi == std::string_view::npos ? semi : semi - start);
        ++out.count;
        if (semi == std::string_view::npos) return out;
        start = semi + 1;
    }
}

// Decimal digits of |value| rounded half away from zero to `decimals` places,
// taken from the value's 15-significant-digit form so that 0.15 rounds to 0.2.
std::string roundedDigits(double value, int decimals, int& intDigits) {
    char buf[64];
    // to_chars gives printf's "%.14e" text without the locale machinery.
    auto done = std::to_chars(buf, buf + sizeof buf - 1, std::fabs(value),
                              std::chars_format::scientific, 14);
    // buf: d.dddddddddddddde[+-]xx
    std::string mant(15, '0');
    mant[0] = buf[0];
    std::copy(buf + 2, buf + 16, mant.begin() + 1);
    int exp = 0;
    std::from_chars(buf + 18, done.ptr, exp);
    if (buf[17] == '-') exp = -exp;
    // Digits before the point: exp + 1 (may be <= 0).
    int pointPos = exp + 1;
    int keep = pointPos + decimals; // number of mantissa digits to keep
    std::string digits;
    if (keep < 0) {
        digits = "";
    } else {
        digits = mant.substr(0, std::min<size_t>(keep, mant.size()));
        while (static_cast<int>(digits.size()) < keep)
            digits += '0';
        bool up = keep < static_cast<int>(mant.size()) && mant[keep] >= '5';
        if (up) {
            int i = static_cast<int>(digits.size()) - 1;
            while (i >= 0 && digits[i] == '9')
                digits[i--] = '0';
            if (i >= 0)
                digits[i]++;
            else {
                digits.insert(digits.begin(), '1');
                ++pointPos;
            }
        }
    }
    // Left-pad so there is at least one integer position.
    if (pointPos <= 0) {
        digits = std::string(-pointPos, '0') + digits;
        pointPos = 0;
    }
    while (static_cast<int>(digits.size()) < pointPos + decimals)
        digits += '0';
    intDigits = pointPos;
    return digits;
}

std::string formatSection(double absValue, std::string_view sec) {
    // Locate the numeric part: from the first placeholder to the last one.
    size_t first = sec.find_first_of("0#");
    if (first == std::string::npos) return std::string(sec); // all literal
    size_t last = sec.find_last_of("0#");
    std::string_view prefix = sec.substr(0, first);
    std::string_view suffix = sec.substr(last + 1);
    std::string_view body = sec.substr(first, last - first + 1);
    size_t dot = body.find('.');
    std::string_view intPat = dot == std::string::npos ? body : body.substr(0, dot);
    std::string_view fracPat = dot == std::string::npos ? "" : body.substr(dot + 1);
    bool grouping = intPat.find(',') != std::string::npos;
    std::string intPh, fracPh;
    for (char c : intPat)
        if (c == '0' || c == '#') intPh += c;
    for (char c : fracPat)
        if (c == '0' || c == '#') fracPh += c;
    int decimals = static_cast<int>(fracPh.size());
    int intDigits = 0;
    std::string digits = roundedDigits(absValue, decimals, intDigits);
    std::string intPart = digits.substr(0, intDigits);
    std::string fracPart = digits.substr(intDigits, decimals);
    // Strip leading zeros, then pad to the count of "0" placeholders.
    size_t nz = intPart.find_first_not_of('0');
    intPart = nz == std::string::npos ? "" : intPart.substr(nz);
    size_t zeroCount = 0;
    for (size_t i = 0; i < intPh.size(); ++i)
        if (intPh[i] == '0') {
            zeroCount = intPh.size() - i;
            break;
        }
    while (intPart.size() < zeroCount)
        intPart.insert(intPart.begin(), '0');
    if (grouping) {
        std::string g;
        int n = 0;
        for (int i = static_cast<int>(intPart.size()) - 1; i >= 0; --i) {
            g.insert(g.begin(), intPart[i]);
            if (++n % 3 == 0 && i > 0) g.insert(g.begin(), ',');
        }
        intPart = g;
    }
    // Optional fraction digits ("#") drop trailing zeros.
    while (!fracPart.empty() && fracPart.size() > 0) {
        size_t i = fracPart.size() - 1;
        if (fracPh[i] == '#' && fracPart[i] == '0')
            fracPart.pop_back();
        else
            break;
    }
    // Literals inside the body (other than "," and placeholders) stay in place only
    // before the integer digits; patterns here keep them outside the body.
    std::string out(prefix);
    out += intPart;
    if (dot != std::string::npos && (!fracPart.empty() || fracPh.empty() == false)) {
        if (!fracPart.empty())
            out += "." + fracPart;
        else if (fracPh.find('0') != std::string::npos)
            out += ".";
    }
    out += suffix;
    return out;
}

} // namespace

std::string FormatNumber(double value, std::string_view pattern) {
    const Sections secs = splitSections(pattern);
    if (!std::isfinite(value)) value = 0;
    double absValue = std::fabs(value);
    if (value < 0) {
        if (secs.count >= 2) {
            // A value that rounds to zero in the negative section still uses it.
            return formatSection(absValue, secs.text[1]);
        }
        std::string s = formatSection(absValue, secs.text[0]);
        // "-" only when something non-zero shows.
        bool nonZero = s.find_first_of("123456789") != std::string::npos;
        return nonZero ? "-" + s : s;
    }
    if (value == 0 && secs.count >= 3) return formatSection(0, secs.text[2]);
    return formatSection(absValue, secs.text[0]);
}

float ParseNumber(std::string_view text, bool decimalComma) {
    std::string t;
    for (char c : text)
        t += (decimalComma && c == ',') ? '.' : c;
    size_t i = 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t'))
        ++i;
    std::string num;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) num += t[i++];
    bool dot = false, digit = false;
    for (; i < t.size(); ++i) {
        char c = t[i];
        if (c >= '0' && c <= '9') {
            num += c;
            digit = true;
        } else if (c == '.' && !dot) {
            num += c;
            dot = true;
        } else
            break;
    }
    if (!digit) return 0.0f;
    return std::strtof(num.c_str(), nullptr);
}

} // namespace bw
