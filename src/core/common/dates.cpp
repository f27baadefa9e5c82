/*
 * Converts between calendar dates and Date day counts, formats them in four fixed layouts and
 * parses two text forms. Every conversion goes through daysFromCivil or civilFromDays, which count
 * days from 1970-01-01; kEpochOffset shifts those counts onto the Date scale, and the time of day
 * is the fraction of 86400 seconds. Text input is checked with allDigits before toInt and with
 * partsAreValid before any conversion, so dateFromParts only receives real days in years 100 to
 * 9999.
 */
#include "common/dates.h"

#include <cmath>
#include <ctime>

namespace bw {
namespace {

// Days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar.
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // Counting years from March puts the leap day last, so each month's offset within the year is
    // fixed; January and February belong to the year before.
    y -= m <= 2;
    // An era is 400 years (146097 days); subtracting 399 makes the division round down for
    // negative years.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year: 153 days per five months gives month starts 0, 31, 61 and so
    // on. For January 1 the month index is 10, and (1530 + 2) / 5 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Trace for 1970-01-01: y = 1969, era 4, yoe 369, doy 306, doe 135080; 4 * 146097 + 135080 =
    // 719468, so the result is 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void civilFromDays(long long z, int& y, int& m, int& d) {
    // Inverse of daysFromCivil. z = 0 gives doe 135080, yoe 369, doy 306 and mp 10, which yields
    // 1970-01-01.
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The divisions remove the extra leap days of each 4-, 100- and 400-year span, so dividing by
    // 365 gives the year within the era.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long yy = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February (m <= 2) fall in the next civil year, which undoes the March shift.
    y = static_cast<int>(yy + (m <= 2));
}

// Adding this to a day count from 1970-01-01 gives a Date, whose day 0 is 30 December 1899.
constexpr long long kEpochOffset = 25569; // 1970-01-01 as a day count

int daysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Leap years are divisible by 4 but not by 100, or are divisible by 400: 2000 has a 29
    // February and 1900 does not.
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
    return days[m - 1];
}

bool allDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// There are no checks and no sign handling: callers pass only text that allDigits accepted, at
// most four digits.
int toInt(std::string_view s) {
    int v = 0;
    for (char c : s)
        v = v * 10 + (c - '0');
    return v;
}

} // namespace

bool partsAreValid(int year, int month, int day, int hour, int minute, int second) {
    // The year range matches kMinDate..kMaxDate. The && chain tests the day only after the month
    // is known to be 1..12, since daysInMonth indexes its table by month.
    return year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 &&
           minute < 60 && second >= 0 && second < 60;
}

Date dateFromParts(int year, int month, int day, int hour, int minute, int second) {
    double days = static_cast<double>(
        daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
        kEpochOffset);
    // Example: 1970-01-01 12:00:00 gives 25569 + 0.5 = 25569.5.
    double frac = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    // Before day 0 the time still counts forward from midnight: the sign of the
    // whole part carries the day, the fraction is added by magnitude.
    return days < 0 ? days - frac : days + frac;
}

DateParts partsFromDate(Date d) {
    DateParts p;
    // An invalid Date gives the default parts, 30 December 1899 at midnight.
    if (!IsValidDate(d)) return p;
    double whole = std::trunc(d);
    double frac = std::fabs(d - whole);
    // The fraction's magnitude is rounded to whole seconds. For -1.25, whole is -1 and frac is
    // 0.25, so the result is 06:00 on day -1.
    long long secs = std::llround(frac * 86400.0);
    if (secs >= 86400) {
        // The time counts forward from midnight on either side of day 0, so a time
        // that rounds up to midnight is the start of the next calendar day.
        secs -= 86400;
        whole += 1;
    }
    civilFromDays(static_cast<long long>(whole) - kEpochOffset, p.year, p.month, p.day);
    p.hour = static_cast<int>(secs / 3600);
    p.minute = static_cast<int>(secs / 60 % 60);
    p.second = static_cast<int>(secs % 60);
    return p;
}

bool IsValidDate(Date d) {
    // Before day 0 the time lies below the whole day, so times on the earliest day reach almost a
    // full day under kMinDate.
    return std::isfinite(d) && d >= kMinDate - 0.99999 && d <= kMaxDate;
}

