// Fixed-width single-byte texts and the conversions at the program's edges.
// Record fields hold Windows-1252 bytes padded with spaces; everything shown to
// a person or read from a command line is UTF-8.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// UTF-8 to Windows-1252; a character with no Windows-1252 form becomes "?".
std::string utf8ToCp1252(std::string_view utf8);
// Windows-1252 to UTF-8; the five unassigned bytes map to U+FFFD.
std::string cp1252ToUtf8(std::string_view cp1252);

// Cut to width or fill with spaces to width.
std::string padRight(std::string_view text, size_t width);
// Right-align in width (cut from the left when longer).
std::string padLeft(std::string_view text, size_t width);
std::string trimRight(std::string_view text);
std::string trimLeft(std::string_view text);
std::string trim(std::string_view text);
std::string toUpper(std::string_view text);
std::string toLower(std::string_view text);
bool equalsNoCase(std::string_view a, std::string_view b);
bool endsWithNoCase(std::string_view text, std::string_view suffix);
bool startsWith(std::string_view text, std::string_view prefix);
// The pieces of text between separators ("a,,b" gives three); with maxParts, the last
// piece keeps the rest of the text, separators included.
std::vector<std::string> splitText(std::string_view text, char sep, size_t maxParts = 0);
// The same pieces, each trimmed.
std::vector<std::string> splitTrimmed(std::string_view text, char sep);

} // namespace bw
