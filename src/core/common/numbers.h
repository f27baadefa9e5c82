// Rounding and number patterns shared by the handicap engine, lists and reports.
#pragma once
#include <string>
#include <string_view>

namespace bw {

// Nearest whole number, halves to the even neighbour, in single precision.
float roundHalfEven(float value);
double roundHalfEven(double value);
// Truncation toward zero.
float Fix(float value);
double Fix(double value);

// Formats value with a number pattern: up to three sections "positive;negative;zero",
// "0" and "#" digit placeholders, "." decimal point, "," thousands grouping, anything
// else literal. A negative value in a pattern without a negative section gets "-" in
// front. Halves round away from zero on the value's shortest decimal form.
std::string FormatNumber(double value, std::string_view pattern);

// Reads the leading number of text ("." as decimal point, optional sign); 0 when
// there is none. With decimalComma (the desktop's decimal separator is ",") every ","
// is read as "." first.
float ParseNumber(std::string_view text, bool decimalComma = false);

} // namespace bw
