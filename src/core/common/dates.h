// Dates are day counts from 30 December 1899 (day 0); the fraction is the time of day.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace bw {

using Date = double;

struct DateParts {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0;
};

// Earliest and latest representable dates: 1 January 100 and 31 December 9999.
constexpr Date kMinDate = -657434.0;
constexpr Date kMaxDate = 2958465.99999;

Date dateFromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
// False when the parts do not name a real calendar day and time.
bool partsAreValid(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
DateParts partsFromDate(Date d);

// True when the value is a representable date.
bool IsValidDate(Date d);

Date nowDate();   // the current date and time
Date todayDate(); // the current date, no time

// "mm/dd/yy", "MMDDYYYY", "YYYYMMDDHHMMSS", "YYYY-MM-DD" (ISO); unknown formats give "mm/dd/yy".
std::string formatDate(Date d, std::string_view format = "mm/dd/yy");

// "YYYYMMDDHHMMSS"; 0 means now.
std::string StampText(Date value);
// Reads "YYYYMMDDHHMMSS"; returns fallback when the text is not a valid date.
Date ParseStamp(std::string_view text, Date fallback);

// Reads "YYYY-MM-DD" (the command line's form) or "mm/dd/yy" / "mm/dd/yyyy".
std::optional<Date> parseDate(std::string_view text);

// Whole days only (drops the time of day, toward the earlier day).
Date dateOnly(Date d);

} // namespace bw
