// Building the companion's pages: escaping, input checks and the page frame.
#pragma once
#include <string>
#include <string_view>

namespace bw::web {

// Text made safe inside HTML elements and quoted attribute values.
std::string escapeHtml(std::string_view text);
// True when text is well-formed UTF-8 without control characters (tab, CR and LF
// allowed when multiline).
bool cleanText(std::string_view text, bool multiline = false);

struct PageFrame {
    std::string club;  // shown at the top
    std::string title; // escaped here
    std::string who;   // "" signed out, "admin", or the golfer's name
    std::string csrf;  // the session's form token, for the sign-out button
};
// A whole page around body (already HTML): phone-sized layout, no outside resources.
std::string framePage(const PageFrame& frame, const std::string& body);

} // namespace bw::web
