/*
 * Builds a sample roster whose contents depend only on the seed, the options and the course
 * library. makeDemoRoster checks every option first. It adds demo courses when the library lacks a
 * 9-hole or an 18-hole course, and it collects the usable courses for the roster's hole count. It
 * then creates the roster files and has fillDemoRoster write the header and each golfer with
 * scores, drawing every random choice from one shared Rng. A successful roster becomes the one to
 * open when none was chosen. Any refusal after the files exist deletes them again.
 */
#include "program/demo_roster.h"

#include "common/files.h"
#include "common/numbers.h"
#include "common/routines.h"
#include "common/text.h"
#include "courses/demo_courses.h"
#include "program/program.h"
#include "store/roster_write_guard.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace bw {
namespace {

// A small generator with fixed arithmetic, so the same seed gives the same roster
// whatever the standard library.
class Rng {
  public:
    // The seed goes through one step before the first draw, so seed 0 starts from a nonzero state.
    explicit Rng(uint64_t seed) : s_(seed * 6364136223846793005ULL + 1442695040888963407ULL) {}
    uint32_t next() {
        s_ = s_ * 6364136223846793005ULL + 1442695040888963407ULL;
        // Only the top 31 bits are returned, because the low bits of a linear congruential state
        // cycle with short periods.
        return static_cast<uint32_t>(s_ >> 33);
    }
    // For n of 0 or less it returns 0 instead of dividing by zero; below(4) gives 0 to 3.
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint32_t>(n)); }
    // chance(35) is true for 35 of the 100 values below(100) can give.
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

// N is the array's length, deduced from the array itself, so kLastNames (28 names) draws an index
// from 0 to 27.
template <size_t N> const char* pick(Rng& r, const char* const (&list)[N]) {
    return list[r.below(N)];
}

// tees holds the course's active tee numbers in ascending order, and each ratings vector is
// indexed in step with it.
struct CourseChoice {
    int number;
    std::vector<int> tees;
    // Rating and slope of each tee for men [0] and ladies [1], looked up once: a
    // ceiling roster posts ten million scores.
    std::vector<RatingSlope> ratings[2];
};

// Scans course records 1..courseCount() in order, so the result is in course-number order and
// courses[0] is the lowest usable course.
std::vector<CourseChoice> coursesFor(CourseLibrary& lib, int holes) {
    std::vector<CourseChoice> out;
    for (int n = 1; n <= lib.courseCount(); ++n) {
        const CourseRecord& c = lib.peekCourse(n);
        if (c.CourseStatus == 0) continue;
        // An 18-hole roster takes only CourseHoles 18; a 9-hole roster takes CourseHoles 9 or -9.
        bool fits = holes == 18 ? c.CourseHoles == 18 : (c.CourseHoles == 9 || c.CourseHoles == -9);
        if (!fits) continue;
        CourseChoice choice{n, {}, {}};
        for (int t = 1; t <= kUsableTees; ++t)
            if (c.teeActive(t)) choice.tees.push_back(t);
        for (int sex = 0; sex < 2; ++sex)
            for (int t : choice.tees)
                choice.ratings[sex].push_back(lib.ratingSlope(n, t, sex));
        // A course with no active tee is dropped, so every later tees.front() and
        // below(tees.size()) has an element to use.
        if (!choice.tees.empty()) out.push_back(choice);
    }
    return out;
}

// A program that has never had a roster to open opens the sample roster next; a
// roster the user chose (even one deleted since) stays the one to open.
bool nameAsLastRosterWhenNone(Program& p, const std::string& name) {
    if (!p.store.OpenSystemFile()) return false;
    const std::string last = trim(p.store.CurrentSystem.LastRoster);
    // The comparison is made after trimming and ignores case, so a stored "none" also counts as no
    // roster.
    if (!last.empty() && !equalsNoCase(last, "None")) return true;
    p.store.CurrentSystem.LastRoster = name;
    return p.store.SaveSystemRecord();
}

Outcome fillDemoRoster(Program& p, const DemoRosterOptions& o,
                       const std::vector<CourseChoice>& courses, Rng& rng);

} // namespace

