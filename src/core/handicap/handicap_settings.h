// The roster's calculation settings as the settings window edits them: method codes
// and list texts, reading and clamping each value, the drop-table rules and the
// transfer to and from RosterHeader. Nothing here shows anything; the rules return
// the texts a window or the command line shows.
#pragma once
#include "common/asker.h"
#include "store/records.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

enum HandicapMethod : int {
    kMethodUsga = 1,
    kMethodRcga = 2,
    kMethodWhs = 20,
    kMethodCustom = 100
};

// The four items of "Handicap Calculation Mode": text, 80 spaces, code as three digits.
std::vector<std::string> HandicapMethodList();
// The code of an item: the whole-number value of its last three characters.
int HandicapMethodOfItem(std::string_view item);
// The item selected for a stored code: 1 -> 0, 2 -> 1, 20 -> 3, other codes below 100
// -> 0, else 2.
int HandicapMethodListIndex(int code);
// The method the calculation applies: 0, 1 and 2 standard, 20 the World Handicap
// System, every other code custom.
inline bool isStandardMethod(int code) {
    return code >= 0 && code <= 2;
}
inline bool isWhsMethod(int code) {
    return code == kMethodWhs;
}
inline bool isCustomMethod(int code) {
    return !isStandardMethod(code) && !isWhsMethod(code);
}

// The settings window's properties (drop rows 1..30 at index 1..30, 0 unused).
struct HandicapSettings {
    int16_t NumberHolesMode = 18;
    int16_t HandicapMode = kMethodUsga;
    float IndexCeilingMen = 36.4f;
    float IndexCeilingLadies = 40.4f;
    int16_t HandicapPercent = 80;
    int16_t HandicapNumScores = 10;
    int16_t HandicapMinScores = 1;
    std::array<int16_t, 31> HandicapDropHigh{};
    std::array<int16_t, 31> HandicapDropLow{};
    int16_t HandicapTournamentOnly = 0;
    int16_t HandicapMaxMale = 36;
    int16_t HandicapMaxFemale = 40;
    int16_t HandicapTruncate = 0;
    int16_t HandicapDecimalStyle = 0;
    int16_t HandicapNoSlopeInFinalCalc = 0;
    // World Handicap System: option bits (WhsOption) and the playing-handicap
    // allowance in percent (0 reads as 100).
    int16_t WhsOptions = 0;
    int16_t WhsAllowance = 0;
};

HandicapSettings SettingsFromHeader(const RosterHeader& header);
// Copies the settings into the header; the decimal style is stored 0 below method 100.
void StoreSettings(const HandicapSettings& settings, RosterHeader& header);

// One numeric box read by its validation rule: the value kept and the text written
// back into the box (the shown pattern, cut to as many rightmost characters as the
// pattern has). clamped is true when the value read was changed.
struct BoxReading {
    double value = 0;
    std::string text;
    bool clamped = false;
};
// A text that cannot be read as a number reads as the range's maximum.
BoxReading ReadIndexCeiling(std::string_view text, int sex, int holesMode); // "00.0"
BoxReading ReadHandicapPercent(std::string_view text);                      // "000"
BoxReading ReadNumScores(std::string_view text);
BoxReading ReadMinScores(std::string_view text, int numScores);
BoxReading ReadHandicapMax(std::string_view text, int sex);

// The standard ceilings 36.4 / 40.4, or 18.2 / 20.2 in nine-hole mode.
double StandardIndexCeiling(int sex, int holesMode);

// "You can not drop 3 high scores and 2 low scores when only 4 scores are available."
std::string DropRefusedText(int high, int low, int n);

// The drop table of the custom panel over a settings object.
class DropTable {
  public:
    explicit DropTable(HandicapSettings& settings) : s_(settings) {}

    // Rule 1: the number of scores box changed; a value above 30 becomes 30 (range
    // 0..30). The table gets that many rows, each redrawn. Returns the value kept.
    int setNumScores(int requested);
    // Rule 2: the minimum changed; above the number of scores it becomes that number.
    // Rows below the minimum are hidden. Returns the value kept.
    int setMinScores(int requested);
    bool rowVisible(int n) const;
    int rowCount() const;
    // Rule 3: row n edited with the texts of its two cells. When the row cannot
    // drop that many, asker shows DropRefusedText (title "Notice"), both are
    // stored 0 and the result is false.
    bool editRow(int n, std::string_view highText, std::string_view lowText, Asker& asker);
    // Rule 4: rule 3 over every row from the minimum to the last, in order.
    void checkRows(Asker& asker);
    // Rule 5's last step: rows 1 .. minimum - 1 drop every score.
    void dropBelowMinimum();

  private:
    void redrawRow(int n);
    HandicapSettings& s_;
};

// Reading the window on OK: the validation of every numeric value (clamped values
// are reported with their caption and new text), rule 4 in the custom method (its
// notices shown through asker), and the rows below the minimum.
struct SettingsReadResult {
    std::vector<std::pair<std::string, std::string>> clamped; // caption, text kept
};
SettingsReadResult ReadSettingsWindow(HandicapSettings& settings, Asker& asker);

} // namespace bw