Date nowDate() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    // Local time is used, not UTC.
    localtime_r(&t, &tm);
    return dateFromParts(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                         tm.tm_sec);
}

Date todayDate() {
    return dateOnly(nowDate());
}

Date dateOnly(Date d) {
    // Truncating toward zero drops the time on both sides of day 0, because negative dates carry
    // their time below the whole day: -2.25 becomes -2.
    return d < 0 ? std::ceil(d) : std::floor(d);
}

namespace {
// n as exactly width digits: every part of a valid date fits (years 100..9999).
void appendDigits(std::string& out, int n, int width) {
    // width must be 1..4 and n non-negative. Only the low width digits of n are written,
    // zero-padded on the left.
    char d[4];
    for (int i = width - 1; i >= 0; --i, n /= 10)
        d[i] = static_cast<char>('0' + n % 10);
    out.append(d, static_cast<size_t>(width));
}
} // namespace

// Built digit by digit rather than with printf: reports format a date per score line.
std::string formatDate(Date d, std::string_view format) {
    const DateParts p = partsFromDate(d);
    std::string out;
    if (format == "MMDDYYYY") {
        appendDigits(out, p.month, 2);
        appendDigits(out, p.day, 2);
        appendDigits(out, p.year, 4);
    } else if (format == "YYYYMMDDHHMMSS") {
        appendDigits(out, p.year, 4);
        for (int part : {p.month, p.day, p.hour, p.minute, p.second})
            appendDigits(out, part, 2);
    } else if (format == "YYYY-MM-DD") {
        appendDigits(out, p.year, 4);
        out += '-';
        appendDigits(out, p.month, 2);
        out += '-';
        appendDigits(out, p.day, 2);
    } else {
        appendDigits(out, p.month, 2);
        out += '/';
        appendDigits(out, p.day, 2);
        out += '/';
        // The year is cut to two digits: 2024 gives 24. An invalid date gives the default parts,
        // so the result is 12/30/99.
        appendDigits(out, p.year % 100, 2);
    }
    return out;
}

std::string StampText(Date value) {
    // Zero (exactly day 0) and values that are not representable both stamp the current time.
    if (value == 0 || !IsValidDate(value)) value = nowDate();
    return formatDate(value, "YYYYMMDDHHMMSS");
}

Date ParseStamp(std::string_view text, Date fallback) {
    // Only the first 14 characters are read; anything after them is ignored.
    if (text.size() < 14 || !allDigits(text.substr(0, 14))) return fallback;
    int y = toInt(text.substr(0, 4)), mo = toInt(text.substr(4, 2)), d = toInt(text.substr(6, 2));
    int h = toInt(text.substr(8, 2)), mi = toInt(text.substr(10, 2)), s = toInt(text.substr(12, 2));
    if (!partsAreValid(y, mo, d, h, mi, s)) return fallback;
    return dateFromParts(y, mo, d, h, mi, s);
}

std::optional<Date> parseDate(std::string_view t) {
    int y, m, d;
    // The length test comes first, so reading t[4] and t[7] stays inside the text.
    if (t.size() == 10 && t[4] == '-' && t[7] == '-' && allDigits(t.substr(0, 4)) &&
        allDigits(t.substr(5, 2)) && allDigits(t.substr(8, 2))) {
        y = toInt(t.substr(0, 4));
        m = toInt(t.substr(5, 2));
        d = toInt(t.substr(8, 2));
    } else if ((t.size() == 8 || t.size() == 10) && t[2] == '/' && t[5] == '/' &&
               allDigits(t.substr(0, 2)) && allDigits(t.substr(3, 2)) && allDigits(t.substr(6))) {
        m = toInt(t.substr(0, 2));
        d = toInt(t.substr(3, 2));
        y = toInt(t.substr(6));
        // Two-digit years follow the usual window: 00..29 are 2000s, 30..99 are 1900s.
        if (t.size() == 8) y += y < 30 ? 2000 : 1900;
    } else {
        return std::nullopt;
    }
    // Four-digit years below 100 are refused, so 01/02/0099 fails.
    if (!partsAreValid(y, m, d)) return std::nullopt;
    return dateFromParts(y, m, d);
}

} // namespace bw
