/*
 * Helpers for the companion's HTML. escapeHtml replaces the five characters that matter in element
 * text and quoted attributes. cleanText walks the UTF-8 bytes one sequence at a time and rejects
 * any malformed sequence or control character. framePage wraps a body in a page with inline CSS,
 * the club link, links that depend on who is signed in, and a sign-out form that carries the
 * session's csrf token.
 */
#include "web_server/html.h"

#include <cstdint>

namespace bw::web {

std::string escapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 16);
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Returns at the first bad byte or sequence. In ASCII, DEL and every byte below 0x20 are refused,
// except tab, LF and CR when multiline. The lead byte fixes how many continuation bytes follow: 1
// for 110xxxxx, 2 for 1110xxxx and 3 for 11110xxx. Any other byte of 0x80 or above, such as a
// stray continuation byte, fails.
bool cleanText(std::string_view s, bool multiline) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if ((c < 0x20 && !(multiline && (c == '\t' || c == '\n' || c == '\r'))) || c == 0x7f)
                return false;
            ++i;
            continue;
        }
        int n = 0;
        uint32_t cp = 0;
        if ((c & 0xe0) == 0xc0)
            n = 1, cp = c & 0x1f;
        else if ((c & 0xf0) == 0xe0)
            n = 2, cp = c & 0x0f;
        else if ((c & 0xf8) == 0xf0)
            n = 3, cp = c & 0x07;
        else
            return false;
        // The last continuation byte must lie inside the text: a lone "\xC3" at the end has i 0
        // and n 1, and 1 >= 1 fails.
        if (i + static_cast<size_t>(n) >= s.size()) return false;
        for (int k = 1; k <= n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((d & 0xc0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3f);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not text.
        if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) ||
            (cp >= 0xd800 && cp <= 0xdfff) || cp > 0x10ffff || (cp >= 0x80 && cp < 0xa0))
            return false;
        i += static_cast<size_t>(n) + 1;
    }
    return true;
}

namespace {
// The whole stylesheet goes inline in every page, so a page loads nothing else.
const char* kStyle = R"css(
*{box-sizing:border-box}body{margin:0;font:16px/1.4 system-ui,sans-serif;color:#111;background:#f6f8f4}
header{background:#063;color:#fff;padding:.6em 1em;display:flex;flex-wrap:wrap;gap:.8em;align-items:center}
header a{color:#fff}header .club{font-weight:bold;margin-right:auto}
header form{margin:0}header button{font-size:.9em}
main{max-width:48em;margin:0 auto;padding:1em}
table{border-collapse:collapse;width:100%;margin:.5em 0 1em}th,td{border-bottom:1px solid #ccc;padding:.3em;text-align:left}
label{display:block;margin:.6em 0 .2em}input,select,button{font-size:1em;padding:.4em;max-width:100%}
input[type=text],input[type=password],input[type=date],input[type=datetime-local],input[type=number],select{width:100%}
button{background:#063;color:#fff;border:0;border-radius:4px;padding:.5em 1em;margin-top:.6em}
.note{background:#ffd;padding:.5em;border-left:4px solid #cc0}.error{background:#fdd;padding:.5em;border-left:4px solid #c00}
.used{font-weight:bold}.inline{display:inline}pre{white-space:pre-wrap}
)css";
}

// The title is escaped both where it appears in the head and where it appears in the heading. An
// empty club name shows "Club website".
std::string framePage(const PageFrame& f, const std::string& body) {
    std::string h = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                    "<title>" +
                    escapeHtml(f.title) + "</title><style>" + kStyle +
                    "</style></head><body><header><a class=\"club\" href=\"/\">" +
                    escapeHtml(f.club.empty() ? "Club website" : f.club) + "</a>";
    if (f.who.empty()) {
        h += "<a href=\"/login\">Sign in</a>";
    } else {
        // Only the exact name "admin" gets the secretary's link; every other signed-in name gets
        // the golfer's links.
        if (f.who == "admin")
            h += "<a href=\"/admin\">Secretary</a>";
        else
            h += "<a href=\"/me\">My handicap</a><a href=\"/post\">Post a score</a>"
                 "<a href=\"/sheets\">Sign-up sheets</a>";
        // Signing out is a POST carrying the session's csrf token, not a plain link.
        h += "<form method=\"post\" action=\"/logout\"><input type=\"hidden\" name=\"csrf\" "
             "value=\"" +
             escapeHtml(f.csrf) + "\"><button>Sign out</button></form>";
    }
    h += "</header><main><h1>" + escapeHtml(f.title) + "</h1>\n" + body +
         "\n</main></body></html>\n";
    return h;
}

} // namespace bw::web
