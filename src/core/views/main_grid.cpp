/*
 * Fills the roster grid from the store. A named or built-in view defines the columns, and each
 * shown golfer gets one row whose column 0 carries the slot; the roster's sort keys, alternating
 * colours and the view's final formatting follow. FillGrid reads golfers in blocks and builds each
 * row through fillRow, which RefreshRow and RefreshRows reuse. slotOfRow reads column 0 back, so
 * rows can be reread after sorting. findColumns runs at the end of each fill and sets the print,
 * ID and name column numbers that TogglePrintMark and callers rely on.
 */
#include "views/main_grid.h"

#include "common/routines.h"
#include "common/text.h"
#include "store/roster_store.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace bw {

namespace {

constexpr Color kLightYellow = 0xFFFFC0;

struct DefaultColumn {
    const char* key;
    int width;
};
// Keys as the default view has always named them; they are matched to the
// catalogue without regard to case.
constexpr DefaultColumn kDefaultColumns[] = {
    {"printflag", 625},      {"idnum", 625},       {"lfname", 2000},    {"indexscreen", 700},
    {"handicapscreen", 700}, {"homephone", 1225},  {"workphone", 1225}, {"newscores", 800},
    {"seasonScores", 800},   {"totalScores", 800}, {"grouptext", 2000},
};

} // namespace

bool isDefaultViewName(const std::string& name) {
    // Matching is by prefix after trimming, so any name beginning with kDefaultViewName counts, as
    // does a blank name.
    return startsWith(trim(name), kDefaultViewName) || trim(name).empty();
}

MainGrid::MainGrid(RosterStore& store, GridEnvironment environment)
    : RosterView(store, environment), store_(store) {
    // The sorter works directly on this object's grid.
    sorter.GridToSort = &grid;
}

bool MainGrid::LoadMainView(const std::string& name) {
    if (!isDefaultViewName(name)) {
        // A fresh GridClass keeps no columns from the earlier view; only the environment is
        // carried over.
        RosterView = GridClass(store_, RosterView.environment());
        // Only a positive LoadGridList result counts as loaded, and viewName changes only then.
        if (RosterView.LoadGridList(name, &grid, 1) > 0) {
            viewName = trim(name);
            FillGrid();
            return true;
        }
        UseDefaultView();
        return false;
    }
    UseDefaultView();
    return true;
}

void MainGrid::UseDefaultView() {
    RosterView = GridClass(store_, RosterView.environment());
    RosterView.GridColProp.AssignColumnProperties(0);
    viewName = kDefaultViewName;
    RosterView.NumTimesListLoaded = 2;
    RosterView.ListNumberofColsFrozen = 3;
    int i = 0;
    for (const DefaultColumn& c : kDefaultColumns) {
        // ++i places the keys at positions 1 to 11 in table order, and each entry then gets its
        // width.
        RosterView.SetColumnOrder(++i, c.key);
        if (GridColumn* e = RosterView.entryAt(i)) e->Width = c.width;
    }
    // A HandicapMode of 100 or more hides the index column by giving it width 0.
    if (store_.CurrentHeader.HandicapMode >= 100)
        if (GridColumn* e = RosterView.GridColProp.find("indexscreen")) e->Width = 0;
    RosterView.FormatGridList(grid, 0, 1);
    RosterView.FormatColumnsList(grid, 1);
    FillGrid();
}

void MainGrid::replaceIndexHeaders() {
    if (store_.CurrentHeader.HandicapMode != 2) return;
    for (int c = 1; c <= grid.colCount(); ++c)
        grid.setText(0, c, ReplaceText(grid.text(0, c), "INDEX", "Factor", 2));
}

void MainGrid::RefreshRow(int row, int slot) {
    GolferRecord g;
    store_.readGolfer(slot, g);
    fillRow(row, slot, g, RosterView.resolvedColumns());
}

