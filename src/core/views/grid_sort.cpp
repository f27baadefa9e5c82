#include "views/grid_sort.h"

#include "common/numbers.h"
#include "common/text.h"

#include <cstdio>

namespace bw {

std::string SortListEntry::display() const {
    char num[16];
    std::snprintf(num, sizeof num, "%03d", column);
    return header + std::string(90, ' ') + num;
}

void GridSort::FillSortLists() {
    list_.clear();
    if (GridToSort) {
        const Sheet& g = *GridToSort;
        int headerRow = g.frozenRows > 0 ? g.frozenRows : 0;
        for (int c = 1; c <= g.colCount(); ++c) {
            std::string h = g.text(headerRow, c);
            for (char& ch : h)
                if (ch == '\r' || ch == '\n') ch = ' ';
            h = trim(h);
            if (!h.empty()) list_.push_back({h, c});
        }
    }
    for (int k = 1; k <= 3; ++k)
        if (selected_[static_cast<size_t>(k)] >= static_cast<int>(list_.size()))
            selected_[static_cast<size_t>(k)] = 0;
}

void GridSort::select(int k, int position) {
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

int GridSort::PrepareSortColumn(Sheet& grid, int col, int keyCol) {
    int32_t flag = grid.itemData(col);
    if ((flag & 3) == 0) return col;
    grid.setKind(-1, keyCol, CellKind::Decimal);
    for (int r = 1; r <= grid.rowCount(); ++r) {
        const std::string& t = grid.text(r, col);
        if (trim(t).empty()) {
            grid.setText(r, keyCol, "");
            continue;
        }
        double v = ParseNumber(t);
        if ((flag & 2) && t.find('+') != std::string::npos) v = -v;
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.4f", v);
        grid.setText(r, keyCol, buf);
    }
    return keyCol;
}

void GridSort::SortGrid() {
    if (!GridToSort) return;
    if (list_.empty()) FillSortLists();
    if (list_.empty()) return;
    Sheet& g = *GridToSort;
    int last = g.colCount();
    g.setColCount(last + 3);
    std::vector<SortKey> keys;
    for (int k = 1; k <= 3; ++k) {
        const SortListEntry& e = list_[static_cast<size_t>(selected_[static_cast<size_t>(k)])];
        ColumnSorted[static_cast<size_t>(k)] = static_cast<int16_t>(e.column);
        ColumnSortedHow[static_cast<size_t>(k)] = ascending_[static_cast<size_t>(k)];
        int keyCol = PrepareSortColumn(g, e.column, last + k);
        keys.push_back({keyCol, ascending_[static_cast<size_t>(k)]});
    }
    g.sortRows(g.frozenRows + 1, g.rowCount(), keys);
    g.setColCount(last);
}

} // namespace bw
