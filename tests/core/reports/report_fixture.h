// A small roster in memory for the report tests: a header, golfers with score
// histories, and a course library of three courses.
#pragma once
#include "common/dates.h"
#include "common/files.h"
#include "common/numbers.h"
#include "common/text.h"
#include "reports/report_setup.h"
#include "reports/report_source.h"
#include "support/temp_folder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace bw::testing {

// Serves the report code from in-memory maps keyed by roster slot or course number; the test fills
// the public members directly, usually through fixtureRoster().
class FixtureSource : public ReportSource {
  public:
    RosterHeader hdr;
    std::map<int, GolferRecord> golfers;
    std::map<int, ScoreHistory> histories;
    std::map<int, CourseRecord> library;
    std::vector<int> listOrder;
    // allCourses() returns this list as it stands, so it sets the order in which courses are
    // listed.
    CourseRecord away;
    // course() returns away for course number 0 and invalid for any number not in library.
    CourseRecord invalid;

    const RosterHeader& header() const override { return hdr; }
    // A slot with no entry in golfers reads as false and leaves out untouched.
    bool readGolfer(int slot, GolferRecord& out) override {
        auto it = golfers.find(slot);
        if (it == golfers.end()) return false;
        out = it->second;
        return true;
    }
    // Like the roster store, gives only the scores asked for.
    bool readScores(int slot, int count, ScoreHistory& out) override {
        // Clears out first and always returns true, so a slot with no history reads as an empty
        // history, and count is capped at kMaxScores.
        auto it = histories.find(slot);
        out = ScoreHistory{};
        if (it != histories.end())
            for (int p = 1; p <= std::min(count, kMaxScores); ++p)
                out.at(p) = it->second.at(p);
        return true;
    }
    const CourseRecord& course(int number) override {
        auto it = library.find(number);
        // Checked after the lookup, so 0 means the away course even if library holds an entry
        // numbered 0.
        if (number == 0) return away;
        return it == library.end() ? invalid : it->second;
    }
    std::vector<int> allCourses() override { return listOrder; }
    // The label as the roster store builds it: trimmed name cut to leave room for
    // the tee names, then " (men)", " (ladies)" or " (men / ladies)".
    std::string homeCourseLabel(int which, int width) override {
        const CourseRecord& c = course(hdr.HomeCourse);
        auto tee = [&](int t) {
            return t >= 1 && t <= 6 ? trim(c.TeeName[static_cast<size_t>(t - 1)]) : std::string();
        };
        const std::string m = tee(hdr.HomeTee[0]), l = tee(hdr.HomeTee[1]);
        std::string suffix = which == 0   ? " (" + m + ")"
                             : which == 1 ? " (" + l + ")"
                                          : " (" + m + " / " + l + ")";
        int room = width - static_cast<int>(suffix.size());
        std::string name = trim(c.CourseName);
        if (room < 0) room = 0;
        return name.substr(0, static_cast<size_t>(room)) + suffix;
    }
};

// Pads each text field to its fixed width and names all six tees "NoName " with a blank
// abbreviation; addTee() then fills in the tees that are actually used.
inline CourseRecord makeCourse(const std::string& name, int holes) {
    CourseRecord c;
    c.CourseStatus = 9;
    c.CourseHoles = static_cast<int16_t>(holes);
    c.CourseName = padRight(name, 30);
    for (auto* f : {&c.Address1, &c.Address2, &c.GolfPro})
        *f = padRight("", 30);
    c.City = padRight("", 17);
    c.State = "  ";
    c.ZipCode = padRight("", 10);
    c.Phone = padRight("", 15);
    for (int t = 0; t < 6; ++t) {
        c.TeeName[static_cast<size_t>(t)] = "NoName ";
        c.TeeAbbrev[static_cast<size_t>(t)] = " ";
    }
    return c;
}

