/*
 * Turns the settings window's boxes into kept values and copies settings between HandicapSettings
 * and RosterHeader. Each numeric box goes through readBox, which parses with boxNumber, replaces
 * an out-of-range value by a fallback or the nearest bound, and reports whether it changed
 * anything. DropTable edits the settings it wraps in place, keeping each drop row within its
 * number of scores and the high drops from falling as rows grow. ReadSettingsWindow reads the
 * number of scores before the minimum, because the minimum's range depends on it, and only then
 * checks the drop table.
 */
#include "handicap/handicap_settings.h"

#include "common/numbers.h"
#include "common/routines.h"
#include "common/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace bw {

namespace {

// Texts and codes pair by position; item i of the method list is built from both.
const char* const kMethodTexts[4] = {"USGA(tm) Handicap", "RCGA(tm) Handicap", "Custom Handicap",
                                     "World Handicap System"};
const int kMethodCodes[4] = {kMethodUsga, kMethodRcga, kMethodCustom, kMethodWhs};

// The number a box holds; nothing when its text is not a number.
std::optional<double> boxNumber(std::string_view text) {
    std::string t = trim(text);
    // from_chars rejects a leading '+', so it is removed first. Trailing characters or a
    // non-finite value give nothing.
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    if (t.empty()) return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

BoxReading readBox(std::string_view text, double low, double high, const char* pattern,
                   std::optional<double> below, std::optional<double> above) {
    // Unreadable text takes high. Above high, the above fallback is used; below low, the below
    // fallback; each is clamped again if the fallback itself lies outside. For example, percent
    // "350" gives 100 and "5" gives 100. A men's ceiling of "30" gives 36.4.
    BoxReading r;
    std::optional<double> read = boxNumber(text);
    double v = read.value_or(high);
    if (v > high) v = above.value_or(high);
    if (v > high) v = high;
    if (v < low) v = below.value_or(low);
    if (v < low) v = low;
    r.value = v;
    // Boxes with a shown pattern keep its width; the integer boxes show the number.
    r.text = *pattern ? FormatClamped(v, low, high, pattern) : FormatNumber(v, "0");
    // Unreadable text always counts as clamped, even when high is kept unchanged.
    r.clamped = !read || *read != v;
    return r;
}

int wholeNumber(std::string_view text) {
    float v = ParseNumber(trim(text));
    // A non-finite parse gives 0; the truncated value is then held to the int16 range.
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::clamp(Fix(v), -32768.0f, 32767.0f));
}

std::string str(int value) {
    // Zero and positive numbers get a leading space, so the notice reads "drop 3" but "drop-3" for
    // a negative number.
    return (value >= 0 ? " " : "") + std::to_string(value);
}

int16_t toI16(double v) {
    return static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
}

} // namespace

std::vector<std::string> HandicapMethodList() {
    std::vector<std::string> items;
    for (int i = 0; i < 4; ++i)
        items.push_back(std::string(kMethodTexts[i]) + std::string(80, ' ') +
                        PadLeftZeros(std::to_string(kMethodCodes[i]), 3));
    return items;
}

int HandicapMethodOfItem(std::string_view item) {
    // An item of three characters or fewer is read whole.
    std::string_view last = item.size() > 3 ? item.substr(item.size() - 3) : item;
    return wholeNumber(last);
}

int HandicapMethodListIndex(int code) {
    if (code == kMethodRcga) return 1;
    if (code == kMethodWhs) return 3;
    // Any other code below 100, including 0 and negatives, selects item 0.
    if (code < kMethodCustom) return 0;
    return 2;
}

double StandardIndexCeiling(int sex, int holesMode) {
    if (holesMode == 9) return sex == 0 ? 18.2 : 20.2;
    return sex == 0 ? 36.4 : 40.4;
}

HandicapSettings SettingsFromHeader(const RosterHeader& h) {
    HandicapSettings s;
    s.NumberHolesMode = h.NumberHolesMode;
    s.HandicapMode = h.HandicapMode;
    s.IndexCeilingMen = h.IndexCeiling[kMen];
    s.IndexCeilingLadies = h.IndexCeiling[kLadies];
    // The percent is rounded half to even, and a non-finite percent gives 0. The header's drop
    // arrays are 0-based while the settings' are 1-based.
    s.HandicapPercent =
        std::isfinite(h.HandicapPercent) ? toI16(roundHalfEven(h.HandicapPercent)) : 0;
    s.HandicapNumScores = h.HandicapNumScores;
    s.HandicapMinScores = h.HandicapMinScores;
    for (int n = 1; n <= 30; ++n) {
        s.HandicapDropHigh[n] = h.HandicapDropHigh[n - 1];
        s.HandicapDropLow[n] = h.HandicapDropLow[n - 1];
    }
    s.HandicapTournamentOnly = h.HandicapTournamentOnly;
    s.HandicapMaxMale = h.HandicapMax[kMen];
    s.HandicapMaxFemale = h.HandicapMax[kLadies];
    s.HandicapTruncate = h.HandicapTruncate;
    s.HandicapDecimalStyle = h.HandicapDecimalStyle;
    s.HandicapNoSlopeInFinalCalc = h.HandicapNoSlopeInFinalCalc;
    s.WhsOptions = h.WhsOptions;
    s.WhsAllowance = h.WhsAllowance;
    return s;
}

