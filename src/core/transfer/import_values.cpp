/*
 * Turns import cell text into numbers, whole numbers and dates, and prepares a file's raw bytes as
 * text. Dates are split into three numbers by threeNumbers, an optional clock time after the first
 * space is read by parseTime, and parseImportDate checks and builds the date from both. File bytes
 * that start with a UTF-8 byte order mark, or that are well-formed UTF-8 holding non-ASCII bytes,
 * are converted to code page 1252; other bytes are returned unchanged.
 */
#include "transfer/import_values.h"

#include "common/text.h"

#include <cctype>
#include <cstdlib>
#include <vector>

namespace bw {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// True only when every lead byte has the right count of continuation bytes and at least one byte
// is non-ASCII, so pure ASCII text never goes through conversion. Lead bytes 0x80–0xC1 and above
// 0xF4 fail at once.
bool validUtf8WithNonAscii(std::string_view s) {
    bool nonAscii = false;
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        nonAscii = true;
        size_t len;
        if (c >= 0xC2 && c <= 0xDF)
            len = 2;
        else if ((c & 0xF0) == 0xE0)
            len = 3;
        else if (c >= 0xF0 && c <= 0xF4)
            len = 4;
        else
            return false;
        if (i + len > s.size()) return false;
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += len;
    }
    return nonAscii;
}

// Splits "a/b/c" style parts; returns false unless there are exactly three numbers.
bool threeNumbers(std::string_view t, int (&out)[3], int (&digits)[3]) {
    int part = 0;
    size_t i = 0;
    while (part < 3) {
        size_t start = i;
        long v = 0;
        // Each part takes at most five digits; a sixth digit then fails the separator test, so
        // "123456/1/1" is refused.
        while (i < t.size() && isDigit(t[i]) && i - start < 5)
            v = v * 10 + (t[i++] - '0');
        if (i == start) return false;
        out[part] = static_cast<int>(v);
        digits[part] = static_cast<int>(i - start);
        ++part;
        if (part < 3) {
            if (i >= t.size() || (t[i] != '/' && t[i] != '-' && t[i] != '.')) return false;
            ++i;
        }
    }
    return i == t.size();
}

std::optional<DateParts> parseTime(std::string_view t) {
    DateParts p;
    std::string s = toUpper(trim(t));
    bool pm = false, am = false;
    if (endsWithNoCase(s, "PM"))
        pm = true;
    else if (endsWithNoCase(s, "AM"))
        am = true;
    if (pm || am) s = trimRight(s.substr(0, s.size() - 2));
    int vals[3] = {0, 0, 0};
    int n = 0;
    size_t i = 0;
    while (n < 3) {
        size_t start = i;
        int v = 0;
        // Parts are capped at three digits, so "1234:00" is refused.
        while (i < s.size() && isDigit(s[i]) && i - start < 3)
            v = v * 10 + (s[i++] - '0');
        if (i == start) return std::nullopt;
        vals[n++] = v;
        // A time may end after two parts ("9:30"); a single number such as "9" is rejected below
        // because n stays 1.
        if (i == s.size()) break;
        if (s[i] != ':') return std::nullopt;
        ++i;
    }
    if (i != s.size() || n < 2) return std::nullopt;
    int h = vals[0];
    if (am || pm) {
        if (h < 1 || h > 12) return std::nullopt;
        // 12 AM becomes hour 0 and 12 PM stays 12; "1:05 PM" gives hour 13.
        if (h == 12) h = 0;
        if (pm) h += 12;
    }
    p.hour = h;
    p.minute = vals[1];
    p.second = vals[2];
    return p;
}

} // namespace

double leadingNumber(std::string_view text, bool plusIsNegative) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        // With plusIsNegative a leading '+' also negates, so "+2.5" gives -2.5.
        negative = text[i] == '-' || plusIsNegative;
        ++i;
    }
    std::string digits;
    bool point = false, any = false;
    // A second point ends the number, so "1.2.3" gives 1.2; a lone "." has no digit and gives 0.
    for (; i < text.size() && digits.size() < 64; ++i) {
        char c = text[i];
        if (isDigit(c)) {
            digits += c;
            any = true;
        } else if (c == '.' && !point) {
            digits += c;
            point = true;
        } else {
            break;
        }
    }
    if (!any) return 0;
    double v = std::strtod(digits.c_str(), nullptr);
    return negative ? -v : v;
}

bool isWholeTextNumber(std::string_view text) {
    std::string t = trim(text);
    size_t i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    bool point = false, any = false;
    for (; i < t.size(); ++i) {
        if (isDigit(t[i]))
            any = true;
        else if (t[i] == '.' && !point)
            point = true;
        else
            return false;
    }
    return any;
}

std::optional<int64_t> leadingWholeNumber(std::string_view text, size_t maxChars) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    size_t start = i;
    int64_t v = 0;
    while (i < text.size() && isDigit(text[i])) {
        // The limit counts from the start of text, leading spaces and sign included: with maxChars
        // 3, "-123" is refused.
        if (i + 1 > maxChars) return std::nullopt; // digits beyond the allowed length
        v = v * 10 + (text[i] - '0');
        ++i;
    }
    if (i == start) return std::nullopt;
    return negative ? -v : v;
}

std::optional<Date> parseImportDate(std::string_view text) {
    std::string t = trim(text);
    if (t.empty() || t.size() > 40) return std::nullopt;
    std::string datePart = t, timePart;
    // Only the first space splits, so everything after it must parse as a time.
    if (size_t sp = t.find(' '); sp != std::string::npos) {
        datePart = t.substr(0, sp);
        timePart = t.substr(sp + 1);
    }
    int v[3], d[3];
    if (!threeNumbers(datePart, v, d)) return std::nullopt;
    int year, month, day;
    // A four-digit first part means year/month/day; otherwise month/day/year, where one- or
    // two-digit years below 30 fall in the 2000s ("3/4/29" is 2029, "3/4/85" is 1985) and a
    // three-digit year is refused.
    if (d[0] == 4) {
        year = v[0];
        month = v[1];
        day = v[2];
    } else {
        month = v[0];
        day = v[1];
        year = v[2];
        if (d[2] <= 2)
            year += year < 30 ? 2000 : 1900;
        else if (d[2] != 4)
            return std::nullopt;
    }
    DateParts tp;
    if (!timePart.empty()) {
        auto parsed = parseTime(timePart);
        if (!parsed) return std::nullopt;
        tp = *parsed;
    }
    if (!partsAreValid(year, month, day, tp.hour, tp.minute, tp.second)) return std::nullopt;
    return dateFromParts(year, month, day, tp.hour, tp.minute, tp.second);
}

std::string importTextFromFile(std::string bytes) {
    if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF &&
        static_cast<unsigned char>(bytes[1]) == 0xBB &&
        static_cast<unsigned char>(bytes[2]) == 0xBF) {
        // The mark is dropped so it does not reach the converted text.
        bytes.erase(0, 3);
        return utf8ToCp1252(bytes);
    }
    if (validUtf8WithNonAscii(bytes)) return utf8ToCp1252(bytes);
    return bytes;
}

} // namespace bw
