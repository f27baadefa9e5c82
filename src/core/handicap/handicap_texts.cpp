/*
 * Builds the method-dependent texts of the settings window from fixed strings, switching only on
 * codes 1 and 2 and on nine-hole mode.
 */
#include "handicap/handicap_texts.h"

#include "common/routines.h"

namespace bw {

std::string MethodWording(const std::string& caption, int code) {
    // Codes 1 and 2 swap the word in opposite directions, so a caption already in the right
    // wording comes back unchanged.
    if (code == 1) return ReplaceText(caption, "Factor", "Index", 0);
    if (code == 2) return ReplaceText(caption, "Index", "Factor", 0);
    return caption;
}

std::string ComplianceNotice(int code) {
    std::string text =
        "Only organizations in compliance with and authorized by the United States Golf "
        "Association can issue USGA(tm) Handicaps.";
    if (code == 2) {
        // The RCGA notice is made from the USGA text by two replacements, so changing the base
        // sentence changes both notices.
        text = ReplaceText(text, "United States", "Royal Canadian", 0);
        text = ReplaceText(text, "USGA", "RCGA", 0);
    }
    return text;
}

std::string StandardCeilingText(int sex, int holesMode) {
    if (holesMode == 9) return sex == 0 ? "18.2" : "20.2";
    return sex == 0 ? "36.4" : "40.4";
}

std::vector<std::pair<std::string, std::string>> StrokeControlTable(int code, int holesMode) {
    const bool nine = holesMode == 9;
    // Only code 2 gets the over-par table; every other code, including 20 and 100, gets the table
    // with fixed limits.
    if (code == 2) {
        return {{"Plus or scratch", "1 over par"},
                {nine ? "1 through 9" : "1 through 18", "2 over par"},
                {nine ? "10 through 18" : "19 through 32", "3 over par"},
                {nine ? "19 and above" : "33 and above", "4 over par"}};
    }
    if (nine)
        return {{"4 or less", "Double bogey"},
                {"5 through 9", "7"},
                {"10 through 14", "8"},
                {"15 through 19", "9"},
                {"20 and above", "10"}};
    return {{"9 or less", "Double bogey"},
            {"10 through 19", "7"},
            {"20 through 29", "8"},
            {"30 through 39", "9"},
            {"40 and above", "10"}};
}

// The same rows are returned for every method and hole count.
std::vector<std::pair<std::string, std::string>> DifferentialsTable() {
    return {{"5 or 6*", "Lowest 1"},  {"7 or 8", "Lowest 2"},   {"9 or 10", "Lowest 3"},
            {"11 or 12", "Lowest 4"}, {"13 or 14", "Lowest 5"}, {"15 or 16", "Lowest 6"},
            {"17", "Lowest 7"},       {"18", "Lowest 8"},       {"19", "Lowest 9"},
            {"20", "Lowest 10"}};
}

} // namespace bw
