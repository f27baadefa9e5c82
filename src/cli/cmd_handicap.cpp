// calc | options: the handicap run and the roster's calculation settings.
#include "cli_asker.h"
#include "command.h"
#include "json.h"
#include "output.h"

#include "common/numbers.h"
#include "common/text.h"
#include "handicap/handicap_run.h"
#include "handicap/handicap_settings.h"
#include "handicap/whs_expected.h"
#include "handicap/whs_golfer.h"
#include "program/program.h"

#include <ostream>

namespace bw::cli {
namespace {

void printRunResult(CliContext& ctx, const HandicapRunResult& r, const std::string& kind,
                    Date date) {
    // JSON carries the run kind, the date in ISO form and the three counts beside the message.
    if (ctx.json()) {
        Json j;
        j.beginObject()
            .field("run", kind)
            .field("date", isoDate(date))
            .field("golfers", r.golfers)
            .field("calculated", r.calculated)
            .field("tooFewScores", r.tooFewScores)
            .field("message", r.message.text)
            .endObject();
        ctx.out() << j.str() << "\n";
        return;
    }
    // Text mode gives the message first, then the counts and the date the run was for.
    ctx.out() << r.message.text << "\n"
              << "Golfers: " << r.golfers << ", calculated: " << r.calculated
              << ", too few scores: " << r.tooFewScores << " (as of " << isoDate(date) << ")\n";
}

int calc(CliContext& ctx, const CliArgs& args) {
    ctx.lockForWrite();
    ctx.openRoster(args.at(0, "roster name"));
    Program& p = ctx.program();
    HandicapRun run(p.store, p.courses);

    // The three runs are chosen in order: --history first, then --golfer, and otherwise a run for
    // all golfers.
    if (args.has("history")) {
        // A history run takes its own date, so --golfer, --date and --previous are refused beside
        // it.
        if (args.has("golfer") || args.has("date") || args.has("previous"))
            throw CliError("--history runs for all golfers and takes no other date");
        Date date = dateArg(*args.get("history"), "--history");
        HandicapRunResult r = run.calculateHistory(date);
        if (!r.ok) throw CliError(r.message.text);
        printRunResult(ctx, r, "history", date);
        return 0;
    }

    // Both the single-golfer run and the all-golfer run default to today when --date is missing.
    Date date = args.has("date") ? dateArg(*args.get("date"), "--date") : todayDate();
    if (args.has("golfer")) {
        // --previous is refused with --golfer because the single-golfer run takes no previous
        // date.
        if (args.has("previous"))
            throw CliError("a single-golfer run changes no revision date: drop --previous");
        int slot = golferSlotArg(p, args, *args.get("golfer"));
        // The notice goes to the output only in text mode, so JSON output stays one object.
        if (!ctx.json()) ctx.out() << "Notice: " << kOneGolferNotice << "\n";
        HandicapRunResult r = run.calculateOne(slot, date);
        if (!r.ok) throw CliError(r.message.text);
        printRunResult(ctx, r, "golfer", date);
        return 0;
    }

    // Without --previous, the all-golfer run uses the header's last revision date as the previous
    // date.
    Date previous = args.has("previous") ? dateArg(*args.get("previous"), "--previous")
                                         : p.store.CurrentHeader.LastRevisionDate;
    HandicapRunResult r = run.calculateAll(date, previous);
    if (!r.ok) throw CliError(r.message.text);
    printRunResult(ctx, r, "current", date);
    return 0;
}

// ---- options

std::string methodText(int code) {
    // The code is turned into an index into the method list; the entry is cut to 80 characters and
    // trimmed.
    return trim(
        HandicapMethodList()[static_cast<size_t>(HandicapMethodListIndex(code))].substr(0, 80));
}

// A header holding only the two WHS fields lets WhsAllowancePercent read the settings' values,
// which may not yet be stored.
RosterHeader whsHeader(const HandicapSettings& s) {
    RosterHeader h;
    h.WhsOptions = s.WhsOptions;
    h.WhsAllowance = s.WhsAllowance;
    return h;
}

void printSettings(CliContext& ctx, const HandicapSettings& s) {
    // The drop rows shown are 1 to the number of scores, kept within 0..30; for example, 20 scores
    // show rows 1..20 and 40 show rows 1..30.
    const int rows = std::clamp<int>(s.HandicapNumScores, 0, 30);
    // Under RCGA the ceilings are called Factor; every other method calls them Index.
    const std::string label = s.HandicapMode == kMethodRcga ? "Factor" : "Index";
    if (ctx.json()) {
        Json j;
        j.beginObject()
            .field("method", static_cast<int>(s.HandicapMode))
            .field("methodText", methodText(s.HandicapMode))
            .field("holes", static_cast<int>(s.NumberHolesMode))
            .field("ceilingMen", FormatNumber(s.IndexCeilingMen, "00.0"))
            .field("ceilingLadies", FormatNumber(s.IndexCeilingLadies, "00.0"))
            .field("percent", static_cast<int>(s.HandicapPercent))
            .field("scores", static_cast<int>(s.HandicapNumScores))
            .field("minScores", static_cast<int>(s.HandicapMinScores))
            .field("maxMen", static_cast<int>(s.HandicapMaxMale))
            .field("maxLadies", static_cast<int>(s.HandicapMaxFemale))
            .field("truncate", s.HandicapTruncate != 0)
            .field("decimals", static_cast<int>(s.HandicapDecimalStyle))
            .field("tournamentOnly", s.HandicapTournamentOnly != 0)
            .field("noHomeSlope", s.HandicapNoSlopeInFinalCalc != 0);
        // The WHS fields are added to the JSON only under a WHS method; the drop table follows for
        // every method.
        if (isWhsMethod(s.HandicapMode))
            j.field("ratingMinusPar", !(s.WhsOptions & kWhsNoRatingMinusPar))
                .field("allowance", WhsAllowancePercent(whsHeader(s)));
        j.key("drop").beginArray();
        for (int n = 1; n <= rows; ++n)
            j.beginObject()
                .field("scores", n)
                .field("high", static_cast<int>(s.HandicapDropHigh[n]))
                .field("low", static_cast<int>(s.HandicapDropLow[n]))
                .endObject();
        j.endArray().endObject();
        ctx.out() << j.str() << "\n";
        return;
    }
    auto& o = ctx.out();
    o << "Handicap Calculation Mode: " << methodText(s.HandicapMode) << " (" << s.HandicapMode
      << ")\n"
      << "Men's " << label << " Ceiling: " << FormatNumber(s.IndexCeilingMen, "00.0") << "\n"
      << "Ladies' " << label << " Ceiling: " << FormatNumber(s.IndexCeilingLadies, "00.0") << "\n"
      << "Handicap Percent(%) figure: " << FormatNumber(s.HandicapPercent, "000") << "\n"
      << "Number of scores handicap based on: " << s.HandicapNumScores << "\n"
      << "Minimum number of scores needed before a handicap can be calculated: "
      << s.HandicapMinScores << "\n"
      << "Max allowed handicap: Male: " << s.HandicapMaxMale << "  Female: " << s.HandicapMaxFemale
      << "\n"
      << (s.HandicapTruncate ? "Truncate Handicap" : "Round Handicap") << "\n"
      << "Number of decimal places for handicap: " << s.HandicapDecimalStyle << "\n"
      << "Use only Tournament scores: " << (s.HandicapTournamentOnly ? "yes" : "no") << "\n"
      << "Do NOT use Home Course slope in final calculation: "
      << (s.HandicapNoSlopeInFinalCalc ? "yes" : "no") << "\n"
      << "Drop table (scores available: discard highest, discard lowest):\n";
    // Under a WHS method, text mode ends with the two WHS lines in place of the drop rows.
    if (isWhsMethod(s.HandicapMode)) {
        o << "Course handicaps include course rating minus par: "
          << ((s.WhsOptions & kWhsNoRatingMinusPar) ? "no" : "yes") << "\n"
          << "Playing handicap allowance: " << WhsAllowancePercent(whsHeader(s)) << "%\n";
        return;
    }
    for (int n = 1; n <= rows; ++n)
        o << "  " << n << ": " << s.HandicapDropHigh[n] << ", " << s.HandicapDropLow[n] << "\n";
}

// "A,B" into two texts.
std::pair<std::string, std::string> pairArg(const std::string& text, const std::string& what) {
    // Fewer than two comma-separated parts are refused; only the first two are used.
    std::vector<std::string> parts = splitText(text, ',', 2);
    if (parts.size() < 2) throw CliError(what + " takes MEN,LADIES: " + text);
    return {parts[0], parts[1]};
}

// Any of these options means a change; one that changes settings but is missing here would only
// show the settings and take no lock.
const std::vector<std::string> kChangeOptions = {
    "method",        "ceiling",   "percent", "scores",   "min-scores",      "drop",
    "max",           "truncate",  "round",   "decimals", "tournament-only", "all-scores",
    "no-home-slope", "home-slope", "rating-minus-par", "allowance"};

int options(CliContext& ctx, const CliArgs& args) {
    bool change = false;
    for (const auto& name : kChangeOptions)
        change = change || args.has(name);
    // Showing the settings needs no write lock; only a change takes it.
    if (change) ctx.lockForWrite();
    ctx.openRoster(args.at(0, "roster name"));
    Program& p = ctx.program();
    // The settings are copied from the header, changed in this copy, and stored back only at the
    // end.
    HandicapSettings s = SettingsFromHeader(p.store.CurrentHeader);
    if (!change) {
        printSettings(ctx, s);
        return 0;
    }

    std::vector<std::string> notes;
    // Each reading the window would clamp adds a caption and the text to the notes printed after
    // saving, and the clamped value is used.
    auto box = [&](const std::string& caption, const BoxReading& r) {
        if (r.clamped) notes.push_back(caption + " " + r.text);
        return r.value;
    };

    if (auto m = args.get("method")) {
        // The method name is matched case-insensitively, so WHS and whs both choose kMethodWhs.
        std::string v = toLower(*m);
        if (v == "usga")
            s.HandicapMode = kMethodUsga;
        else if (v == "rcga")
            s.HandicapMode = kMethodRcga;
        else if (v == "custom")
            s.HandicapMode = kMethodCustom;
        else if (v == "whs")
            s.HandicapMode = kMethodWhs;
        else
            throw CliError("--method is usga, rcga, custom or whs: " + *m);
    }
    if (auto v = args.get("rating-minus-par")) {
        const std::string yes = toLower(*v);
        if (yes != "yes" && yes != "no") throw CliError("--rating-minus-par is yes or no: " + *v);
        // "yes" clears the kWhsNoRatingMinusPar bit and "no" sets it, leaving the other WhsOptions
        // bits as they were.
        s.WhsOptions = static_cast<int16_t>(yes == "yes" ? s.WhsOptions & ~kWhsNoRatingMinusPar
                                                          : s.WhsOptions | kWhsNoRatingMinusPar);
    }
    if (auto v = args.get("allowance"))
        s.WhsAllowance = static_cast<int16_t>(args.intValue(*v, "--allowance", 1, 100));
    // The label follows the method as set just above, so a switch to RCGA already shows Factor in
    // the ceiling notes.
    const std::string label = s.HandicapMode == kMethodRcga ? "Factor" : "Index";
    if (auto c = args.get("ceiling")) {
        auto [men, ladies] = pairArg(*c, "--ceiling");
        // The ceilings are read against the roster's hole mode and each sex.
        s.IndexCeilingMen = static_cast<float>(
            box("Men's " + label + " Ceiling:", ReadIndexCeiling(men, kMen, s.NumberHolesMode)));
        s.IndexCeilingLadies =
            static_cast<float>(box("Ladies' " + label + " Ceiling:",
                                   ReadIndexCeiling(ladies, kLadies, s.NumberHolesMode)));
    }
    if (auto v = args.get("percent"))
        s.HandicapPercent =
            static_cast<int16_t>(box("Handicap Percent(%) figure:", ReadHandicapPercent(*v)));
    // The drop table is made after the method, ceilings and percent are set.
    DropTable table(s);
    // This asker answers nothing itself and writes the drop table's refusals to the error stream.
    CliAsker notices(false, ctx.err()); // the drop table's refusals, as the window shows them
    if (auto v = args.get("scores"))
        table.setNumScores(
            static_cast<int>(box("Number of scores handicap based on:", ReadNumScores(*v))));
    if (auto v = args.get("min-scores"))
        table.setMinScores(static_cast<int>(
            box("Minimum number of scores needed before a handicap can be calculated:",
                ReadMinScores(*v, s.HandicapNumScores))));
    if (auto v = args.get("max")) {
        auto [men, ladies] = pairArg(*v, "--max");
        s.HandicapMaxMale = static_cast<int16_t>(box("Male:", ReadHandicapMax(men, kMen)));
        s.HandicapMaxFemale =
            static_cast<int16_t>(box("Female:", ReadHandicapMax(ladies, kLadies)));
    }
    // Each pair of opposite flags is refused together; a set flag is stored as -1 and a cleared
    // one as 0.
    if (args.has("truncate") && args.has("round"))
        throw CliError("choose one of --truncate and --round");
    if (args.has("truncate")) s.HandicapTruncate = -1;
    if (args.has("round")) s.HandicapTruncate = 0;
    if (auto v = args.get("decimals"))
        s.HandicapDecimalStyle = static_cast<int16_t>(args.intValue(*v, "--decimals", 0, 2));
    if (args.has("tournament-only") && args.has("all-scores"))
        throw CliError("choose one of --tournament-only and --all-scores");
    if (args.has("tournament-only")) s.HandicapTournamentOnly = -1;
    if (args.has("all-scores")) s.HandicapTournamentOnly = 0;
    if (args.has("no-home-slope") && args.has("home-slope"))
        throw CliError("choose one of --no-home-slope and --home-slope");
    if (args.has("no-home-slope")) s.HandicapNoSlopeInFinalCalc = -1;
    if (args.has("home-slope")) s.HandicapNoSlopeInFinalCalc = 0;

    // Each --drop is N:HIGH:LOW, for example "3:1:0" for row 3, dropping 1 high and 0 low; N must
    // be from 1 to 30 and within the table's rows.
    for (const std::string& d : args.all("drop")) {
        std::vector<std::string> parts = splitText(d, ':', 3);
        if (parts.size() < 3) throw CliError("--drop takes N:HIGH:LOW: " + d);
        int n = static_cast<int>(args.intValue(parts[0], "--drop row", 1, 30));
        if (n > table.rowCount())
            throw CliError("--drop row " + std::to_string(n) + " is beyond the " +
                           std::to_string(table.rowCount()) + " rows of the drop table");
        // Whole numbers only; the row's own rule reads negatives as 0 and refuses
        // more than the row holds, as the window does.
        args.intValue(parts[1], "--drop HIGH", -32768, 32767);
        args.intValue(parts[2], "--drop LOW", -32768, 32767);
        // The text, not the parsed number, goes to editRow, which applies the row's own limits and
        // reports refusals through notices.
        table.editRow(n, parts[1], parts[2], notices);
    }

    // The window's final reading of all the settings runs last, and anything it clamps joins the
    // notes.
    SettingsReadResult read = ReadSettingsWindow(s, notices);
    for (const auto& [caption, text] : read.clamped)
        notes.push_back(caption + " " + text);

    // The switch into WHS is found before StoreSettings overwrites the header's method; it is true
    // only when the old method was not WHS.
    const bool toWhs = isWhsMethod(s.HandicapMode) && !isWhsMethod(p.store.CurrentHeader.HandicapMode);
    StoreSettings(s, p.store.CurrentHeader);
    // Nothing reaches the roster file until the header is written; a failed write ends the
    // command.
    if (!p.store.writeHeader()) throw CliError("the roster header could not be written");
    // The expected nine-hole table a club may edit, put beside the rosters once.
    if (toWhs && !whs::ExpectedNine::ensureFile(p.env.AppFolder))
        ctx.err() << "Notice: " << whs::kExpectedNineFile
                  << " could not be written; nine-hole scores use the built-in table\n";
    // Notes go to the error stream, so JSON on the output stays one object.
    for (const auto& n : notes)
        ctx.err() << "Notice: " << toTerminal(n) << "\n";
    // The settings are read back from the header, so the output shows what was stored.
    printSettings(ctx, SettingsFromHeader(p.store.CurrentHeader));
    return 0;
}

CommandRegistration r1{
    {"calc",
     "calc ROSTER [--date D] [--previous D] | calc ROSTER --golfer ID [--date D] | "
     "calc ROSTER --history D",
     "Calculate handicaps as of a revision date (all golfers or one), or history handicaps.",
     {},
     calc}};
// The flag list names the options given without a value; the others take one.
CommandRegistration r2{
    {"options",
     "options ROSTER [--method usga|rcga|custom|whs] [--ceiling MEN,LADIES] [--percent P] "
     "[--scores N] [--min-scores N] [--drop N:HIGH:LOW ...] [--max MEN,LADIES] "
     "[--truncate|--round] [--decimals 0|1|2] [--tournament-only|--all-scores] "
     "[--no-home-slope|--home-slope] [--rating-minus-par yes|no] [--allowance P]",
     "Show or change the roster's handicap calculation settings.",
     {"truncate", "round", "tournament-only", "all-scores", "no-home-slope", "home-slope"},
     options}};

} // namespace
} // namespace bw::cli
