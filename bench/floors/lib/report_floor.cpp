/*
 * Builds printed reports 2 and 4 for a roster as fixed-size text pages, one file per page. Page
 * holds a 60-line by 83-column grid with CR LF line ends. groupSheet and individualSheets fill
 * pages from golfer and score records through the small formatting helpers, writing each finished
 * page as PAGEnnnn.TXT into the roster's home folder. reportFloor opens the roster, picks the
 * golfers marked to print in grid order, builds the shared Context of heading strings, runs one of
 * the two sheets and writes the report setup file back. The page count is passed by reference so
 * the sheets number their files from 1.
 */
#include "floor_commands.h"
#include "floor_roster.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bw::floors {

namespace {

// kLeft + 80 equals kWidth, so an 80-character rule starting at kLeft ends exactly at the right
// edge.
constexpr int kLines = 60, kWidth = 83, kLeft = 3;

// One text page: kLines lines of kWidth characters, each ended by CR LF.
class Page {
  public:
    Page() { clear(); }
    void clear() {
        // Each line is kWidth characters plus CR LF, so a page is 60 × 85 bytes; clear blanks the
        // text and restores every line end.
        text_.assign(static_cast<size_t>(kLines) * (kWidth + 2), ' ');
        for (int l = 0; l < kLines; ++l) {
            text_[at(l, kWidth)] = '\r';
            text_[at(l, kWidth) + 1] = '\n';
        }
    }
    void put(int line, int col, std::string_view t) {
        // Lines off the page and columns past the width are dropped, and text running past column
        // kWidth is cut, so it never overwrites the CR LF.
        if (line < 0 || line >= kLines || col >= kWidth) return;
        t = t.substr(0, static_cast<size_t>(kWidth - col));
        std::copy(t.begin(), t.end(), text_.begin() + static_cast<long>(at(line, col)));
    }
    void centre(int line, std::string_view t) {
        // Centres within the 80 columns after kLeft; e.g. a 20-character title starts at 3 + 61 /
        // 2 = 33.
        put(line, kLeft + (80 - static_cast<int>(t.size()) + 1) / 2, t);
    }
    bool write(const std::string& folder, int number) const {
        char name[32];
        // Pages are named PAGE0001.TXT, PAGE0002.TXT and so on from number.
        std::snprintf(name, sizeof name, "PAGE%04d.TXT", number);
        return writeFileInPlace(folder + name, text_);
    }

  private:
    static size_t at(int line, int col) {
        return static_cast<size_t>(line) * (kWidth + 2) + static_cast<size_t>(col);
    }
    std::string text_;
};

std::string fmt(const char* pattern, double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, pattern, v);
    return buf;
}

std::string num(const char* pattern, int v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, pattern, v);
    return buf;
}

std::string date(double count) {
    std::string s;
    appendDate(s, count);
    return s;
}

std::string typeLetters(uint8_t f) {
    static const char* letters[] = {"", "T", "A", "I", "P", "TI", "AI", "C", "CI"};
    // Internet combinations are tested first, then single flags in this order; e.g. Penalty with
    // Internet gives P, and Tournament with Away gives A.
    int code = 0;
    if ((f & score::Combined) && (f & score::Internet))
        code = 8;
    else if ((f & score::Away) && (f & score::Internet))
        code = 6;
    else if ((f & score::Tournament) && (f & score::Internet))
        code = 5;
    else if (f & score::Combined)
        code = 7;
    else if (f & score::Penalty)
        code = 4;
    else if (f & score::Internet)
        code = 3;
    else if (f & score::Away)
        code = 2;
    else if (f & score::Tournament)
        code = 1;
    return letters[code];
}

std::string lastFirst(const uint8_t* g) {
    std::string s(fieldText(g + golfer::LastName, golfer::LastNameWidth, true));
    s += ", ";
    s.append(fieldText(g + golfer::FirstName, golfer::FirstNameWidth, true));
    return s;
}

