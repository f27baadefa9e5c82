// Printing records for people and as JSON.
#pragma once
#include "command.h"

#include "courses/course_record.h"
#include "store/records.h"
#include "views/main_grid.h"

#include <string>
#include <vector>

namespace bw::cli {

void printRosterHeader(CliContext& ctx, const std::string& name, const RosterHeader& h, int golfers,
                       int slots);
// One line per golfer for `golfer list` (JSON: an array built by the caller).
void printGolferLine(CliContext& ctx, int slot, const GolferRecord& g);
class Json;
void golferJson(Json& j, int slot, const GolferRecord& g);
void printGolfer(CliContext& ctx, int slot, const GolferRecord& g, const RosterHeader& h);
void printScores(CliContext& ctx, const GolferRecord& g, const ScoreHistory& s);
void printCourse(CliContext& ctx, int number, const CourseRecord& c);

// The slot of the open roster's golfer whose ID is idText (1..999999, in use);
// CliError naming the roster when there is none.
int golferSlotArg(Program& p, const CliArgs& args, const std::string& idText);

// The main window's golfer filter from --filter both|men|ladies (-1, 0, 1).
int16_t showFilterArg(const CliArgs& args);

// Fills grid as the main window shows it: the view named by --view, else
// fallbackView, with the --filter; CliError when a view named by --view is unknown.
void loadMainGrid(Program& p, const CliArgs& args, MainGrid& grid, const std::string& fallbackView);
// The golfer slots of the grid's rows, in its order.
std::vector<int> gridSlots(const MainGrid& grid);

// "Y-M-D" for the command line; "" for a date that is not valid.
std::string isoDate(double d);
// Reads YYYY-MM-DD within the date box's range (1980-01-01 .. 2079-12-31); CliError
// naming the option otherwise.
double dateArg(const std::string& text, const std::string& what);
// A rating as the rating boxes take it (digits and a decimal point); CliError naming
// the option otherwise. The caller limits and rounds it as its box does.
float ratingArg(const std::string& text, const std::string& what);

} // namespace bw::cli
