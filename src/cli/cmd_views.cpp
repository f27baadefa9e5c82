// view list | view save | view render, and mark
#include "command.h"
#include "golfer_options.h"
#include "json.h"
#include "output.h"
#include "text_encoding.h"

#include "common/files.h"
#include "common/text.h"
#include "courses/course_library.h"
#include "program/program.h"
#include "store/golfer_fields.h"
#include "store/roster_store.h"
#include "views/grid_class.h"
#include "views/grid_column.h"
#include "views/main_grid.h"
#include "views/marking.h"
#include "views/sheet_export.h"

#include <algorithm>
#include <ostream>

namespace bw::cli {
namespace {

// View names given by the builders: letters, digits and spaces, at most 40.
bool isValidViewName(const std::string& name) {
    // Empty names and names over 40 characters are refused before each character is checked. The
    // cast to unsigned char keeps std::isalnum defined for bytes above 127, and those bytes then
    // fail the test. So "Front 9" passes, while "Front-9" or a name with an accented letter is
    // refused.
    if (name.empty() || name.size() > 40) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == ' ')) return false;
    return true;
}

// Each saved view is a file ending in ".lt1" in the data folder. The view name is the file name
// with those last four characters cut off, so "Seniors.lt1" lists as "Seniors".
std::vector<std::string> viewNames(Program& p) {
    std::vector<std::string> names;
    for (const std::string& file : listFiles(p.env.DataFolder, "*.lt1"))
        names.push_back(file.substr(0, file.size() - 4));
    return names;
}

int viewList(CliContext& ctx, const CliArgs&) {
    Program& p = ctx.program();
    // The JSON array is built in both modes but printed only when JSON output is asked for; in
    // text mode each name goes out on its own line instead.
    Json j;
    j.beginArray();
    for (const std::string& name : viewNames(p)) {
        if (ctx.json())
            j.value(toTerminal(name));
        else
            ctx.out() << toTerminal(name) << "\n";
    }
    j.endArray();
    if (ctx.json()) ctx.out() << j.str() << "\n";
    return 0;
}

int viewSave(CliContext& ctx, const CliArgs& args) {
    // The write lock is taken first, before the optional roster is opened and before the view file
    // is written.
    ctx.lockForWrite();
    Program& p = ctx.program();
    // The name is converted from terminal text and trimmed before it is checked, so leading or
    // trailing spaces never reach the file name.
    std::string name = trim(fromTerminal(args.at(0, "view name")));
    if (!isValidViewName(name))
        throw CliError("A view name holds only letters, digits and spaces (at most 40): " +
                       toTerminal(name));
    // The roster is opened before the GridClass is built from p.store, so a view saved with
    // --roster is assembled with that roster loaded.
    if (args.has("roster")) ctx.openRoster(*args.get("roster"));
    std::string columns = args.get("columns").value_or("");
    if (trim(columns).empty()) throw CliError("--columns KEY[:WIDTH[:HEADER]],... is required");

    GridClass view(p.store);
    // Fills the column catalogue before the loop, because find() looks each given key up in it and
    // an unknown key ends the command.
    view.GridColProp.AssignColumnProperties(0);
    bool allWidths = true;
    // pos counts the columns kept. It gives each column its 1-based place in the view and becomes
    // the upper bound for --frozen.
    int pos = 0;
    for (const std::string& column : splitText(columns, ',')) {
        // Each entry is KEY[:WIDTH[:HEADER]]. "Name:180:Full name" sets key Name, width 180 and
        // header "Full name". "Name" alone keeps the catalogue's width and header and clears
        // allWidths.
        std::vector<std::string> parts = splitText(column, ':', 3);
        std::string key = trim(parts[0]);
        GridColumn* e = view.GridColProp.find(key);
        if (!e) throw CliError("no column named " + key + " in the catalogue");
        view.SetColumnOrder(++pos, key);
        // An empty width, as in "Name::Player", counts as left out. The header is still set, but
        // the width is fitted later.
        if (parts.size() > 1 && !trim(parts[1]).empty())
            e->Width =
                static_cast<int32_t>(args.intValue(trim(parts[1]), "width of " + key, 0, 20000));
        else
            allWidths = false;
        if (parts.size() > 2) {
            std::string header =
                storedTextNamed(ctx, "the header of " + key, parts[2], std::string::npos);
            // The header is checked after it is converted to stored text, and any double quote in
            // it is refused.
            if (header.find('"') != std::string::npos)
                throw CliError("a header cannot hold a double quote: " + parts[2]);
            e->ColumnHeaderName = header;
        }
    }
    // --frozen may be 0 up to the number of columns given, so with three columns 4 is refused.
    // Left out, it is 0.
    long long frozen =
        args.has("frozen") ? args.intValue(*args.get("frozen"), "--frozen", 0, pos) : 0;
    view.ListNumberofColsFrozen = static_cast<int16_t>(frozen);
    // Widths left out are fitted when the view is first shown.
    view.NumTimesListLoaded = allWidths ? 2 : 0;
    // makeFolder runs before SaveGridList so the view file has a folder to go into.
    makeFolder(p.env.DataFolder);
    if (!view.SaveGridList(name)) throw CliError("the view file could not be written");
    if (ctx.json()) {
        Json j;
        j.beginObject().field("view", toTerminal(name)).field("columns", pos).endObject();
        ctx.out() << j.str() << "\n";
    } else {
        ctx.out() << "Saved view " << toTerminal(name) << " (" << pos << " columns)\n";
    }
    return 0;
}