std::string homeCourseLine(const Roster& r) {
    // HomeTee holds two 16-bit tee numbers, and both are shown by name after the course, as "Home
    // Course: name (first tee / second tee)".
    const int course = i16(r.header + header::HomeCourse);
    std::string s = "Home Course: ";
    s.append(r.courses.name(course));
    s += " (";
    s.append(r.courses.teeName(course, i16(r.header + header::HomeTee)));
    s += " / ";
    s.append(r.courses.teeName(course, i16(r.header + header::HomeTee + 2)));
    s += ")";
    return s;
}

const std::string kRule(80, '=');

struct Context {
    const Roster& r;
    std::string org, today, revised, season, home;
};

// Report 2: a page heading, then per golfer an ID line and up to 20 scores three to
// a line (date, course and tee or rating/slope, score, type and the used mark).
bool groupSheet(const Context& c, const std::vector<int>& order, int& pages) {
    Page page;
    // Starting at kLines makes the first golfer's height check fail, which opens page 1.
    int line = kLines; // no page started
    std::string scores;
    // The legend of the HR and SN columns is on the first page only.
    auto finishPage = [&] {
        // Called only for a page that has content; pages is that page's number.
        if (pages == 1) page.put(58, 33, "HR - rounds since Handicap Revision on " + c.revised);
        if (pages == 1) page.put(59, 33, "SN - rounds since Season start on " + c.season);
        return page.write(c.r.home, pages);
    };
    for (int slot : order) {
        const uint8_t* g = c.r.golferAt(slot);
        const int count = std::min(Roster::scoreCount(g), 20);
        // One ID line plus one line per three scores, rounded up: 20 scores give 1 + 22 / 3 = 8
        // lines, and none gives 1.
        const int height = 1 + (count + 2) / 3;
        if (line + height > 56) {
            if (pages > 0 && !finishPage()) return false;
            page.clear();
            ++pages;
            page.put(0, kLeft, "PAGE " + std::to_string(pages));
            page.centre(0, c.org);
            page.put(0, 68, "Date: " + c.today);
            page.centre(2, "Handicap Sheet");
            page.put(3, kLeft, kRule);
            page.put(4, kLeft, c.home);
            page.put(5, kLeft, kRule);
            page.put(6, kLeft, "ID#   NAME                 INDEX  HCP            HR SN");
            page.put(7, kLeft, kRule);
            line = 8;
        }
        page.put(line, kLeft, num("%6d", i32(g + golfer::IDNum)));
        // A changed index is marked by "*" before the name.
        page.put(line, 10, ((g[golfer::IndexChanged] ? "*" : "") + lastFirst(g)).substr(0, 19));
        // The screen fields are put as stored, at their full width.
        page.put(line, 30,
                 std::string_view(reinterpret_cast<const char*>(g + golfer::IndexScreen),
                                  golfer::IndexScreenWidth));
        page.put(line, 35,
                 std::string_view(reinterpret_cast<const char*>(g + golfer::HandicapScreen),
                                  golfer::HandicapScreenWidth));
        page.put(line, 52, num("%2d", i16(g + golfer::PreviousScores)));
        page.put(line, 55, num("%2d", i16(g + golfer::SeasonScores)));
        ++line;
        // Reads count entries into scores; entry j starts at j × kEntrySize.
        c.r.readScores(slot, count, scores);
        for (int j = 0; j < count; ++j) {
            const auto* e = reinterpret_cast<const uint8_t*>(scores.data()) +
                            static_cast<size_t>(j) * score::kEntrySize;
            const int course = i16(e + score::CourseNumber);
            std::string s = date(f64(e + score::ScoreDate)) + " ";
            // Course 0 is shown as rating/slope, e.g. 70.0/120; any other course shows its name
            // padded or cut to 8 characters, a dash and the tee abbreviation.
            if (course == 0) {
                s += fmt("%.1f", f32(e + score::Rating)) + "/" + num("%d", e[score::Slope]);
            } else {
                std::string n(c.r.courses.name(course).substr(0, 8));
                n.resize(8, ' ');
                s += n + "-";
                s.append(c.r.courses.teeAbbrev(course, e[score::TeeNumber]));
            }
            // One column of type: "TI", "AI" and "CI" keep their first letter.
            s += num("%4d", e[score::AdjustedScore]) +
                 typeLetters(e[score::ScoreFlags]).substr(0, 1);
            if (e[score::ScoreFlags] & score::Used) s += "*";
            // Scores sit in three columns at 3, 29 and 55; the line advances after the third of
            // each row and after the last score, so a partly filled last row still ends its line.
            page.put(line, kLeft + 26 * (j % 3), s);
            if (j % 3 == 2 || j == count - 1) ++line;
        }
    }
    // With no golfers, no page is written and the run succeeds with pages at 0.
    return pages == 0 || finishPage();
}

