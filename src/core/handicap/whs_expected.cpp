/*
 * Reads a club's table of expected nine-hole differentials, writes the default table, and looks up
 * the value for an index. load parses each line through fixedPoint into integer pairs of index
 * tenths and expected thousandths. It then sorts them and drops repeated indexes, so thousandths
 * can binary-search the rows and interpolate between neighbours. A table with no rows falls back
 * to the formula 0.52 x index + 1.2, and ensureFile writes defaultFileText so a club has a file to
 * edit.
 */
#include "handicap/whs_expected.h"

#include "common/files.h"
#include "common/text.h"
#include "handicap/whs_rules.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace bw::whs {

namespace {

// A decimal with at most `places` decimals as a whole number of 10^-places.
std::optional<int64_t> fixedPoint(std::string_view text, int places) {
    // Nothing is rounded. More decimals than `places`, more than four whole digits, a second point
    // or any other character refuses the text. Example with places 3: "8.48" gives whole 8 and
    // frac 48 from two digits, padded below to 480, so the result is 8*1000 + 480 = 8480.
    std::string t = trim(std::string(text));
    if (t.empty()) return std::nullopt;
    bool negative = false;
    size_t at = 0;
    if (t[0] == '-' || t[0] == '+') {
        negative = t[0] == '-';
        at = 1;
    }
    int64_t whole = 0, frac = 0;
    int digits = 0, fracDigits = 0;
    bool point = false;
    for (; at < t.size(); ++at) {
        const char c = t[at];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        if (point) {
            if (++fracDigits > places) return std::nullopt;
            frac = frac * 10 + (c - '0');
        } else {
            if (++digits > 4) return std::nullopt;
            whole = whole * 10 + (c - '0');
        }
    }
    // A lone sign or a lone "." has no digits and is refused, while "5." and ".5" are accepted.
    if (digits == 0 && fracDigits == 0) return std::nullopt;
    for (int i = fracDigits; i < places; ++i)
        frac *= 10;
    int64_t scale = 1;
    for (int i = 0; i < places; ++i)
        scale *= 10;
    const int64_t v = whole * scale + frac;
    // The sign applies to the whole value, so "-0.5" with places 3 gives -500.
    return negative ? -v : v;
}

} // namespace

std::optional<ExpectedNine> ExpectedNine::load(const std::string& path, std::string& error) {
    error.clear();
    auto text = readWholeFile(path);
    // When readWholeFile gives nothing, the result is the empty table, so thousandths uses the
    // built-in formula and error stays cleared.
    if (!text) return ExpectedNine{};
    ExpectedNine table;
    std::istringstream in(*text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Text after '#' is cut before the blank check, so a comment-only line is skipped but
        // still counts toward the line number reported in error.
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        if (trim(line).empty()) continue;
        const auto comma = line.find(',');
        const auto index = comma == std::string::npos ? std::nullopt
                                                       : fixedPoint(line.substr(0, comma), 1);
        const auto expected =
            comma == std::string::npos ? std::nullopt : fixedPoint(line.substr(comma + 1), 3);
        // A line with no comma is refused too. The index in tenths must lie from -100 (plus 10.0)
        // to kMaxIndexTenths, and the expected value from -20000 to 60000 thousandths. A single
        // bad line refuses the whole file.
        if (!index || !expected || *index < -100 || *index > kMaxIndexTenths || *expected < -20000 ||
            *expected > 60000) {
            error = path + ", line " + std::to_string(number) +
                    ": expected an index and its expected nine-hole differential, such as "
                    "\"14.0,8.48\".";
            return std::nullopt;
        }
        table.rows_.emplace_back(static_cast<int>(*index), *expected);
    }
    // Sorting orders by index and then by value, and unique keeps the first of each run of equal
    // indexes, so a repeated index keeps its smallest expected value.
    std::sort(table.rows_.begin(), table.rows_.end());
    table.rows_.erase(std::unique(table.rows_.begin(), table.rows_.end(),
                                  [](auto& a, auto& b) { return a.first == b.first; }),
                      table.rows_.end());
    return table;
}

std::string ExpectedNine::defaultFileText() {
    std::string out =
        "# Expected nine-hole score differential by Handicap Index, used to turn a nine-hole\n"
        "# score into an 18-hole differential. The official values are not published; these\n"
        "# follow 0.52 x index + 1.2. Replace them with your association's figures if you\n"
        "# have them: one \"index,expected\" pair per line.\n";
    // Each whole index gives 520 x i + 1200 thousandths. For i = 14 that is 8480, written
    // "14.0,8.480". For i = -3 it is -360: whole is 0 and rest is 360, and to_string(0) has no
    // sign, so the '-' is added by hand, giving "-3.0,-0.360".
    for (int i = -5; i <= 54; ++i) {
        const int64_t t = 52LL * i * 10 + 1200; // thousandths
        const int64_t whole = t / 1000, rest = (t < 0 ? -t : t) % 1000;
        std::string frac = std::to_string(rest);
        frac.insert(0, 3 - frac.size(), '0');
        out += std::to_string(i) + ".0," + (t < 0 && whole == 0 ? "-" : "") +
               std::to_string(whole) + "." + frac + "\n";
    }
    return out;
}

bool ExpectedNine::ensureFile(const std::string& appFolder) {
    const std::string path = appFolder + kExpectedNineFile;
    // A file that can already be read is never overwritten.
    if (readWholeFile(path)) return true;
    return writeWholeFile(path, defaultFileText());
}

int64_t ExpectedNine::thousandths(int indexTenths) const {
    // With no rows the formula is applied per tenth, 52 x tenths + 1200; for example, 140 tenths
    // gives 8480. Past the first or last row, that row's value holds.
    if (rows_.empty()) return 52LL * indexTenths + 1200;
    if (indexTenths <= rows_.front().first) return rows_.front().second;
    if (indexTenths >= rows_.back().first) return rows_.back().second;
    auto hi = std::lower_bound(rows_.begin(), rows_.end(), std::pair<int, int64_t>{indexTenths, 0},
                               [](auto& a, auto& b) { return a.first < b.first; });
    if (hi->first == indexTenths) return hi->second;
    // Here the index lies strictly between two rows, so hi is not the first row and span is
    // positive, since repeated indexes were removed. Example: rows (140, 8480) and (150, 9000)
    // with index 143 give 8480 + roundHalfUp(520*3, 10) = 8480 + 156 = 8636.
    auto lo = hi - 1;
    const int64_t span = hi->first - lo->first;
    return lo->second + roundHalfUp((hi->second - lo->second) * (indexTenths - lo->first), span);
}

} // namespace bw::whs