int viewRender(CliContext& ctx, const CliArgs& args) {
    ctx.openRoster(args.at(0, "roster name"));
    Program& p = ctx.program();
    // The format is compared in lower case, so "HTML" is accepted. A missing or other value is
    // refused before the grid is loaded.
    std::string format = toLower(args.get("format").value_or(""));
    if (format != "tsv" && format != "html" && format != "xlsx")
        throw CliError("--format must be tsv, html or xlsx");
    std::string out = args.get("out").value_or("");
    if (out.empty()) throw CliError("--out FILE is required");
    // HTML and workbooks declare UTF-8 themselves; plain text may be Windows-1252.
    const TextEncoding encoding = encodingArg(args);
    // Only tsv output can be Windows-1252; html or xlsx with --encoding cp1252 is refused.
    if (encoding != TextEncoding::Utf8 && format != "tsv")
        throw CliError("--encoding cp1252 is for --format tsv only");
    MainGrid grid(p.store);
    // Loads the view named in the arguments into grid, with kDefaultViewName passed for the case
    // where no view is named.
    loadMainGrid(p, args, grid, kDefaultViewName);
    // This is only a warning: the export still goes ahead with rows in slot order.
    if (!grid.rosterSortApplied)
        ctx.err()
            << "The roster's sort columns are not all in this view; rows are in slot order.\n";

    ExportOptions options;
    // The default view is titled "Roster". A named view's stored Windows-1252 name is converted to
    // UTF-8 for the title.
    options.title = isDefaultViewName(grid.viewName) ? "Roster" : cp1252ToUtf8(grid.viewName);
    std::string error;
    bool lost = false;
    // The exporter always writes UTF-8 to the path it is given, and writeConverted carries the
    // result to the requested encoding. writeConverted sets lost when a character had no
    // Windows-1252 form. The exporter fills error through the reference the lambda captures.
    bool ok = writeConverted(
        out, TextEncoding::Utf8, encoding,
        [&](const std::string& path) {
            return format == "tsv"    ? exportTabText(grid.grid, path, error, options)
                   : format == "html" ? exportHtml(grid.grid, path, error, options)
                                      : exportXlsx(grid.grid, path, error, options);
        },
        lost);
    if (!ok) throw CliError(error);
    // Characters that were lost do not fail the command; the user only gets a notice on the error
    // stream.
    if (lost) ctx.err() << "Notice: characters without a Windows-1252 form were written as \"?\"\n";
    if (ctx.json()) {
        Json j;
        j.beginObject()
            .field("rows", grid.grid.rowCount())
            .field("columns", grid.grid.colCount())
            .field("file", out)
            .endObject();
        ctx.out() << j.str() << "\n";
    } else {
        ctx.out() << grid.grid.rowCount() << " golfers written to " << out << "\n";
    }
    return 0;
}

