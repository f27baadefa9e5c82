// explain | pcc: a golfer's index told step by step, and the day's playing
// conditions calculation for a course on a World Handicap System roster.
#include "command.h"
#include "json.h"
#include "output.h"

#include "common/text.h"
#include "handicap/handicap_explain.h"
#include "handicap/handicap_run.h"
#include "handicap/handicap_settings.h"
#include "handicap/whs_explain.h"
#include "handicap/whs_golfer.h"
#include "handicap/whs_pcc.h"
#include "program/program.h"

#include <ostream>

namespace bw::cli {
namespace {

// Writes a World Handicap System explanation into a JSON object the caller has already opened. The
// index, course handicap and starting-index mark are written only when `hasIndex` is set; every
// other summary field is written either way. `lowIndex` becomes an empty string when `r.low` holds
// nothing. `cap` is "hard" or "soft" for those two values and "none" for any other.
void whsJson(Json& j, const HandicapRun::WhsExplanation& e) {
    const whs::Result& r = e.result;
    j.field("method", "whs").field("hasIndex", r.hasIndex);
    if (r.hasIndex) {
        j.field("index", WhsIndexText(r.index) + WhsMark(r))
            .field("courseHandicap", e.courseHandicap)
            .field("fromStartingIndex", r.fromStart);
    }
    j.field("differentials", r.differentials)
        .field("used", r.row.used)
        .field("adjustment", WhsTenthsText(r.row.adjustment))
        .field("average", WhsTenthsText(r.average))
        .field("lowIndex", r.low ? WhsIndexText(*r.low) : std::string())
        .field("cap", r.cap == whs::Cap::Hard   ? "hard"
                      : r.cap == whs::Cap::Soft ? "soft"
                                                : "none")
        .field("maximumApplied", r.maximumApplied)
        .field("reduced", r.reduced);
    j.key("rounds").beginArray();
    // Walks `r.rounds` backwards, so the JSON array lists the rounds from the last one stored to
    // the first.
    for (auto it = r.rounds.rbegin(); it != r.rounds.rend(); ++it) {
        j.beginObject()
            .field("position", it->position)
            .field("date", isoDate(it->date))
            .field("pcc", it->pcc)
            .field("nine", it->nine)
            .field("hasDifferential", it->hasDifferential)
            .field("differential", WhsTenthsText(it->differential))
            .field("estimated", it->estimated)
            .field("official", it->official)
            .field("reduction", WhsTenthsText(it->reduction))
            .field("exceptional", WhsTenthsText(it->exceptional))
            .field("considered", it->considered)
            .field("used", it->used)
            .endObject();
    }
    j.endArray();
}

// Reads only. It never calls `lockForWrite`, so the roster is opened under the shared lock and its
// header is not written back. The JSON is built in both output modes, but it is printed only with
// `--json`; otherwise the steps are printed one per line.
int explain(CliContext& ctx, const CliArgs& args) {
    ctx.openRoster(args.at(0, "roster name"));
    Program& p = ctx.program();
    const int slot = golferSlotArg(p, args, args.at(1, "golfer ID"));
    // A date of 0 means no `--date` was given. The non-WHS branch relies on this to refuse any
    // other value.
    const Date asOf = args.has("date") ? dateArg(*args.get("date"), "--date") : 0;
    HandicapRun run(p.store, p.courses);
    std::vector<std::string> steps;
    Json j;
    j.beginObject();
    if (isWhsMethod(p.store.CurrentHeader.HandicapMode)) {
        HandicapRun::WhsExplanation e;
        // When there is no explanation, a table error the run reports is shown in preference to
        // the plain "no golfer" message.
        if (!run.explainWhs(slot, e, asOf)) {
            if (!run.tableError().empty()) throw CliError(run.tableError());
            throw CliError("no golfer in that slot");
        }
        steps = WhsExplainSteps(e.result, e.courseHandicap, "YYYY-MM-DD");
        j.field("golfer", toTerminal(trim(e.golferName)));
        whsJson(j, e);
    } else {
        if (asOf) throw CliError("--date is taken on World Handicap System rosters only");
        CalcTrace trace;
        if (!run.explainGolfer(slot, trace)) throw CliError("no golfer in that slot");
        steps = ExplainSteps(trace, "YYYY-MM-DD");
        // Unlike the WHS branch's "whs", this writes the roster's handicap mode as its raw number.
        j.field("method", static_cast<int>(p.store.CurrentHeader.HandicapMode))
            .field("calculated", trace.calculated)
            .field("index", trim(trace.indexScreen))
            .field("handicap", trim(trace.handicapScreen));
    }
    j.key("steps").beginArray();
    for (const std::string& s : steps)
        j.value(s);
    j.endArray().endObject();
    // In JSON mode the whole object goes out on one line. In text mode each step is converted from
    // Windows-1252 to the terminal's UTF-8.
    if (ctx.json()) {
        ctx.out() << j.str() << "\n";
    } else {
        for (const std::string& s : steps)
            ctx.out() << toTerminal(s) << "\n";
    }
    return 0;
}

// Changes scores, so it takes the exclusive lock before anything else, as `lockForWrite` requires.
// Then it opens the roster and refuses non-WHS rosters before it parses any option.
int pcc(CliContext& ctx, const CliArgs& args) {
    ctx.lockForWrite();
    ctx.openRoster(args.at(0, "roster name"));
    Program& p = ctx.program();
    if (!isWhsMethod(p.store.CurrentHeader.HandicapMode))
        throw CliError("the PCC is kept on World Handicap System rosters only "
                       "(options ROSTER --method whs)");
    // All three options are checked together, so one message names every missing one before any
    // value is parsed.
    if (!args.has("course") || !args.has("date") || !args.has("value"))
        throw CliError("--course, --date and --value are required");
    // Course numbers 0 to 32767 are accepted. Per the help text, 0 stands for the away course.
    const int course = static_cast<int>(args.intValue(*args.get("course"), "--course", 0, 32767));
    const Date date = dateArg(*args.get("date"), "--date");
    const auto value = ReadPcc(*args.get("value"));
    // An empty result from `ReadPcc` means the text was not a PCC in range; the message appends
    // `kPccRangeText`.
    if (!value) throw CliError(std::string("--value: ") + kPccRangeText);
    const DailyPccResult r = SetDailyPcc(p.store, course, date, *value);
    if (!r.ok) throw CliError(r.message.text);
    if (ctx.json()) {
        Json j;
        j.beginObject()
            .field("scores", r.scores)
            .field("changed", r.changed)
            .field("golfers", r.golfers)
            .endObject();
        ctx.out() << j.str() << "\n";
    } else {
        // Only a positive value gets an explicit "+"; a negative value prints its own minus and
        // zero prints bare. Example: value 2, course 5, 3 scores, 1 changed gives "PCC +2 on
        // course 5 for D: 3 scores, 1 changed (run calc to revise the indexes)".
        ctx.out() << "PCC " << (*value > 0 ? "+" : "") << *value << " on course " << course
                  << " for " << isoDate(date) << ": " << r.scores << " scores, " << r.changed
                  << " changed";
        // Indexes are not recalculated here, so the reminder appears only when at least one score
        // changed.
        if (r.changed) ctx.out() << " (run calc to revise the indexes)";
        ctx.out() << "\n";
    }
    return 0;
}

// These static objects append to `commandTable()` during static initialisation. The empty flag set
// means every option these commands accept takes a value.
CommandRegistration r1{{"explain",
                        "explain ROSTER ID [--date D]",
                        "Show how a golfer's index or handicap comes about, step by step, as "
                        "\"Explain this handicap\" does (--date: as of a date, World Handicap "
                        "System rosters).",
                        {},
                        explain}};
CommandRegistration r2{{"pcc",
                        "pcc ROSTER --course N --date D --value P",
                        "Set the playing conditions calculation (-1 to +3) the association "
                        "published for a course and day on every score played there that day "
                        "(course 0: the away course).",
                        {},
                        pcc}};

} // namespace
} // namespace bw::cli