void StoreSettings(const HandicapSettings& s, RosterHeader& h) {
    h.HandicapMode = static_cast<uint8_t>(std::clamp<int>(s.HandicapMode, 0, 255));
    h.IndexCeiling[kMen] = s.IndexCeilingMen;
    h.IndexCeiling[kLadies] = s.IndexCeilingLadies;
    h.HandicapPercent = s.HandicapPercent;
    h.HandicapNumScores = s.HandicapNumScores;
    h.HandicapMinScores = s.HandicapMinScores;
    for (int n = 1; n <= 30; ++n) {
        h.HandicapDropHigh[n - 1] = s.HandicapDropHigh[n];
        h.HandicapDropLow[n - 1] = s.HandicapDropLow[n];
    }
    h.HandicapTournamentOnly = s.HandicapTournamentOnly;
    h.HandicapMax[kMen] = s.HandicapMaxMale;
    h.HandicapMax[kLadies] = s.HandicapMaxFemale;
    h.HandicapTruncate = s.HandicapTruncate;
    // Code 20 is below 100 too, so World Handicap System rosters store style 0.
    h.HandicapDecimalStyle = s.HandicapMode < kMethodCustom ? 0 : s.HandicapDecimalStyle;
    h.HandicapNoSlopeInFinalCalc = s.HandicapNoSlopeInFinalCalc;
    h.WhsOptions = s.WhsOptions;
    h.WhsAllowance = s.WhsAllowance;
}

BoxReading ReadIndexCeiling(std::string_view text, int sex, int holesMode) {
    // The standard ceiling is the lowest value accepted, so a lower entry is raised to it.
    return readBox(text, StandardIndexCeiling(sex, holesMode), 99.9, "00.0", std::nullopt,
                   std::nullopt);
}

BoxReading ReadHandicapPercent(std::string_view text) {
    return readBox(text, 10, 300, "000", 100.0, 100.0);
}

BoxReading ReadNumScores(std::string_view text) {
    // 0 or a negative number becomes 10, and anything above 30 becomes 30.
    return readBox(text, 1, 30, "", 10.0, std::nullopt);
}

BoxReading ReadMinScores(std::string_view text, int numScores) {
    // The upper bound is at least 1, so the range is never empty when numScores is 0.
    return readBox(text, 1, std::max(1, numScores), "", std::nullopt, std::nullopt);
}

BoxReading ReadHandicapMax(std::string_view text, int sex) {
    // Below 1 becomes 36 for men and 40 for ladies.
    return readBox(text, 1, 99, "", sex == 0 ? 36.0 : 40.0, std::nullopt);
}

std::string DropRefusedText(int high, int low, int n) {
    return "You can not drop" + str(high) + " high scores and" + str(low) +
           " low scores when only" + str(n) + " scores are available.";
}

int DropTable::rowCount() const {
    return std::clamp<int>(s_.HandicapNumScores, 0, 30);
}

void DropTable::redrawRow(int n) {
    // Each count alone must not exceed n; the combined limit is checked in editRow.
    if (s_.HandicapDropHigh[n] > n) s_.HandicapDropHigh[n] = 0;
    if (s_.HandicapDropLow[n] > n) s_.HandicapDropLow[n] = 0;
}

int DropTable::setNumScores(int requested) {
    s_.HandicapNumScores = static_cast<int16_t>(std::clamp(requested, 0, 30));
    for (int n = 1; n <= rowCount(); ++n)
        redrawRow(n);
    return s_.HandicapNumScores;
}

int DropTable::setMinScores(int requested) {
    // A negative request is stored as 0.
    if (requested > s_.HandicapNumScores) requested = s_.HandicapNumScores;
    s_.HandicapMinScores = static_cast<int16_t>(std::max(requested, 0));
    return s_.HandicapMinScores;
}

