/*
 * Reads the --encoding choice and converts text between UTF-8 and Windows-1252, noting when a
 * character cannot survive the trip. writeConverted has the caller's writer make the file in its
 * own encoding inside a fresh temporary folder, then reads it back, converts it and writes the
 * target in one piece. PrivateFolder's destructor removes the temporary copy on every way out,
 * thrown errors included.
 */
#include "text_encoding.h"

#include "command.h"

#include "common/files.h"
#include "common/text.h"

#include <cstdlib>
#include <filesystem>

namespace bw::cli {

TextEncoding encodingArg(const CliArgs& args) {
    // An absent option reads as "utf-8"; the name is lowered first, so "CP1252" is accepted, and
    // the lowered form is what the error quotes.
    const std::string name = toLower(args.get("encoding").value_or("utf-8"));
    if (name == "utf-8" || name == "utf8") return TextEncoding::Utf8;
    if (name == "cp1252" || name == "windows-1252") return TextEncoding::Cp1252;
    throw CliError("--encoding must be utf-8 or cp1252: " + name);
}

std::string convertText(std::string_view text, TextEncoding from, TextEncoding to, bool& lost) {
    if (from == to) return std::string(text);
    if (to == TextEncoding::Utf8) return cp1252ToUtf8(text);
    std::string cp1252 = utf8ToCp1252(text);
    // A character without a Windows-1252 form does not come back the same.
    if (cp1252ToUtf8(cp1252) != text) lost = true;
    return cp1252;
}

namespace {

// A fresh folder only this run uses, removed with everything in it.
struct PrivateFolder {
    std::string path;
    PrivateFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "brackwell-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in pattern's own buffer; when it fails, path stays empty,
        // which writeConverted takes as no folder.
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~PrivateFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

} // namespace

bool writeConverted(const std::string& path, TextEncoding from, TextEncoding to,
                    const std::function<bool(const std::string& tempPath)>& write, bool& lost) {
    // With no conversion the writer makes path itself, and no temporary copy is made.
    if (from == to) return write(path);
    PrivateFolder folder;
    if (folder.path.empty()) throw CliError("no temporary folder for " + path);
    const std::string temp = folder.path + "/" + FileNamePart(path);
    if (!write(temp)) return false;
    auto text = readWholeFile(temp);
    if (!text) throw CliError("cannot read back the file made for " + path);
    if (!writeWholeFile(path, convertText(*text, from, to, lost)))
        throw CliError("cannot write " + path);
    return true;
}

} // namespace bw::cli
