// Reading the values of an import file's cells: numbers the way the import
// understands them, dates in the forms spreadsheets write, and the file's text
// brought to the stored single-byte form.
#pragma once
#include "common/dates.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bw {

// The leading number of text: optional blanks, optional sign, digits with at most
// one decimal point. 0 when there is none. A leading "+" reads as a plus value
// (negative) only when plusIsNegative is set.
double leadingNumber(std::string_view text, bool plusIsNegative = false);

// True when the whole trimmed text is one number (sign, digits, one decimal point).
bool isWholeTextNumber(std::string_view text);

// The whole number that starts text (sign and digits; the rest is ignored), read
// from at most maxChars characters. Empty when there is no digit, or when the
// digits run on beyond maxChars (a longer number is not cut to a different one).
std::optional<int64_t> leadingWholeNumber(std::string_view text, size_t maxChars = 18);

// A date as an import file spells it: m/d/yy, m/d/yyyy (also with "-" or "."),
// yyyy-m-d, optionally followed by a time h:mm[:ss] [AM|PM]. Empty when the text
// does not name a real day.
std::optional<Date> parseImportDate(std::string_view text);

// The file's bytes in the stored single-byte form: a UTF-8 byte-order mark is
// dropped, and text that is valid UTF-8 with characters beyond ASCII is converted
// to Windows-1252; anything else is taken as Windows-1252 already.
std::string importTextFromFile(std::string bytes);

} // namespace bw
