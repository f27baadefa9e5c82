// Small routines shared by every subsystem: identifier texts, text replacement,
// index and handicap texts, centring, sorting, flags and key filters.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// A new random identifier as 32 lower-case hexadecimal digits; empty when the
// system gives no random bytes.
std::string NewGuidText();
// The same form as "{8-4-4-4-12}", lower case.
std::string NewGuidBraced();

// The last n characters of n "0" characters followed by text.
std::string PadLeftZeros(std::string_view text, int n);

// mode 1: every digit becomes "#"; mode 2: find replaced without regard to case;
// other modes: exact case. The search resumes one character after the start of a match.
std::string ReplaceText(std::string_view text, std::string_view find, std::string_view replacement,
                        int mode);

// value limited to low..high (aboveValue/belowValue replace it first when given),
// formatted with pattern and cut to its last len(pattern) characters.
std::string FormatClamped(double value, double low, double high, std::string_view pattern,
                          std::optional<double> belowValue = std::nullopt,
                          std::optional<double> aboveValue = std::nullopt);
std::string FormatIndex(double value);
std::string FormatHandicap(double value, int decimalStyle);

// Trimmed text is empty, or holds both "@" and ".".
bool IsValidEmail(std::string_view text);

// width spaces with text written from column width\2 - n\2 + 1 (see CenterText in
// the shared routines); n is the position of the first NUL or the trimmed length.
std::string CenterText(int width, std::string_view text);

// Shell sort of values[1..count] with the parallel order array (both 1-based,
// index 0 unused). flags: 4 = set order[i] = i first; 1 = descending.
void SortSinglesWithOrder(std::vector<float>& values, std::vector<int>& order, int count,
                          int flags);

// 1 when value AND mask is non-zero (mask <= 0: when value is non-zero), else 0.
int FlagIsSet(long long value, long long mask);

// Key filters for typed characters; 0 means the key is discarded.
constexpr int kBackspace = 8;
int FilterNameKey(int key, int flags);
int FilterNumberKey(int key, int flags);

} // namespace bw
