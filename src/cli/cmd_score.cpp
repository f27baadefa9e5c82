// score add | edit | combine | list | delete
#include "cli_asker.h"
#include "command.h"
#include "json.h"
#include "output.h"

#include "common/numbers.h"
#include "common/text.h"
#include "handicap/handicap_settings.h"
#include "handicap/whs_fields.h"
#include "handicap/whs_pcc.h"
#include "program/program.h"
#include "scores/entry_macro.h"
#include "scores/nine_combine_model.h"
#include "scores/score_card_model.h"
#include "scores/score_entry_model.h"

#include <cmath>
#include <ostream>

namespace bw::cli {
namespace {

// Maps the --type letters, in any case, to their index in codes, so "ti" becomes "TI" and gives 5.
// Empty text gives 0, the same code as "R", and any other text throws.
int typeCodeOf(const std::string& letters) {
    static const char* codes[] = {"R", "T", "A", "I", "P", "TI", "AI", "C", "CI"};
    std::string u = toUpper(letters);
    if (u.empty()) return 0;
    for (int c = 0; c <= 8; ++c)
        if (u == codes[c]) return c;
    throw CliError("--type must be one of R, T, A, I, P, TI, AI, C, CI: " + letters);
}

// Chooses --course/--tee, --tee alone on the frame's course, or the away course with
// --rating/--slope, in a frame's course and tee lists. What is not given keeps what
// the frame shows: its own default course and tee, or the away rating and slope.
void chooseCourseArgs(const CliArgs& args, CourseTeeChoice& choice, int sex,
                      const std::string& prefix) {
    // Option names are built from prefix so score combine can reuse this for each nine: prefix
    // "first-" gives "first-course", "first-tee", "first-rating" and "first-slope".
    const std::string course = prefix + "course", tee = prefix + "tee";
    const std::string rating = prefix + "rating", slope = prefix + "slope";
    // Either --rating or --slope alone is enough to ask for the away course.
    const bool away = args.has(rating) || args.has(slope);
    if (args.has(course)) {
        if (away)
            throw CliError("--" + rating + " and --" + slope +
                           " are for the away course; a course's tee gives its own");
        // The course number must be 1..32767. A missing --tee is read as tee 1, so --course 7
        // alone chooses tee 1 of course 7.
        int n = static_cast<int>(args.intValue(*args.get(course), "--" + course, 1, 32767));
        int t = static_cast<int>(args.intValue(args.get(tee).value_or("1"), "--" + tee, 1, 5));
        // The course is chosen before the tee, because the tee is looked up in the course's tee
        // list for the golfer's sex.
        if (!choice.chooseCourse(n, sex))
            throw CliError("course " + std::to_string(n) + " is not in this roster's course list");
        if (!choice.chooseTee(t, sex))
            throw CliError("course " + std::to_string(n) + " has no tee " + std::to_string(t));
    } else if (args.has(tee)) {
        // --tee alone keeps the frame's course, so the frame must already show a listed course
        // (course > 0). Giving it with away options is refused as well.
        if (away || choice.course <= 0)
            throw CliError("--" + tee + " needs a course: give --" + course + " as well");
        int t = static_cast<int>(args.intValue(*args.get(tee), "--" + tee, 1, 5));
        if (!choice.chooseTee(t, sex))
            throw CliError("course " + std::to_string(choice.course) + " has no tee " +
                           std::to_string(t));
    } else if (away) {
        // Leaves a listed course for the away course first. Rating and slope are then set only
        // when given, so --slope 125 alone keeps the rating the frame showed.
        if (choice.course > 0) choice.chooseCourse(0, sex);
        if (auto r = args.get(rating)) choice.rating = ratingArg(*r, "--" + rating);
        if (auto s = args.get(slope))
            choice.leaveSlopeBox(static_cast<int>(args.intValue(*s, "--" + slope, 0, 999)), sex);
    }
}

// "S1,S2,...": strokes for each hole the card shows, in its order.
void typeHoles(const std::string& list, ScoreCardModel& card) {
    // Parts are split on commas and trimmed. Their count must match the holes the card shows, so a
    // card of nine holes given "4,5,3" is refused with "needs 9 strokes".
    auto parts = splitTrimmed(list, ',');
    const auto& holes = card.shownHoles();
    if (parts.size() != holes.size())
        throw CliError("--holes needs " + std::to_string(holes.size()) + " strokes, one per hole");
    for (size_t i = 0; i < holes.size(); ++i) {
        auto text = parts[i];
        // Each value must be one or two digits, with no sign or blank, so "4,,5" or "-3" are
        // refused and std::stoi only ever sees 0..99.
        if (text.empty() || text.size() > 2 ||
            text.find_first_not_of("0123456789") != std::string::npos)
            throw CliError("--holes: not a number of strokes: " + text);
        // Strokes go to the hole listed at the same index in shownHoles, not to hole number i + 1.
        card.setStrokes(holes[i], std::stoi(text));
    }
}

// The score box's text as typed: it keeps its first three characters, so a longer
// value is reported with what is read from it.
std::string scoreBoxArg(CliContext& ctx, const std::string& typed) {
    // The text is trimmed before its length is checked. The whole text is still returned for the
    // box; only the warning reports the value scoreBoxValue reads from it.
    std::string text = trim(typed);
    if (text.size() > 3)
        ctx.err() << "Warning: --score is read from its first three characters; stored "
                  << scoreBoxValue(text) << "\n";
    return text;
}

// The World Handicap System's values of a score: its PCC, whether it is a nine and
// the association's 18-hole differential for a nine.
void applyWhsArgs(const CliArgs& args, const RosterHeader& h, ScoreEntry& work) {
    // Only the options given are set in fields; ApplyWhsScoreFields then judges them against the
    // roster header and writes them into the work score.
    WhsScoreFields fields;
    if (auto v = args.get("pcc")) fields.pcc = *v;
    if (args.has("nine")) fields.nine = true;
    // --official is kept as text, so an empty value can be passed on as typed.
    if (auto v = args.get("official")) fields.official = *v;
    switch (ApplyWhsScoreFields(h, fields, work)) {
    case WhsScoreProblem::None:
        return;
    case WhsScoreProblem::NotWhsRoster:
        throw CliError("--pcc, --nine and --official are for World Handicap System rosters "
                       "(options ROSTER --method whs)");
    case WhsScoreProblem::BadPcc:
        throw CliError(std::string("--pcc: ") + kPccRangeText);
    case WhsScoreProblem::NineOnNineRoster:
        throw CliError("every score of a nine-hole roster is a nine: drop --nine");
    case WhsScoreProblem::OfficialWithoutNine:
        throw CliError("--official is the 18-hole differential of a nine: give --nine");
    case WhsScoreProblem::BadOfficial:
        throw CliError("--official must be a differential such as 15.7: " + *fields.official);
    }
}

// Fills score entry's boxes from the options given, as the window's boxes would be;
// boxes without an option keep what the window showed on opening.
void applyScoreArgs(CliContext& ctx, const CliArgs& args, ScoreEntryModel& form) {
    // st is a const view of the store, so the work score that applyWhsArgs changes is reached
    // again through ctx.program().store.
    const RosterStore& st = ctx.program().store;
    const int sex = st.CurrentGolfer.sexIndex();
    // Course and tee are settled, and afterChoice is run, before the type, date, handicap and
    // score boxes are filled.
    chooseCourseArgs(args, form.choice, sex, "");
    form.afterChoice();
    if (auto type = args.get("type"))
        if (!form.selectType(typeCodeOf(*type)))
            throw CliError("Message: That score type is not offered on this roster.");
    if (auto date = args.get("date")) form.date = dateArg(*date, "--date");
    // The box text is trimmed and must be 1 to 6 characters of digits, signs and points, so "12"
    // and "+2" pass this check and "12a" does not. Anything further is judged by the form when it
    // is saved.
    if (auto hcp = args.get("handicap")) {
        // The handicap box is open only when a stored score is edited.
        if (form.action() != ScoreAction::Edit)
            throw CliError("--handicap is taken when a score is edited");
        std::string text = trim(*hcp);
        if (text.empty() || text.size() > 6 ||
            text.find_first_not_of("+-0123456789.") != std::string::npos)
            throw CliError("--handicap must be a course handicap such as 12 or +2: " + *hcp);
        form.handicapText = text;
    }
    applyWhsArgs(args, st.CurrentHeader, ctx.program().store.WorkScore);
    // --holes goes through the score card: checkScoreCard must allow a card first, then the card
    // is opened, filled and taken back into the form in place of a typed score.
    if (args.has("holes")) {
        if (args.has("score")) throw CliError("give --score or --holes, not both");
        if (Outcome card = form.checkScoreCard(); !card)
            throw CliError(card.message.title + ": " + card.message.text);
        ScoreCardModel card = form.openScoreCard();
        typeHoles(*args.get("holes"), card);
        form.takeScoreCard(card);
    } else if (auto score = args.get("score")) {
        form.scoreText = scoreBoxArg(ctx, *score);
    }
}

// Saves the form (OK) and writes the golfer's records and the header.
void saveScore(CliAsker& asker, ScoreEntryModel& form, RosterStore& st, int slot) {
    // throwIfRefused runs right after ok, so a question the asker turned down ends the command
    // before ok's outcome is read. Nothing is written unless ok succeeds.
    Outcome r = form.ok(asker);
    asker.throwIfRefused();
    if (!r) throw CliError(toTerminal(r.message.title + ": " + r.message.text));
    if (!st.writeGolferScoresAndHeader(slot))
        throw CliError("the score could not be written");
}

// Reads the golfer and the scores, then opens score entry as a new score at position 1, fills the
// boxes from the options, saves and reports the adjusted score.
int scoreAdd(CliContext& ctx, const CliArgs& args) {
    ctx.lockForWrite();
    ctx.openRoster(args.at(0, "roster name"));
    Program& p = ctx.program();
    RosterStore& st = p.store;
    int slot = golferSlotArg(p, args, args.at(1, "golfer ID"));
    st.readGolfer(slot);
    st.readScores(slot);
    // Score counters are clamped before the form reads them.
    RosterStore::clampScoreCounters(st.CurrentGolfer);

    CliAsker asker(ctx, args);
    ScoreEntryModel form(st);
    // A missing --date becomes today's date in ISO form and goes through dateArg, so both paths
    // pass the same check.
    Date date = dateArg(args.get("date").value_or(isoDate(todayDate())), "--date");
    form.firstLoad(date);
    // Entry macros are switched off before the form is activated.
    st.env().EntryMacro = EntryMacros::None;
    form.activate(ScoreAction::Add, 1, asker);
    // This check comes after the form is opened but before anything is written, so a call without
    // a score leaves the roster unchanged.
    if (!args.has("score") && !args.has("holes")) throw CliError("--score or --holes is required");
    applyScoreArgs(ctx, args, form);
    // form.date is set again after the boxes are filled, so ok sees the date given or today,
    // whatever the earlier steps left in it.
    form.date = date;
    saveScore(asker, form, st, slot);
    if (ctx.json()) {
        printScores(ctx, st.CurrentGolfer, st.CurrentScores);
    } else {
        // The adjusted score is read from the work score after the save.
        ctx.out() << "Posted " << int(st.WorkScore.AdjustedScore) << " for "
                  << toTerminal(st.CurrentGolfer.GolferName(0)) << " on " << isoDate(date) << "\n";
    }
    return 0;
}

// The golfer ("ROSTER ID") and the score ("POSITION") a score command works on, read
// for writing: the golfer's slot and the score's position in the history.
struct ScoreAt {
    // The golfer's record slot, as golferSlotArg returns it.
    int slot;
    // The score's position, from 1 up to the golfer's score count.
    int pos;
};
// Shared by score edit and score delete. It takes the write lock, reads the golfer and scores, and
// clamps the counters. A golfer with no scores is refused before the position is read, so the
// range 1..0 never reaches intValue.
ScoreAt storedScoreArgs(CliContext& ctx, const CliArgs& args) {
    ctx.lockForWrite();
    ctx.openRoster(args.at(0, "roster name"));
    Program& p = ctx.program();
    RosterStore& st = p.store;
    int slot = golferSlotArg(p, args, args.at(1, "golfer ID"));
    st.readGolfer(slot);
    st.readScores(slot);
    RosterStore::clampScoreCounters(st.CurrentGolfer);
    int total = st.CurrentGolfer.scoreCount();
    if (total == 0) throw CliError("the golfer has no scores");
    int pos =
        static_cast<int>(args.intValue(args.at(2, "score position"), "score position", 1, total));
    return {slot, pos};
}

int scoreEdit(CliContext& ctx, const CliArgs& args) {
    const auto [slot, pos] = storedScoreArgs(ctx, args);
    RosterStore& st = ctx.program().store;
    CliAsker asker(ctx, args);
    ScoreEntryModel form(st);
    // firstLoad is given today; the stored score itself is opened by activate with
    // ScoreAction::Edit and its position.
    form.firstLoad(todayDate());
    st.env().EntryMacro = EntryMacros::None;
    if (Outcome opened = form.activate(ScoreAction::Edit, pos, asker); !opened)
        throw CliError(toTerminal(opened.message.title + ": " + opened.message.text));
    // The window opens a score whose course has left the list on the away course,
    // where the user sees it; here it is said.
    const int stored = st.CurrentScores.at(pos).CourseNumber;
    // The notice is only given when the stored score had a listed course, the form shows another
    // one, and --course was not given. For example, a stored course 12 now shown as the away
    // course gives the notice.
    if (stored > 0 && form.choice.course != stored && !args.has("course"))
        ctx.err() << "Notice: course " << stored
                  << " is no longer in the course list; the score is kept as an away score "
                     "with its rating and slope (give --course to choose another)\n";
    applyScoreArgs(ctx, args, form);
    saveScore(asker, form, st, slot);
    if (!ctx.json())
        ctx.out() << "Changed score " << pos << " of " << toTerminal(st.CurrentGolfer.GolferName(0))
                  << "; the scores now:\n";
    // Scores are printed in both modes; in JSON mode they are the whole output.
    printScores(ctx, st.CurrentGolfer, st.CurrentScores);
    return 0;
}

// Two nines are combined into one 18-hole score, or the first is kept waiting. Nine-hole and World
// Handicap System rosters are refused before the golfer is read.
int scoreCombine(CliContext& ctx, const CliArgs& args) {
    ctx.lockForWrite();
    ctx.openRoster(args.at(0, "roster name"));
    Program& p = ctx.program();
    RosterStore& st = p.store;
    if (st.CurrentHeader.NumberHolesMode == 9)
        throw CliError("nine-hole rosters do not combine nines");
    if (isWhsMethod(st.CurrentHeader.HandicapMode))
        throw CliError(std::string(kWhsNoCombineText) +
                       " Post each nine with: score add ROSTER ID ... --nine");
    int slot = golferSlotArg(p, args, args.at(1, "golfer ID"));
    st.readGolfer(slot);
    st.readScores(slot);
    RosterStore::clampScoreCounters(st.CurrentGolfer);
    // Checked before the form opens, so the dereference of args.get("first") below always has a
    // value.
    if (!args.has("first")) throw CliError("--first is required");

    CliAsker asker(ctx, args);
    NineCombineModel form(st);
    Date date = dateArg(args.get("date").value_or(isoDate(todayDate())), "--date");
    form.firstLoad(date);
    st.env().EntryMacro = EntryMacros::None;
    form.activate();
    const int sex = st.CurrentGolfer.sexIndex();
    // Each nine has its own course choice, read from the options with the "first-" or "second-"
    // prefix.
    chooseCourseArgs(args, form.first.choice, sex, "first-");
    form.first.scoreText = *args.get("first");
    if (args.has("second")) {
        chooseCourseArgs(args, form.second.choice, sex, "second-");
        form.second.scoreText = *args.get("second");
    }
    form.date = date;

    // The same steps as saveScore, but on the combine form: ok, then throwIfRefused, then its
    // outcome, and only then the write.
    Outcome r = form.ok(asker);
    asker.throwIfRefused();
    if (!r) throw CliError(toTerminal(r.message.title + ": " + r.message.text));
    if (!st.writeGolferScoresAndHeader(slot))
        throw CliError("the score could not be written");
    const GolferRecord& g = st.CurrentGolfer;
    if (ctx.json()) {
        printScores(ctx, g, st.CurrentScores);
    } else if (g.PendingNineScore != 0) {
        ctx.out() << "Waiting for second nine: " << int(g.PendingNineScore) << " for "
                  << toTerminal(g.GolferName(0)) << "\n";
    } else {
        // The "C" after the score marks it as a combined nine.
        ctx.out() << "Posted " << int(st.WorkScore.AdjustedScore) << "C for "
                  << toTerminal(g.GolferName(0)) << " on " << isoDate(date) << "\n";
    }
    return 0;
}

// Read-only: no write lock and no clamping of score counters.
int scoreList(CliContext& ctx, const CliArgs& args) {
    ctx.openRoster(args.at(0, "roster name"));
    Program& p = ctx.program();
    int slot = golferSlotArg(p, args, args.at(1, "golfer ID"));
    p.store.readGolfer(slot);
    p.store.readScores(slot);
    printScores(ctx, p.store.CurrentGolfer, p.store.CurrentScores);
    return 0;
}

// No firstLoad here: activate with ScoreAction::Delete does the work on the stored score, asking
// through the asker for the answer --yes gives.
int scoreDelete(CliContext& ctx, const CliArgs& args) {
    const auto [slot, pos] = storedScoreArgs(ctx, args);
    RosterStore& st = ctx.program().store;
    CliAsker asker(ctx, args);
    ScoreEntryModel form(st);
    Outcome r = form.activate(ScoreAction::Delete, pos, asker);
    asker.throwIfRefused();
    if (!r) throw CliError(toTerminal(r.message.title + ": " + r.message.text));
    if (!st.writeGolferScoresAndHeader(slot)) throw CliError("the score could not be deleted");
    // JSON mode prints {"deleted":N} with the position; text mode prints a line.
    ctx.out() << (ctx.json() ? std::string("{\"deleted\":") + std::to_string(pos) + "}"
                             : "Deleted score " + std::to_string(pos))
              << "\n";
    return 0;
}

// Shared by the help of score add and score edit.
std::string scoreHelp() {
    return "Score fields:\n"
           "  --date D          YYYY-MM-DD, 1980-01-01 to 2079-12-31\n"
           "  --score N         the adjusted gross score, read from its first three "
           "characters; 21 to 198 unless the roster allows any score\n"
           "  --holes S1,...    strokes for each hole of the course's tee (it must have pars)\n"
           "  --course N        a course of the roster's course list; --tee N its tee 1..5\n"
           "  --rating R        the away course's rating (the box keeps one decimal); --slope S "
           "its slope\n"
           "  --type X          R regular, T tournament, A away, I internet, P penalty, TI, AI, "
           "C combined nine, CI\n"
           "  --handicap H      (score edit) the round's course handicap, +N for a plus "
           "handicap\n"
           "  --pcc P           World Handicap System: the day's playing conditions "
           "calculation, -1 to +3\n"
           "  --nine            World Handicap System: a nine-hole score (on an 18-hole roster)\n"
           "  --official D      the association's 18-hole differential for the nine (blank "
           "clears it)\n"
           "  --yes             answers \"Is score correct?\" for an unusual score with Yes\n";
}

// The braced names are the options these commands test only for presence, such as --yes and
// --nine.
CommandRegistration r1{
    {"score add",
     "score add ROSTER ID --date D (--score N | --holes S1,S2,...) [--course N --tee N | "
     "--rating R --slope S] [--type R|T|A|I|P|TI|AI|C|CI] [--pcc P] [--nine] [--official D] "
     "[--yes]",
     "Post a score, checked as score entry checks it (--yes accepts an unusual score); "
     "--holes gives the strokes of each hole of the course, adjusted by stroke control.",
     {"yes", "nine"},
     scoreAdd}};
CommandRegistration r5{
    {"score edit",
     "score edit ROSTER ID POSITION [--date D] [--score N | --holes S1,S2,...] [--course N "
     "[--tee N] | --tee N | --rating R --slope S] [--type R|T|A|I|P|TI|AI|C|CI] [--handicap H] "
     "[--pcc P] [--nine] [--official D] [--yes]",
     "Change a stored score (POSITION as score list numbers them), checked as score entry "
     "checks it; what is not given keeps its value, and a new date moves the score to its "
     "place by date.",
     {"yes", "nine"},
     scoreEdit}};
CommandRegistration r2{
    {"score list",
     "score list ROSTER ID",
     "List a golfer's scores, newest first, with used (*) and considered (c) marks.",
     {},
     scoreList}};
CommandRegistration r4{
    {"score combine",
     "score combine ROSTER ID [--date D] --first SCORE (--first-course N --first-tee N | "
     "--first-rating R --first-slope S) [--second SCORE (--second-course N --second-tee N | "
     "--second-rating R --second-slope S)] [--yes]",
     "Combine two nine-hole scores into one 18-hole score marked C, or keep the first "
     "waiting for its second nine.",
     {"yes"},
     scoreCombine}};
CommandRegistration r3{{"score delete",
                        "score delete ROSTER ID POSITION --yes",
                        "Delete one score.",
                        {"yes"},
                        scoreDelete}};

HelpRegistration h1{"score add", scoreHelp};
HelpRegistration h5{"score edit", scoreHelp};

} // namespace
} // namespace bw::cli
