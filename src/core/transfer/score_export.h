// The score export: the scores of the golfers marked to print, chosen by a filter,
// as a table of 28 columns written to a comma-separated or tab-delimited file.
#pragma once
#include "common/dates.h"
#include "common/file_replacer.h"
#include "common/message.h"
#include "common/progress.h"
#include "store/records.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

class RosterStore;
class CourseLibrary;

constexpr int kExportColumns = 28; // data columns 1..28 (column 0 is the grid's row number)
inline constexpr const char* kExportCompleteText = "Export complete";
inline constexpr const char* kExportFailedText = "File Print NOT successful.";
inline constexpr const char* kExportStoppedText = "Export stopped: no file was written.";

struct ScoreExportFilter {
    enum Which { AllScores, Last20, Since } which = Last20;
    Date since = 0;          // "Only scores after\on": scores dated on or after it
    bool onlyCourse = false; // "only on the following course \ tee"
    int course = 0;
    int menTee = 0, ladiesTee = 0; // 0: all tees
    bool holeByHoleOnly = false;   // GrossScore above 10
};

// The heading of column c (0 .. 28).
const std::string& exportHeading(int column);
// Column 8: "T" for tournament, replaced by "C", "A" or "P" (the last set wins),
// then "I" for an internet score.
std::string exportTypeLetters(uint8_t flags);

class ScoreExportTable {
  public:
    struct Row {
        int32_t id = 0;
        ScoreEntry score;
        uint32_t names = 0; // index of the course and tee texts
    };

    int rowCount() const { return static_cast<int>(rows_.size()); }
    // The text of column 1..28 of a row (0-based), as the grid shows it.
    std::string cell(int row, int column) const;
    void add(int32_t id, const ScoreEntry& score, const CourseLibrary& courses);
    const std::vector<Row>& rows() const { return rows_; }
    // The course name and tee abbreviation of Row::names, as stored.
    const std::pair<std::string, std::string>& names(uint32_t index) const { return names_[index]; }
    // False when the selection was stopped before its last golfer; such a table is
    // never written to a file.
    bool complete() const { return complete_; }
    void markIncomplete() { complete_ = false; }

  private:
    std::vector<Row> rows_;
    bool complete_ = true;
    std::vector<std::pair<std::string, std::string>> names_; // course name, tee abbreviation
    std::vector<std::pair<int, int>> nameKeys_;              // course, tee
};

// Fills the table from the golfers of slots (the main grid's order): golfers not
// marked to print or hidden by the sex filter are passed over. Progress
// "Selecting..." once per golfer; cancelled, the table stops there, incomplete.
ScoreExportTable selectScores(RosterStore& store, const std::vector<int>& slots,
                              const ScoreExportFilter& filter, Progress& progress = noProgress());

// The comma-separated text: no heading, columns 1..28 trimmed, CR LF after each
// row. A value holding a comma or a double quote is put in double quotes (inner
// quotes doubled) so that every line keeps its 28 fields.
std::string scoresCsvText(const ScoreExportTable& table);
// The tab-delimited text: the heading row, then the rows (columns 1..28, trimmed).
std::string scoresTabText(const ScoreExportTable& table);

// Writes by the name's last three characters ("csv" or "txt", any case), in one
// safe step; any other name writes nothing. Done with kExportCompleteText, refused
// with kExportFailedText (both title "Notice"). Progress "Exporting..." over the
// rows; cancelled (or given an incomplete table), nothing is written: the file
// keeps its old content or does not appear, and the refusal is kExportStoppedText.
Outcome exportScoresToFile(const std::string& path, const ScoreExportTable& table,
                           Progress& progress = noProgress());

struct ScoreExportRun {
    Outcome outcome;
    long rows = 0; // scores written
};

// selectScores and exportScoresToFile in one pass that holds no table: each golfer's
// chosen scores go to the temporary file as they are read, so the file is the same
// and the export's memory does not grow with the roster. Golfers are read into
// records of their own (the store's current golfer and scores stay as they were).
// Progress "Exporting..." once per golfer; cancelled, or failing, nothing is written
// and the target keeps its old content. encode, when given, turns the text into the
// file's encoding.
ScoreExportRun exportScores(RosterStore& store, const std::vector<int>& slots,
                            const ScoreExportFilter& filter, const std::string& path,
                            Progress& progress = noProgress(), const TextEncoder& encode = {});

} // namespace bw
