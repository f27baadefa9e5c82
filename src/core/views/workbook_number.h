// Which cell texts a workbook keeps as numbers, and the number format that shows each
// one as the grid shows its text.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace bw {

struct WorkbookNumber {
    double value;
    std::string format; // "0", "0.0", "0.0;+0.0", "00000", "#.0" ...
};

// The text, trimmed, as a number when it is one: an optional "+" or "-", then digits
// with at most one "." followed by at least one digit; at most 15 digits in all, so
// the value is exact. A "+" is a plus index or handicap: kept negative, as the records
// keep it, with a format that shows it with its "+" again. The format keeps the
// text's decimals and its leading zeros ("00123" stays 00123). Anything else (marks
// such as "12.4*", dates, blanks) is no number.
std::optional<WorkbookNumber> workbookNumber(std::string_view text);

} // namespace bw
