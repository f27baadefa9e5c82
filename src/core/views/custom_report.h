// One custom report as the custom reports window shows it: a report layout loaded
// into a Sheet and filled with the golfers marked to print in a given order, its
// title block, the widths kept alike for every copy of a column, and the window's
// messages. The window shows the Sheet and the title block and adds the dialogs.
#pragma once
#include "common/asker.h"
#include "common/dates.h"
#include "common/progress.h"
#include "views/grid_class.h"
#include "views/sheet.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bw {

// In a printed header's left text, this stands for the page number.
inline constexpr const char* kPageNumberMark = "Page: #";

// The title block: 3 rows of (left, centre, right) texts, UTF-8, and how many rows
// it uses; the printed page header repeats it line for line.
struct ReportTitleBlock {
    std::array<std::array<std::string, 3>, 3> cells{};
    int rowsUsed = 0;
};

class CustomReport {
  public:
    CustomReport(RosterStore& store, GridEnvironment environment = {});

    GridClass layout;
    Sheet grid;
    ReportTitleBlock title;
    std::string name; // the shown report's name; empty when none
    bool rebuildNeeded = false;

    bool shown() const { return !name.empty(); }
    // Loads the layout into the grid; false (and the grid emptied) when it cannot be read.
    bool load(const std::string& layoutName);
    static Message cannotLoad();
    // Forgets the shown report and empties the grid.
    void clear();
    // Saves the shown report with the grid's widths (nothing when none is shown).
    bool save();

    // Counts the rows of a printed page for a report of several golfers per row:
    // given the grid laid out for measuring, it returns the first row at which a new
    // page begins (the window asks the print settings).
    using PageBreakRow = std::function<int(Sheet&)>;

    // Fills the report with the golfers of slots (in that order) whose PrintFlag is
    // set; returns how many were filled. Shows "No golfers were selected..." when none.
    int build(const std::vector<int>& slots, Asker& asker, Progress& progress,
              const PageBreakRow& pageBreakRow = {}, Date today = todayDate());

    // The title block from the layout's title lines and header items.
    ReportTitleBlock makeTitleBlock(Date today) const;
    // The title block as a sheet of 3 columns (left, centre, right) in the layout's
    // title font, one row per line used: the title part of a saved page.
    Sheet titleSheet() const;

    // Every column with the same column number as col gets col's width.
    void columnWidthChanged(int col);
    // A row's new height: the question, then every golfer row (or the header row)
    // gets it, limited to neededHeight..1500. Returns true when heights changed.
    bool rowHeightChanged(int row, int height, int neededHeight, Asker& asker);
    // Sorting is refused for several golfers per row: the message, else empty.
    Message sortRefusal() const;

  private:
    RosterStore& store_;
};

} // namespace bw
