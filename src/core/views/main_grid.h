// The main roster grid's content without a window: the current view (or the built-in
// default view), one row per golfer shown (column 0 holds the golfer's slot as
// "00000"), the roster's sort keys applied, widths fitted.
#pragma once
#include "common/progress.h"
#include "views/grid_class.h"
#include "views/grid_sort.h"
#include "views/sheet.h"

#include <functional>
#include <string>
#include <vector>

namespace bw {

class RosterStore;

inline constexpr const char* kDefaultViewName = "..Default View..";
inline constexpr const char* kViewLoadFailed =
    "This List View cannot be loaded, you may want to delete it and create a new one.";

// True when a stored view name stands for the default view.
bool isDefaultViewName(const std::string& name);

class MainGrid {
  public:
    explicit MainGrid(RosterStore& store, GridEnvironment environment = {});

    Sheet grid;
    GridClass RosterView;
    GridSort sorter;
    std::string viewName;
    int PrintColumn = 0, IdColumn = 0, NameColumn = 0;
    bool rosterSortApplied = false; // the last fill was sorted by the roster's keys
    bool fillStopped = false;       // the last fill was cancelled before its last golfer
    // For a command that wants only the golfers' order and print marks, not a grid to
    // show: fills then build only the sort key and print columns, and leave widths and
    // colours alone.
    bool orderOnly = false;

    // Loads the named view into the grid and fills it; a name that stands for the
    // default view, or a view that cannot be loaded, gives the default view. Returns
    // false when the named view could not be loaded (the caller tells the user).
    bool LoadMainView(const std::string& name);
    // The eleven default columns with their widths, three frozen.
    void UseDefaultView();

    // Builds every row, with progress "Loading..." (delay 3 seconds). Returns false
    // when the roster's sort keys name a column the view does not show (rows then
    // stay unsorted and the caller asks for new keys). Cancelled, the grid keeps the
    // rows built so far (fillStopped) while the ID list still takes every golfer.
    bool FillGrid(Progress& progress = noProgress());
    // Rereads every row's golfer (the rows and their order stay). Fills and
    // refreshes read golfers and scores into records of their own: the store's
    // CurrentGolfer and CurrentScores are left as they were.
    void RefreshRows();
    // Rereads one row's golfer from its slot.
    void RefreshRow(int row, int slot);
    // "Reset Column Widths": every column fitted to its widest text, the header row
    // refitted.
    void ResetColumnWidths();
    // Space or a click in the print column: flips the row's golfer between marked
    // (255, cell "Yes") and not marked (0, empty cell) and writes the golfer. False
    // when the view has no print column or the golfer cannot be read or written.
    bool TogglePrintMark(int row);
    // The slot of a row (column 0), 0 when none.
    int slotOfRow(int row) const;

  private:
    void fillRow(int row, int slot, const GolferRecord& g,
                 const std::vector<GridColumnClass::ResolvedColumn>& columns);
    void replaceIndexHeaders();
    void findColumns();
    void applyRowColours();

    RosterStore& store_;
};

} // namespace bw
