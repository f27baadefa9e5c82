#include "transfer/score_export.h"

#include "common/file_replacer.h"
#include "common/numbers.h"
#include "common/text.h"
#include "courses/course_library.h"
#include "store/roster_store.h"

#include <charconv>
#include <cstring>
#include <optional>
#include <unordered_map>

namespace bw {

const std::string& exportHeading(int column) {
    static const std::array<std::string, kExportColumns + 1> headings = {
        "#",  "ID#", "Date", "Course", "Tee", "Rating", "Slope", "Adj Score",   "*",  "1",
        "2",  "3",   "4",    "5",      "6",   "7",      "8",     "9",           "10", "11",
        "12", "13",  "14",   "15",     "16",  "17",     "18",    "Gross Score", "Hcp"};
    static const std::string none;
    if (column < 0 || column > kExportColumns) return none;
    return headings[static_cast<size_t>(column)];
}

std::string exportTypeLetters(uint8_t flags) {
    std::string s = (flags & ScoreTournament) ? "T" : "";
    if (flags & ScoreCombined) s = "C";
    if (flags & ScoreAway) s = "A";
    if (flags & ScorePenalty) s = "P";
    if (flags & ScoreInternet) s += "I";
    return s;
}

void ScoreExportTable::add(int32_t id, const ScoreEntry& score, const CourseLibrary& courses) {
    int tee = score.TeeNumber >= 1 && score.TeeNumber <= kUsableTees ? score.TeeNumber : 1;
    std::pair<int, int> key{score.CourseNumber, tee};
    uint32_t index = 0;
    // Scores of one golfer mostly share a few courses: look from the most recent.
    bool found = false;
    for (size_t i = nameKeys_.size(); i-- > 0;) {
        if (nameKeys_[i] == key) {
            index = static_cast<uint32_t>(i);
            found = true;
            break;
        }
    }
    if (!found) {
        const CourseRecord& c = courses.peekCourse(score.CourseNumber);
        names_.emplace_back(c.CourseName, c.TeeAbbrev[static_cast<size_t>(tee - 1)]);
        nameKeys_.push_back(key);
        index = static_cast<uint32_t>(names_.size() - 1);
    }
    rows_.push_back(Row{id, score, index});
}

std::string ScoreExportTable::cell(int row, int column) const {
    if (row < 0 || row >= rowCount()) return {};
    const Row& r = rows_[static_cast<size_t>(row)];
    const ScoreEntry& s = r.score;
    switch (column) {
    case 0:
        return std::to_string(row + 1);
    case 1:
        return std::to_string(r.id);
    case 2:
        return formatDate(s.ScoreDate, "mm/dd/yy");
    case 3:
        return names_[r.names].first;
    case 4:
        return names_[r.names].second;
    case 5:
        return FormatNumber(s.Rating, "00.0");
    case 6:
        return FormatNumber(s.Slope, "000");
    case 7:
        return std::to_string(s.AdjustedScore);
    case 8:
        return exportTypeLetters(s.ScoreFlags);
    case 27:
        return std::to_string(s.GrossScore);
    case 28:
        return s.ScoreHandicap < 0 ? "+" + std::to_string(-static_cast<int>(s.ScoreHandicap))
                                   : std::to_string(s.ScoreHandicap);
    default:
        if (column >= 9 && column <= 26) {
            uint8_t h = s.HoleScores[static_cast<size_t>(column - 9)];
            return h == 0 ? " " : std::to_string(h);
        }
        return {};
    }
}

namespace {

bool passesScoreFilter(const ScoreEntry& s, const ScoreExportFilter& f, int sex) {
    if (f.onlyCourse) {
        if (s.CourseNumber != f.course) return false;
        int tee = sex != 0 ? f.ladiesTee : f.menTee;
        if (tee > 0 && s.TeeNumber != tee) return false;
    }
    if (f.holeByHoleOnly && s.GrossScore <= 10) return false;
    return true;
}

// The scores of one golfer the filter chooses, newest first, handed to take.
template <typename Take>
void chooseScores(const GolferRecord& g, const ScoreHistory& scores,
                  const ScoreExportFilter& filter, Take&& take) {
    const int count = g.scoreCount();
    for (int j = 1; j <= count; ++j) {
        if (filter.which == ScoreExportFilter::Last20 && j > 20) break;
        const ScoreEntry& s = scores.at(j);
        if (filter.which == ScoreExportFilter::Since && s.ScoreDate < filter.since) break;
        if (passesScoreFilter(s, filter, g.Sex)) take(s);
    }
}

enum class ExportKind { Csv, Tab };

std::optional<ExportKind> exportKindOf(const std::string& path) {
    if (endsWithNoCase(path, "csv")) return ExportKind::Csv;
    if (endsWithNoCase(path, "txt")) return ExportKind::Tab;
    return std::nullopt;
}

std::string csvValue(const std::string& v) {
    if (v.find_first_of(",\"") == std::string::npos) return v;
    std::string out = "\"";
    for (char c : v) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string tabValue(std::string v) {
    for (char& c : v)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return v;
}

// Turns scores into the file's lines: every column as the grid shows it, trimmed and
// made safe for the file's kind. The texts that take work (dates, ratings, course
// names) are made once per distinct value; a score's other columns are small numbers.
class RowWriter {
  public:
    explicit RowWriter(ExportKind kind) : kind_(kind) {
        for (int v = 0; v < 256; ++v) {
            slopes_[static_cast<size_t>(v)] = fileForm(FormatNumber(v, "000"));
            letters_[static_cast<size_t>(v)] = fileForm(exportTypeLetters(static_cast<uint8_t>(v)));
        }
    }

    char separator() const { return kind_ == ExportKind::Csv ? ',' : '\t'; }

    // The heading line (tab-delimited files only).
    void heading(std::string& out) const {
        if (kind_ != ExportKind::Tab) return;
        for (int c = 1; c <= kExportColumns; ++c) {
            if (c > 1) out += separator();
            out += fileForm(exportHeading(c));
        }
        out += "\r\n";
    }

    // course and tee: the grid's texts of columns 3 and 4 in their file form.
    void row(std::string& out, int32_t id, const ScoreEntry& s, const std::string& course,
             const std::string& tee) {
        const std::string& date = dateText(s.ScoreDate);
        const std::string& rating = ratingText(s.Rating);
        const std::string& slope = slopes_[s.Slope];
        const std::string& letters = letters_[s.ScoreFlags];
        // The row is made in a buffer of its own with room for the texts plus 28
        // separators, the line end and at most 11 characters for each of the 22
        // numbers: on the stack unless the texts are unusually long.
        const size_t room = date.size() + course.size() + tee.size() + rating.size() +
                            slope.size() + letters.size() + 30 + 22 * 11;
        char stackLine[640];
        std::string longLine;
        char* line = stackLine;
        if (room > sizeof stackLine) {
            longLine.resize(room);
            line = longLine.data();
        }
        char* p = line;
        const char sep = separator();
        auto text = [&](const std::string& t) {
            std::memcpy(p, t.data(), t.size());
            p += t.size();
            *p++ = sep;
        };
        auto number = [&](int value) { p = std::to_chars(p, p + 11, value).ptr; };
        number(id);
        *p++ = sep;
        text(date);
        text(course);
        text(tee);
        text(rating);
        text(slope);
        number(s.AdjustedScore);
        *p++ = sep;
        std::memcpy(p, letters.data(), letters.size());
        p += letters.size();
        for (uint8_t h : s.HoleScores) {
            *p++ = sep;
            if (h != 0) number(h); // an unplayed hole shows " ", trimmed away
        }
        *p++ = sep;
        number(s.GrossScore);
        *p++ = sep;
        if (s.ScoreHandicap < 0) *p++ = '+';
        number(s.ScoreHandicap < 0 ? -static_cast<int>(s.ScoreHandicap)
                                   : static_cast<int>(s.ScoreHandicap));
        *p++ = '\r';
        *p++ = '\n';
        out.append(line, static_cast<size_t>(p - line));
    }

    // A text of the grid as the file holds it.
    std::string fileForm(const std::string& shown) const {
        std::string v = trim(shown);
        return kind_ == ExportKind::Csv ? csvValue(v) : tabValue(std::move(v));
    }

  private:
    const std::string& dateText(Date d) {
        uint64_t key;
        std::memcpy(&key, &d, sizeof key); // by its bits: a stored NaN still finds itself
        auto it = dates_.find(key);
        if (it == dates_.end()) it = dates_.emplace(key, fileForm(formatDate(d, "mm/dd/yy"))).first;
        return it->second;
    }
    const std::string& ratingText(float r) {
        uint32_t key;
        std::memcpy(&key, &r, sizeof key);
        auto it = ratings_.find(key);
        if (it == ratings_.end())
            it = ratings_.emplace(key, fileForm(FormatNumber(r, "00.0"))).first;
        return it->second;
    }

    ExportKind kind_;
    std::array<std::string, 256> slopes_, letters_;
    std::unordered_map<uint64_t, std::string> dates_;
    std::unordered_map<uint32_t, std::string> ratings_;
};

// Pieces of the file are written once this much text has gathered.
constexpr size_t kChunk = 64 * 1024;

// The file being written: text gathers in a buffer that goes out, through encode when
// given, in pieces of about kChunk bytes.
class ExportFile {
  public:
    ExportFile(const std::string& path, const TextEncoder& encode) : file_(path), encode_(encode) {
        buffer.reserve(kChunk + 1024);
    }
    std::string buffer;

    bool ok() const { return file_.ok(); }
    void flushIfFull() {
        if (buffer.size() >= kChunk) flush();
    }
    bool finish() {
        flush();
        return file_.commit();
    }

  private:
    void flush() {
        if (buffer.empty()) return;
        if (encode_)
            file_.write(encode_(buffer));
        else
            file_.write(buffer);
        buffer.clear();
    }

    FileReplacer file_;
    TextEncoder encode_; // a copy: callers may hand over a temporary
};

Outcome failedOutcome() {
    return Outcome::refused("Notice", kExportFailedText);
}
Outcome stoppedOutcome() {
    return Outcome::refused("Notice", kExportStoppedText);
}
Outcome completeOutcome() {
    return Outcome::done(Message::notice("Notice", kExportCompleteText));
}

// The rows of a selected table as the file's text, appended to out; flush is called
// after each row. False once progress was cancelled (checked every 50 rows).
template <typename Flush>
bool tableText(const ScoreExportTable& table, ExportKind kind, Progress& progress, std::string& out,
               Flush&& flush) {
    RowWriter writer(kind);
    writer.heading(out);
    std::vector<std::pair<std::string, std::string>> names; // file forms, by name index
    for (int r = 0; r < table.rowCount(); ++r) {
        if (r % 50 == 0) {
            progress.step(r);
            if (progress.cancelled()) return false;
        }
        const ScoreExportTable::Row& row = table.rows()[static_cast<size_t>(r)];
        while (names.size() <= row.names) {
            const auto& shown = table.names(static_cast<uint32_t>(names.size()));
            names.emplace_back(writer.fileForm(shown.first), writer.fileForm(shown.second));
        }
        const auto& n = names[row.names];
        writer.row(out, row.id, row.score, n.first, n.second);
        flush();
    }
    return true;
}

std::string tableText(const ScoreExportTable& table, ExportKind kind) {
    std::string out;
    tableText(table, kind, noProgress(), out, [] {});
    return out;
}

} // namespace

ScoreExportTable selectScores(RosterStore& store, const std::vector<int>& slots,
                              const ScoreExportFilter& filter, Progress& progress) {
    ScoreExportTable table;
    const long total = static_cast<long>(slots.size());
    long step = 0;
    progress.start("Selecting...", total, 0);
    for (int slot : slots) {
        if (progress.cancelled()) {
            table.markIncomplete();
            break;
        }
        progress.step(++step);
        if (slot < 1 || !store.readGolfer(slot)) continue;
        const GolferRecord& g = store.CurrentGolfer;
        if (g.PrintFlag == 0 || store.SkipGolfer()) continue;
        if (!store.readScores(slot)) continue;
        chooseScores(g, store.CurrentScores, filter,
                     [&](const ScoreEntry& s) { table.add(g.IDNum, s, store.courses()); });
    }
    progress.stop();
    return table;
}

std::string scoresCsvText(const ScoreExportTable& table) {
    return tableText(table, ExportKind::Csv);
}

std::string scoresTabText(const ScoreExportTable& table) {
    return tableText(table, ExportKind::Tab);
}

Outcome exportScoresToFile(const std::string& path, const ScoreExportTable& table,
                           Progress& progress) {
    const std::optional<ExportKind> kind = exportKindOf(path);
    if (!kind) return failedOutcome();
    if (!table.complete()) return stoppedOutcome();
    ExportFile file(path, TextEncoder{});
    if (!file.ok()) return failedOutcome();
    progress.start("Exporting...", table.rowCount(), 0);
    const bool whole = tableText(table, *kind, progress, file.buffer, [&] { file.flushIfFull(); });
    progress.stop();
    // Written whole or not at all: a stopped export leaves the target as it was.
    if (!whole) return stoppedOutcome();
    if (!file.finish()) return failedOutcome();
    return completeOutcome();
}

ScoreExportRun exportScores(RosterStore& store, const std::vector<int>& slots,
                            const ScoreExportFilter& filter, const std::string& path,
                            Progress& progress, const TextEncoder& encode) {
    ScoreExportRun run;
    const std::optional<ExportKind> kind = exportKindOf(path);
    if (!kind) {
        run.outcome = failedOutcome();
        return run;
    }
    ExportFile file(path, encode);
    if (!file.ok()) {
        run.outcome = failedOutcome();
        return run;
    }
    RowWriter writer(*kind);
    writer.heading(file.buffer);
    // Course and tee texts in their file form, by course and tee.
    std::unordered_map<int32_t, std::pair<std::string, std::string>> names;
    GolferRecord g;
    ScoreHistory scores;
    progress.start("Exporting...", static_cast<long>(slots.size()), 0);
    long step = 0;
    for (int slot : slots) {
        progress.step(step++);
        if (progress.cancelled()) {
            progress.stop();
            run.outcome = stoppedOutcome(); // the file is given up
            return run;
        }
        if (slot < 1 || !store.readGolfer(slot, g)) continue;
        if (g.PrintFlag == 0 || store.SkipGolfer(g)) continue;
        // Only the scores the filter can reach are read: the newest twenty at most for
        // "Last 20".
        const int wanted = filter.which == ScoreExportFilter::Last20 ? std::min(g.scoreCount(), 20)
                                                                     : g.scoreCount();
        if (!store.readFirstScores(slot, wanted, scores)) continue;
        chooseScores(g, scores, filter, [&](const ScoreEntry& s) {
            const int tee = s.TeeNumber >= 1 && s.TeeNumber <= kUsableTees ? s.TeeNumber : 1;
            const int32_t key = static_cast<int32_t>(s.CourseNumber) * 8 + tee;
            auto it = names.find(key);
            if (it == names.end()) {
                const CourseRecord& c = store.courses().peekCourse(s.CourseNumber);
                it = names
                         .emplace(key,
                                  std::make_pair(
                                      writer.fileForm(c.CourseName),
                                      writer.fileForm(c.TeeAbbrev[static_cast<size_t>(tee - 1)])))
                         .first;
            }
            writer.row(file.buffer, g.IDNum, s, it->second.first, it->second.second);
            ++run.rows;
        });
        file.flushIfFull();
        if (!file.ok()) break; // a full disk: the rest would be lost anyway
    }
    progress.stop();
    run.outcome = file.finish() ? completeOutcome() : failedOutcome();
    return run;
}

} // namespace bw