// o is taken by value because a zero until is replaced with today's date.
Outcome makeDemoRoster(Program& p, DemoRosterOptions o) {
    if (!RosterStore::isValidNewRosterName(o.name))
        return Outcome::refused("Notice", "Not a roster name: " + o.name);
    if (FileExists(p.store.rosterFilePath(o.name, ".bw5")))
        return Outcome::refused(Message::notice(
            "Can't Replace Roster",
            "First DELETE roster " + o.name + "\nif you what to replace it.", Icon::Information));
    if (o.golfers < 1 || o.golfers > kMaxDemoGolfers)
        return Outcome::refused("Notice", "A sample roster holds 1 to " +
                                              std::to_string(kMaxDemoGolfers) + " golfers.");
    if (o.scores < 0 || o.scores > kMaxScores)
        return Outcome::refused("Notice",
                                "A golfer holds 0 to " + std::to_string(kMaxScores) + " scores.");
    if (o.holes != 9 && o.holes != 18)
        return Outcome::refused("Notice", "A roster is for 9 or 18 holes.");
    if (o.until == 0) o.until = todayDate();
    Rng rng(o.seed);

    CourseLibrary& lib = p.courses;
    if (!lib.OpenCourseFile())
        return Outcome::refused("Notice", "The course file cannot be opened.");
    // Demo courses are added when either hole kind is missing, even when this roster needs only
    // the other kind.
    if (coursesFor(lib, 18).empty() || coursesFor(lib, 9).empty()) addDemoCourses(lib);
    // The list is gathered again so that courses added just now are included.
    std::vector<CourseChoice> courses = coursesFor(lib, o.holes);
    if (courses.empty())
        return Outcome::refused("Notice", "The course library has no course for this roster.");

    if (!p.store.CreateRoster(o.name, o.holes))
        return Outcome::refused("Notice", "The roster files could not be written.");
    // A roster that could not be filled is removed again: no half-made roster stays.
    Outcome filled = fillDemoRoster(p, o, courses, rng);
    // Only a roster that was filled is named as the last roster; a failed system-file save turns
    // success into a refusal.
    if (filled && !nameAsLastRosterWhenNone(p, o.name))
        filled = Outcome::refused("Notice", "The system file could not be written.");
    if (!filled) p.store.DeleteRosterFiles(o.name);
    return filled;
}

