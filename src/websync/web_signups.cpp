/*
 * Writes a sign-up sheet's entries as a two-column CSV file under AppFolder's XML folder, plus
 * import settings that point at that file. The steps run in order: the type name is checked
 * through importSettingsPath, the sheet must exist, the CSV is written, then the settings. The
 * first failure sets error and returns with ok false.
 */
#include "websync/web_signups.h"

#include "common/files.h"
#include "common/text.h"
#include "transfer/import_settings.h"

#include <filesystem>

namespace bw::web {
namespace {

// The comma-and-quotes form has no escape for a quote: quotes and line ends go.
std::string csvField(const std::string& t) {
    // Every field is quoted, so commas inside a name stay in one field.
    std::string out = "\"";
    for (char c : t)
        if (c != '"' && c != '\r' && c != '\n') out += c;
    return out + "\"";
}

} // namespace

SignupExport exportSignups(Program& p, WebStore& store, int64_t sheetId, std::string type) {
    SignupExport r;
    // An empty type becomes, for sheet 7, "WebSignup7".
    if (type.empty()) type = "WebSignup" + std::to_string(sheetId);
    r.type = type;
    const std::string settingsPath = importSettingsPath(p.env, type);
    // An empty settings path means the type name was not accepted.
    if (settingsPath.empty()) {
        r.error = "An import type takes letters, digits, \"_\" and \"-\" (64 at most): " + type;
        return r;
    }
    auto sheet = store.sheet(sheetId);
    if (!sheet) {
        r.error = "There is no sign-up sheet " + std::to_string(sheetId) + ".";
        return r;
    }
    // A header row comes first and rows end in CRLF; startRow 2 below skips the header.
    std::string file = "\"ID\",\"Name\"\r\n";
    for (const auto& e : store.entries(sheetId)) {
        // Names go back to Windows-1252, the encoding the roster's import reads; entries counts
        // rows even when a later write fails.
        file += csvField(e.golferId) + "," + csvField(utf8ToCp1252(e.name)) + "\r\n";
        ++r.entries;
    }
    r.file = p.env.AppFolder + "XML/" + type + ".csv";
    std::error_code ec;
    // A failure here is not reported by itself; it shows up as the file write failing just below.
    std::filesystem::create_directories(p.env.AppFolder + "XML", ec);
    if (!writeWholeFile(r.file, file)) {
        r.error = "The file " + r.file + " could not be written.";
        return r;
    }
    ImportSettings s;
    s.destination = p.env.CurrentRosterName;
    s.filePath = r.file;
    s.startRow = 2;
    s.delimiter = 0;
    s.qualifier = kQualifierDoubleText;
    // The two field descriptions follow the CSV's column order, ID then name.
    s.fields = {"ID# - Player's ID number",
                "FirstName LastName -- First name and last separated by a space"};
    if (!writeImportSettings(settingsPath, s)) {
        r.error = "The file " + settingsPath + " could not be written.";
        return r;
    }
    r.ok = true;
    return r;
}

} // namespace bw::web