int mark(CliContext& ctx, const CliArgs& args) {
    ctx.lockForWrite();
    ctx.openRoster(args.at(0, "roster name"));
    Program& p = ctx.program();
    RosterStore& st = p.store;
    // Golfers who do not match are unmarked unless --keep-marks is given. The flag reaches
    // MarkByDate and MarkByCriteria, but not MarkAll.
    bool unselect = !args.has("keep-marks");
    // Each has() adds 0 or 1, so --all together with --since makes 2 and is refused. Several
    // --where options count only once here.
    int modes =
        args.has("all") + args.has("none") + args.has("since") + (args.has("where") ? 1 : 0);
    if (modes != 1)
        throw CliError("give exactly one of --all, --none, --since D or --where FIELD=PATTERN");

    MarkResult r;
    if (args.has("all") || args.has("none")) {
        // One bool serves both cases: --all marks every golfer and --none clears every mark.
        r = MarkAll(st, args.has("all"));
    } else if (args.has("since")) {
        r = MarkByDate(st, dateArg(*args.get("since"), "--since"), unselect);
    } else {
        SelectionCriteria c;
        // Every --where is gathered into one SelectionCriteria, one cell per criterion row. A
        // later --where for the same row replaces the earlier value.
        for (const std::string& where : args.all("where")) {
            size_t eq = where.find('=');
            if (eq == std::string::npos) throw CliError("--where needs FIELD=PATTERN: " + where);
            std::string field = fromTerminal(where.substr(0, eq));
            std::string value = trim(fromTerminal(where.substr(eq + 1)));
            // criterionRow matches the field name against the roster's header and returns 0 when
            // nothing matches. Rows 1 to 3 are Gender, Flight and Group #, as the checks below
            // show.
            int row = criterionRow(field, st.CurrentHeader);
            if (row == 0) throw CliError("no selection field named " + where.substr(0, eq));
            if (row == 1) {
                // Gender accepts men, m, ladies or f in any case and stores Men or Ladies, so
                // "--where gender=F" becomes "Ladies".
                if (equalsNoCase(value, "men") || equalsNoCase(value, "m"))
                    value = "Men";
                else if (equalsNoCase(value, "ladies") || equalsNoCase(value, "f"))
                    value = "Ladies";
                else
                    throw CliError("Gender must be Men or Ladies");
            } else if (row == 2) {
                // Flight is upper-cased before the check, so "b" is stored as "B".
                value = toUpper(value);
                if (value.size() != 1 || value[0] < 'A' || value[0] > 'Z')
                    throw CliError("Flight must be one letter A..Z");
            } else if (row == 3) {
                if (value.size() != 1 || value[0] < '0' || value[0] > '9')
                    throw CliError("Group # must be one digit 0..9");
            }
            c.cell[static_cast<size_t>(row)] = value;
        }
        // Without --not, matching golfers are marked; with it, those that do not match are marked.
        r = MarkByCriteria(st, c, !args.has("not"), unselect);
    }
    // Failed records do not stop the report: the count and message are still printed, and the
    // command then returns 1.
    if (r.failed > 0) ctx.err() << r.failed << " golfer records could not be read or written\n";
    if (ctx.json()) {
        Json j;
        j.beginObject().field("count", r.count).field("message", r.message.text).endObject();
        ctx.out() << j.str() << "\n";
    } else {
        ctx.out() << r.message.text << "\n";
    }
    return r.failed > 0 ? 1 : 0;
}

// Indents the key two spaces and pads it to column 22, always leaving at least one space. "  Name"
// is padded to 22 characters, while a 25-character key gets a single space before its text.
std::string keyLine(const std::string& key, const std::string& text) {
    std::string line = "  " + key;
    line.resize(std::max<size_t>(line.size() + 1, 22), ' ');
    return line + text + "\n";
}