namespace {

Outcome fillDemoRoster(Program& p, const DemoRosterOptions& o,
                       const std::vector<CourseChoice>& courses, Rng& rng) {
    if (!p.store.OpenRosterFiles(o.name) || !p.store.readHeader())
        return Outcome::refused("Notice", "The new roster cannot be opened.");
    RosterHeader& h = p.store.CurrentHeader;
    h.OrgName = "Brackwell Demo Golf Club";
    h.OrgAddress1 = "1 Fairway Drive";
    h.OrgPhone = "555-0100";
    // The home course is the lowest-numbered usable course, with its first and last active tees as
    // the two home tees.
    h.HomeCourse = static_cast<int16_t>(courses[0].number);
    h.HomeTee = {static_cast<int16_t>(courses[0].tees.front()),
                 static_cast<int16_t>(courses[0].tees.back())};
    h.LastCourse = h.HomeCourse;
    h.LastTee = h.HomeTee;
    // The five handicap courses cycle through the list: with two courses, the slots get courses 0,
    // 1, 0, 1, 0.
    for (int n = 0; n < 5; ++n) {
        const CourseChoice& c = courses[static_cast<size_t>(n) % courses.size()];
        h.HandicapCourse[static_cast<size_t>(n)] = static_cast<int16_t>(c.number);
        h.setHandicapTee(n + 1, 0, static_cast<int16_t>(c.tees.front()));
        h.setHandicapTee(n + 1, 1, static_cast<int16_t>(c.tees.back()));
    }
    // Three seasons of play ending at until; the last revision a week before it.
    DateParts u = partsFromDate(o.until);
    // A season starts on April 1; when until falls before April 1 of its own year, the season
    // began the year before.
    h.SeasonStartDate = dateFromParts(u.year, 4, 1) > o.until ? dateFromParts(u.year - 1, 4, 1)
                                                              : dateFromParts(u.year, 4, 1);
    h.LastRevisionDate = o.until - 7;
    h.PreviousRevisionDate = o.until - 21;
    h.HistoryDate = o.until - 365;
    h.RecalcNeeded = 1;

    // For 9 holes both the playing level and the daily spread of scores are halved.
    const int scale = o.holes == 9 ? 2 : 1;
    // The whole roster is one guarded action: its records go out in large batches
    // with one sync each, not one sync per golfer (which made a big roster take minutes).
    RosterWriteGuard guard(p.store);
    for (int slot = 1; slot <= o.golfers; ++slot) {
        p.store.NewGolferRecord();
        GolferRecord& g = p.store.CurrentGolfer;
        g.RecordNumber = static_cast<int16_t>(slot);
        // Slot 1 gets ID 1001.
        g.IDNum = 1000 + slot;
        g.Sex = rng.chance(35) ? 1 : 0;
        g.FirstName = g.Sex ? pick(rng, kLadiesNames) : pick(rng, kMenNames);
        g.LastName = pick(rng, kLastNames);
        g.Flight = std::string(1, static_cast<char>('A' + rng.below(4)));
        g.GroupNumber = static_cast<uint8_t>(rng.below(4));
        // A draw of 42 is padded to "0042", so every number has four digits.
        g.HomePhone = "555-" + PadLeftZeros(std::to_string(rng.below(10000)), 4);
        g.Email = toLower(trim(g.FirstName)) + "." + toLower(trim(g.LastName)) + "@example.com";
        g.HomeAddress[0] =
            std::to_string(10 + rng.below(990)) + " " + pick(rng, kLastNames) + " Road";
        g.HomeAddress[1] = "Brackwell";
        // Amounts are in ten-thousandths, so 30 of every 100 golfers owe 150.0000 on average and
        // the rest owe nothing.
        g.DueAmount = (rng.chance(70) ? 0 : 150) * 10000LL;
        g.Password = padRight(g.LastName, 12);
        // A playing level: strokes over the course rating on an average day.
        const float level =
            static_cast<float>(2 + rng.below(g.Sex ? 34 : 28)) / static_cast<float>(scale);
        const auto levelHandicap = static_cast<int16_t>(std::lround(level));

        ScoreHistory& s = p.store.CurrentScores;
        // CurrentScores is reused for every golfer, so the previous golfer's entries are cleared
        // first.
        p.store.ClearScoreHistory();
        // The newest score lies 0 to 9 days before until.
        Date d = o.until - rng.below(10);
        int count = 0;
        for (int k = 0; k < o.scores; ++k) {
            ScoreEntry& e = s.at(k + 1);
            // Each entry is reset so that the flag bits OR'ed in below start from zero.
            e = ScoreEntry{};
            e.ScoreDate = d;
            if (rng.chance(12)) {
                // An away round on a course outside the library.
                e.CourseNumber = 0;
                e.TeeNumber = 1;
                // An 18-hole away rating falls between 69.0 and 74.9, and a 9-hole one between
                // 34.0 and 36.9.
                e.Rating =
                    static_cast<float>(o.holes == 18 ? 690 + rng.below(60) : 340 + rng.below(30)) /
                    10.0f;
                // The slope falls between 113 and 142 for 18 holes and between 103 and 132 for 9.
                e.Slope = static_cast<uint8_t>(113 + rng.below(30) - (o.holes == 18 ? 0 : 10));
                e.ScoreFlags = ScoreAway;
            } else {
                const CourseChoice& c =
                    courses[static_cast<size_t>(rng.below(static_cast<int>(courses.size())))];
                // t indexes both c.tees and c.ratings, which were filled in the same order.
                const auto t = static_cast<size_t>(rng.below(static_cast<int>(c.tees.size())));
                const int tee = c.tees[t];
                const RatingSlope& rs = c.ratings[g.Sex ? 1 : 0][t];
                e.CourseNumber = static_cast<int16_t>(c.number);
                e.TeeNumber = static_cast<uint8_t>(tee);
                e.Rating = rs.rating;
                // The slope is clamped to 55..199 so that it fits the byte field.
                e.Slope = static_cast<uint8_t>(std::clamp(rs.slope, 55, 199));
                // Otherwise the flags stay zero: 15 of 100 library rounds are tournaments, and 4
                // of 100 of the remaining 18-hole rounds are combined.
                if (rng.chance(15))
                    e.ScoreFlags = ScoreTournament;
                else if (o.holes == 18 && rng.chance(4))
                    e.ScoreFlags = ScoreCombined;
            }
            if (rng.chance(8)) e.ScoreFlags |= ScoreInternet;
            // Example: level 12, slope 130 and a noise draw of 4 (giving +1) make 13.8 + 1 = 14.8;
            // on a 71.2 rating the score rounds to 86.
            float over = level * static_cast<float>(e.Slope) / 113.0f +
                         static_cast<float>(rng.below(9) - 3) / static_cast<float>(scale);
            int adjusted = static_cast<int>(std::lround(e.Rating + over));
            // The score is clamped to 25..198 so that it fits the byte field.
            e.AdjustedScore = static_cast<uint8_t>(std::clamp(adjusted, 25, 198));
            e.ScoreHandicap = levelHandicap;
            ++count;
            // The counters are measured against the header dates set above, so the score dates and
            // the revision dates agree.
            if (e.ScoreDate >= h.SeasonStartDate) ++g.SeasonScores;
            if (e.ScoreDate > h.LastRevisionDate) ++g.NewScores;
            if (e.ScoreDate > h.PreviousRevisionDate) ++g.PreviousScores;
            // Each older score lies 3 to 14 days before the one after it.
            d -= 3 + rng.below(12); // newest first
        }
        g.TotalScores = static_cast<int16_t>(count);
        // A failed write returns before guard.commit() is reached.
        if (!p.store.writeGolferAndScores(slot))
            return Outcome::refused("Notice", "The sample roster could not be written.");
    }
    // The header is written only after every golfer, and the guard commits last; either failure
    // makes the caller delete the roster.
    if (!p.store.writeHeader() || !guard.commit())
        return Outcome::refused("Notice", "The sample roster could not be written.");
    return Outcome::done();
}

} // namespace

std::string freeDemoRosterName(Program& p) {
    for (int n = 1;; ++n) {
        // The first candidate has no suffix, so the second name tried is DEMO2, not DEMO1.
        std::string name = n == 1 ? "DEMO" : "DEMO" + std::to_string(n);
        if (!FileExists(p.store.rosterFilePath(name, ".bw5"))) return name;
    }
}

} // namespace bw