// The grid reads golfers into its own records: the store's current golfer and scores
// belong to whichever window is working on them.
void MainGrid::fillRow(int row, int slot, const GolferRecord& g,
                       const std::vector<GridColumnClass::ResolvedColumn>& columns) {
    char buf[16];
    // Slot 42 is written "00042"; slotOfRow reads it back with atoi, and a blank cell gives 0.
    std::snprintf(buf, sizeof buf, "%05d", slot);
    grid.setText(row, 0, buf);
    // A row is rebuilt after the golfer's scores may have changed elsewhere: the
    // history remembered from an earlier fill is not trusted.
    GridColumnClass& catalogue = RosterView.GridColProp;
    catalogue.forgetScores();
    catalogue.setGolfer(&g);
    RosterView.BuildRowList(grid, row, columns, 1);
    // The catalogue points at g only during BuildRowList; clearing it keeps it from pointing at
    // the caller's record afterwards.
    catalogue.setGolfer(nullptr);
}

int MainGrid::slotOfRow(int row) const {
    return std::atoi(grid.text(row, 0).c_str());
}

void MainGrid::applyRowColours() {
    bool alternate = (store_.CurrentHeader.OptionFlags & OptAlternatingColors) != 0;
    std::vector<int> yellowTwin, whiteTwin; // by format index: the same with that back colour
    for (int r = 1; r <= grid.rowCount(); ++r) {
        // Even rows get light yellow when alternating colours are on; odd rows, and every row
        // without the option, get white.
        Color want = (alternate && r % 2 == 0) ? kLightYellow : kWhite;
        bool differs = false;
        for (int c = 0; c <= grid.colCount() && !differs; ++c)
            differs = grid.format(r, c).back != want;
        // A row whose cells all have the wanted back colour is left as it is.
        if (!differs) continue;
        // As setBackColor(r, -1, want), with each format's coloured twin found once
        // for all rows instead of once per row.
        std::vector<int>& twins = want == kLightYellow ? yellowTwin : whiteTwin;
        for (int c = 0; c <= grid.colCount(); ++c) {
            int from = grid.cellFormatIndex(r, c);
            // A cell without a format of its own takes its column's, or format 0 when the column
            // has none either.
            if (from < 0) from = std::max(grid.colFormatIndex(c), 0);
            if (twins.size() <= static_cast<size_t>(from))
                twins.resize(static_cast<size_t>(from) + 1, -1);
            int& to = twins[static_cast<size_t>(from)];
            // Example: the first row needing yellow over format 5 interns a yellow copy and stores
            // its index in yellowTwin[5]; later rows reuse it without interning again.
            if (to < 0) {
                CellFormat f = grid.formatTable()[static_cast<size_t>(from)];
                f.back = want;
                to = grid.internFormat(f);
            }
            grid.setCellFormatIndex(r, c, to);
        }
    }
}

