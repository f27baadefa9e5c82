/*
 * Writes every score of each golfer marked to print, in the default view's grid order, as
 * CRLF-ended CSV rows through a ChunkWriter, so outPath is replaced only when finish succeeds. A
 * row holds the ID, date, course and tee, rating, three-digit slope, adjusted score, type letters,
 * 18 hole scores, gross score and handicap. CourseFields formats each course and tee pair once;
 * appendCsv quotes names and appendType turns score bits into letters.
 */
#include "chunk_writer.h"
#include "floor_commands.h"
#include "floor_roster.h"

#include <algorithm>
#include <array>

namespace bw::floors {

namespace {

// A value as a CSV field: quoted (quotes doubled) when it holds a comma or a quote.
void appendCsv(std::string& out, std::string_view v) {
    // A value without comma or quote goes out as it is; otherwise Oak "Hill" becomes "Oak
    // ""Hill""".
    if (v.find_first_of(",\"") == std::string_view::npos) {
        appendUtf8(out, v);
        return;
    }
    std::string q = "\"";
    for (char c : v) {
        if (c == '"') q += '"';
        q += c;
    }
    q += '"';
    appendUtf8(out, q);
}

// Only spaces are stripped, from both ends; an all-space value becomes empty.
std::string_view trimmed(std::string_view v) {
    while (!v.empty() && v.front() == ' ')
        v.remove_prefix(1);
    while (!v.empty() && v.back() == ' ')
        v.remove_suffix(1);
    return v;
}

// The export's type letters of a score's bits.
void appendType(std::string& out, uint8_t f) {
    // Later tests win, so Penalty beats Away, Away beats Combined and Combined beats Tournament;
    // e.g. Tournament with Internet gives TI, Away with Combined gives A.
    const char* s = (f & score::Tournament) ? "T" : "";
    if (f & score::Combined) s = "C";
    if (f & score::Away) s = "A";
    if (f & score::Penalty) s = "P";
    out += s;
    if (f & score::Internet) out += 'I';
}

// The "course,tee" fields of each course and tee, made once.
class CourseFields {
  public:
    explicit CourseFields(const Courses& c)
        : courses_(c), fields_(static_cast<size_t>(c.count()) + 3) {}
    const std::string& of(int course, int tee) {
        // A tee outside 1 to 5 falls back to tee 1, so element 0 of each array is never used.
        if (tee < 1 || tee > 5) tee = 1;
        // -1 and 0 are the away course; numbers beyond the library share one entry.
        const size_t at = course < -1
                              ? fields_.size() - 1
                              : std::min(static_cast<size_t>(course + 1), fields_.size() - 1);
        // With 4 courses fields_ holds 7 entries: course -1 uses 0, course 0 uses 1, course 4 uses
        // 5, and courses 9 and -3 share 6.
        std::string& f = fields_[at][static_cast<size_t>(tee)];
        // A filled entry always holds at least the comma, so it is built only on first use.
        if (f.empty()) {
            appendCsv(f, trimmed(courses_.name(course)));
            f += ',';
            appendCsv(f, trimmed(courses_.teeAbbrev(course, tee)));
        }
        return f;
    }

  private:
    const Courses& courses_;
    std::vector<std::array<std::string, 6>> fields_;
};

} // namespace

FloorRun exportFloor(const std::string& home, const std::string& name, const std::string& outPath) {
    FloorRun run;
    if (!mainViewIsDefault(home)) {
        run.error = "the floor knows the default view's order only";
        return run;
    }
    Roster r;
    if (!r.open(home, name, false, true, true)) {
        run.error = "the roster " + name + " cannot be opened";
        return run;
    }
    const std::vector<int> order = gridOrder(r);
    bool anyMarked = false;
    for (int slot : order)
        anyMarked = anyMarked || r.golferAt(slot)[golfer::PrintFlag] != 0;
    // Checked before the ChunkWriter exists, so this refusal leaves any file at outPath untouched.
    if (!anyMarked) {
        run.error = "no golfer is marked to print: mark golfers first (brackwell-cli mark)";
        return run;
    }

    ChunkWriter w(outPath);
    std::string& out = w.buffer;
    std::string scores;
    long long rows = 0;
    DateTexts dates;
    CourseFields courseFields(r.courses);
    for (int slot : order) {
        const uint8_t* g = r.golferAt(slot);
        if (g[golfer::PrintFlag] == 0) continue;
        const int count = Roster::scoreCount(g);
        // A golfer whose scores cannot be read is skipped without an error.
        if (!r.readScores(slot, count, scores)) continue;
        const int32_t id = i32(g + golfer::IDNum);
        for (int j = 0; j < count; ++j) {
            const auto* e = reinterpret_cast<const uint8_t*>(scores.data()) +
                            static_cast<size_t>(j) * score::kEntrySize;
            const int course = i16(e + score::CourseNumber);
            appendInt(out, id);
            out += ',';
            dates.append(out, f64(e + score::ScoreDate));
            out += ',';
            out += courseFields.of(course, e[score::TeeNumber]);
            out += ',';
            appendTenths(out, f32(e + score::Rating), 2);
            out += ',';
            // The slope byte is written as three digits: 113 as 113, 95 as 095.
            char slope[4] = {static_cast<char>('0' + e[score::Slope] / 100),
                             static_cast<char>('0' + e[score::Slope] / 10 % 10),
                             static_cast<char>('0' + e[score::Slope] % 10), 0};
            out += slope;
            out += ',';
            appendInt(out, e[score::AdjustedScore]);
            out += ',';
            appendType(out, e[score::ScoreFlags]);
            for (int h = 0; h < 18; ++h) {
                out += ',';
                // A zero hole score leaves its field empty.
                if (uint8_t s = e[score::HoleScores + h]) appendInt(out, s);
            }
            out += ',';
            appendInt(out, e[score::GrossScore]);
            out += ',';
            const int16_t hcp = i16(e + score::ScoreHandicap);
            // A negative handicap is a plus handicap: -3 prints as +3, 12 as 12.
            if (hcp < 0) out += '+';
            appendInt(out, hcp < 0 ? -static_cast<int>(hcp) : hcp);
            out += "\r\n";
            ++rows;
        }
        // Flushing only between golfers lets the buffer pass 1 MiB by at most one golfer's rows.
        w.flushIfFull();
    }
    // On failure the temporary file is removed and the target keeps its old contents.
    if (!w.finish()) {
        run.error = "The export was not successful.";
        return run;
    }
    run.printed =
        "Export complete: " + std::to_string(rows) + " scores written to " + outPath + "\n";
    return run;
}

} // namespace bw::floors
