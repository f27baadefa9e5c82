// demo: a course library and a sample roster to try the program with.
#include "command.h"
#include "json.h"
#include "output.h"

#include "common/text.h"
#include "program/demo_roster.h"
#include "program/program.h"

#include <cstdint>
#include <ostream>

namespace bw::cli {
namespace {

int demo(CliContext& ctx, const CliArgs& args) {
    ctx.lockForWrite();
    Program& p = ctx.program();
    // The roster name defaults to DEMO; it is converted from terminal text, trimmed and
    // upper-cased.
    std::string name = toUpper(trim(fromTerminal(args.get("roster").value_or("DEMO"))));
    int golfers = static_cast<int>(
        args.intValue(args.get("golfers").value_or("60"), "--golfers", 1, kMaxDemoGolfers));
    int scores = static_cast<int>(
        args.intValue(args.get("scores").value_or("30"), "--scores", 0, kMaxScores));
    // The range check allows 9..18, so the line after it narrows the value to exactly 9 or 18.
    int holes = static_cast<int>(args.intValue(args.get("holes").value_or("18"), "--holes", 9, 18));
    if (holes != 9 && holes != 18) throw CliError("--holes must be 9 or 18");
    // The seed is read as 0..INT64_MAX, so it is never negative and the cast to uint64_t keeps its
    // value.
    const auto seed = static_cast<uint64_t>(
        args.intValue(args.get("seed").value_or("1"), "--seed", 0, INT64_MAX));
    // --until defaults to today's date in ISO form, which then goes through the same date check as
    // a typed one.
    Date until = dateArg(args.get("until").value_or(isoDate(todayDate())), "--until");

    DemoRosterOptions o;
    o.name = name;
    o.golfers = golfers;
    o.scores = scores;
    o.holes = holes;
    o.seed = seed;
    o.until = until;
    // A failed roster build ends the command with the outcome's message, converted for the
    // terminal.
    if (Outcome made = makeDemoRoster(p, o); !made) throw CliError(toTerminal(made.message.text));
    // The course count is read after the build, so it includes any demo courses the build added.
    const int courses = p.courses.courseCount();
    if (!ctx.json())
        ctx.out() << "Made roster " << toTerminal(name) << ": " << golfers << " golfers with "
                  << scores << " scores each, " << courses << " courses in the library.\n"
                  << "Next: brackwell-cli calc " << toTerminal(name) << "\n";
    else
        ctx.out() << "{\"roster\":" << jsonEscape(toTerminal(name)) << ",\"golfers\":" << golfers
                  << ",\"scores\":" << scores << "}\n";
    return 0;
}

CommandRegistration reg{
    {"demo",
     "demo [--roster NAME] [--golfers N] [--scores M] [--holes 9|18] [--seed S] [--until D]",
     "Make demo courses (when the library has none) and a roster of N golfers with M scores "
     "each, ending at --until (today); the same seed gives the same golfers and scores.",
     {},
     demo}};

} // namespace
} // namespace bw::cli
