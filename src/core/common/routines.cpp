/*
 * Small helpers: random GUID text, zero padding, replacement, clamped number formatting for
 * indexes and handicaps, an e-mail check and centering. It also has a gap sort over 1-based arrays
 * that carries an order array along, and filters for keys typed into name and number fields.
 */
#include "common/routines.h"

#include "common/numbers.h"
#include "common/text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <sys/random.h>

namespace bw {
namespace {

bool randomBytes(uint8_t* out, size_t n) {
    size_t done = 0;
    while (done < n) {
        // getrandom may return fewer bytes than asked, so the loop continues until all n are
        // filled. EINTR is retried, and any other error or a return of 0 fails.
        ssize_t got = ::getrandom(out + done, n - done, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += static_cast<size_t>(got);
    }
    return true;
}

std::string hex(const uint8_t* b, size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        // Each byte becomes two lowercase hex digits, high nibble first.
        s += digits[b[i] >> 4];
        s += digits[b[i] & 15];
    }
    return s;
}

bool newGuidBytes(uint8_t (&b)[16]) {
    if (!randomBytes(b, 16)) return false;
    // The high nibble of byte 6 becomes 4 and the top two bits of byte 8 become 10; all other bits
    // stay random.
    b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40); // version 4
    b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80); // variant
    return true;
}

} // namespace

std::string NewGuidText() {
    uint8_t b[16];
    // Returns an empty string when no random bytes could be read.
    if (!newGuidBytes(b)) return "";
    return hex(b, 16);
}

std::string NewGuidBraced() {
    uint8_t b[16];
    if (!newGuidBytes(b)) return "";
    std::string h = hex(b, 16);
    // The 32 hex digits are grouped 8-4-4-4-12 inside braces.
    return "{" + h.substr(0, 8) + "-" + h.substr(8, 4) + "-" + h.substr(12, 4) + "-" +
           h.substr(16, 4) + "-" + h.substr(20) + "}";
}

std::string PadLeftZeros(std::string_view text, int n) {
    if (n <= 0) return "";
    // Pads, then keeps the last n characters: "42" with n 5 gives "00042", and "123456" with n 3
    // gives "456".
    std::string s = std::string(static_cast<size_t>(n), '0') + std::string(text);
    return s.substr(s.size() - static_cast<size_t>(n));
}

std::string ReplaceText(std::string_view text, std::string_view find, std::string_view replacement,
                        int mode) {
    std::string s(text);
    // Mode 1 ignores find and replacement and turns every digit into '#'.
    if (mode == 1) {
        for (char& c : s)
            if (c >= '0' && c <= '9') c = '#';
        return s;
    }
    if (find.empty()) return s;
    // Mode 2 matches on uppercased copies, but the kept pieces are taken from s, so text outside
    // the matches keeps its case.
    std::string hay = mode == 2 ? toUpper(s) : s;
    std::string needle = mode == 2 ? toUpper(find) : std::string(find);
    std::string out;
    size_t pos = 0;
    while (pos < s.size()) {
        size_t hit = hay.find(needle, pos);
        if (hit == std::string::npos) break;
        out += s.substr(pos, hit - pos);
        out += replacement;
        // Go on after the replaced text, so a replacement that contains the text
        // found is never replaced again (which would never end).
        pos = hit + needle.size();
    }
    out += s.substr(pos);
    return out;
}

std::string FormatClamped(double value, double low, double high, std::string_view pattern,
                          std::optional<double> belowValue, std::optional<double> aboveValue) {
    // Formatting fails only for a value that is not a number: the limit, written plainly.
    if (std::isnan(value)) return FormatNumber(high, "0.##########");
    if (value > high) {
        // An out-of-range value is replaced by aboveValue or belowValue when given, and that value
        // is itself clamped.
        if (aboveValue) value = *aboveValue;
        if (value > high) value = high;
    }
    if (value < low) {
        if (belowValue) value = *belowValue;
        if (value < low) value = low;
    }
    std::string s = FormatNumber(value, pattern);
    // A result longer than the pattern is cut from the left: with pattern "0.0", the value 1234.5
    // formats as "1234.5" and becomes "4.5".
    if (s.size() > pattern.size()) s = s.substr(s.size() - pattern.size());
    return s;
}

std::string FormatIndex(double value) {
    // Negative values use the "+" section, so -2.3 is written "+2.3"; values are clamped to -9.99
    // and 99.9.
    return FormatClamped(value, -9.99, 99.9, "0.0;+0.0");
}

