// report list | report setup | report options | report build: the standard reports.
#include "cli_asker.h"
#include "command.h"
#include "golfer_options.h"
#include "json.h"
#include "output.h"
#ifdef BRACKWELL_CLI_PDF
#include "report_pdf.h"
#endif
#include "text_encoding.h"

#include "common/files.h"
#include "common/text.h"
#include "program/program.h"
#include "reports/report_build.h"
#include "reports/report_catalogue.h"
#include "reports/report_options_form.h"
#include "reports/report_parameters_form.h"
#include "reports/report_print.h"
#include "reports/roster_report_source.h"
#include "views/main_grid.h"

#include <algorithm>
#include <ostream>

namespace bw::cli {
namespace {

// The record texts' reader beside the command line's typed-text one.
using bw::storedText;

// The report on the line: its number, or its name in the Reports menu (any case).
int reportNumber(const CliArgs& args) {
    const std::string& text = args.at(1, "report number or menu name");
    const std::string t = trim(text);
    // The text goes down the name path whenever, once trimmed, it is empty or holds any character
    // other than digits and signs. For example, "Golfer list" is looked up with reportOfMenuName,
    // where a zero result means no menu entry matched. "7" or "+7" go on to the number path.
    if (t.empty() || t.find_first_not_of("0123456789+-") != std::string::npos) {
        if (int n = reportOfMenuName(text)) return n;
        throw CliError("no standard report named \"" + text +
                       "\" in the Reports menu (report list lists them)");
    }
    // intValue bounds the number to 1..25, and findReport must also know it. A number inside the
    // range that is not a standard report is still refused.
    int n = static_cast<int>(args.intValue(text, "report number", 1, 25));
    if (!findReport(n)) throw CliError("no standard report numbered " + text);
    return n;
}

// Every command here reaches REPORTS.CFG through this, so a closed file becomes a CliError before
// any read or write is tried on it.
RecordFile& reportsFile(Program& p) {
    RecordFile& file = p.store.reportsFile();
    if (!file.isOpen()) throw CliError("REPORTS.CFG is not open");
    return file;
}

// A false result from writeReportSetup becomes a CliError. Callers therefore never go on to print
// a record that was not stored.
void storeRecord(Program& p, const ReportSetupRecord& rec) {
    if (!writeReportSetup(reportsFile(p), rec)) throw CliError("REPORTS.CFG could not be written");
}

// Messages go to the error stream. The title and a colon come first only when the title is
// non-empty: title "Report" with text "No golfers" prints "Report: No golfers".
void showMessage(CliContext& ctx, const Message& m) {
    ctx.err() << (m.title.empty() ? "" : m.title + ": ") << toTerminal(m.text) << "\n";
}

// Only reads: the roster is opened without the write lock. The setup record is read once, and each
// menu entry becomes a JSON object or a table row.
int reportList(CliContext& ctx, const CliArgs& args) {
    ctx.openRoster(args.at(0, "roster name"));
    Program& p = ctx.program();
    const ReportSetupRecord rec = readReportSetup(reportsFile(p));
    // The array is built in text mode too, but it is printed only when JSON output is asked for.
    Json j;
    j.beginArray();
    if (!ctx.json())
        ctx.out() << " #   N  " << padRight("Report", 50) << "  " << padRight("Set up", 12)
                  << "  Reports menu\n";
    // In the menu's order, each with the name the menu gives it.
    for (const ReportMenuItem& item : reportsMenu()) {
        // Menu items whose report number findReport does not know are skipped, so they appear in
        // neither output.
        const ReportInfo* r = findReport(item.report);
        if (!r) continue;
        const bool setUp = rec.entry(r->report).isSetUp();
        const std::string menuName = reportMenuName(r->report);
        if (ctx.json()) {
            j.beginObject()
                .field("menu", r->menu)
                .field("report", r->report)
                .field("caption", r->caption)
                .field("printMode", r->printMode)
                .field("setUp", setUp)
                .field("menuName", menuName)
                .field("submenu", item.dotMatrix ? kDotMatrixSubmenu : "")
                .endObject();
        } else {
            // A report whose menu place is 0 shows " -" in the # column, as the help text of
            // report list describes.
            ctx.out() << (r->menu ? padLeft(std::to_string(r->menu), 2) : std::string(" -"))
                      << "  " << padLeft(std::to_string(r->report), 2) << "  "
                      << padRight(r->caption, 50) << "  "
                      << padRight(setUp ? "set up" : "never set up", 12) << "  "
                      << (item.dotMatrix ? std::string(kDotMatrixSubmenu) + " > " : "")
                      << menuName << "\n";
        }
    }
    j.endArray();
    if (ctx.json()) ctx.out() << j.str() << "\n";
    return 0;
}

// Matches the trimmed, lower-cased name against the ten header lines and returns its place, which
// indexes form.header. For example, " Page " gives 8. Any unknown name throws with the accepted
// list.
int headerIndex(const std::string& name) {
    static const char* names[] = {"name",  "address1", "address2", "address3", "phone",
                                  "blank", "title",    "dotted",   "page",     "date"};
    for (int i = 0; i < 10; ++i)
        if (toLower(trim(name)) == names[i]) return i;
    throw CliError(
        "--header takes name,address1,address2,address3,phone,blank,title,dotted,page,date: " +
        name);
}

// The order matters. The form is filled from the stored record, the options override only what
// they name, and closeReportParameters then checks the form and writes it into rec. The record
// reaches the file only if that close succeeds.
int reportSetup(CliContext& ctx, const CliArgs& args) {
    // The lock is taken before the roster opens, because the setup record is written back at the
    // end.
    ctx.lockForWrite();
    ctx.openRoster(args.at(0, "roster name"));
    Program& p = ctx.program();
    const int report = reportNumber(args);
    ReportSetupRecord rec = readReportSetup(reportsFile(p));
    const Date today = todayDate();
    // The form starts from the report's stored values, with today's date as the report date.
    ReportParametersForm form = showReportParameters(rec, report, today);
    // The reset comes before every other option, so values given on the same line still apply on
    // top of the defaults.
    if (args.has("defaults")) resetReportDefaults(form, today);
    if (auto t = args.get("title")) {
        // The length limit is checked on the converted stored text, not on the terminal text. npos
        // means the conversion itself imposes no width.
        std::string title = storedTextNamed(ctx, "--title", *t, std::string::npos);
        if (title.size() > 30) throw CliError("--title holds at most 30 characters");
        form.title = title;
    }
    // Layout places 0..4 are length, width, top, bottom and left, the same order the refusal
    // message prints. Each value is stored as text after intValue bounds it to -999..999. Any
    // tighter range is left to the close step.
    const char* layoutNames[5] = {"length", "width", "top", "bottom", "left"};
    for (size_t i = 0; i < 5; ++i)
        if (auto v = args.get(layoutNames[i]))
            form.layout[i] =
                std::to_string(args.intValue(*v, std::string("--") + layoutNames[i], -999, 999));
    if (args.has("landscape") && args.has("portrait"))
        throw CliError("give --landscape or --portrait, not both");
    if (args.has("landscape")) form.landscape = true;
    if (args.has("portrait")) form.landscape = false;
    // --header replaces the whole set: every line is cleared first, then each named line is turned
    // on. A blank --header leaves all lines off, and a name given twice just sets the same place
    // again.
    if (auto h = args.get("header")) {
        form.header = {};
        if (!trim(*h).empty())
            for (const std::string& name : splitText(*h, ','))
                form.header[static_cast<size_t>(headerIndex(name))] = true;
    }
    if (args.has("double-space")) form.doubleSpace = true;
    // Applied after --double-space, so when both are given, single spacing wins.
    if (args.has("single-space")) form.doubleSpace = false;
    // The date is stored in the form as mm/dd/yy text, whatever form --date was given in.
    if (auto d = args.get("date")) form.dateText = formatDate(dateArg(*d, "--date"), "mm/dd/yy");
    // The close step's notices are written to the error stream through this asker.
    CliAsker notices(false, ctx.err());
    // When the close step refuses, the exit status is 1 and nothing is written. The message shows
    // the layout values the form holds after the close step ran.
    if (!closeReportParameters(rec, form, notices)) {
        ctx.err() << "Nothing was stored; the accepted values would be: length " << form.layout[0]
                  << ", width " << form.layout[1] << ", top " << form.layout[2] << ", bottom "
                  << form.layout[3] << ", left " << form.layout[4] << "\n";
        return 1;
    }
    storeRecord(p, rec);
    // The summary reads the stored entry rather than the form, so it shows the values exactly as
    // the close step wrote them into the record.
    const ReportSetupEntry& e = rec.entry(report);
    if (ctx.json()) {
        Json j;
        j.beginObject()
            .field("report", report)
            .field("title", toTerminal(trimRight(storedText(e.Title))))
            .field("length", e.Layout[kPageLength])
            .field("width", e.Layout[kPageWidth])
            .field("top", e.Layout[kTopMargin])
            .field("bottom", e.Layout[kBottomMargin])
            .field("left", e.Layout[kLeftMargin])
            .field("landscape", e.Landscape != 0)
            .field("date", trim(storedText(e.ReportDate)))
            .endObject();
        ctx.out() << j.str() << "\n";
    } else {
        ctx.out() << "Report " << report << " set up: " << e.Layout[kPageLength] << " lines of "
                  << e.Layout[kPageWidth] << " characters, margins " << e.Layout[kTopMargin] << "/"
                  << e.Layout[kBottomMargin] << "/" << e.Layout[kLeftMargin] << ", "
                  << (e.Landscape ? "landscape" : "portrait") << "\n";
    }
    return 0;
}

// An absent option leaves name and slopes untouched. The value must split into exactly three comma
// parts, such as "Oak Hill,113,120". The 15-character limit is checked on the trimmed name, but
// the name is kept as given. Slopes are kept as text without a check here.
void extraCourse(const CliArgs& args, const std::string& option, std::string& name,
                 std::string& men, std::string& ladies) {
    auto v = args.get(option);
    if (!v) return;
    std::vector<std::string> parts = splitText(fromTerminal(*v), ',');
    if (parts.size() != 3) throw CliError("--" + option + " takes NAME,MEN_SLOPE,LADIES_SLOPE");
    if (trim(parts[0]).size() > 15)
        throw CliError("--" + option + ": a course name holds at most 15 characters");
    name = parts[0];
    men = parts[1];
    ladies = parts[2];
}

// JSON output gives all 20 raw option values of the entry, plus report 2's extra courses taken
// straight from the record. Text output goes through the form and shows only the report's own
// check boxes. factor picks the caption variant.
void printOptions(CliContext& ctx, const ReportSetupRecord& rec, int report, bool factor) {
    const ReportSetupEntry& e = rec.entry(report);
    const ReportOptionsForm f = showReportOptions(rec, report, false);
    if (ctx.json()) {
        Json j;
        j.beginObject().field("report", report).key("options").beginArray();
        // Always 20 values, whether or not the report uses those check boxes.
        for (int i = 0; i < 20; ++i)
            j.value(static_cast<int>(e.Options[static_cast<size_t>(i)]));
        j.endArray();
        if (report == 2)
            j.field("course2", toTerminal(trim(storedText(rec.Course2))))
                .field("menSlope2", rec.MSlope2)
                .field("ladiesSlope2", rec.LSlope2)
                .field("course3", toTerminal(trim(storedText(rec.Course3))))
                .field("menSlope3", rec.MSlope3)
                .field("ladiesSlope3", rec.LSlope3);
        j.endObject();
        ctx.out() << j.str() << "\n";
        return;
    }
    // findReport is not checked for null here. The report number reaching this call has already
    // passed reportNumber, which refuses unknown reports.
    ctx.out() << "Report " << report << " (" << findReport(report)->caption << ")\n";
    const std::vector<int>& checks = reportCheckBoxes(report);
    // Reports 4 and 10 are never called optionless, even when they have no check boxes.
    if (checks.empty() && report != 4 && report != 10) ctx.out() << "Report has no options\n";
    for (int k : checks) {
        std::string caption = reportCheckCaption(report, k, factor);
        if (caption.empty()) continue; // hidden check box
        // Check boxes are indexed by their number k, not by their place in the list.
        ctx.out() << "  [" << (f.checks[static_cast<size_t>(k)] ? "x" : " ") << "] " << k << " "
                  << caption << "\n";
    }
    if (report == 1)
        ctx.out() << "  "
                  << (f.duesInformation ? "Print \"Dues\" information"
                                        : "Print Phone/Address information")
                  << "\n";
    // The scores line appears only when the form holds a number of scores.
    if (!f.numberOfScores.empty())
        ctx.out() << "  Number of scores to print: " << f.numberOfScores << "\n";
    if (report == 2) {
        ctx.out() << "  Course 2: " << toTerminal(f.course2) << " " << f.mSlope2 << "/" << f.lSlope2
                  << "\n";
        ctx.out() << "  Course 3: " << toTerminal(f.course3) << " " << f.mSlope3 << "/" << f.lSlope3
                  << "\n";
    }
    if (report == 19)
        ctx.out() << "  First label: row " << f.startRow << ", column " << f.startColumn << "\n";
}

// The report options window's load step for the roster and report on the line: the
// roster opened for writing, the setup record read with today's date, notices shown.
struct LoadedOptions {
    Program& p;
    int report;
    ReportSetupRecord rec;
};

// Shared by report options and report build. The lock comes before opening. The record is loaded
// with today's date, and the roster header's notices go to the error stream before any option is
// applied.
LoadedOptions loadOptions(CliContext& ctx, const CliArgs& args) {
    ctx.lockForWrite();
    ctx.openRoster(args.at(0, "roster name"));
    Program& p = ctx.program();
    const int report = reportNumber(args);
    ReportSetupRecord rec = loadReportOptions(reportsFile(p), todayDate());
    CliAsker notices(false, ctx.err());
    reportOptionsNotices(p.store.CurrentHeader, notices);
    return {p, report, std::move(rec)};
}

// Each option is applied to a form filled from the stored record. SaveReportSetup then copies the
// form into the record, the record is stored, and printOptions reads it back.
int reportOptions(CliContext& ctx, const CliArgs& args) {
    auto [p, report, rec] = loadOptions(ctx, args);
    ReportOptionsForm form = showReportOptions(rec, report, false);
    const std::vector<int>& boxes = reportCheckBoxes(report);
    // --check may be repeated, as K=0 or K=1. K must be one of the report's boxes and have a
    // non-empty caption. For example, "--check 3=1" ticks box 3, while "3=yes" is refused.
    for (const std::string& c : args.all("check")) {
        std::vector<std::string> kv = splitText(c, '=');
        if (kv.size() != 2 || (kv[1] != "0" && kv[1] != "1"))
            throw CliError("--check takes K=0 or K=1: " + c);
        int k = static_cast<int>(args.intValue(kv[0], "check box number", 1, 20));
        if (std::find(boxes.begin(), boxes.end(), k) == boxes.end() ||
            reportCheckCaption(report, k, false).empty())
            throw CliError("report " + std::to_string(report) + " has no check box " + kv[0]);
        form.setCheck(k, kv[1] == "1");
    }
    // Only reports 2, 4 and 7 take a number of scores. The text is stored as given, with no check
    // here.
    if (auto n = args.get("scores")) {
        if (report != 2 && report != 4 && report != 7)
            throw CliError("report " + std::to_string(report) + " prints no scores");
        form.numberOfScores = *n;
    }
    if (args.has("dues") || args.has("phone")) {
        if (report != 1) throw CliError("--dues and --phone belong to report 1");
        if (args.has("dues") && args.has("phone"))
            throw CliError("give --dues or --phone, not both");
        // --dues sets the dues line and --phone clears it; giving both was refused just above.
        form.duesInformation = args.has("dues");
    }
    if (args.has("course2") || args.has("course3")) {
        if (report != 2) throw CliError("extra courses belong to report 2");
        extraCourse(args, "course2", form.course2, form.mSlope2, form.lSlope2);
        // Both calls are safe to make: extraCourse returns at once for whichever of the two
        // options was not given.
        extraCourse(args, "course3", form.course3, form.mSlope3, form.lSlope3);
    }
    if (args.has("start-row") || args.has("start-column")) {
        if (report != 19) throw CliError("the first label's row and column belong to report 19");
        // Row 1..5 and column 1..2. Whichever of the two is left out keeps its stored value.
        if (auto r = args.get("start-row"))
            form.startRow = static_cast<int>(args.intValue(*r, "--start-row", 1, 5));
        if (auto c = args.get("start-column"))
            form.startColumn = static_cast<int>(args.intValue(*c, "--start-column", 1, 2));
    }
    // --tee is accepted without error but changes nothing stored; only report build uses it.
    if (args.has("tee"))
        ctx.err() << "The tee name is not stored: give it to report build with --tee.\n";
    SaveReportSetup(rec, form);
    storeRecord(p, rec);
    // The caption variant follows the roster's handicap mode: factor captions when HandicapMode is
    // 2.
    printOptions(ctx, rec, report, p.store.CurrentHeader.HandicapMode == 2);
    return 0;
}

// The steps are: load the options, apply a --date override, take the golfer order from the main
// grid, and build, with an optional copy to --out as the last step. Messages come next, then an
// optional PDF, then a summary. The exit status is 1 when nothing was built, when no pages
// resulted, or when any message was shown.
int reportBuild(CliContext& ctx, const CliArgs& args) {
    auto [p, report, rec] = loadOptions(ctx, args);
    // Loading the options sets today's date on every report, as the window does;
    // --date prints another one.
    if (auto d = args.get("date"))
        rec.entry(report).ReportDate = formatDate(dateArg(*d, "--date"), "mm/dd/yy");
    ReportOptionsForm form = showReportOptions(rec, report, false);
    if (auto t = args.get("tee")) form.teeName = fromTerminal(*t);

    // The golfers in the main grid's order. The grid was filled just now: where it
    // shows the print column, golfers not marked are left out here and the report
    // reads only the marked ones.
    std::vector<int> order;
    // Reports 9, 10 and 12 get an empty order, and no grid is loaded for them.
    if (report != 9 && report != 10 && report != 12) {
        MainGrid grid(p.store);
        grid.orderOnly = true; // the order and the marks are all the report takes
        loadMainGrid(p, args, grid, kDefaultViewName);
        // Grid rows count from 1, and rows with no golfer slot are skipped. When a print column
        // exists, a blank or "0" mark leaves the golfer out. Any other mark, such as "1" or "X",
        // keeps them.
        for (int r = 1; r <= grid.grid.rowCount(); ++r) {
            const int slot = grid.slotOfRow(r);
            if (slot <= 0) continue;
            if (grid.PrintColumn > 0) {
                const std::string mark = trim(grid.grid.text(r, grid.PrintColumn));
                if (mark.empty() || mark == "0") continue;
            }
            order.push_back(slot);
        }
    }

    RosterReportSource source(p.store);
    ReportBuildRequest request{p.env.AppFolder, source, reportsFile(p), rec, form, order};
    // The copy to --out is the build's last step: when it cannot be written, the
    // build's page files and setup are undone too.
    std::string saved;
    bool outFailed = false;
    if (auto out = args.get("out")) {
        // The page files are Windows-1252; each page is turned into UTF-8 on its way to
        // the file unless cp1252 is asked for.
        TextEncoder encode;
        // The encoder stays empty unless UTF-8 is the chosen encoding.
        if (encodingArg(args) == TextEncoding::Utf8)
            encode = [](std::string_view text) { return cp1252ToUtf8(text); };
        // path and encoder are captured by value; outFailed, saved and p by reference, all of
        // which outlive BuildReport. With zero pages the hook reports success without writing
        // anything. Otherwise it saves pages 1 to pages.
        request.finishing = [&, path = *out, encode](int pages) {
            if (pages == 0) return true;
            SaveToFileResult s =
                saveReportToFile(p.env.AppFolder, 1, pages, path, noProgress(), encode);
            outFailed = !s.ok;
            // Keeps the save's success message for the text summary; on failure it stays empty.
            saved = s.ok && s.message ? s.message->text : "";
            return s.ok;
        };
    }
    ReportBuildResult result = BuildReport(request);
    // Messages are shown before any error below is thrown, so their text is printed even when the
    // command then fails.
    for (const Message& m : result.messages)
        showMessage(ctx, m);
    // A failed --out copy is reported ahead of a failed page or setup write.
    if (outFailed) throw CliError("Error trying to print.");
    if (result.writeFailed)
        throw CliError("a page file or REPORTS.CFG could not be written in " + p.env.AppFolder);
    // A build with no pages ends here: no PDF, no summary.
    if (!result.built || result.pageCount == 0) return 1;

    if (auto pdf = args.get("pdf")) {
#ifdef BRACKWELL_CLI_PDF
        std::string why;
        // The PDF is printed from the page files this build just wrote, with the record's
        // ExtendedMarginsOff setting.
        if (!printBuiltReportPdf(p.env.AppFolder, result, rec.ExtendedMarginsOff, *pdf, why))
            throw CliError("Error trying to print." + (why.empty() ? "" : " " + why));
#else
        throw CliError("--pdf needs the print library, which this build leaves out");
#endif
    }
    if (ctx.json()) {
        Json j;
        j.beginObject()
            .field("report", report)
            .field("pages", result.pageCount)
            .field("printMode", result.printMode)
            .field("font", result.fontName)
            .field("style", result.fontStyle)
            .field("size", result.fontSize)
            .field("orientation", result.orientation)
            .field("folder", p.env.AppFolder)
            .endObject();
        ctx.out() << j.str() << "\n";
    } else {
        // The summary names the first page file, and the last one too when there is more than one
        // page. For example, 3 pages gives the first page file's name, then "to", then the
        // third's.
        ctx.out() << "Built " << result.pageCount << (result.pageCount == 1 ? " page" : " pages")
                  << " of report " << report << " in " << p.env.AppFolder << " ("
                  << reportPageFileName(1)
                  << (result.pageCount > 1 ? " to " + reportPageFileName(result.pageCount)
                                           : std::string())
                  << ")\n";
        if (!saved.empty()) ctx.out() << saved << "\n";
    }
    // A report that was built still exits with 1 when the build produced any message.
    return result.messages.empty() ? 0 : 1;
}

CommandRegistration regList{
    {"report list",
     "report list ROSTER",
     "List the standard reports in the Reports menu's order under headings: # the place "
     "number in the menu (- when it has none), N the report number that report setup, "
     "report options and report build take, the report, whether it is set up, and the "
     "name the menu gives it, which those commands take in place of N (any case).",
     {},
     reportList}};
// The set just before the handler lists this command's options that take no value; report list and
// report build have none.
CommandRegistration regSetup{
    {"report setup",
     "report setup ROSTER N [--defaults] [--title T] [--length L] [--width W] [--top T] [--bottom "
     "B] [--left L] "
     "[--landscape|--portrait] [--header "
     "name,address1,address2,address3,phone,blank,title,dotted,page,date] "
     "[--double-space|--single-space] [--date D]",
     "Set up a report's header and page layout (the parameters window's Close). N is the "
     "report's number or its name in the Reports menu (report list shows both).",
     {"defaults", "landscape", "portrait", "double-space", "single-space"},
     reportSetup}};
CommandRegistration regOptions{
    {"report options",
     "report options ROSTER N [--check K=0|1 ...] [--scores N] [--dues|--phone] [--course2 "
     "NAME,MEN_SLOPE,LADIES_SLOPE] "
     "[--course3 ...] [--start-row R --start-column C]",
     "Store a report's options (the report options window's \"Report Setup\"). N is the "
     "report's number or its name in the Reports menu.",
     {"dues", "phone"},
     reportOptions}};
CommandRegistration regBuild{{"report build",
                              "report build ROSTER N [--view NAME] [--filter both|men|ladies] "
                              "[--tee NAME] [--date D] [--out FILE [--encoding utf-8|cp1252]] "
                              "[--pdf FILE]",
                              "Build report N (its number or its name in the Reports menu, any "
                              "case) for the golfers marked to print, in the main grid's "
                              "order; page files go to the program "
                              "folder, and with --out the report is saved to FILE (UTF-8 unless "
                              "--encoding cp1252 is given); with --pdf it is printed into the PDF "
                              "FILE. The report date "
                              "is today unless --date is given.",
                              {},
                              reportBuild}};

} // namespace
} // namespace bw::cli
