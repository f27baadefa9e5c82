#include "transfer/score_export.h"

#include "common/files.h"
#include "common/numbers.h"
#include "common/text.h"
#include "courses/course_library.h"
#include "store/roster_store.h"

#include <optional>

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
        const int count = g.scoreCount();
        for (int j = 1; j <= count; ++j) {
            if (filter.which == ScoreExportFilter::Last20 && j > 20) break;
            const ScoreEntry& s = store.CurrentScores.at(j);
            if (filter.which == ScoreExportFilter::Since && s.ScoreDate < filter.since) break;
            if (!passesScoreFilter(s, filter, g.Sex)) continue;
            table.add(g.IDNum, s, store.courses());
        }
    }
    progress.stop();
    return table;
}

namespace {

enum class ExportKind { Csv, Tab };

// The file's text, or nullopt once progress was cancelled (checked every 50 rows).
std::optional<std::string> exportText(const ScoreExportTable& table, ExportKind kind,
                                      Progress& progress) {
    std::string out;
    const char separator = kind == ExportKind::Csv ? ',' : '\t';
    if (kind == ExportKind::Tab) {
        for (int c = 1; c <= kExportColumns; ++c) {
            if (c > 1) out += separator;
            out += exportHeading(c);
        }
        out += "\r\n";
    }
    for (int r = 0; r < table.rowCount(); ++r) {
        if (r % 50 == 0) {
            progress.step(r);
            if (progress.cancelled()) return std::nullopt;
        }
        for (int c = 1; c <= kExportColumns; ++c) {
            if (c > 1) out += separator;
            const std::string v = trim(table.cell(r, c));
            out += kind == ExportKind::Csv ? csvValue(v) : tabValue(v);
        }
        out += "\r\n";
    }
    return out;
}

} // namespace

std::string scoresCsvText(const ScoreExportTable& table) {
    return *exportText(table, ExportKind::Csv, noProgress());
}

std::string scoresTabText(const ScoreExportTable& table) {
    return *exportText(table, ExportKind::Tab, noProgress());
}

Outcome exportScoresToFile(const std::string& path, const ScoreExportTable& table,
                           Progress& progress) {
    const Outcome failed = Outcome::refused("Notice", kExportFailedText);
    const Outcome stopped = Outcome::refused("Notice", kExportStoppedText);
    ExportKind kind;
    if (endsWithNoCase(path, "csv"))
        kind = ExportKind::Csv;
    else if (endsWithNoCase(path, "txt"))
        kind = ExportKind::Tab;
    else
        return failed;
    if (!table.complete()) return stopped;
    progress.start("Exporting...", table.rowCount(), 0);
    std::optional<std::string> text = exportText(table, kind, progress);
    progress.stop();
    // Written whole or not at all: a stopped export leaves the target as it was.
    if (!text) return stopped;
    if (!writeWholeFile(path, *text)) return failed;
    return Outcome::done(Message::notice("Notice", kExportCompleteText));
}

} // namespace bw
