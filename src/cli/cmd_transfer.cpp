// import | export-scores | transfer
#include "cli_asker.h"
#include "command.h"
#include "json.h"
#include "output.h"
#include "text_encoding.h"

#include "common/files.h"
#include "common/text.h"
#include "program/program.h"
#include "transfer/delimited_reader.h"
#include "transfer/import_fields.h"
#include "transfer/import_settings.h"
#include "transfer/import_transfer.h"
#include "transfer/roster_transfer.h"
#include "transfer/score_export.h"
#include "views/main_grid.h"

#include <filesystem>
#include <ostream>

namespace bw::cli {
namespace {

// Returns the name's index, matched without regard to case, so "TAB" gives 1.
int delimiterCode(const std::string& name) {
    static const char* names[] = {"comma", "tab", "space", "semicolon"};
    for (int i = 0; i < 4; ++i)
        if (equalsNoCase(name, names[i])) return i;
    throw CliError("--delimiter must be comma, tab, space or semicolon");
}

// Returns the stored text for the qualifier, not a character; qualifierChar turns it into one when
// the file is read.
std::string qualifierText(const std::string& name) {
    if (equalsNoCase(name, "double")) return kQualifierDoubleText;
    if (equalsNoCase(name, "single")) return kQualifierSingleText;
    if (equalsNoCase(name, "none")) return kQualifierNoneText;
    throw CliError("--qualifier must be double, single or none");
}

// Loads the stored settings for the type, lets the options override them, maps columns to import
// fields, and reads the file. The records are then transferred, with the settings saved as part of
// that transfer.
int runImport(CliContext& ctx, const CliArgs& args) {
    ctx.lockForWrite();
    const std::string rosterArg = args.at(0, "roster name");
    const std::string file = args.at(1, "file to import");
    ctx.openRoster(rosterArg);
    Program& p = ctx.program();
    // The settings type defaults to "BW".
    const std::string type = args.get("type").value_or("BW");
    const std::string settingsPath = importSettingsPath(p.env, type);
    // An empty path is how importSettingsPath refuses the type's characters.
    if (settingsPath.empty())
        throw CliError("--type holds letters, digits, \"_\" and \"-\" only: " + type);

    // A type with no settings file starts from default settings.
    ImportSettings s = readImportSettings(settingsPath).value_or(ImportSettings{});
    s.destination = p.env.CurrentRosterName;
    s.filePath = file;
    if (auto v = args.get("start-row"))
        s.startRow = static_cast<int>(args.intValue(*v, "--start-row", 1, 1000000));
    if (auto v = args.get("delimiter")) s.delimiter = delimiterCode(*v);
    if (auto v = args.get("qualifier")) s.qualifier = qualifierText(*v);
    // Checked after --delimiter is applied, so a type without a stored delimiter works when the
    // option is given.
    if (s.delimiter < 0)
        throw CliError("no delimiter stored for type " + type + ": give --delimiter");

    ImportFieldList fields(p.store.CurrentHeader);
    std::vector<int> columnFields;
    // --map replaces the stored fields. Each comma-separated key becomes one column's field. The
    // keys "none", "0", "(None)" and an empty key all skip the column as FieldNone, and any other
    // unknown key throws.
    if (auto map = args.get("map")) {
        s.fields.clear();
        for (const std::string& key : splitTrimmed(fromTerminal(*map), ',')) {
            int f = fields.find(key);
            if (f == FieldNone && !equalsNoCase(key, "none") && !key.empty() && key != "0" &&
                !equalsNoCase(key, "(None)"))
                throw CliError("no import field named " + toTerminal(key));
            // columnFields holds field numbers in column order for the transfer, while s.fields
            // keeps their names in the form the settings file stores.
            columnFields.push_back(f);
            s.fields.push_back(fields.FieldName(f));
        }
    } else {
        if (s.fields.empty())
            throw CliError("no column fields stored for type " + type + ": give --map");
        // As the wizard shows them: the list's entry, or "(None)" when the list does
        // not hold the stored text; written back that way.
        for (std::string& stored : s.fields) {
            // Stored text the field list does not know maps to FieldNone, and is rewritten with
            // that field's name.
            columnFields.push_back(fields.findEntry(stored));
            stored = fields.FieldName(columnFields.back());
        }
    }
    DelimitedFormat format;
    format.startRow = s.startRow;
    format.delimiter = delimiterChar(s.delimiter);
    format.qualifier = qualifierChar(s.qualifier);
    // What is wrong with the file is said before anything is written: an import that
    // cannot reach its first row changes nothing, its settings file included.
    std::error_code ec;
    // The error code keeps is_directory from throwing; a failed check is treated as not a folder
    // and left to the read below.
    if (std::filesystem::is_directory(file, ec))
        throw CliError(kSelectValidFileText + (": " + file + " is a folder"));
    ReadResult read = readDelimitedFile(file, format);
    if (!read.ok) throw CliError(kSelectValidFileText + (": " + file + " cannot be read"));
    // A file that reads but has no rows from the start row on is refused too. For example,
    // --start-row 50 on a 10-row file fails here.
    if (read.table.rowCount() == 0)
        throw CliError(kSelectValidFileText +
                       (": " + file + " holds no rows from row " + std::to_string(s.startRow)));
    // One settings line per data column: columns without a field are stored as "(None)".
    while (static_cast<int>(s.fields.size()) < read.table.columnCount())
        s.fields.push_back(fields.FieldName(FieldNone));
    CliAsker asker(ctx, args);
    ImportRunOptions options;
    options.allowDuplicates = args.has("allow-duplicates");
    // Saved with the transfer, as the wizard saves them at Finish; a refused transfer
    // (a mapping without names or ID) leaves the stored settings alone.
    options.settingsPath = settingsPath;
    options.settings = s;
    // The settings are saved only if the transfer goes ahead, as the comment above says.
    ImportResult r = TransferRecords(p.store, p.env.CurrentRosterName, read.table, columnFields,
                                     fields, asker, noProgress(), options);
    if (!r.ok) throw CliError(r.message.title + ": " + toTerminal(r.message.text));
    // JSON mode gives the counts and the log lines; text mode prints the result text the transfer
    // built.
    if (ctx.json()) {
        Json j;
        j.beginObject()
            .field("updated", r.updated)
            .field("added", r.added)
            .field("scores", r.scoresAdded)
            .field("scoresSkipped", r.scoresSkipped);
        j.key("log").beginArray();
        for (const auto& line : r.log)
            j.value(toTerminal(line));
        j.endArray().endObject();
        ctx.out() << j.str() << "\n";
    } else {
        ctx.out() << toTerminal(r.results);
    }
    return 0;
}

// Read-only, so no write lock. The output file is given with --out.
int runExportScores(CliContext& ctx, const CliArgs& args) {
    ctx.openRoster(args.at(0, "roster name"));
    Program& p = ctx.program();
    const std::string out = args.get("out").value_or("");
    if (out.empty()) throw CliError("--out FILE.csv or FILE.txt is required");

    ScoreExportFilter filter;
    // Each has() counts as 0 or 1. --last20 sets nothing, so it leaves filter.which at the value
    // ScoreExportFilter starts with.
    int which = args.has("all") + args.has("last20") + args.has("since");
    if (which > 1) throw CliError("give only one of --all, --last20 and --since");
    if (args.has("all")) filter.which = ScoreExportFilter::AllScores;
    if (auto since = args.get("since")) {
        filter.which = ScoreExportFilter::Since;
        filter.since = dateArg(*since, "--since");
    }
    // The course must be 0..32767 and each tee 0..5. Tee limits are only taken together with
    // --course.
    if (auto course = args.get("course")) {
        filter.onlyCourse = true;
        filter.course = static_cast<int>(args.intValue(*course, "--course", 0, 32767));
        if (auto t = args.get("men-tee"))
            filter.menTee = static_cast<int>(args.intValue(*t, "--men-tee", 0, 5));
        if (auto t = args.get("ladies-tee"))
            filter.ladiesTee = static_cast<int>(args.intValue(*t, "--ladies-tee", 0, 5));
    } else if (args.has("men-tee") || args.has("ladies-tee")) {
        throw CliError("--men-tee and --ladies-tee need --course");
    }
    filter.holeByHoleOnly = args.has("hole-by-hole");

    // Golfers in the main grid's order.
    MainGrid grid(p.store);
    grid.orderOnly = true; // the order is all the export takes of the grid
    // The view is the roster's stored main view name, trimmed.
    loadMainGrid(p, args, grid, trim(p.store.CurrentSystem.MainView));
    std::vector<int> slots = gridSlots(grid);

    // Nobody marked: refused before the file is touched (the first marked golfer ends
    // the look).
    bool anyMarked = false;
    // The || stops readGolfer from being called once a marked golfer is found. A golfer that
    // cannot be read counts as unmarked.
    GolferRecord g;
    for (int slot : slots)
        anyMarked = anyMarked || (p.store.readGolfer(slot, g) && g.PrintFlag);
    if (!anyMarked)
        throw CliError("no golfer is marked to print: mark golfers first (brackwell-cli mark)");
    // The export is made in Windows-1252; its lines are turned into UTF-8 on their
    // way to the file unless cp1252 is asked for.
    TextEncoder encode;
    // The lambda converts each exported line from Windows-1252 to UTF-8. For cp1252 the encoder is
    // left as constructed.
    if (encodingArg(args) == TextEncoding::Utf8)
        encode = [](std::string_view text) { return cp1252ToUtf8(text); };
    ScoreExportRun run = exportScores(p.store, slots, filter, out, noProgress(), encode);
    const Outcome& outcome = run.outcome;
    // Only the message text is reported on failure.
    if (!outcome.ok) throw CliError(outcome.message.text);
    if (ctx.json()) {
        Json j;
        j.beginObject()
            .field("scores", static_cast<long long>(run.rows))
            .field("file", out)
            .endObject();
        ctx.out() << j.str() << "\n";
    } else {
        ctx.out() << outcome.message.text << ": " << run.rows << " scores written to " << out
                  << "\n";
    }
    return 0;
}

// The typed name is converted from the terminal, trimmed and upper-cased, then must pass
// RosterStore::isSafeRosterName. A missing option reaches here as an empty name and goes through
// the same check.
std::string rosterNameArg(const std::string& typed) {
    std::string name = toUpper(trim(fromTerminal(typed)));
    if (!RosterStore::isSafeRosterName(name)) throw CliError("not a roster name: " + typed);
    return name;
}

int runTransfer(CliContext& ctx, const CliArgs& args) {
    ctx.lockForWrite();
    Program& p = ctx.program();
    const std::string from = rosterNameArg(args.get("from").value_or(""));
    const std::string to = rosterNameArg(args.get("to").value_or(""));
    // Equal answers mean both options or neither, and either way is refused.
    if (args.has("copy") == args.has("move")) throw CliError("give one of --copy and --move");
    const bool move = args.has("move");
    const std::vector<std::string> idArgs = args.all("id");
    // Exactly one of --all and a list of --id is taken.
    if (args.has("all") == !idArgs.empty()) throw CliError("give --all or one or more --id N");

    p.courses.OpenCourseFile();
    // The source roster gets its own RosterStore, while the destination is the program's store.
    RosterStore source(p.env, p.courses);
    RosterTransfer transfer(source, p.store);
    if (!transfer.chooseSource(from, args.has("marked-only")))
        throw CliError("no roster named " + toTerminal(from));
    CliAsker notices(ctx, args);
    bw::Outcome chosen = transfer.chooseDestination(to, notices);
    // An outcome with no message is reported as a missing roster name.
    if (!chosen)
        throw CliError(chosen.message.empty() ? "no roster named " + toTerminal(to)
                                              : toTerminal(chosen.message.text));
    if (args.has("no-scores")) transfer.setNoScores(true);

    if (args.has("all")) {
        // --all is the typed YES. The first notice (the count transferred) is the
        // command's output; the counts of golfers left behind are refusals.
        ScriptedAsker asker;
        // The scripted input answers the typed YES. Every message shown is recorded, and the input
        // box's own prompt is left out of the notices.
        asker.inputs.push_back("YES");
        RosterTransfer::AllResult r = transfer.transferAll(move, asker);
        std::vector<std::string> notices;
        for (const auto& shown : asker.shown)
            if (!shown.inputBox) notices.push_back(toTerminal(shown.message.text));
        if (ctx.json()) {
            Json j;
            j.beginObject()
                .field("transferred", r.transferred)
                .field("refused", r.refused)
                .field("full", r.full)
                .field("failed", r.failed)
                .endObject();
            ctx.out() << j.str() << "\n";
        } else if (!notices.empty()) {
            // The first notice goes to stdout only in text mode. Every notice after it goes to
            // stderr in both modes, since that loop is outside the if.
            ctx.out() << notices.front() << "\n";
        }
        for (size_t i = 1; i < notices.size(); ++i)
            ctx.err() << "brackwell-cli: " << notices[i] << "\n";
        // Exits 1 when any golfer was refused, hit a full roster or failed, or when the run was
        // cancelled; otherwise 0.
        return r.refused + r.full + r.failed > 0 || r.cancelled ? 1 : 0;
    }
    // Every ID must name an offered source golfer before anything is written.
    std::vector<int32_t> ids;
    for (const std::string& a : idArgs) {
        // Each ID must be 1..999999999 and appear among the source rows, so one bad ID stops the
        // command before the first transfer.
        auto id = static_cast<int32_t>(args.intValue(a, "--id", 1, 999999999));
        bool offered = false;
        for (const auto& row : transfer.sourceRows())
            offered = offered || row.id == id;
        if (!offered)
            throw CliError("no golfer with ID " + a + " offered by roster " + toTerminal(from));
        ids.push_back(id);
    }
    // Golfers transferred are the output; each refusal goes to stderr and makes the
    // exit code non-zero.
    Json j;
    j.beginObject().key("golfers").beginArray();
    int transferred = 0, refused = 0;
    for (int32_t id : ids) {
        // The row is looked up again by ID on each pass, since an earlier transfer can change
        // sourceRows.
        int row = -1;
        const auto& rows = transfer.sourceRows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].id == id) {
                row = static_cast<int>(i);
                break;
            }
        if (row < 0) continue; // already moved by an earlier --id of the same number
        auto outcome = transfer.transferOne(row, move);
        if (outcome == RosterTransfer::Outcome::Transferred) {
            ++transferred;
            // The last destination row is taken as the golfer just added.
            const TransferRow& added = transfer.destinationRows().back();
            if (ctx.json())
                j.beginObject()
                    .field("id", static_cast<long long>(added.id))
                    .field("name", toTerminal(added.name))
                    .field("slot", added.slot)
                    .endObject();
            else
                ctx.out() << (move ? "Moved " : "Copied ") << toTerminal(added.name) << " (ID "
                          << added.id << ") to slot " << added.slot << "\n";
        } else {
            ++refused;
            Message n = RosterTransfer::refusalNotice(outcome);
            ctx.err() << "brackwell-cli: " << n.title << ": " << toTerminal(n.text) << " (ID " << id
                      << ")\n";
        }
    }
    j.endArray().field("transferred", transferred).field("refused", refused).endObject();
    // With nothing transferred the JSON built above is dropped, even in JSON mode, and only stderr
    // explains.
    if (transferred == 0) return 1; // only refusals, said on stderr
    if (ctx.json())
        ctx.out() << j.str() << "\n";
    else
        ctx.out() << transferred << " golfers transferred to the destination roster.\n";
    // A partial transfer prints its output but still exits 1.
    return refused > 0 ? 1 : 0;
}

