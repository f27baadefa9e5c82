// score add | list | delete
#include "command.h"
#include "json.h"
#include "output.h"

#include "common/numbers.h"
#include "common/text.h"
#include "program/program.h"
#include "scores/score_entry.h"

#include <ostream>

namespace bw::cli {
namespace {

int typeCodeOf(const std::string& letters) {
    static const char* codes[] = {"", "T", "A", "I", "P", "TI", "AI", "C", "CI"};
    std::string u = toUpper(letters);
    for (int c = 0; c <= 8; ++c)
        if (u == codes[c]) return c;
    throw CliError("--type must be one of T, A, I, P, TI, AI, C, CI: " + letters);
}

int scoreAdd(CliContext& ctx, const CliArgs& args) {
    ctx.lockForWrite();
    ctx.openRoster(args.at(0, "roster name"));
    Program& p = ctx.program();
    RosterStore& st = p.store;
    int slot = golferSlotArg(p, args, args.at(1, "golfer ID"));
    st.readGolfer(slot);
    st.readScores(slot);
    RosterStore::clampScoreCounters(st.CurrentGolfer);

    ScorePost in;
    in.date = dateArg(args.get("date").value_or(isoDate(todayDate())), "--date");
    in.scoreText = args.get("score").value_or("");
    if (in.scoreText.empty()) throw CliError("--score is required");
    if (args.has("course")) {
        in.course = static_cast<int>(args.intValue(*args.get("course"), "--course", 1, 32767));
        in.tee = static_cast<int>(args.intValue(args.get("tee").value_or("1"), "--tee", 1, 5));
        if (in.course > p.courses.courseCount())
            throw CliError("no course number " + *args.get("course"));
    } else if (args.has("rating") || args.has("slope")) {
        in.course = 0;
        in.tee = 1;
        in.rating = ParseNumber(args.get("rating").value_or("0"));
        in.slope =
            static_cast<int>(args.intValue(args.get("slope").value_or("0"), "--slope", 0, 999));
    } else {
        // The window's default: the last course used, or the home course.
        const RosterHeader& h = st.CurrentHeader;
        bool useLast = h.OptionFlags & OptLastCourseDefault;
        in.course = useLast ? h.LastCourse : h.HomeCourse;
        in.tee = useLast ? h.LastTee[st.CurrentGolfer.sexIndex()]
                         : h.HomeTee[st.CurrentGolfer.sexIndex()];
        in.rating = h.LastRating;
        in.slope = h.LastSlope;
    }
    in.typeCode = typeCodeOf(args.get("type").value_or(""));

    ScorePostResult r = postNewScore(st, in, args.has("yes"));
    if (r.status == ScorePostResult::NeedsConfirmation)
        throw CliError(r.title + " " + r.text + " (add --yes to post it)");
    if (r.status == ScorePostResult::Refused) throw CliError(r.title + ": " + r.text);
    if (!st.writeGolferAndScores(slot) || !st.writeHeader())
        throw CliError("the score could not be written");
    if (ctx.json()) {
        printScores(ctx, st.CurrentGolfer, st.CurrentScores);
    } else {
        ctx.out() << "Posted " << int(st.WorkScore.AdjustedScore) << " for "
                  << toTerminal(st.CurrentGolfer.GolferName(0)) << " on " << isoDate(in.date)
                  << "\n";
    }
    return 0;
}

int scoreList(CliContext& ctx, const CliArgs& args) {
    ctx.openRoster(args.at(0, "roster name"));
    Program& p = ctx.program();
    int slot = golferSlotArg(p, args, args.at(1, "golfer ID"));
    p.store.readGolfer(slot);
    p.store.readScores(slot);
    printScores(ctx, p.store.CurrentGolfer, p.store.CurrentScores);
    return 0;
}

int scoreDelete(CliContext& ctx, const CliArgs& args) {
    ctx.lockForWrite();
    ctx.openRoster(args.at(0, "roster name"));
    Program& p = ctx.program();
    int slot = golferSlotArg(p, args, args.at(1, "golfer ID"));
    p.store.readGolfer(slot);
    int total = p.store.CurrentGolfer.scoreCount();
    if (total == 0) throw CliError("the golfer has no scores");
    int pos =
        static_cast<int>(args.intValue(args.at(2, "score position"), "score position", 1, total));
    if (!args.has("yes")) throw CliError("DELETE SCORE? Delete this score? (add --yes)");
    if (!p.store.removeScore(slot, pos)) throw CliError("the score could not be deleted");
    ctx.out() << (ctx.json() ? std::string("{\"deleted\":") + std::to_string(pos) + "}"
                             : "Deleted score " + std::to_string(pos))
              << "\n";
    return 0;
}

CommandRegistration r1{
    {"score add",
     "score add ROSTER ID --date D --score N [--course N --tee N | --rating R --slope S] "
     "[--type T|A|I|P|TI|AI|C|CI] [--yes]",
     "Post a score, checked as score entry checks it (--yes accepts an unusual score).",
     {"yes"},
     scoreAdd}};
CommandRegistration r2{
    {"score list",
     "score list ROSTER ID",
     "List a golfer's scores, newest first, with used (*) and considered (c) marks.",
     {},
     scoreList}};
CommandRegistration r3{{"score delete",
                        "score delete ROSTER ID POSITION --yes",
                        "Delete one score.",
                        {"yes"},
                        scoreDelete}};

} // namespace
} // namespace bw::cli