// tee is 1-based and fills slot tee - 1; the second argument of setRating and setSlope is 0 for
// men and 1 for ladies. The in-nine totals come from the whole: 6400 yards and par 72 give 3193
// and 36.
inline void addTee(CourseRecord& c, int tee, const std::string& name, const std::string& abbrev,
                   float menRating, int menSlope, float ladiesRating, int ladiesSlope, int yards,
                   int par) {
    const size_t i = static_cast<size_t>(tee - 1);
    c.TeeActive[i] = 1;
    c.TeeName[i] = padRight(name, 7);
    c.TeeAbbrev[i] = abbrev;
    c.setRating(tee, 0, menRating);
    c.setSlope(tee, 0, static_cast<int16_t>(menSlope));
    c.setRating(tee, 1, ladiesRating);
    c.setSlope(tee, 1, static_cast<int16_t>(ladiesSlope));
    c.YardTotal[i] = static_cast<int16_t>(yards);
    c.ParTotal[i] = static_cast<int16_t>(par);
    c.YardIn[i] = static_cast<int16_t>(yards / 2 - 7);
    c.ParIn[i] = static_cast<int16_t>(par / 2);
}

struct GolferSpec {
    int slot;
    int id;
    std::string first, last;
    // Copied into the record as a byte.
    int sex; // 0 man, 1 woman
    std::string index, handicap;
    bool marked = true;
};

// A marked golfer gets PrintFlag 255 and an unmarked one 0; the index and handicap texts are
// right-aligned to widths 5 and 6, and Index is parsed from the index text.
inline GolferRecord makeGolfer(const GolferSpec& s) {
    GolferRecord g;
    g.RecordNumber = static_cast<int16_t>(s.slot);
    g.PrintFlag = s.marked ? 255 : 0;
    g.IDNum = s.id;
    g.FirstName = padRight(s.first, 11);
    g.LastName = padRight(s.last, 16);
    g.Sex = static_cast<uint8_t>(s.sex);
    for (auto& a : g.HomeAddress)
        a = padRight("", 30);
    g.HomePhone = padRight("", 20);
    g.GroupText = padRight("", 20);
    g.IndexScreen = padLeft(s.index, 5);
    g.HandicapScreen = padLeft(s.handicap, 6);
    g.DueNotes = padRight("", 30);
    g.Index = ParseNumber(s.index);
    return g;
}

// A temporary program folder, removed afterwards, with readers for its files.
struct TempFolder {
    test::TempFolder folder{"reports"};
    // Declared after folder, so folder is constructed before its path is read here; reordering the
    // two members would read the path of an unbuilt folder.
    const std::string path = folder.path();
    std::string read(const std::string& name) const {
        // A file that cannot be read compares as "<missing>", so a missing page fails an equality
        // check instead of matching an empty one.
        return readWholeFile(path + name).value_or("<missing>");
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(path + name); }
};

} // namespace bw::testing