CommandRegistration importReg{
    {"import",
     "import ROSTER FILE [--type BW] [--start-row N] [--delimiter comma|tab|space|semicolon] "
     "[--qualifier double|single|none] [--map FIELD,FIELD,...] [--allow-duplicates] [--yes]",
     "Import golfers and scores from a delimited file; options update the type's settings. A "
     "score equal (day, adjusted score, rating, slope, type) to one in the golfer's history is "
     "skipped unless --allow-duplicates is given.",
     {"yes", "allow-duplicates"},
     runImport}};
// The --map keys with the field each names; a field's full name (as the settings
// file stores it) or its number in this list is taken too.
std::string importHelp() {
    // A default RosterHeader gives the field names. Keys are listed up to FieldMiscText1, and the
    // roster's misc fields are summed up in one line after them.
    RosterHeader header;
    ImportFieldList fields(header);
    std::string text = "Fields for --map (key: field; \"none\" skips a column):\n";
    const auto& keys = importFieldKeys();
    for (int i = 0; i < FieldMiscText1; ++i)
        text += "  " + padRight(keys[static_cast<size_t>(i)], 14) +
                toTerminal(fields.FieldName(i)) + "\n";
    text += "  misc-text1..5, misc-date1..2, misc-number1..5: the roster's misc fields\n";
    return text;
}

HelpRegistration importHelpReg{"import", importHelp};

CommandRegistration exportReg{
    {"export-scores",
     "export-scores ROSTER --out FILE.csv|FILE.txt [--all | --last20 | --since D] "
     "[--course N [--men-tee T] [--ladies-tee T]] [--hole-by-hole] [--encoding utf-8|cp1252]",
     "Export the scores of golfers marked to print, in the main grid's order; UTF-8 unless "
     "--encoding cp1252 is given.",
     {"all", "last20", "hole-by-hole"},
     runExportScores}};
// The braced names are the options runTransfer tests only for presence.
CommandRegistration transferReg{
    {"transfer",
     "transfer --from ROSTER --to ROSTER (--copy|--move) (--all | --id N ...) "
     "[--marked-only] [--no-scores]",
     "Copy or move golfers between rosters.",
     {"copy", "move", "all", "marked-only", "no-scores"},
     runTransfer}};

} // namespace
} // namespace bw::cli
