// The floor of each timed command: the same record bytes read with pread, the same
// record bytes written with pwrite, and the command's output text formatted by hand.
// Each returns what the command prints on success, or nothing (with why) on failure.
//
// What each floor matches:
//   calcFloor      reads the header, the course file, every golfer record and the score
//                  record of every golfer in use; writes the before-run file
//                  "<roster>.bwr", every score and golfer record it read and the header,
//                  then removes "<roster>.bwr". It writes back the bytes it read: the
//                  handicap arithmetic is the work being measured, not part of the floor.
//                  Its summary counts every golfer in use as calculated (true of the demo
//                  roster, where everyone has enough scores); it is not compared.
//   viewFloor      the default view as "view render --format tsv|html" writes it, the
//                  same bytes (rows in the roster's sort order over the default view's
//                  columns; another saved main view is not supported).
//   exportFloor    "export-scores --all" to a .csv file, the same bytes.
//   reportFloor    report 2 (group handicap sheet with ID, home course, course
//                  handicap, rounds, 20 scores with dates and courses) and report 4
//                  (individual sheets, 20 scores): the page files "PAGEnnnn.TXT", 60
//                  lines of 83 characters, and REPORTS.CFG written back. The layout is
//                  fixed here for those options and the default page setup (a report's
//                  own header lines, margins and options are not read), so the pages
//                  are the same bytes only for that setup, which is the one timed.
//   importFloor    the 30,000-row import of the benchmarks (ID, last, first, five
//                  scores, five ratings, five slopes, five dates): reads the file, writes
//                  one golfer and one score record per row and syncs both files once;
//                  prints the same summary. The records are not the same bytes (the
//                  engine gives each golfer a new GUID and fills more fields), and the
//                  type's import settings file (a few hundred bytes) is not written.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace bw::floors {

struct FloorRun {
    std::optional<std::string> printed; // what the command prints; empty on failure
    std::string error;
};

FloorRun calcFloor(const std::string& home, const std::string& roster, double date);
FloorRun viewFloor(const std::string& home, const std::string& roster, bool html,
                   const std::string& out);
// The grid's fill without a file: the default view's cell texts of every golfer in
// use, in the grid's order, into cells (11 a row). Returns the row count.
size_t gridCellsFloor(const std::string& home, const std::string& roster,
                      std::vector<std::string>& cells);
FloorRun exportFloor(const std::string& home, const std::string& roster, const std::string& out);
FloorRun reportFloor(const std::string& home, const std::string& roster, int report, double date);
FloorRun importFloor(const std::string& home, const std::string& roster, const std::string& file);

// "YYYY-MM-DD" to a day count; nullopt when it is not a date.
std::optional<double> parseIsoDate(const std::string& text);

} // namespace bw::floors