std::string FormatHandicap(double value, int decimalStyle) {
    // decimalStyle 1 gives one decimal place, 2 gives two, and any other value gives whole
    // numbers.
    const char* pattern = decimalStyle == 1   ? "0.0;+0.0"
                          : decimalStyle == 2 ? "0.00;+0.00"
                                              : "0;+0";
    return FormatClamped(value, -9.99, 99.9, pattern);
}

bool IsValidEmail(std::string_view text) {
    std::string t = trim(text);
    // Blank text counts as valid; otherwise it only needs an '@' and a '.' somewhere.
    return t.empty() || (t.find('@') != std::string::npos && t.find('.') != std::string::npos);
}

std::string CenterText(int width, std::string_view text) {
    if (width <= 0) return "";
    std::string out(static_cast<size_t>(width), ' ');
    // With a NUL in the text, the width counts up to and including it; otherwise it uses the
    // trimmed length.
    size_t nul = text.find('\0');
    int n = nul != std::string_view::npos ? static_cast<int>(nul) + 1
                                          : static_cast<int>(trim(text).size());
    // col is 1-based: width 10 and "abc" give 10/2 - 3/2 + 1 = 5, so the text starts at index 4.
    // Characters past the width are dropped.
    int col = width / 2 - n / 2 + 1;
    if (col < 1) return out;
    for (size_t i = 0; i < text.size(); ++i) {
        size_t at = static_cast<size_t>(col - 1) + i;
        if (at >= out.size()) break;
        out[at] = text[i];
    }
    return out;
}

void SortSinglesWithOrder(std::vector<float>& values, std::vector<int>& order, int count,
                          int flags) {
    if (count < 1) return;
    // Indexes run from 1 to count and element 0 is unused; both vectors grow so that count is a
    // valid index.
    if (static_cast<int>(values.size()) <= count)
        values.resize(static_cast<size_t>(count) + 1, 0.0f);
    if (static_cast<int>(order.size()) <= count) order.resize(static_cast<size_t>(count) + 1, 0);
    // Flag 4 resets order to 1..count; otherwise the caller's order is permuted along with values.
    if (flags & 4)
        for (int i = 1; i <= count; ++i)
            order[i] = i;
    const bool descending = flags & 1;
    // The gap halves each round, and each gap repeats passes until nothing swaps, so the last
    // round at gap 1 leaves values fully sorted. Flag 1 sorts descending.
    int gap = count;
    while (gap > 1) {
        gap /= 2;
        bool swapped;
        do {
            swapped = false;
            for (int i = 1; i + gap <= count; ++i) {
                bool out = descending ? values[i] < values[i + gap] : values[i] > values[i + gap];
                if (out) {
                    std::swap(values[i], values[i + gap]);
                    std::swap(order[i], order[i + gap]);
                    swapped = true;
                }
            }
        } while (swapped);
    }
}

int FlagIsSet(long long value, long long mask) {
    // A mask of zero or less asks whether the value is non-zero at all.
    if (mask <= 0) return value != 0 ? 1 : 0;
    return (value & mask) != 0 ? 1 : 0;
}

int FilterNameKey(int key, int flags) {
    // Backspace passes unchanged.
    if (key == kBackspace) return key;
    bool lower = key >= 'a' && key <= 'z';
    bool upper = key >= 'A' && key <= 'Z';
    // Letters always pass, and flag 2 turns lower case into upper case. Space needs flag 1, digits
    // are refused under flag 4, and every other key gives 0.
    if (lower || upper) return (lower && (flags & 2)) ? key - 'a' + 'A' : key;
    if (key == ' ') return (flags & 1) ? key : 0;
    if (key >= '0' && key <= '9') return (flags & 4) ? 0 : key;
    return 0;
}

int FilterNumberKey(int key, int flags) {
    // Letters are uppercased first, so 'j' comes back as 'J' when flag 8 allows it.
    if (key >= 'a' && key <= 'z') key = key - 'a' + 'A';
    if (key == kBackspace || (key >= '0' && key <= '9')) return key;
    if (key == '+') return (flags & 4) ? key : 0;
    if (key == '-') return (flags & 2) ? key : 0;
    if (key == '.') return (flags & 1) ? key : 0;
    if (key == 'J' || key == 'L' || key == 'N') return (flags & 8) ? key : 0;
    return 0;
}

} // namespace bw