bool DropTable::rowVisible(int n) const {
    return n >= 1 && n <= rowCount() && n >= s_.HandicapMinScores;
}

bool DropTable::editRow(int n, std::string_view highText, std::string_view lowText, Asker& asker) {
    if (n < 1 || n > 30) return true;
    int high = std::max(0, wholeNumber(highText));
    int low = std::max(0, wholeNumber(lowText));
    bool accepted = true;
    // At least one score must remain, so high + low must not exceed n - 1. With n = 4, high 3 and
    // low 2 is refused.
    if (n < high + low + 1) {
        asker.show(Message::notice("Notice", DropRefusedText(high, low, n)));
        accepted = false;
        high = 0;
        low = 0;
    }
    s_.HandicapDropHigh[n] = static_cast<int16_t>(high);
    s_.HandicapDropLow[n] = static_cast<int16_t>(low);
    redrawRow(n);
    // More scores never drop fewer of the highest.
    for (int m = n + 1; m <= rowCount(); ++m) {
        if (s_.HandicapDropHigh[m] < s_.HandicapDropHigh[n]) {
            s_.HandicapDropHigh[m] = s_.HandicapDropHigh[n];
            redrawRow(m);
        }
    }
    return accepted;
}

void DropTable::checkRows(Asker& asker) {
    // Rows are checked in order because each edit can raise the high drops of later rows.
    for (int n = std::max<int>(1, s_.HandicapMinScores); n <= rowCount(); ++n)
        editRow(n, std::to_string(s_.HandicapDropHigh[n]), std::to_string(s_.HandicapDropLow[n]),
                asker);
}

void DropTable::dropBelowMinimum() {
    for (int n = 1; n < s_.HandicapMinScores && n <= 30; ++n) {
        // Dropping all n high scores leaves nothing, so no value comes from fewer scores than the
        // minimum.
        s_.HandicapDropHigh[n] = static_cast<int16_t>(n);
        s_.HandicapDropLow[n] = 0;
    }
}

SettingsReadResult ReadSettingsWindow(HandicapSettings& s, Asker& asker) {
    SettingsReadResult result;
    const bool rcga = s.HandicapMode == kMethodRcga;
    // RCGA rosters label the ceilings "Factor".
    const std::string label = rcga ? "Factor" : "Index";
    auto note = [&](const std::string& caption, const BoxReading& r) {
        if (r.clamped) result.clamped.emplace_back(caption, r.text);
    };
    // Ceilings are shown with one decimal, so 36.4f reads back as 36.4.
    auto text = [](float v) { return std::isfinite(v) ? FormatNumber(v, "0.0") : std::string(); };

    BoxReading r = ReadIndexCeiling(text(s.IndexCeilingMen), kMen, s.NumberHolesMode);
    s.IndexCeilingMen = static_cast<float>(r.value);
    note("Men's " + label + " Ceiling:", r);
    r = ReadIndexCeiling(text(s.IndexCeilingLadies), kLadies, s.NumberHolesMode);
    s.IndexCeilingLadies = static_cast<float>(r.value);
    note("Ladies' " + label + " Ceiling:", r);
    r = ReadHandicapPercent(std::to_string(s.HandicapPercent));
    s.HandicapPercent = toI16(r.value);
    note("Handicap Percent(%) figure:", r);
    // The number of scores is read before the minimum, because the minimum's upper bound is taken
    // from it.
    r = ReadNumScores(std::to_string(s.HandicapNumScores));
    s.HandicapNumScores = toI16(r.value);
    note("Number of scores handicap based on:", r);
    r = ReadMinScores(std::to_string(s.HandicapMinScores), s.HandicapNumScores);
    s.HandicapMinScores = toI16(r.value);
    note("Minimum number of scores needed before a handicap can be calculated:", r);
    r = ReadHandicapMax(std::to_string(s.HandicapMaxMale), kMen);
    s.HandicapMaxMale = toI16(r.value);
    note("Male:", r);
    r = ReadHandicapMax(std::to_string(s.HandicapMaxFemale), kLadies);
    s.HandicapMaxFemale = toI16(r.value);
    note("Female:", r);
    if (s.HandicapDecimalStyle < 0 || s.HandicapDecimalStyle > 2) s.HandicapDecimalStyle = 0;

    DropTable table(s);
    // Rule 4 runs only for custom codes, but the rows below the minimum are filled for every
    // method.
    if (isCustomMethod(s.HandicapMode)) table.checkRows(asker);
    table.dropBelowMinimum();
    if (s.HandicapMode < kMethodCustom) s.HandicapDecimalStyle = 0;
    return result;
}

} // namespace bw
