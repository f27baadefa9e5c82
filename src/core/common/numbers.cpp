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

// One ";"-separated section of a pattern, taken apart once: the literal texts around
// the digits, the digit placeholders before and after the point, grouping.
struct Section {
    bool literalOnly = false; // no placeholder: the section is shown as it is
    std::string prefix, suffix;
    std::string fracPh; // "0" and "#" after the point
    bool hasPoint = false;
    bool grouping = false;
    bool fracHasZero = false;
    size_t zeroCount = 0; // integer digits always shown
};

struct Pattern {
    std::array<Section, 3> sections;
    size_t count = 0; // sections in the text (only the first three are ever used)
};

Section parseSection(std::string_view sec) {
    Section out;
    // The numeric part: from the first placeholder to the last one.
    const size_t first = sec.find_first_of("0#");
    if (first == std::string_view::npos) {
        out.literalOnly = true;
        out.prefix = std::string(sec);
        return out;
    }
    const size_t last = sec.find_last_of("0#");
    out.prefix = std::string(sec.substr(0, first));
    out.suffix = std::string(sec.substr(last + 1));
    const std::string_view body = sec.substr(first, last - first + 1);
    const size_t dot = body.find('.');
    out.hasPoint = dot != std::string_view::npos;
    const std::string_view intPat = out.hasPoint ? body.substr(0, dot) : body;
    const std::string_view fracPat = out.hasPoint ? body.substr(dot + 1) : std::string_view();
    out.grouping = intPat.find(',') != std::string_view::npos;
    std::string intPh;
    for (char c : intPat)
        if (c == '0' || c == '#') intPh += c;
    for (char c : fracPat)
        if (c == '0' || c == '#') out.fracPh += c;
    // Integer digits from the first "0" placeholder on are always shown.
    const size_t zero = intPh.find('0');
    out.zeroCount = zero == std::string::npos ? 0 : intPh.size() - zero;
    out.fracHasZero = out.fracPh.find('0') != std::string::npos;
    return out;
}

Pattern parsePattern(std::string_view pattern) {
    Pattern out;
    size_t start = 0;
    for (;;) {
        const size_t semi = pattern.find(';', start);
        if (out.count < out.sections.size())
            out.sections[out.count] = parseSection(
                pattern.substr(start, semi == std::string_view::npos ? semi : semi - start));
        ++out.count;
        if (semi == std::string_view::npos) return out;
        start = semi + 1;
    }
}

// Reports and lists use a handful of patterns many thousands of times: each is taken
// apart once and kept here, per thread, the oldest giving way when the cache is full.
const Pattern& cachedPattern(std::string_view text) {
    struct Entry {
        std::string text;
        Pattern pattern;
    };
    constexpr size_t kKept = 16;
    thread_local std::array<Entry, kKept> kept;
    thread_local size_t used = 0, next = 0;
    for (size_t i = 0; i < used; ++i)
        if (kept[i].text == text) return kept[i].pattern;
    Entry& e = used < kKept ? kept[used++] : kept[next++ % kKept];
    e.text = std::string(text);
    e.pattern = parsePattern(text);
    return e.pattern;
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

std::string formatSection(double absValue, const Section& sec) {
    if (sec.literalOnly) return sec.prefix;
    const int decimals = static_cast<int>(sec.fracPh.size());
    int intDigits = 0;
    std::string digits = roundedDigits(absValue, decimals, intDigits);
    std::string intPart = digits.substr(0, intDigits);
    std::string fracPart = digits.substr(intDigits, decimals);
    // Strip leading zeros, then pad to the count of "0" placeholders.
    size_t nz = intPart.find_first_not_of('0');
    intPart = nz == std::string::npos ? "" : intPart.substr(nz);
    if (intPart.size() < sec.zeroCount) intPart.insert(0, sec.zeroCount - intPart.size(), '0');
    if (sec.grouping) {
        std::string g;
        int n = 0;
        for (int i = static_cast<int>(intPart.size()) - 1; i >= 0; --i) {
            g.insert(g.begin(), intPart[i]);
            if (++n % 3 == 0 && i > 0) g.insert(g.begin(), ',');
        }
        intPart = g;
    }
    // Optional fraction digits ("#") drop trailing zeros.
    while (!fracPart.empty()) {
        size_t i = fracPart.size() - 1;
        if (sec.fracPh[i] == '#' && fracPart[i] == '0')
            fracPart.pop_back();
        else
            break;
    }
    // Literals inside the body (other than "," and placeholders) stay in place only
    // before the integer digits; patterns here keep them outside the body.
    std::string out = sec.prefix;
    out += intPart;
    if (sec.hasPoint && (!fracPart.empty() || !sec.fracPh.empty())) {
        if (!fracPart.empty()) {
            out += '.';
            out += fracPart;
        } else if (sec.fracHasZero) {
            out += '.';
        }
    }
    out += sec.suffix;
    return out;
}

} // namespace

std::string FormatNumber(double value, std::string_view pattern) {
    const Pattern& p = cachedPattern(pattern);
    if (!std::isfinite(value)) value = 0;
    double absValue = std::fabs(value);
    if (value < 0) {
        if (p.count >= 2) {
            // A value that rounds to zero in the negative section still uses it.
            return formatSection(absValue, p.sections[1]);
        }
        std::string s = formatSection(absValue, p.sections[0]);
        // "-" only when something non-zero shows.
        bool nonZero = s.find_first_of("123456789") != std::string::npos;
        return nonZero ? "-" + s : s;
    }
    if (value == 0 && p.count >= 3) return formatSection(0, p.sections[2]);
    return formatSection(absValue, p.sections[0]);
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
