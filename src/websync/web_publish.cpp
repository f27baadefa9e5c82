/*
 * Turns each saved page of a folder into HTML and writes it to the web store. savedPageHtml builds
 * the body: a text page is escaped inside a pre block, and a sheet is exported to HTML and cut
 * down to its table. publishPages walks listSavedPages, counts the store updates, collects the
 * names of unreadable pages and then, unless keepOthers, removes store pages not in the folder.
 */
#include "websync/web_publish.h"

#include "common/files.h"
#include "common/text.h"
#include "views/sheet_export.h"
#include "views/sheet_file.h"
#include "web/saved_pages.h"

#include <ctime>

namespace bw::web {

std::optional<std::string> savedPageHtml(const std::string& folder, const std::string& identifier,
                                         const std::string& type) {
    // Identifiers failing isSafePageBaseName give nullopt before any path is built from them.
    if (!isSafePageBaseName(identifier)) return std::nullopt;
    const std::string base = folder + identifier;
    // The type is compared ignoring case; every other type is read as a sheet file.
    if (equalsNoCase(type, "Text")) {
        auto text = readWholeFile(base + ".txt");
        if (!text) return std::nullopt;
        std::string esc;
        // The text is converted to UTF-8 before escaping, and carriage returns are dropped, so
        // CRLF line ends become plain LF inside the pre block.
        for (char c : cp1252ToUtf8(*text)) {
            switch (c) {
            case '&':
                esc += "&amp;";
                break;
            case '<':
                esc += "&lt;";
                break;
            case '>':
                esc += "&gt;";
                break;
            case '"':
                esc += "&quot;";
                break;
            case '\r':
                break;
            default:
                esc += c;
            }
        }
        return "<pre>" + esc + "</pre>";
    }
    Sheet sheet;
    std::string error;
    if (!loadSheet(sheet, base + ".ssb", error)) return std::nullopt;
    const std::string html = sheetToHtml(sheet);
    // The body runs from the first "<table" to the end of the last "</table>", whose 8 characters
    // are added back: from 10 and to 100 give substr(10, 98).
    const size_t from = html.find("<table"), to = html.rfind("</table>");
    if (from == std::string::npos || to == std::string::npos || to < from) return std::nullopt;
    return "<div style=\"overflow-x:auto\">" + html.substr(from, to + 8 - from) + "</div>";
}

PublishResult publishPages(const std::string& folder, WebStore& store, bool keepOthers) {
    PublishResult r;
    std::vector<std::string> names;
    // Every identifier is listed, unreadable ones too, so the removal below keeps their earlier
    // store copies.
    for (const SavedPage& page : listSavedPages(folder, "")) {
        names.push_back(page.identifier);
        auto html = savedPageHtml(folder, page.identifier, page.type);
        if (!html) {
            r.unreadable.push_back(cp1252ToUtf8(page.name));
            continue;
        }
        WebPage w{page.identifier, cp1252ToUtf8(page.name), cp1252ToUtf8(page.type), *html,
                  static_cast<int64_t>(std::time(nullptr))};
        // Only pages the store reports as written count as published.
        if (store.putPage(w)) ++r.published;
    }
    if (!keepOthers) r.removed = store.removePagesExcept(names);
    return r;
}

} // namespace bw::web
