/*
 * Builds the list of sortable columns from a grid's header row, keeps up to three selections with
 * their orders, and sorts the rows below the frozen rows by them. FillSortLists feeds both the
 * "Sort by..." window and GridAutoSort, which turns grid column numbers into list positions before
 * SortGrid runs. SortGrid turns each selection into a SortKeyValues set and hands them all to the
 * sheet in one call. Score-like and handicap-like columns (item data bit 0 or 1) compare by their
 * leading number, which PrepareSortColumn writes into a key column and sortKeyValues computes in
 * memory through the same reading.
 */
#include "views/grid_sort.h"

#include "common/numbers.h"
#include "common/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace bw {

std::string SortListEntry::display() const {
    char num[16];
    // "%03d" pads to three digits, so column 7 gives "007"; a column above 999 prints all its
    // digits, and 16 bytes hold any int.
    std::snprintf(num, sizeof num, "%03d", column);
    return header + std::string(90, ' ') + num;
}

void GridSort::FillSortLists() {
    list_.clear();
    if (GridToSort) {
        const Sheet& g = *GridToSort;
        // Headers are read from row frozenRows, so with two frozen rows the texts of row 2 name
        // the columns; with none, row 0.
        int headerRow = g.frozenRows > 0 ? g.frozenRows : 0;
        for (int c = 1; c <= g.colCount(); ++c) {
            std::string h = g.text(headerRow, c);
            for (char& ch : h)
                if (ch == '\r' || ch == '\n') ch = ' ';
            h = trim(h);
            // Blank headers give no entry, so list positions and grid columns can differ: with
            // column 2 blank, position 1 holds column 3.
            if (!h.empty()) list_.push_back({h, c});
        }
    }
    // A selection past the end of the rebuilt list falls back to position 0, the first entry; slot
    // 0 of selected_ is never used.
    for (int k = 1; k <= 3; ++k)
        if (selected_[static_cast<size_t>(k)] >= static_cast<int>(list_.size()))
            selected_[static_cast<size_t>(k)] = 0;
}

void GridSort::select(int k, int position) {
    // Out-of-range keys or positions are ignored, so a selection stays a valid index into list_ as
    // last filled.
    if (k < 1 || k > 3 || position < 0 || position >= static_cast<int>(list_.size())) return;
    selected_[static_cast<size_t>(k)] = position;
}

bool GridSort::GridAutoSort(std::optional<int> Sort1, std::optional<bool> SortHow1,
                            std::optional<int> Sort2, std::optional<bool> SortHow2,
                            std::optional<int> Sort3, std::optional<bool> SortHow3) {
    FillSortLists();
    const std::array<std::optional<int>, 3> cols{Sort1, Sort2, Sort3};
    const std::array<std::optional<bool>, 3> hows{SortHow1, SortHow2, SortHow3};
    for (size_t k = 0; k < 3; ++k) {
        if (cols[k]) {
            int found = -1;
            for (size_t i = 0; i < list_.size(); ++i)
                if (list_[i].column == *cols[k]) {
                    found = static_cast<int>(i);
                    break;
                }
            // Selections already made for earlier keys stay changed when a later column is
            // missing; the orders are left alone and nothing is sorted.
            if (found < 0) return false;
            selected_[k + 1] = found;
        }
    }
    // The orders are chosen only once every column was found.
    for (size_t k = 0; k < 3; ++k)
        if (hows[k]) ascending_[k + 1] = *hows[k];
    SortGrid();
    return true;
}

namespace {

// The leading number of a score-like or handicap-like cell, negated for a
// handicap-like "+" value; empty for a blank cell.
bool leadingNumber(const std::string& t, int32_t flag, double& v) {
    if (trim(t).empty()) return false;
    v = ParseNumber(t);
    // Only bit 1 negates, for a "+" anywhere in the text: if ParseNumber reads "+2.4" as 2.4, the
    // key is -2.4 and sorts below "0.0".
    if ((flag & 2) && t.find('+') != std::string::npos) v = -v;
    return true;
}

// The key text of a number: four decimals.
std::string keyText(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    return buf;
}

// The number the key text stands for, as the sort reads it back. Values of at most
// four decimals (every score and handicap) come out without the text.
double keyNumber(double v) {
    // Example: 12.5 scales to exactly 125000 and comes back as 12.5; 1/3 scales to 3333.33...,
    // fails the 1e-6 test and goes through the text, giving 0.3333. The 9e15 bound keeps whole
    // within the range where doubles hold integers exactly.
    const double scaled = v * 10000.0;
    const double whole = std::round(scaled);
    if (std::isfinite(scaled) && std::fabs(whole) < 9e15 && std::fabs(scaled - whole) < 1e-6)
        return whole / 10000.0;
    return std::strtod(keyText(v).c_str(), nullptr);
}

} // namespace

int GridSort::PrepareSortColumn(Sheet& grid, int col, int keyCol) {
    int32_t flag = grid.itemData(col);
    // With bits 0 and 1 both clear the column sorts on its own cells and keyCol is left untouched.
    if ((flag & 3) == 0) return col;
    grid.setKind(-1, keyCol, CellKind::Decimal);
    for (int r = 1; r <= grid.rowCount(); ++r) {
        double v = 0;
        grid.setText(r, keyCol, leadingNumber(grid.text(r, col), flag, v) ? keyText(v) : "");
    }
    return keyCol;
}

SortKeyValues GridSort::sortKeyValues(const Sheet& grid, int col, int firstRow, int lastRow,
                                      bool ascending) {
    const int32_t flag = grid.itemData(col);
    SortKeyValues key;
    if ((flag & 3) == 0) {
        key = grid.sortValues(firstRow, lastRow, col);
    } else {
        // The row range is clamped to 0..rowCount before cells are read.
        firstRow = std::max(firstRow, 0);
        lastRow = std::min(lastRow, grid.rowCount());
        for (int r = firstRow; r <= lastRow; ++r) {
            double v = 0;
            if (leadingNumber(grid.text(r, col), flag, v))
                key.addNumber(keyNumber(v));
            else
                key.addEmpty();
        }
    }
    key.ascending = ascending;
    return key;
}

void GridSort::SortGrid() {
    if (!GridToSort) return;
    if (list_.empty()) FillSortLists();
    if (list_.empty()) return;
    Sheet& g = *GridToSort;
    const int first = g.frozenRows + 1, last = g.rowCount();
    // The keys are computed once per row and the rows moved once.
    std::vector<SortKeyValues> keys;
    for (int k = 1; k <= 3; ++k) {
        const SortListEntry& e = list_[static_cast<size_t>(selected_[static_cast<size_t>(k)])];
        // ColumnSorted and ColumnSortedHow record all three selections, repeats included, even
        // when fewer key sets reach the sort.
        ColumnSorted[static_cast<size_t>(k)] = static_cast<int16_t>(e.column);
        ColumnSortedHow[static_cast<size_t>(k)] = ascending_[static_cast<size_t>(k)];
        // A column already sorted by decides every tie it could break again.
        bool again = false;
        for (int j = 1; j < k; ++j)
            again = again || ColumnSorted[static_cast<size_t>(j)] == e.column;
        // With one row or none below the frozen rows no key set is built; sortRowsByValues is
        // still called, with an empty vector.
        if (last > first && !again)
            keys.push_back(
                sortKeyValues(g, e.column, first, last, ascending_[static_cast<size_t>(k)]));
    }
    // Keys go in selection order, so the first selection decides first and later ones break its
    // ties.
    g.sortRowsByValues(first, last, std::move(keys));
}

} // namespace bw
