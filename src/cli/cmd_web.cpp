// page save | page list | page delete
#include "cli_asker.h"
#include "command.h"
#include "golfer_options.h"
#include "json.h"
#include "text_encoding.h"

#include "common/files.h"
#include "common/program_env.h"
#include "common/text.h"
#include "web/page_files.h"
#include "web/saved_pages.h"

#include <filesystem>
#include <ostream>

namespace bw::cli {
namespace {

// --folder is required and must name an existing directory. A slash is appended when missing so
// file names can be joined to it. The error_code overload keeps is_directory from throwing.
std::string folderArg(const CliArgs& args) {
    std::string folder = args.get("folder").value_or("");
    if (folder.empty()) throw CliError("--folder DIR is required");
    if (folder.back() != '/') folder += '/';
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) throw CliError("no folder " + folder);
    return folder;
}

int pageSave(CliContext& ctx, const CliArgs& args) {
    PageProperties p;
    p.DataPath = folderArg(args);
    // The report records the program code of a default ProgramEnv as its source.
    p.ReportFromProgram = ProgramEnv{}.ProgramCode;
    // Only "text", in any case, is accepted; a missing --type is refused as well.
    if (!equalsNoCase(args.get("type").value_or(""), "text"))
        throw CliError("--type text is the only page type saved without a window");
    p.ReportType = kTextPageType;
    // The engine holds Windows-1252 texts; the description file stores each once, as UTF-8.
    p.ReportTypeDetail =
        storedTextNamed(ctx, "--comments", args.get("comments").value_or(""), std::string::npos);
    const std::string textFile = args.get("text-file").value_or("");
    if (textFile.empty()) throw CliError("--text-file FILE is required");
    // readWholeFile gives no value when the file cannot be read.
    auto text = readWholeFile(textFile);
    if (!text) throw CliError("cannot read " + textFile);
    // Exactly one trailing line break is removed. "Hello\r\n" and "Hello\n" both become "Hello",
    // while "Hello\n\n" keeps one "\n".
    if (text->ends_with("\r\n"))
        text->resize(text->size() - 2);
    else if (text->ends_with("\n"))
        text->pop_back();
    p.WorkingText = fromTerminal(*text);

    // --replace settles whether an existing page of the same name may be replaced; the asker
    // writes to the error stream.
    CliAsker asker(args.has("replace"), ctx.err(), "--replace");
    auto r = savePageByName(
        p, storedTextNamed(ctx, "--name", args.get("name").value_or(""), std::string::npos), asker);
    // Only Saved continues; every other status ends the command with an error. NotReplaced first
    // lets the asker report a refusal before the generic message.
    switch (r.status) {
    case SaveByNameResult::NoName:
        throw CliError(toTerminal(r.message.text));
    case SaveByNameResult::NotReplaced:
        asker.throwIfRefused();
        throw CliError("the page was not replaced");
    case SaveByNameResult::Failed:
        throw CliError(toTerminal(r.message.text));
    case SaveByNameResult::Stopped: // the command line never stops a save
        throw CliError("the page was not saved");
    case SaveByNameResult::Saved:
        break;
    }
    if (ctx.json()) {
        Json j;
        j.beginObject()
            .field("file", toTerminal(r.baseName))
            .field("folder", p.DataPath)
            .endObject();
        ctx.out() << j.str() << "\n";
    } else {
        ctx.out() << "Saved " << toTerminal(r.baseName) << " in " << p.DataPath << "\n";
    }
    return 0;
}

int pageList(CliContext& ctx, const CliArgs& args) {
    // The type filter is converted from terminal text so it is compared in the stored pages'
    // encoding.
    auto pages = listSavedPages(folderArg(args), fromTerminal(args.get("type").value_or("")));
    // The listing is UTF-8 (JSON always), or Windows-1252 as stored when asked for.
    const bool utf8 = ctx.json() || encodingArg(args) == TextEncoding::Utf8;
    // Stored Windows-1252 bytes pass through unchanged only in a plain listing with a non-UTF-8
    // --encoding.
    auto text = [utf8](const std::string& cp1252) { return utf8 ? toTerminal(cp1252) : cp1252; };
    Json j;
    j.beginArray();
    for (const auto& page : pages) {
        if (ctx.json()) {
            j.beginObject()
                .field("file", text(page.identifier))
                .field("name", text(page.name))
                .field("date", text(page.date))
                .field("type", text(page.type))
                .field("comments", text(page.comments))
                .field("program", text(page.program))
                .endObject();
        } else {
            // The type is padded to 12 characters and the program to 4, and the name follows the
            // program directly. Comments appear in parentheses only when present.
            ctx.out() << text(page.identifier) << "  " << text(page.date) << "  "
                      << text(padRight(page.type, 12)) << " " << text(padRight(page.program, 4))
                      << text(page.name);
            if (!page.comments.empty()) ctx.out() << "  (" << text(page.comments) << ")";
            ctx.out() << "\n";
        }
    }
    j.endArray();
    if (ctx.json()) ctx.out() << j.str() << "\n";
    return 0;
}

int pageDelete(CliContext& ctx, const CliArgs& args) {
    const std::string folder = folderArg(args);
    const std::string name = fromTerminal(args.get("name").value_or(""));
    // The whole folder's listing is searched by trimmed name. findSavedPage returns a negative
    // index when no page matches.
    auto pages = listSavedPages(folder, "");
    int found = findSavedPage(pages, trim(name));
    if (found < 0) throw CliError("no page named " + toTerminal(name) + " in " + folder);
    // The page's identifier, not the name given, is what gets deleted and reported.
    const std::string& identifier = pages[static_cast<size_t>(found)].identifier;
    if (!deleteSavedPage(folder, identifier))
        throw CliError("the page " + toTerminal(identifier) + " could not be deleted from " +
                       folder);
    if (ctx.json()) {
        Json j;
        j.beginObject()
            .field("deleted", toTerminal(identifier))
            .field("folder", folder)
            .endObject();
        ctx.out() << j.str() << "\n";
    } else {
        ctx.out() << "Deleted " << toTerminal(identifier) << "\n";
    }
    return 0;
}

CommandRegistration saveReg{{"page save",
                             "page save --folder DIR --name NAME --type text --text-file FILE "
                             "[--comments TEXT] [--replace]",
                             "Save a text page file set for the website tools.",
                             {"replace"},
                             pageSave}};
CommandRegistration listReg{{"page list",
                             "page list --folder DIR [--type T] [--encoding utf-8|cp1252]",
                             "List the saved pages of a folder.",
                             {},
                             pageList}};
CommandRegistration deleteReg{{"page delete",
                               "page delete --folder DIR --name NAME",
                               "Delete a saved page with its website files.",
                               {},
                               pageDelete}};

} // namespace
} // namespace bw::cli
