// GridSort: sorting the rows of a grid by up to three of its columns, from the
// "Sort by..." window or directly (GridAutoSort). One object stays alive between
// uses, so its three lists keep their last selections.
#pragma once
#include "views/sheet.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bw {

inline constexpr const char* kSortAscendingText = " A to Z, 1 to 9";
inline constexpr const char* kSortDescendingText = " Z to A, 9 to 1";

struct SortListEntry {
    std::string header; // line breaks turned into spaces, trimmed
    int column = 0;
    // The list's text: the header, 90 spaces and the column number in three digits.
    std::string display() const;
};

class GridSort {
  public:
    Sheet* GridToSort = nullptr;
    std::array<int16_t, 4> ColumnSorted{}; // 1..3
    std::array<bool, 4> ColumnSortedHow{}; // 1..3, true ascending

    // The three lists: one entry per column whose header (in the last frozen row) is
    // not blank. Rebuilt from the grid; each list keeps its selected position when it
    // still exists, else selects the first entry.
    void FillSortLists();
    const std::vector<SortListEntry>& sortList() const { return list_; }
    int selected(int k) const { return selected_[static_cast<size_t>(k)]; }
    void select(int k, int position);
    bool ascending(int k) const { return ascending_[static_cast<size_t>(k)]; }
    void setAscending(int k, bool on) { ascending_[static_cast<size_t>(k)] = on; }

    // Selects the given columns (grid column numbers) and orders, then sorts. False,
    // with nothing sorted, when a given column has no entry in the lists.
    bool GridAutoSort(std::optional<int> Sort1 = {}, std::optional<bool> SortHow1 = {},
                      std::optional<int> Sort2 = {}, std::optional<bool> SortHow2 = {},
                      std::optional<int> Sort3 = {}, std::optional<bool> SortHow3 = {});
    // Sorts the rows below the frozen rows by the three selections ("OK").
    void SortGrid();

    // Key preparation: for a score-like or handicap-like column (item value bit 0 or
    // 1) fills keyCol with each row's leading number (negated for a handicap-like
    // text holding "+") as a decimal column and returns keyCol; otherwise returns col.
    static int PrepareSortColumn(Sheet& grid, int col, int keyCol);
    // The values the sort compares for column col over rows firstRow..lastRow: those
    // PrepareSortColumn's key column would give for a score-like or handicap-like
    // column, else the column's own (without writing anything into the grid).
    static SortKeyValues sortKeyValues(const Sheet& grid, int col, int firstRow, int lastRow,
                                       bool ascending);

  private:
    std::vector<SortListEntry> list_;
    std::array<int, 4> selected_{}; // 1..3: positions in list_
    std::array<bool, 4> ascending_{false, true, true, true};
};

} // namespace bw
