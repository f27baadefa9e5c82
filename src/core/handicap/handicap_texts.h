// The fixed texts of the calculation settings window that depend on the method:
// the Index/Factor wording, the compliance notice, the standard ceilings and the
// read-only tables. A window shows them; nothing here decides anything.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace bw {

inline constexpr const char* kTableReadOnlyNotice = "The values in this table cannot be changed.";
inline constexpr const char* kCeilingNotice =
    "If you set the ceiling higher than the 'Standard Ceiling', any golfer's Handicap that exceeds "
    "the "
    "ceiling will be posted with a 'L' beside their Handicap.  This 'L' indicates that the "
    "Handicap is a "
    "'local' Handicap.  Note: You can only set the ceiling higher than the standard ceiling NOT "
    "lower.";

// A caption in the method's wording: code 1 replaces "Factor" by "Index", code 2
// "Index" by "Factor"; other codes leave it as it is.
std::string MethodWording(const std::string& caption, int code);
// "Only organizations in compliance with and authorized by the United States Golf
// Association can issue USGA(tm) Handicaps.", with the Royal Canadian / RCGA words for code 2.
std::string ComplianceNotice(int code);
// "36.4" / "40.4", or "18.2" / "20.2" in nine-hole mode.
std::string StandardCeilingText(int sex, int holesMode);
// The stroke-control table as (course handicap, limit) rows for the method and holes.
std::vector<std::pair<std::string, std::string>> StrokeControlTable(int code, int holesMode);
// The differentials table of the standard methods: (available, used) rows.
std::vector<std::pair<std::string, std::string>> DifferentialsTable();

} // namespace bw