bool MainGrid::FillGrid(Progress& progress) {
    SheetUpdate batch(grid); // one reset for the whole fill
    int slots = store_.GolferSlotCount();
    // Clearing to 0 first keeps no content from an earlier fill in the rows about to be rebuilt.
    grid.setRowCount(0);
    grid.setRowCount(slots);
    progress.start("Loading...", slots, 3);
    store_.Ids.IdListReset(slots);
    replaceIndexHeaders();

    // Golfers are read a block of slots at a time, and of their texts only those
    // the view's columns show.
    std::vector<GridColumnClass::ResolvedColumn> columns = RosterView.resolvedColumns();
    GolferTexts texts = RosterView.textsUsed();
    const RosterHeader& h = store_.CurrentHeader;
    // SortColumn values are view column positions, so column i of columns is compared as i + 1;
    // only sort key columns and the print flag column are built, and only their texts are read.
    if (orderOnly) {
        texts = GolferText::None;
        for (size_t i = 0; i < columns.size(); ++i) {
            const int col = static_cast<int>(i) + 1;
            const bool key = col == h.SortColumn[0] || col == h.SortColumn[1] ||
                             col == h.SortColumn[2];
            if (key || toLower(columns[i].key) == "printflag")
                texts |= GridColumnClass::textsUsedBy(columns[i].key);
            else
                columns[i].skipped = true;
        }
    }
    constexpr int kBlock = 256;
    Bytes block;
    GolferRecord g;
    int n = 0;
    fillStopped = false;
    for (int first = 1; first <= slots; first += kBlock) {
        // Example: 600 slots are read as blocks of 256, 256 and 88.
        const int count = std::min(kBlock, slots - first + 1);
        store_.readGolferBlock(first, count, block);
        for (int i = 0; i < count; ++i) {
            const int slot = first + i;
            // A slot beyond what the block holds reads as an empty record.
            RosterStore::golferInBlock(block, i, g, texts);
            // A skipped golfer gets no row and no ID list entry.
            if (store_.SkipGolfer(g)) continue;
            // The ID list guards new golfers' ID numbers: it takes every golfer even
            // after the user stopped the fill.
            store_.Ids.IdListAdd(g.IDNum);
            if (fillStopped) continue;
            // Rows are numbered densely by n, so row numbers and slots differ once any golfer is
            // skipped.
            fillRow(++n, slot, g, columns);
            if (slot % 100 == 0) progress.step(slot);
            // A cancel noticed at the last slot does not count as stopped, since every golfer
            // already has its row.
            fillStopped = progress.cancelled() && slot < slots;
        }
    }
    // The grid shrinks from one row per slot to the rows actually built.
    grid.setRowCount(n);

    // Sorting runs in orderOnly fills too; colours and EndListBuild are skipped there.
    bool sorted = sorter.GridAutoSort(h.SortColumn[0], h.SortHow[0] != 0, h.SortColumn[1],
                                      h.SortHow[1] != 0, h.SortColumn[2], h.SortHow[2] != 0);
    rosterSortApplied = sorted;
    if (!orderOnly) {
        applyRowColours();
        RosterView.EndListBuild(grid);
    }
    progress.step(slots);
    progress.stop();
    // Run after sorting; the numbers come from the view's column order, not from the rows.
    findColumns();
    return sorted;
}

void MainGrid::RefreshRows() {
    SheetUpdate batch(grid);
    replaceIndexHeaders();
    const std::vector<GridColumnClass::ResolvedColumn> columns = RosterView.resolvedColumns();
    GolferRecord g;
    for (int r = 1; r <= grid.rowCount(); ++r) {
        // Rows keep their order; each is rebuilt from the slot held in its column 0, with no new
        // sort or colours.
        const int slot = slotOfRow(r);
        store_.readGolfer(slot, g);
        fillRow(r, slot, g, columns);
    }
    RosterView.EndListBuild(grid);
}

void MainGrid::ResetColumnWidths() {
    for (int c = 1; c <= grid.colCount(); ++c) {
        // Each column is first set to 10000 before RosterView.SetColWidth gives it its final
        // width.
        grid.setColWidth(c, 10000);
        RosterView.SetColWidth(grid, c);
    }
    RosterView.SetRowHeight(grid, 0);
}

bool MainGrid::TogglePrintMark(int row) {
    if (PrintColumn == 0 || row < 1 || row > grid.rowCount()) return false;
    int slot = slotOfRow(row);
    // Unlike fills, this reads into store_.CurrentGolfer, so that record changes; an unused slot
    // is refused.
    if (!store_.readGolfer(slot) || !store_.CurrentGolfer.inUse()) return false;
    GolferRecord& g = store_.CurrentGolfer;
    // Any non-zero mark becomes 0, and 0 becomes 255.
    g.PrintFlag = g.PrintFlag != 0 ? 0 : 255;
    if (!store_.writeGolfer(slot)) return false;
    // The cell changes only after the write has succeeded.
    grid.setText(row, PrintColumn, g.PrintFlag != 0 ? "Yes" : "");
    return true;
}

void MainGrid::findColumns() {
    PrintColumn = IdColumn = NameColumn = 0;
    for (int i = 1; i <= RosterView.columnCount(); ++i) {
        std::string key = toLower(RosterView.ColumnOrder(i));
        if (key == "printflag") PrintColumn = i;
        if (key == "idnum") IdColumn = i;
        // When a view has both "lastname" and "lfname", the later column wins.
        if (key == "lastname" || key == "lfname") NameColumn = i;
    }
}

} // namespace bw