// Report 4: one page per golfer with the golfer's block and up to 20 scores with
// their differentials.
bool individualSheets(const Context& c, const std::vector<int>& order, int& pages) {
    Page page;
    std::string scores;
    for (int slot : order) {
        const uint8_t* g = c.r.golferAt(slot);
        // One page per golfer; the same Page is cleared and rebuilt for each.
        page.clear();
        page.centre(0, c.org);
        page.put(0, 68, "Date: " + c.today);
        page.centre(2, "Individual Handicap Sheet");
        page.put(3, kLeft, kRule);
        page.put(4, kLeft, lastFirst(g));
        page.put(4, 34, "PHONE: ");
        page.put(4, 41, fieldText(g + golfer::HomePhone, golfer::PhoneWidth));
        page.put(4, 61, "INDEX:");
        page.put(4, 67,
                 std::string_view(reinterpret_cast<const char*>(g + golfer::IndexScreen),
                                  golfer::IndexScreenWidth));
        page.put(5, kLeft, fieldText(g + golfer::HomeAddress, golfer::AddressWidth));
        page.put(5, 34, "GROUP: ");
        page.put(5, 41, fieldText(g + golfer::GroupText, golfer::GroupTextWidth));
        // The second address line is the field right after the first, AddressWidth bytes further
        // on.
        page.put(6, kLeft,
                 fieldText(g + golfer::HomeAddress + golfer::AddressWidth, golfer::AddressWidth));
        page.put(6, 34, "ID#  : " + std::to_string(i32(g + golfer::IDNum)));
        page.put(6, 51, "COURSE HANDICAP: ");
        page.put(6, 67,
                 std::string_view(reinterpret_cast<const char*>(g + golfer::HandicapScreen),
                                  golfer::HandicapScreenWidth));
        page.put(7, 34, c.home);
        page.put(8, kLeft, kRule);
        page.put(9, kLeft,
                 "   DATE     COURSE PLAYED             TEE  SCORE  RATING  SLOPE  DIFF  USED");
        page.put(10, kLeft, kRule);
        const int count = std::min(Roster::scoreCount(g), 20);
        c.r.readScores(slot, count, scores);
        int line = 11;
        for (int j = 0; j < count; ++j, ++line) {
            const auto* e = reinterpret_cast<const uint8_t*>(scores.data()) +
                            static_cast<size_t>(j) * score::kEntrySize;
            const int course = i16(e + score::CourseNumber);
            const float rating = f32(e + score::Rating);
            const int slope = e[score::Slope];
            const int adjusted = e[score::AdjustedScore];
            page.put(line, kLeft, date(f64(e + score::ScoreDate)));
            if (course == 0) {
                page.put(line, 13, "(Away course) " + fmt("%.1f", rating) + "/" + num("%d", slope));
                page.put(line, 42, "-");
            } else {
                page.put(line, 13, c.r.courses.name(course));
                page.put(line, 42, c.r.courses.teeAbbrev(course, e[score::TeeNumber]));
            }
            page.put(line, 47,
                     num("%3d", adjusted) + typeLetters(e[score::ScoreFlags]).substr(0, 1));
            page.put(line, 55, fmt("%4.1f", rating));
            page.put(line, 62, num("%3d", slope));
            {
                // The differential in 32-bit floats, whole tenths halves to even after
                // a small bias; a slope of 40 or less counts as 113.
                const float sl = slope <= 40 ? 113.0f : static_cast<float>(slope);
                const float diff = (static_cast<float>(adjusted) - rating) * 113.0f / sl;
                // The bias moves an exact half upward: 1.25 gives 12.5001 and rounds to 13, not
                // 12. E.g. score 85, rating 71.3 and slope 130 give 13.7 × 113 / 130 ≈ 11.908, so
                // 119 tenths.
                const int tenths = static_cast<int>(std::nearbyint(diff * 10.0f + 0.0001f));
                char d[16];
                // Sign and digits come from the absolute value, so -5 tenths prints as -0.5
                // instead of losing its sign in -5 / 10 = 0.
                std::snprintf(d, sizeof d, "%s%d.%d", tenths < 0 ? "-" : "", std::abs(tenths) / 10,
                              std::abs(tenths) % 10);
                // Right-aligned to end just before column 72, under DIFF.
                page.put(line, 72 - static_cast<int>(std::strlen(d)), d);
            }
            if (e[score::ScoreFlags] & score::Used) page.put(line, 74, "Yes");
        }
        // Leaves one blank line after the last score.
        page.put(line + 1, kLeft,
                 "Rounds since revision on " + c.revised + ": " +
                     std::to_string(i16(g + golfer::PreviousScores)) +
                     "   Rounds for the season: " + std::to_string(i16(g + golfer::SeasonScores)));
        // pages counts up here, so each golfer's file number is its position in order.
        if (!page.write(c.r.home, ++pages)) return false;
    }
    return true;
}

} // namespace