// The column catalogue as a view is built from it, read without a roster: the
// descriptions that name the roster's own fields (misc fields, handicap courses)
// take that roster's names once one is open.
std::string columnKeysHelp() {
    // A throwaway environment, an empty course library and a store let the catalogue be listed
    // with no roster open.
    ProgramEnv env;
    CourseLibrary courses("");
    RosterStore store(env, courses);
    GridColumnClass catalogue(store);
    catalogue.AssignColumnProperties(0);
    std::string text = "Column keys for --columns (any case), by group:\n";
    int group = 0;
    for (const GridColumn& c : catalogue.GridColumns) {
        // A group heading is printed whenever groupnum changes. Because group starts at 0, any
        // leading columns in group 0 get no heading.
        if (c.groupnum != group) {
            group = c.groupnum;
            text += toTerminal(GridColumnClass::GetGroupNames(group)) + ":\n";
        }
        std::string about = trim(c.ColumnDescription);
        const std::string& key = c.DataFieldName;
        // A column without a description falls back to its golfer field's caption.
        if (about.empty())
            if (const GolferField* f = golferField(key))
                about = std::string(f->caption) + " (under the roster's name for it)";
        // Four-character keys starting with "Hcp", such as "Hcp2", are described by the course
        // number after the prefix ("2" here), replacing any other description.
        if (key.size() == 4 && key.rfind("Hcp", 0) == 0)
            about = "Handicap on the roster's handicap course " + key.substr(3);
        text += keyLine(toTerminal(key), toTerminal(about));
    }
    return text;
}

std::string criteriaHelp() {
    // With an empty header no roster names are known. A row whose name comes back empty is
    // described as misc text field row minus 4, so row 6 reads as misc text field 2.
    const RosterHeader none{};
    std::string text = "Criteria for --where FIELD=PATTERN (FIELD is the short name or the "
                       "field's name, any case):\n";
    for (int row = 1; row <= kCriteriaRows; ++row) {
        std::string name = criterionFieldName(row, none);
        if (name.empty()) name = "the roster's misc text field " + std::to_string(row - 4);
        if (row == 1) name += ": Men or Ladies";
        if (row == 2) name += ": one letter A..Z";
        if (row == 3) name += ": one digit 0..9";
        text += keyLine(criterionShortName(row), toTerminal(name));
    }
    text += "PATTERN: x exact, x.. starts with, ..x.. contains, .. filled; several --where "
            "must all match (--not marks those that do not).\n";
    return text;
}

CommandRegistration regList{{"view list", "view list", "List the saved views.", {}, viewList}};
CommandRegistration regSave{
    {"view save",
     "view save NAME --columns KEY[:WIDTH[:HEADER]],... [--frozen N] [--roster R]",
     "Save a view of the given catalogue columns (widths left out are fitted on first display).",
     {},
     viewSave}};
CommandRegistration regRender{
    {"view render",
     "view render ROSTER [--view NAME] [--filter both|men|ladies] --format tsv|html|xlsx --out "
     "FILE [--encoding utf-8|cp1252]",
     "Write the roster as the main grid shows it (the default view when none is named), sorted by "
     "the roster's keys.",
     {},
     viewRender}};
// all, none, not and keep-marks are only tested for presence by the handler; --since and --where
// carry values and are not in this list.
CommandRegistration regMark{
    {"mark",
     "mark ROSTER (--all | --none | --since D | --where FIELD=PATTERN ... [--not]) [--keep-marks]",
     "Mark golfers to print: all, none, by the date of their latest score, or by criteria "
     "(PATTERN: x exact, x.. starts with, ..x.. contains, .. filled).",
     {"all", "none", "not", "keep-marks"},
     mark}};
// Attaches the column key listing and the criteria listing to the help for view save and mark.
HelpRegistration helpSave{"view save", columnKeysHelp};
HelpRegistration helpMark{"mark", criteriaHelp};

} // namespace
} // namespace bw::cli
