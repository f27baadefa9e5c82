/*
 * Converts between UTF-8 and Windows-1252 and provides padding, trimming, ASCII-only case mapping
 * and splitting for fixed-width record texts. utf8ToCp1252 reads each sequence by its lead byte
 * and maps the code point through toCp1252. cp1252ToUtf8 copies ASCII runs whole and encodes each
 * high byte with appendUtf8, looking up 0x80..0x9F in kHigh. Case work changes only A-Z and a-z,
 * so equalsNoCase compares every other byte exactly.
 */
#include "common/text.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

namespace bw {
namespace {

// Code points of bytes 0x80..0x9F in Windows-1252; 0 marks an unassigned byte.
constexpr char32_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The code point range decides the length of 1 to 4 bytes; for example, 0xE9 is below 0x800 and
// gives 0xC3 0xA9.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char toCp1252(char32_t cp) {
    // Code points below 0x80 and from 0xA0 to 0xFF are the same as their byte value; other code
    // points are searched in kHigh, and any that is not found becomes '?'.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] != 0 && kHigh[i] == cp) return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

std::string utf8ToCp1252(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        size_t len;
        if (c < 0x80) {
            cp = c;
            len = 1;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            len = 2;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            len = 3;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            len = 4;
        } else {
            out += '?';
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text yields a single '?' and ends the conversion.
        if (i + len > s.size()) {
            out += '?';
            break;
        }
        bool ok = true;
        for (size_t k = 1; k < len; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // On a bad continuation byte only the lead byte is consumed, so the byte that broke the
        // sequence is examined again as a new lead.
        if (!ok) {
            out += '?';
            ++i;
            continue;
        }
        out += toCp1252(cp);
        i += len;
    }
    return out;
}

std::string cp1252ToUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        // Runs of ASCII, most of any text, go across whole.
        size_t end = i;
        uint64_t eight;
        // Each 8-byte block is tested for any high bit at once, and memcpy avoids unaligned reads;
        // the byte loop after it finishes the run, up to the first high byte or the end.
        while (end + 8 <= s.size() &&
               (std::memcpy(&eight, s.data() + end, 8), (eight & 0x8080808080808080u) == 0))
            end += 8;
        while (end < s.size() && static_cast<unsigned char>(s[end]) < 0x80)
            ++end;
        out.append(s, i, end - i);
        if (end == s.size()) break;
        auto c = static_cast<unsigned char>(s[end]);
        // Unassigned bytes in 0x80..0x9F become U+FFFD; bytes 0xA0..0xFF keep their value as the
        // code point, so 0xE9 becomes C3 A9.
        if (c < 0xA0)
            appendUtf8(out, kHigh[c - 0x80] ? kHigh[c - 0x80] : 0xFFFD);
        else
            appendUtf8(out, c);
        i = end + 1;
    }
    return out;
}

std::string padRight(std::string_view text, size_t width) {
    // For example, "ab" at width 4 gives "ab  " and "abcdef" at width 4 gives "abcd".
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

std::string padLeft(std::string_view text, size_t width) {
    // The rightmost width characters are kept: "12345" at width 3 gives "345".
    if (text.size() >= width) return std::string(text.substr(text.size() - width));
    return std::string(width - text.size(), ' ') + std::string(text);
}

std::string trimRight(std::string_view text) {
    size_t end = text.size();
    // Trailing NUL bytes count as padding as well as spaces; trimLeft strips spaces only.
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\0'))
        --end;
    return std::string(text.substr(0, end));
}

std::string trimLeft(std::string_view text) {
    size_t start = 0;
    while (start < text.size() && text[start] == ' ')
        ++start;
    return std::string(text.substr(start));
}

std::string trim(std::string_view text) {
    return trimLeft(trimRight(text));
}

std::string toUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string toLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    return toUpper(a) == toUpper(b);
}

bool endsWithNoCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           equalsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

bool startsWith(std::string_view text, std::string_view prefix) {
    // substr stops at the end of text, so a text shorter than prefix simply fails the comparison.
    return text.substr(0, prefix.size()) == prefix;
}

std::vector<std::string> splitText(std::string_view text, char sep, size_t maxParts) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t at = text.find(sep, start);
        // With maxParts 2, "a,b,c" gives "a" and "b,c"; with maxParts 1 the whole text is one
        // piece; an empty text always gives one empty piece.
        if (at == std::string_view::npos || (maxParts && out.size() + 1 == maxParts)) {
            out.emplace_back(text.substr(start));
            return out;
        }
        out.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::vector<std::string> splitTrimmed(std::string_view text, char sep) {
    std::vector<std::string> out = splitText(text, sep);
    for (std::string& piece : out)
        piece = trim(piece);
    return out;
}

} // namespace bw
