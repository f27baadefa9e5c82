/*
 * Reads and writes the per-type .imp import settings file. Its five fixed lines hold destination,
 * file path, start row, delimiter and qualifier, then one line follows per data column with that
 * column's field. Reading takes the first value of each line as parseLine splits it and keeps the
 * default for any line that is missing or out of range. importSettingsText writes the same layout
 * with LineWriter, and writeImportSettings stores it after making the folder.
 */
#include "transfer/import_settings.h"

#include "common/files.h"
#include "common/lineformat.h"
#include "common/text.h"
#include "transfer/import_values.h"

namespace bw {

char qualifierChar(std::string_view text) {
    // Compared exactly, so surrounding spaces make the text unknown and give 0.
    if (text == kQualifierDoubleText) return '"';
    if (text == kQualifierSingleText) return '\'';
    return 0;
}

bool isSafeImportType(std::string_view type) {
    // Only non-empty names of at most 64 letters, digits, "_" or "-" pass.
    if (type.empty() || type.size() > 64) return false;
    for (char c : type) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::string importSettingsPath(const ProgramEnv& env, std::string_view type) {
    if (!isSafeImportType(type)) return {};
    return env.AppFolder + "XML/" + std::string(type) + ".imp";
}

std::optional<ImportSettings> readImportSettings(const std::string& path) {
    auto content = readWholeFile(path);
    if (!content) return std::nullopt;
    ImportSettings s;
    std::vector<std::string> lines = splitLines(*content);
    // Gives the first value of a line; a missing line or a line with no values gives nothing, so
    // the field keeps its default.
    auto value = [&](size_t line) -> std::optional<std::string> {
        if (line >= lines.size()) return std::nullopt;
        auto values = parseLine(lines[line]);
        if (values.empty()) return std::nullopt;
        return values.front().text;
    };
    if (auto v = value(0)) s.destination = *v;
    if (auto v = value(1)) s.filePath = *v;
    if (auto v = value(2)) {
        auto n = leadingWholeNumber(trim(*v), 9);
        // A start row below 1 becomes 1; text that is not a number leaves the default 1.
        if (n) s.startRow = *n < 1 ? 1 : static_cast<int>(*n);
    }
    if (auto v = value(3)) {
        auto n = leadingWholeNumber(trim(*v), 9);
        // A delimiter number outside 0 to 3 leaves -1, meaning none chosen.
        if (n && *n >= 0 && *n <= 3) s.delimiter = static_cast<int>(*n);
    }
    if (auto v = value(4)) {
        // Only the three list texts are taken; anything else leaves the qualifier empty.
        if (*v == kQualifierDoubleText || *v == kQualifierSingleText || *v == kQualifierNoneText)
            s.qualifier = *v;
    }
    // Every line from the sixth on gives one field, with an unreadable line giving an empty text,
    // so later fields stay at their column positions.
    for (size_t i = 5; i < lines.size(); ++i) {
        auto v = value(i);
        s.fields.push_back(v ? *v : std::string());
    }
    return s;
}

std::string importSettingsText(const ImportSettings& s) {
    std::string out;
    auto line = [&](const std::string& l) {
        out += l;
        // Lines end with CR LF.
        out += "\r\n";
    };
    line(LineWriter().text(s.destination).str());
    line(LineWriter().text(s.filePath).str());
    line(LineWriter().number(static_cast<long long>(s.startRow < 1 ? 1 : s.startRow)).str());
    line(s.delimiter >= 0 ? LineWriter().number(static_cast<long long>(s.delimiter)).str() : "");
    // An empty qualifier is written as "(None)", so reading it back gives "(None)" rather than
    // empty.
    line(LineWriter().text(s.qualifier.empty() ? kQualifierNoneText : s.qualifier).str());
    for (const auto& f : s.fields)
        line(LineWriter().text(f).str());
    return out;
}

bool writeImportSettings(const std::string& path, const ImportSettings& s) {
    size_t slash = path.find_last_of('/');
    // The folder is made first; its result is not checked, and writeWholeFile's result alone
    // decides the answer.
    if (slash != std::string::npos) makeFolder(path.substr(0, slash));
    return writeWholeFile(path, importSettingsText(s));
}

} // namespace bw
