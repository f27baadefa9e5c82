// demo: a course library and a sample roster to try the program with.
#include "command.h"
#include "output.h"

#include "common/numbers.h"
#include "common/routines.h"
#include "common/text.h"
#include "courses/demo_courses.h"
#include "program/program.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>

namespace bw::cli {
namespace {

// A small generator with fixed arithmetic, so the same seed gives the same roster
// whatever the standard library.
class Rng {
  public:
    explicit Rng(uint64_t seed) : s_(seed * 6364136223846793005ULL + 1442695040888963407ULL) {}
    uint32_t next() {
        s_ = s_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(s_ >> 33);
    }
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint32_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }

  private:
    uint64_t s_;
};

const char* const kMenNames[] = {"James",   "Robert",  "John",    "Michael", "David",
                                 "William", "Richard", "Joseph",  "Thomas",  "Charles",
                                 "Daniel",  "Matthew", "Anthony", "Mark",    "Steven",
                                 "Paul",    "Andrew",  "Kevin",   "Brian",   "George"};
const char* const kLadiesNames[] = {"Mary",  "Patricia", "Jennifer", "Linda",  "Barbara",
                                    "Susan", "Jessica",  "Sarah",    "Karen",  "Nancy",
                                    "Lisa",  "Betty",    "Margaret", "Sandra", "Ashley",
                                    "Emily", "Donna",    "Carol",    "Ruth",   "Sharon"};
const char* const kLastNames[] = {
    "Abbott",  "Barnes",   "Carver",   "Dalton",    "Ellison",  "Fletcher", "Garrison",
    "Hartley", "Ingram",   "Jennings", "Kendall",   "Lawson",   "Mercer",   "Norwood",
    "Oakley",  "Prescott", "Quinlan",  "Radcliffe", "Sutton",   "Thornton", "Underwood",
    "Vaughn",  "Whitaker", "Yardley",  "Ashford",   "Bramwell", "Calloway", "Dunmore"};

template <size_t N> const char* pick(Rng& r, const char* const (&list)[N]) {
    return list[r.below(N)];
}

struct CourseChoice {
    int number;
    std::vector<int> tees;
};

std::vector<CourseChoice> coursesFor(CourseLibrary& lib, int holes) {
    std::vector<CourseChoice> out;
    for (int n = 1; n <= lib.courseCount(); ++n) {
        const CourseRecord& c = lib.peekCourse(n);
        if (c.CourseStatus == 0) continue;
        bool fits = holes == 18 ? c.CourseHoles == 18 : (c.CourseHoles == 9 || c.CourseHoles == -9);
        if (!fits) continue;
        CourseChoice choice{n, {}};
        for (int t = 1; t <= kUsableTees; ++t)
            if (c.teeActive(t)) choice.tees.push_back(t);
        if (!choice.tees.empty()) out.push_back(choice);
    }
    return out;
}

int demo(CliContext& ctx, const CliArgs& args) {
    ctx.lockForWrite();
    Program& p = ctx.program();
    std::string name = toUpper(trim(fromTerminal(args.get("roster").value_or("DEMO"))));
    int golfers =
        static_cast<int>(args.intValue(args.get("golfers").value_or("60"), "--golfers", 1, 32000));
    int scores = static_cast<int>(
        args.intValue(args.get("scores").value_or("30"), "--scores", 0, kMaxScores));
    int holes = static_cast<int>(args.intValue(args.get("holes").value_or("18"), "--holes", 9, 18));
    if (holes != 9 && holes != 18) throw CliError("--holes must be 9 or 18");
    Rng rng(static_cast<uint64_t>(
        args.intValue(args.get("seed").value_or("1"), "--seed", 0, INT64_MAX)));
    Date until = dateArg(args.get("until").value_or(isoDate(todayDate())), "--until");

    if (!RosterStore::isValidNewRosterName(name))
        throw CliError("not a roster name: " + toTerminal(name));
    if (FileExists(p.store.rosterFilePath(name, ".bw5")))
        throw CliError("First DELETE roster " + toTerminal(name) + "\nif you what to replace it.");

    CourseLibrary& lib = p.courses;
    if (!lib.OpenCourseFile()) throw CliError("the course file cannot be opened");
    if (coursesFor(lib, 18).empty() || coursesFor(lib, 9).empty()) addDemoCourses(lib);
    std::vector<CourseChoice> courses = coursesFor(lib, holes);
    if (courses.empty()) throw CliError("the course library has no course for this roster");

    if (!p.store.CreateRoster(name, holes)) throw CliError("the roster files could not be written");
    if (!p.store.OpenRosterFiles(name) || !p.store.readHeader())
        throw CliError("the new roster cannot be opened");
    RosterHeader& h = p.store.CurrentHeader;
    h.OrgName = "Brackwell Demo Golf Club";
    h.OrgAddress1 = "1 Fairway Drive";
    h.OrgPhone = "555-0100";
    h.HomeCourse = static_cast<int16_t>(courses[0].number);
    h.HomeTee = {static_cast<int16_t>(courses[0].tees.front()),
                 static_cast<int16_t>(courses[0].tees.back())};
    h.LastCourse = h.HomeCourse;
    h.LastTee = h.HomeTee;
    for (int n = 0; n < 5; ++n) {
        const CourseChoice& c = courses[static_cast<size_t>(n) % courses.size()];
        h.HandicapCourse[static_cast<size_t>(n)] = static_cast<int16_t>(c.number);
        h.setHandicapTee(n + 1, 0, static_cast<int16_t>(c.tees.front()));
        h.setHandicapTee(n + 1, 1, static_cast<int16_t>(c.tees.back()));
    }
    // Three seasons of play ending at `until`; the last revision a week before it.
    DateParts u = partsFromDate(until);
    h.SeasonStartDate = dateFromParts(u.year, 4, 1) > until ? dateFromParts(u.year - 1, 4, 1)
                                                            : dateFromParts(u.year, 4, 1);
    h.LastRevisionDate = until - 7;
    h.PreviousRevisionDate = until - 21;
    h.HistoryDate = until - 365;
    h.RecalcNeeded = 1;

    const int scale = holes == 9 ? 2 : 1;
    for (int slot = 1; slot <= golfers; ++slot) {
        p.store.NewGolferRecord();
        GolferRecord& g = p.store.CurrentGolfer;
        g.RecordNumber = static_cast<int16_t>(slot);
        g.IDNum = 1000 + slot;
        g.Sex = rng.chance(35) ? 1 : 0;
        g.FirstName = g.Sex ? pick(rng, kLadiesNames) : pick(rng, kMenNames);
        g.LastName = pick(rng, kLastNames);
        g.Flight = std::string(1, static_cast<char>('A' + rng.below(4)));
        g.GroupNumber = static_cast<uint8_t>(rng.below(4));
        g.HomePhone = "555-" + PadLeftZeros(std::to_string(rng.below(10000)), 4);
        g.Email = toLower(trim(g.FirstName)) + "." + toLower(trim(g.LastName)) + "@example.com";
        g.HomeAddress[0] =
            std::to_string(10 + rng.below(990)) + " " + pick(rng, kLastNames) + " Road";
        g.HomeAddress[1] = "Brackwell";
        g.DueAmount = (rng.chance(70) ? 0 : 150) * 10000LL;
        g.Password = padRight(g.LastName, 12);
        // A playing level: strokes over the course rating on an average day.
        const float level =
            static_cast<float>(2 + rng.below(g.Sex ? 34 : 28)) / static_cast<float>(scale);

        ScoreHistory& s = p.store.CurrentScores;
        p.store.ClearScoreHistory();
        Date d = until - rng.below(10);
        int count = 0;
        for (int k = 0; k < scores; ++k) {
            ScoreEntry& e = s.at(k + 1);
            e = ScoreEntry{};
            e.ScoreDate = d;
            if (rng.chance(12)) {
                // An away round on a course outside the library.
                e.CourseNumber = 0;
                e.TeeNumber = 1;
                e.Rating =
                    static_cast<float>(holes == 18 ? 690 + rng.below(60) : 340 + rng.below(30)) /
                    10.0f;
                e.Slope = static_cast<uint8_t>(113 + rng.below(30) - (holes == 18 ? 0 : 10));
                e.ScoreFlags = ScoreAway;
            } else {
                const CourseChoice& c =
                    courses[static_cast<size_t>(rng.below(static_cast<int>(courses.size())))];
                int tee = c.tees[static_cast<size_t>(rng.below(static_cast<int>(c.tees.size())))];
                RatingSlope rs = lib.ratingSlope(c.number, tee, g.Sex ? 1 : 0);
                e.CourseNumber = static_cast<int16_t>(c.number);
                e.TeeNumber = static_cast<uint8_t>(tee);
                e.Rating = rs.rating;
                e.Slope = static_cast<uint8_t>(std::clamp(rs.slope, 55, 199));
                if (rng.chance(15))
                    e.ScoreFlags = ScoreTournament;
                else if (holes == 18 && rng.chance(4))
                    e.ScoreFlags = ScoreCombined;
            }
            if (rng.chance(8)) e.ScoreFlags |= ScoreInternet;
            float over = level * static_cast<float>(e.Slope) / 113.0f +
                         static_cast<float>(rng.below(9) - 3) / static_cast<float>(scale);
            int adjusted = static_cast<int>(std::lround(e.Rating + over));
            e.AdjustedScore = static_cast<uint8_t>(std::clamp(adjusted, 25, 198));
            e.ScoreHandicap = static_cast<int16_t>(std::lround(level));
            ++count;
            if (e.ScoreDate >= h.SeasonStartDate) ++g.SeasonScores;
            if (e.ScoreDate > h.LastRevisionDate) ++g.NewScores;
            if (e.ScoreDate > h.PreviousRevisionDate) ++g.PreviousScores;
            d -= 3 + rng.below(12); // newest first
        }
        g.TotalScores = static_cast<int16_t>(count);
        if (!p.store.writeGolferAndScores(slot))
            throw CliError("the demo roster could not be written");
    }
    if (!p.store.writeHeader()) throw CliError("the demo roster could not be written");
    if (!ctx.json())
        ctx.out() << "Made roster " << toTerminal(name) << ": " << golfers << " golfers with "
                  << scores << " scores each, " << lib.courseCount() << " courses in the library.\n"
                  << "Next: brackwell-cli calc " << toTerminal(name) << "\n";
    else
        ctx.out() << "{\"roster\":\"" << toTerminal(name) << "\",\"golfers\":" << golfers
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