FloorRun reportFloor(const std::string& home, const std::string& name, int report, double today) {
    FloorRun run;
    Roster r;
    if (!r.open(home, name, false, true, true)) {
        run.error = "the roster " + name + " cannot be opened";
        return run;
    }
    // Checked after opening, so an unopenable roster reports that error first.
    if (report != 2 && report != 4) {
        run.error = "the floor knows reports 2 and 4";
        return run;
    }
    // The golfers marked to print, in the main grid's order.
    std::vector<int> order;
    // Only golfers with a nonzero PrintFlag appear, in gridOrder's sequence.
    for (int slot : gridOrder(r))
        if (r.golferAt(slot)[golfer::PrintFlag]) order.push_back(slot);

    Context c{r,
              std::string(fieldText(r.header + header::OrgName, header::OrgNameWidth, true)),
              date(today),
              date(f64(r.header + header::PreviousRevisionDate)),
              date(f64(r.header + header::SeasonStartDate)),
              homeCourseLine(r)};
    int pages = 0;
    // pages is filled even on failure, but then only the error is reported.
    const bool ok = report == 2 ? groupSheet(c, order, pages) : individualSheets(c, order, pages);
    // The report setup file is written back after a build (when there is one).
    std::string setup;
    const std::string setupPath = r.data + "REPORTS.CFG";
    // The setup file is rewritten only when it could be read; its absence is not an error.
    const bool hasSetup = readFile(setupPath, setup);
    if (!ok || (hasSetup && !writeFileReplacing(setupPath, setup))) {
        run.error = "a page file or REPORTS.CFG could not be written in " + r.home;
        return run;
    }
    char line[160];
    // E.g. 3 pages of report 2 print as PAGE0001.TXT to PAGE0003.TXT.
    std::snprintf(line, sizeof line,
                  "Built %d pages of report %d in %s (PAGE0001.TXT to PAGE%04d.TXT)\n", pages,
                  report, r.home.c_str(), pages);
    run.printed = line;
    return run;
}

} // namespace bw::floors
