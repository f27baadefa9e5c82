// web sync | web publish | web signups: moving data between a roster and the club's
// web companion (brackwell-web), whose store lives in the program folder.
#include "command.h"
#include "json.h"

#include "common/files.h"
#include "common/text.h"
#include "program/program.h"
#include "transfer/import_settings.h"
#include "views/sheet_export.h"
#include "views/sheet_file.h"
#include "web/saved_pages.h"
#include "websync/web_sync.h"
#include "webstore/web_store.h"

#include <ctime>
#include <filesystem>
#include <ostream>

namespace bw::cli {
namespace {

std::unique_ptr<web::WebStore> openStore(Program& p) {
    try {
        return web::openSqliteWebStore(web::webStorePath(p.env.AppFolder), true);
    } catch (const web::WebStoreError& e) {
        throw CliError(e.message);
    }
}

int webSync(CliContext& ctx, const CliArgs& args) {
    ctx.lockForWrite();
    ctx.openRoster(args.at(0, "roster name"));
    Program& p = ctx.program();
    auto store = openStore(p);
    web::SyncResult r;
    try {
        r = web::synchronize(p, *store);
    } catch (const web::WebStoreError& e) {
        throw CliError(e.message);
    }
    if (!r.ok) throw CliError(r.error);
    if (ctx.json()) {
        Json j;
        j.beginObject()
            .field("accepted", r.accepted)
            .field("refused", r.refused)
            .field("golfersChanged", r.golfersChanged)
            .field("golfersRemoved", r.golfersRemoved)
            .field("passwordsChanged", r.credentialsChanged)
            .field("teesChanged", r.teesChanged)
            .field("changes", r.changes())
            .endObject();
        ctx.out() << j.str() << "\n";
    } else if (r.changes() == 0) {
        ctx.out() << "No changes.\n";
    } else {
        ctx.out() << "Scores posted online: " << r.accepted << " accepted, " << r.refused
                  << " refused\nGolfers: " << r.golfersChanged << " changed, "
                  << r.golfersRemoved << " removed, " << r.credentialsChanged
                  << " passwords changed\nCourses and tees: "
                  << (r.teesChanged ? "changed" : "unchanged") << "\n";
    }
    return 0;
}

// The page's body as HTML: a text page in a preformatted block, a sheet as its table.
std::optional<std::string> pageHtml(const std::string& folder, const SavedPage& page) {
    const std::string base = folder + page.identifier;
    if (equalsNoCase(page.type, "Text")) {
        auto text = readWholeFile(base + ".txt");
        if (!text) return std::nullopt;
        std::string esc;
        for (char c : cp1252ToUtf8(*text)) {
            switch (c) {
            case '&': esc += "&amp;"; break;
            case '<': esc += "&lt;"; break;
            case '>': esc += "&gt;"; break;
            case '"': esc += "&quot;"; break;
            case '\r': break;
            default: esc += c;
            }
        }
        return "<pre>" + esc + "</pre>";
    }
    Sheet sheet;
    std::string error;
    if (!loadSheet(sheet, base + ".ssb", error)) return std::nullopt;
    const std::string html = sheetToHtml(sheet);
    const size_t from = html.find("<table"), to = html.rfind("</table>");
    if (from == std::string::npos || to == std::string::npos) return std::nullopt;
    return "<div style=\"overflow-x:auto\">" + html.substr(from, to + 8 - from) + "</div>";
}

int webPublish(CliContext& ctx, const CliArgs& args) {
    ctx.lockForWrite();
    Program& p = ctx.program();
    std::string folder = args.get("folder").value_or(p.env.AppFolder + "FRData/");
    if (!folder.empty() && folder.back() != '/') folder += '/';
    auto store = openStore(p);
    int changed = 0, skipped = 0;
    std::vector<std::string> names;
    for (const SavedPage& page : listSavedPages(folder, "")) {
        auto html = pageHtml(folder, page);
        if (!html) {
            ctx.err() << "Notice: the page " << toTerminal(page.name) << " cannot be read; "
                      << "it is left as it was on the website\n";
            ++skipped;
            names.push_back(page.identifier);
            continue;
        }
        names.push_back(page.identifier);
        web::WebPage w{page.identifier, toTerminal(page.name), toTerminal(page.type), *html,
                       static_cast<int64_t>(std::time(nullptr))};
        if (store->putPage(w)) ++changed;
    }
    int removed = args.has("keep-others") ? 0 : store->removePagesExcept(names);
    if (ctx.json()) {
        Json j;
        j.beginObject()
            .field("published", changed)
            .field("removed", removed)
            .field("unreadable", skipped)
            .endObject();
        ctx.out() << j.str() << "\n";
    } else {
        ctx.out() << changed << " pages published, " << removed << " removed";
        if (skipped) ctx.out() << ", " << skipped << " unreadable";
        ctx.out() << "\n";
    }
    return 0;
}

std::string csvField(const std::string& t) {
    std::string out = "\"";
    for (char c : t)
        if (c != '"' && c != '\r' && c != '\n') out += c; // the format has no escape for quotes
    return out + "\"";
}

int webSignups(CliContext& ctx, const CliArgs& args) {
    ctx.lockForWrite();
    ctx.openRoster(args.at(0, "roster name"));
    Program& p = ctx.program();
    const long long id = args.intValue(args.get("sheet").value_or(""), "--sheet", 1, 1LL << 53);
    const std::string type = args.get("type").value_or("WebSignup" + std::to_string(id));
    const std::string settingsPath = importSettingsPath(p.env, type);
    if (settingsPath.empty())
        throw CliError("--type takes letters, digits, \"_\" and \"-\" (64 at most): " + type);
    auto store = openStore(p);
    auto sheet = store->sheet(id);
    if (!sheet) throw CliError("no sign-up sheet " + std::to_string(id));
    std::string file = "\"ID\",\"Name\"\r\n";
    int rows = 0;
    for (const auto& e : store->entries(id)) {
        file += csvField(e.golferId) + "," + csvField(utf8ToCp1252(e.name)) + "\r\n";
        ++rows;
    }
    const std::string dataPath = p.env.AppFolder + "XML/" + type + ".csv";
    std::error_code ec;
    std::filesystem::create_directories(p.env.AppFolder + "XML", ec);
    if (!writeWholeFile(dataPath, file)) throw CliError("cannot write " + dataPath);
    ImportSettings s;
    s.destination = p.env.CurrentRosterName;
    s.filePath = dataPath;
    s.startRow = 2;
    s.delimiter = 0;
    s.qualifier = kQualifierDoubleText;
    s.fields = {"ID# - Player's ID number",
                "FirstName LastName -- First name and last separated by a space"};
    if (!writeImportSettings(settingsPath, s)) throw CliError("cannot write " + settingsPath);
    if (ctx.json()) {
        Json j;
        j.beginObject()
            .field("file", dataPath)
            .field("type", type)
            .field("entries", rows)
            .endObject();
        ctx.out() << j.str() << "\n";
    } else {
        ctx.out() << rows << " sign-ups of " << sheet->event << " written to " << dataPath
                  << "; bring them in with: brackwell ImportSheet:" << type << "\n";
    }
    return 0;
}

CommandRegistration syncReg{
    {"web sync", "web sync ROSTER",
     "Synchronize the web companion with the roster: scores posted online enter the roster as "
     "internet scores (or are refused with a reason), then golfers' public data and password "
     "hashes go up.",
     {},
     webSync}};
CommandRegistration publishReg{
    {"web publish", "web publish [--folder DIR] [--keep-others]",
     "Put the pages saved for the website (FRData unless --folder) on the web companion, each "
     "replaced in one step; pages no longer saved are taken off unless --keep-others.",
     {"keep-others"},
     webPublish}};
CommandRegistration signupsReg{
    {"web signups", "web signups ROSTER --sheet N [--type TYPE]",
     "Write a sign-up sheet of the web companion as a delimited file with its import type "
     "(WebSignupN unless --type), for the import wizard's sign-up mode.",
     {},
     webSignups}};

} // namespace
} // namespace bw::cli
