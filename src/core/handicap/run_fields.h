// What a handicap run reads and writes of a golfer record, and the display texts it
// forms; shared by the runs of every method.
#pragma once
#include "common/text.h"
#include "store/records.h"

#include <algorithm>
#include <string>

namespace bw::run_fields {

// Right-aligned in width; a longer text keeps its first characters (21.0NL in
// five characters is 21.0N).
inline std::string rightAligned(const std::string& text, size_t width) {
    if (text.size() >= width) return text.substr(0, width);
    return std::string(width - text.size(), ' ') + text;
}

// The stale mark: keep - 1 characters and "*", unless the text already ends with "*".
inline std::string markedStale(const std::string& stored, size_t width) {
    std::string t = trim(stored);
    if (!t.empty() && t.back() == '*')
        return rightAligned(t.substr(0, std::min(t.size(), width)), width);
    return rightAligned(t.substr(0, std::min(t.size(), width - 1)) + "*", width);
}

// A run reads the golfer's numbers, its name (for the label) and the two display
// texts, and of the texts writes back only the display texts: its records are the
// stored bytes with those fields patched. A World Handicap System run also reads the
// starting index and writes the low index and cap.
constexpr GolferTexts kRunReads = GolferText::FirstName | GolferText::LastName |
                                  GolferText::IndexScreen | GolferText::HandicapScreen;
constexpr GolferTexts kRunWrites = GolferText::IndexScreen | GolferText::HandicapScreen;
constexpr GolferTexts kWhsRunReads = kRunReads | GolferText::Whs;
constexpr GolferTexts kWhsRunWrites = kRunWrites | GolferText::Whs;

} // namespace bw::run_fields
