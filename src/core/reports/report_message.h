// A message the engine hands to whoever shows it: a window or the command line.
#pragma once
#include <string>

namespace bw {

struct ReportMessage {
    std::string title;
    std::string text;
    bool operator==(const ReportMessage&) const = default;
};

} // namespace bw