namespace bw::testing {

// Slope and score are narrowed to a byte, and flags are stored exactly as given.
inline ScoreEntry makeScore(int course, int tee, float rating, int slope, Date date, int score,
                            uint8_t flags) {
    ScoreEntry s;
    s.CourseNumber = static_cast<int16_t>(course);
    s.TeeNumber = static_cast<uint8_t>(tee);
    s.Rating = rating;
    s.Slope = static_cast<uint8_t>(slope);
    s.ScoreDate = date;
    s.AdjustedScore = static_cast<uint8_t>(score);
    s.ScoreFlags = flags;
    return s;
}

// The roster every golden page is built from. Grid order: slots 3, 1, 2, 4, 5;
// slot 4 is not marked to print.
inline FixtureSource fixtureRoster() {
    FixtureSource f;
    RosterHeader& h = f.hdr;
    h.OrgName = padRight("Brackwell Golf Club", 40);
    h.OrgAddress1 = padRight("12 Fairway Road", 30);
    h.OrgAddress2 = padRight("Brackwell", 30);
    h.OrgAddress3 = padRight("", 30);
    h.OrgPhone = padRight("555-0100", 20);
    h.NumberHolesMode = 18;
    h.HandicapMode = 1;
    // Home course 1 with tees 1 and 2 makes the home label "(White / Red)" on Oak Hills.
    h.HomeCourse = 1;
    h.HomeTee = {1, 2};
    h.LastRevisionDate = dateFromParts(2026, 6, 1);
    h.PreviousRevisionDate = dateFromParts(2026, 5, 15);
    h.SeasonStartDate = dateFromParts(2026, 4, 1);
    h.HistoryDate = dateFromParts(2026, 1, 1);

    CourseRecord oak = makeCourse("Oak Hills Country Club", 18);
    oak.Address1 = padRight("400 Oak Lane", 30);
    oak.City = padRight("Springfield", 17);
    oak.State = "IL";
    oak.ZipCode = padRight("62701", 10);
    oak.Phone = padRight("555-0200", 15);
    oak.GolfPro = padRight("Sam Snead", 20);
    addTee(oak, 1, "White", "W", 70.1f, 125, 75.3f, 130, 6400, 72);
    addTee(oak, 2, "Red", "R", 68.0f, 118, 72.4f, 127, 5600, 72);
    CourseRecord pine = makeCourse("Pine Valley Links", 18);
    addTee(pine, 1, "Blue", "B", 72.5f, 131, 78.0f, 140, 6900, 71);
    addTee(pine, 3, "WHITE", "W", 70.0f, 122, 74.8f, 128, 6300, 71);
    CourseRecord river = makeCourse("River Nine", -9);
    addTee(river, 1, "white", "W", 34.9f, 118, 36.8f, 121, 3000, 36);
    f.library = {{1, oak}, {2, pine}, {3, river}};
    f.listOrder = {1, 2, 3};
    f.away = makeCourse("(Away course)", 18);
    f.invalid = makeCourse("**Invalid Course**", 18);

    GolferRecord john = makeGolfer({1, 101, "John", "Smith", 0, "12.3", "14"});
    john.HomeAddress[0] = padRight("1 Main Street", 30);
    john.HomeAddress[1] = padRight("Springfield IL", 30);
    john.HomePhone = padRight("555-1234", 20);
    john.GroupText = padRight("Monday Men", 20);
    john.TotalScores = 3;
    john.SeasonScores = 2;
    john.PreviousScores = 1;
    john.DueAmount = 1255000;
    john.DueDate = dateFromParts(2026, 3, 1);
    john.DueNotes = padRight("  paid by check", 30);
    ScoreHistory js;
    // John's three entries match his TotalScores of 3: a home round, an away tournament round on
    // course 0, and a combined round on Pine Valley's tee 3.
    js.at(1) = makeScore(1, 1, 70.1f, 125, dateFromParts(2026, 6, 10), 85, ScoreUsed);
    js.at(2) =
        makeScore(0, 1, 71.2f, 113, dateFromParts(2026, 5, 20), 90, ScoreTournament | ScoreAway);
    js.at(3) =
        makeScore(2, 3, 70.0f, 122, dateFromParts(2026, 4, 2), 88, ScoreCombined | ScoreUsed);

    GolferRecord mary = makeGolfer({2, 7, "Mary", "O\"Brien", 1, "8.4", "10"});
    mary.IndexChanged = 1;
    mary.HomeAddress[0] = padRight("9 Elm Court", 30);
    mary.HomePhone = padRight("555-9876", 20);
    mary.TotalScores = 1;
    mary.SeasonScores = 1;
    ScoreHistory ms;
    ms.at(1) =
        makeScore(1, 2, 72.4f, 127, dateFromParts(2026, 6, 5), 80, ScoreUsed | ScoreInternet);

    GolferRecord alex =
        makeGolfer({3, 123456, "CHRISTOPHER", "ALEXANDERSON-SMYTHE", 0, "25.1", "29"});
    alex.Handicap = 29;
    alex.HandicapHistory = 33;
    alex.IndexHistory = 27.5f;
    // The only golfer built unmarked, so slot 4 is skipped wherever only marked golfers print.
    GolferRecord kim = makeGolfer({4, 55, "Kim", "Lee", 1, "5.0", "6", false});
    GolferRecord jane = makeGolfer({5, 12, "Jane", "Doe", 1, "+1.2", "+2"});
    // Set explicitly instead of relying on what the "+1.2" text parses to.
    jane.Index = -1.2f;
    jane.IndexHistory = 0.4f;
    // Assigned before the records are copied into golfers below, so the copies carry these values.
    john.IndexHistory = 14.0f;
    mary.IndexHistory = 8.4f;

    f.golfers = {{1, john}, {2, mary}, {3, alex}, {4, kim}, {5, jane}};
    // Only John and Mary have histories; every other slot reads back an empty one.
    f.histories = {{1, js}, {2, ms}};
    return f;
}

inline const std::vector<int> kFixtureGrid = {3, 1, 2, 4, 5};

} // namespace bw::testing
