/*
 * Implements Sheet. rows_ and columns_ each keep index 0 for the headings, and each Row holds a
 * cell vector that may be shorter than the sheet, growing on its first write. Formats are interned
 * into formats_, and formatIndex_ maps each one to its index, with slot 0 as the sheet default;
 * cells and columns refer to a format by index, where -1 falls back from cell to column to
 * default. Every change goes through tell, which while an update is open only records that
 * something changed. Sorting gathers each key's values once, stable-sorts row positions and then
 * moves whole Row objects.
 */
#include "views/sheet.h"

#include "common/dates.h"
#include "common/text.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace bw {

namespace {
// text() returns this by reference for cells that do not exist, so the reference it gives stays
// valid after the call.
const std::string kEmpty;
// Up to this many columns, a row's first write allocates the whole row; on wider sheets a row
// grows only as far as the column written.
constexpr int kWholeRowCols = 256;
} // namespace

Sheet::Sheet() {
    reset(0, 0);
}
Sheet::Sheet(int rows, int cols) {
    reset(rows, cols);
}

// An endUpdate with no matching beginUpdate does nothing. Only the outermost one tells, and only
// once: ten setText calls inside two nested updates end in a single reset().
void Sheet::endUpdate() {
    if (watch_.depth <= 0) return;
    if (--watch_.depth == 0 && watch_.changed) {
        watch_.changed = false;
        tellReset();
    }
}

void Sheet::reset(int rows, int cols) {
    formats_.assign(1, CellFormat{});
    formatIndex_.clear();
    formatIndex_[formats_[0]] = 0;
    rows_.clear();
    columns_.clear();
    rowCount_ = colCount_ = 0;
    rows_.resize(1);
    columns_.resize(1);
    frozenRows = frozenCols = 0;
    showHGrid = showVGrid = true;
    gridColor = 0xC0C0C0;
    gridStyle = BorderStyle::Solid;
    showRowHeaders = showColHeaders = true;
    defaultColWidth = kDefaultColWidth;
    defaultRowHeight = kDefaultRowHeight;
    // The new size is part of the one reset told below, not news of its own.
    const bool held = watch_.changed;
    // Restoring held keeps an enclosing update's flag as it was, so changes recorded before this
    // reset are not lost; if reset runs inside an open update, the tellReset below only records
    // the change.
    ++watch_.depth;
    setRowCount(rows);
    setColCount(cols);
    --watch_.depth;
    watch_.changed = held;
    tellReset();
}

// Emptying the cell vectors drops the cells' own formats along with their texts; column formats,
// row heights and hidden flags stay.
void Sheet::clearCells() {
    for (Row& r : rows_) {
        r.cells.clear();
        r.pageBreak = false;
    }
    tellReset();
}

void Sheet::setRowCount(int rows) {
    // Out-of-range counts are clamped, so -5 becomes 0. An unchanged count returns without any
    // notice, whereas setColCount always tells reset.
    rows = std::clamp(rows, 0, kMaxRows);
    if (rows == rowCount_) return;
    rowCount_ = rows;
    // The extra entry is heading row 0; shrinking discards the rows beyond the new count together
    // with their cells.
    rows_.resize(static_cast<size_t>(rows) + 1);
    tellReset();
}

void Sheet::setColCount(int cols) {
    cols = std::clamp(cols, 0, kMaxCols);
    colCount_ = cols;
    columns_.resize(static_cast<size_t>(cols) + 1);
    // Rows longer than the new width are cut back. Shorter rows stay short, because cellAt treats
    // cells that are not stored as empty.
    for (Row& r : rows_)
        if (r.cells.size() > static_cast<size_t>(cols) + 1)
            r.cells.resize(static_cast<size_t>(cols) + 1);
    tellReset();
}

const Sheet::Cell* Sheet::cellAt(int row, int col) const {
    if (!validCell(row, col)) return nullptr;
    const Row& r = rows_[static_cast<size_t>(row)];
    // A cell beyond the row's stored length has never been written, so it reads as absent: empty
    // text and no format of its own.
    if (static_cast<size_t>(col) >= r.cells.size()) return nullptr;
    return &r.cells[static_cast<size_t>(col)];
}

Sheet::Cell* Sheet::cellForWrite(int row, int col) {
    if (!validCell(row, col)) return nullptr;
    Row& r = rows_[static_cast<size_t>(row)];
    // A row of a sheet of ordinary width takes its full width at its first write
    // (rows fill left to right): one allocation per row instead of one per growth.
    if (static_cast<size_t>(col) >= r.cells.size())
        r.cells.resize(static_cast<size_t>(colCount_ <= kWholeRowCols ? colCount_ : col) + 1);
    return &r.cells[static_cast<size_t>(col)];
}

const std::string& Sheet::text(int row, int col) const {
    const Cell* c = cellAt(row, col);
    return c ? c->text : kEmpty;
}

void Sheet::setText(int row, int col, std::string text) {
    if (!validCell(row, col)) return;
    // Writing empty text to an absent or already-empty cell returns early, so clearing never
    // creates cells and sends no notice.
    if (text.empty()) {
        const Cell* c = cellAt(row, col);
        if (!c || c->text.empty()) return; // nothing changes
    }
    if (Cell* c = cellForWrite(row, col)) {
        c->text = std::move(text);
        tellCells(row, col, row, col);
    }
}

int Sheet::lastDataRow() const {
    // Scans from the bottom up and stops at the first row with text. Heading row 0 and heading
    // column 0 are never counted.
    for (int r = rowCount_; r >= 1; --r) {
        const auto& cells = rows_[static_cast<size_t>(r)].cells;
        for (size_t c = 1; c < cells.size(); ++c)
            if (!cells[c].text.empty()) return r;
    }
    return 0;
}

int Sheet::lastDataCol() const {
    int last = 0;
    for (int r = 1; r <= rowCount_; ++r) {
        const auto& cells = rows_[static_cast<size_t>(r)].cells;
        // Each row is scanned from its right end, and only down to the best column found so far.
        // Once column 40 is found, later rows look only at columns 41 and beyond.
        for (int c = static_cast<int>(cells.size()) - 1; c > last; --c)
            if (!cells[static_cast<size_t>(c)].text.empty()) {
                last = c;
                break;
            }
    }
    return last;
}

// ---- formats

int Sheet::internFormat(const CellFormat& f) {
    // Equal formats share a single index. A new format takes the next index, and formats are never
    // removed, so the indices held by cells and columns stay valid.
    auto it = formatIndex_.find(f);
    if (it != formatIndex_.end()) return it->second;
    int index = static_cast<int>(formats_.size());
    formats_.push_back(f);
    formatIndex_.emplace(f, index);
    return index;
}

void Sheet::setDefaultFormat(const CellFormat& f) {
    storeDefaultFormat(f);
    tellCells(0, 0, rowCount_, colCount_);
}

void Sheet::storeDefaultFormat(const CellFormat& f) {
    // The old default's map entry is erased only when it points at slot 0, so an equal format
    // stored at another index keeps its own entry. emplace does not replace an existing entry, so
    // if f already has another index, internFormat keeps returning that index.
    auto it = formatIndex_.find(formats_[0]);
    if (it != formatIndex_.end() && it->second == 0) formatIndex_.erase(it);
    formats_[0] = f;
    formatIndex_.emplace(f, 0);
}

int Sheet::cellFormatIndex(int row, int col) const {
    const Cell* c = cellAt(row, col);
    return c ? c->fmt : -1;
}

int Sheet::colFormatIndex(int col) const {
    if (col < 0 || col > colCount_) return -1;
    return columns_[static_cast<size_t>(col)].fmt;
}

void Sheet::setCellFormatIndex(int row, int col, int index) {
    // An index of -1 clears a cell's own format, and any other out-of-range index is ignored.
    // Clearing a cell that does not exist is skipped, so no cell is created.
    if (index < -1 || index >= static_cast<int>(formats_.size())) return;
    if (index == -1 && !cellAt(row, col)) return;
    if (Cell* c = cellForWrite(row, col)) {
        c->fmt = index;
        tellCells(row, col, row, col);
    }
}

void Sheet::setColFormatIndex(int col, int index) {
    if (col < 0 || col > colCount_) return;
    if (index < -1 || index >= static_cast<int>(formats_.size())) return;
    columns_[static_cast<size_t>(col)].fmt = index;
    tellCells(0, col, rowCount_, col);
}

// A cell with fmt 3 uses formats_[3]; with fmt -1 in a column with format 2 it uses formats_[2];
// when both are -1 it uses formats_[0]. Heading cells follow the same rule.
const CellFormat& Sheet::format(int row, int col) const {
    const Cell* c = cellAt(row, col);
    if (c && c->fmt >= 0) return formats_[static_cast<size_t>(c->fmt)];
    int cf = colFormatIndex(col);
    return formats_[static_cast<size_t>(cf >= 0 ? cf : 0)];
}

bool Sheet::hasOwnFormat(int row, int col) const {
    return cellFormatIndex(row, col) >= 0;
}

void Sheet::setFormat(int row, int col, const CellFormat& f) {
    if (!validCell(row, col)) return;
    int index = internFormat(f);
    // validCell has already been checked above, so cellForWrite returns a cell here.
    cellForWrite(row, col)->fmt = index;
    tellCells(row, col, row, col);
}

void Sheet::modifyFormat(int row, int col, const std::function<void(CellFormat&)>& change) {
    changeFormats(row, col, change);
    // The notice covers the same range that changeFormats chose from the -1 arguments.
    if (row < 0 && col < 0)
        tellCells(0, 0, rowCount_, colCount_);
    else if (row < 0)
        tellCells(0, col, rowCount_, col);
    else if (col < 0)
        tellCells(row, 0, row, colCount_);
    else
        tellCells(row, col, row, col);
}

void Sheet::changeFormats(int row, int col, const std::function<void(CellFormat&)>& change) {
    // Changing many cells maps each old format to its changed one once.
    std::vector<int> changed;
    // changed maps an old format index to its new one, with -1 meaning not yet worked out. It is
    // resized on demand because internFormat can add formats during the pass. The change runs once
    // per distinct format: 1000 cells sharing format 4 call it once.
    auto changedIndex = [&](int from) {
        if (changed.size() < formats_.size()) changed.resize(formats_.size(), -1);
        if (changed[static_cast<size_t>(from)] < 0) {
            CellFormat f = formats_[static_cast<size_t>(from)];
            change(f);
            changed[static_cast<size_t>(from)] = internFormat(f);
        }
        return changed[static_cast<size_t>(from)];
    };
    auto changeOwnCells = [&](int r, int c) {
        // Only cells that exist and hold their own format are changed; the others keep following
        // their column or the default.
        if (Cell* cell = const_cast<Cell*>(cellAt(r, c)); cell && cell->fmt >= 0)
            cell->fmt = changedIndex(cell->fmt);
    };

    if (row < 0 && col < 0) {
        // The new default is stored only after the loops, so while columns and cells are mapped,
        // changedIndex still sees the old format at index 0.
        CellFormat f = formats_[0];
        change(f);
        // Cells and columns that followed the default keep following it.
        for (Column& c : columns_)
            if (c.fmt >= 0) c.fmt = changedIndex(c.fmt);
        for (int r = 0; r <= rowCount_; ++r)
            for (int c = 0; c <= colCount_; ++c)
                changeOwnCells(r, c);
        storeDefaultFormat(f); // modifyFormat tells the change
        return;
    }
    if (row < 0) {
        if (col > colCount_) return;
        Column& c = columns_[static_cast<size_t>(col)];
        // A column with no format of its own starts from the default and ends with an explicit
        // index. Its cells that hold their own formats change as well, including heading row 0.
        c.fmt = changedIndex(c.fmt >= 0 ? c.fmt : 0);
        for (int r = 0; r <= rowCount_; ++r)
            changeOwnCells(r, col);
        return;
    }
    if (col < 0) {
        if (row > rowCount_) return;
        // Every cell of the row, columns 0 to colCount_, is created if needed and given its own
        // format. Each starts from the cell's format, else its column's, else the default.
        for (int c = 0; c <= colCount_; ++c) {
            int from = cellFormatIndex(row, c);
            if (from < 0) from = std::max(colFormatIndex(c), 0);
            int to = changedIndex(from);
            cellForWrite(row, c)->fmt = to;
        }
        return;
    }
    if (!validCell(row, col)) return;
    int from = cellFormatIndex(row, col);
    if (from < 0) from = std::max(colFormatIndex(col), 0);
    int to = changedIndex(from);
    cellForWrite(row, col)->fmt = to;
}

void Sheet::setKind(int row, int col, CellKind kind) {
    modifyFormat(row, col, [&](CellFormat& f) { f.kind = kind; });
}
void Sheet::setHAlign(int row, int col, HAlign a) {
    modifyFormat(row, col, [&](CellFormat& f) { f.hAlign = a; });
}
void Sheet::setFont(int row, int col, const FontSpec& font) {
    modifyFormat(row, col, [&](CellFormat& f) { f.font = font; });
}
void Sheet::setForeColor(int row, int col, Color c) {
    modifyFormat(row, col, [&](CellFormat& f) { f.fore = c; });
}
void Sheet::setBackColor(int row, int col, Color c) {
    modifyFormat(row, col, [&](CellFormat& f) { f.back = c; });
}
void Sheet::setLocked(int row, int col, bool locked) {
    modifyFormat(row, col, [&](CellFormat& f) { f.locked = locked; });
}
void Sheet::setMultiLine(int row, int col, bool on) {
    modifyFormat(row, col, [&](CellFormat& f) { f.multiLine = on; });
}
void Sheet::setMaxLength(int row, int col, int length) {
    modifyFormat(row, col, [&](CellFormat& f) { f.maxLength = std::max(length, 0); });
}
void Sheet::setBorder(int row, int col, int edges, BorderStyle style, Color color) {
    modifyFormat(row, col, [&](CellFormat& f) {
        for (int e = 0; e < 4; ++e)
            if (edges & (1 << e)) f.borders[static_cast<size_t>(e)] = Border{style, color};
    });
}
void Sheet::setRangeBorder(int row, int firstCol, int lastCol, int edges, BorderStyle style,
                           Color color) {
    // Columns are clamped to 0..colCount_. Each setBorder sends its own one-cell notice unless an
    // update is open.
    for (int c = std::max(firstCol, 0); c <= std::min(lastCol, colCount_); ++c)
        setBorder(row, c, edges, style, color);
}

// ---- columns and rows

int Sheet::colWidth(int col) const {
    // A stored width of -1 means the sheet default. setColWidth clamps to zero or more, so -1
    // comes only from a column that was never set.
    if (col < 0 || col > colCount_) return 0;
    int w = columns_[static_cast<size_t>(col)].width;
    return w < 0 ? defaultColWidth : w;
}
void Sheet::setColWidth(int col, int twips) {
    if (col < 0 || col > colCount_) return;
    columns_[static_cast<size_t>(col)].width = std::max(twips, 0);
    tellSizes();
}
bool Sheet::colHidden(int col) const {
    return col >= 0 && col <= colCount_ && columns_[static_cast<size_t>(col)].hidden;
}
void Sheet::setColHidden(int col, bool hidden) {
    if (col >= 0 && col <= colCount_) {
        columns_[static_cast<size_t>(col)].hidden = hidden;
        tellSizes();
    }
}
int32_t Sheet::itemData(int col) const {
    return col >= 0 && col <= colCount_ ? columns_[static_cast<size_t>(col)].item : 0;
}
void Sheet::setItemData(int col, int32_t value) {
    if (col >= 0 && col <= colCount_) columns_[static_cast<size_t>(col)].item = value;
}

int Sheet::rowHeight(int row) const {
    if (row < 0 || row > rowCount_) return 0;
    int h = rows_[static_cast<size_t>(row)].height;
    return h < 0 ? defaultRowHeight : h;
}
void Sheet::setRowHeight(int row, int twips) {
    if (row >= 0 && row <= rowCount_) {
        rows_[static_cast<size_t>(row)].height = std::max(twips, 0);
        tellSizes();
    }
}
bool Sheet::rowHidden(int row) const {
    return row >= 0 && row <= rowCount_ && rows_[static_cast<size_t>(row)].hidden;
}
void Sheet::setRowHidden(int row, bool hidden) {
    if (row >= 0 && row <= rowCount_) {
        rows_[static_cast<size_t>(row)].hidden = hidden;
        tellSizes();
    }
}
bool Sheet::pageBreak(int row) const {
    return row >= 0 && row <= rowCount_ && rows_[static_cast<size_t>(row)].pageBreak;
}
void Sheet::setPageBreak(int row, bool on) {
    // Heading row 0 cannot take a page break, and page-break changes send no notice.
    if (row >= 1 && row <= rowCount_) rows_[static_cast<size_t>(row)].pageBreak = on;
}
std::vector<int> Sheet::pageBreakRows() const {
    std::vector<int> out;
    for (int r = 1; r <= rowCount_; ++r)
        if (rows_[static_cast<size_t>(r)].pageBreak) out.push_back(r);
    return out;
}

// ---- structure

void Sheet::insertRows(int at, int count) {
    // at may be rowCount_ + 1 to append. count is cut to the room left, so with 999998 rows a
    // request for 5 inserts 2.
    if (count <= 0 || at < 1 || at > rowCount_ + 1) return;
    count = std::min(count, kMaxRows - rowCount_);
    if (count <= 0) return;
    rows_.insert(rows_.begin() + at, static_cast<size_t>(count), Row{});
    rowCount_ += count;
    tell([&](SheetListener& l) { l.rowsInserted(at, count); });
}

void Sheet::deleteRows(int at, int count) {
    if (count <= 0 || at < 1 || at > rowCount_) return;
    count = std::min(count, rowCount_ - at + 1);
    rows_.erase(rows_.begin() + at, rows_.begin() + at + count);
    rowCount_ -= count;
    tell([&](SheetListener& l) { l.rowsRemoved(at, count); });
}

void Sheet::insertCols(int at, int count) {
    if (count <= 0 || at < 1 || at > colCount_ + 1) return;
    count = std::min(count, kMaxCols - colCount_);
    if (count <= 0) return;
    columns_.insert(columns_.begin() + at, static_cast<size_t>(count), Column{});
    // A row whose stored cells end before at has nothing to shift. Longer rows get empty cells
    // inserted at at, moving their existing cells to the right.
    for (Row& r : rows_)
        if (r.cells.size() > static_cast<size_t>(at))
            r.cells.insert(r.cells.begin() + at, static_cast<size_t>(count), Cell{});
    colCount_ += count;
    tell([&](SheetListener& l) { l.colsInserted(at, count); });
}

void Sheet::deleteCols(int at, int count) {
    if (count <= 0 || at < 1 || at > colCount_) return;
    count = std::min(count, colCount_ - at + 1);
    columns_.erase(columns_.begin() + at, columns_.begin() + at + count);
    for (Row& r : rows_) {
        size_t n = r.cells.size();
        // A row whose stored cells end inside the deleted range loses only what it holds: with at
        // 3 and count 4, a row of 5 cells keeps cells 0 to 2.
        if (n > static_cast<size_t>(at))
            r.cells.erase(r.cells.begin() + at,
                          r.cells.begin() +
                              static_cast<long>(std::min(n, static_cast<size_t>(at + count))));
    }
    colCount_ -= count;
    tell([&](SheetListener& l) { l.colsRemoved(at, count); });
}

// ---- sorting

namespace {

// The text as trim() leaves it (spaces and NULs off the right, spaces off the left),
// without a copy.
std::string_view trimmedView(std::string_view t) {
    size_t end = t.size();
    while (end > 0 && (t[end - 1] == ' ' || t[end - 1] == '\0'))
        --end;
    size_t start = 0;
    while (start < end && t[start] == ' ')
        ++start;
    return t.substr(start, end - start);
}

void addSortValue(SortKeyValues& key, const std::string& text, CellKind kind) {
    const std::string_view t = trimmedView(text);
    // Text that is empty after trimming sorts as empty, whatever the column's kind.
    if (t.empty()) return key.addEmpty();
    switch (kind) {
    case CellKind::Decimal:
    case CellKind::Whole:
        // The trimmed text ends where the cell's text does or at a space or NUL, where
        // strtod stops anyway.
        return key.addNumber(std::strtod(t.data(), nullptr));
    case CellKind::CheckBox:
        // "0", "false" and "no", in any case, count as 0; any other non-empty text counts as 1.
        return key.addNumber((t == "0" || equalsNoCase(t, "false") || equalsNoCase(t, "no")) ? 0
                                                                                             : 1);
    case CellKind::Date:
        // A date that does not parse sorts as empty.
        if (auto d = parseDate(t)) return key.addNumber(*d);
        return key.addEmpty();
    case CellKind::Text:
        return key.addText(t);
    }
}

} // namespace

// In text mode an empty value still takes a zero-length slot in textStart, so row i's bounds stay
// at textStart[i] and textStart[i+1]. In number mode a 0 placeholder keeps numbers aligned with
// rows.
void SortKeyValues::addEmpty() {
    empty.push_back(1);
    if (byText) {
        if (textStart.empty()) textStart.push_back(0);
        textStart.push_back(static_cast<uint32_t>(texts.size()));
    } else {
        numbers.push_back(0);
    }
}

void SortKeyValues::addNumber(double v) {
    empty.push_back(0);
    numbers.push_back(v);
}

// Folds to lower case as it stores.
void SortKeyValues::addText(std::string_view t) {
    empty.push_back(0);
    if (textStart.empty()) textStart.push_back(0);
    for (char c : t)
        texts += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    textStart.push_back(static_cast<uint32_t>(texts.size()));
}

int SortKeyValues::compare(size_t a, size_t b) const {
    // When only a is empty the result is -1, and 0 when both are empty. Ascending order therefore
    // puts empty cells first and descending order puts them last.
    if (empty[a] || empty[b]) return (empty[a] ? 0 : 1) - (empty[b] ? 0 : 1);
    if (byText) {
        const std::string_view all(texts);
        return all.substr(textStart[a], textStart[a + 1] - textStart[a])
            .compare(all.substr(textStart[b], textStart[b + 1] - textStart[b]));
    }
    return numbers[a] < numbers[b] ? -1 : (numbers[a] > numbers[b] ? 1 : 0);
}

SortKeyValues Sheet::sortValues(int firstRow, int lastRow, int col) const {
    SortKeyValues key;
    // The kind comes from the column's format or the default, not from per-cell formats, so every
    // row of a column is compared the same way.
    int cf = colFormatIndex(col);
    CellKind kind = formats_[static_cast<size_t>(cf >= 0 ? cf : 0)].kind;
    key.byText = kind == CellKind::Text;
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, rowCount_);
    if (lastRow < firstRow) return key;
    const size_t n = static_cast<size_t>(lastRow - firstRow + 1);
    key.empty.reserve(n);
    if (key.byText)
        key.textStart.reserve(n + 1);
    else
        key.numbers.reserve(n);
    for (int r = firstRow; r <= lastRow; ++r)
        addSortValue(key, text(r, col), kind);
    return key;
}

void Sheet::sortRows(int firstRow, int lastRow, const std::vector<SortKey>& keys) {
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, rowCount_);
    // A range of one row, or one that is empty after clamping, needs no sort.
    if (lastRow <= firstRow) return;
    std::vector<SortKeyValues> values;
    for (const SortKey& k : keys)
        if (k.col >= 0 && k.col <= colCount_ && values.size() < 3) {
            values.push_back(sortValues(firstRow, lastRow, k.col));
            values.back().ascending = k.ascending;
        }
    sortRowsByValues(firstRow, lastRow, std::move(values));
}

void Sheet::sortRowsByValues(int firstRow, int lastRow, std::vector<SortKeyValues> keys) {
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, rowCount_);
    if (lastRow <= firstRow) return;
    const size_t n = static_cast<size_t>(lastRow - firstRow + 1);
    // A key built for a range of another size would be indexed past its values, so it is dropped.
    std::erase_if(keys, [n](const SortKeyValues& k) { return k.size() != n; });
    if (keys.size() > 3) keys.resize(3);
    if (keys.empty()) return;

    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t{0});
    // Positions 0..n-1 are relative to firstRow, matching the indexing of SortKeyValues. Returning
    // false on ties keeps a strict weak order, and stable_sort keeps equal rows in their original
    // order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        for (const SortKeyValues& k : keys) {
            int c = k.compare(a, b);
            if (c != 0) return k.ascending ? c < 0 : c > 0;
        }
        return false;
    });

    // Page breaks belong to positions, not to the rows that move.
    std::vector<bool> breaks(n);
    // Page breaks are copied before any move, because the moves overwrite the rows that hold them.
    for (size_t i = 0; i < n; ++i)
        breaks[i] = rows_[static_cast<size_t>(firstRow) + i].pageBreak;
    std::vector<Row> moved;
    moved.reserve(n);
    for (size_t i = 0; i < n; ++i)
        moved.push_back(std::move(rows_[static_cast<size_t>(firstRow) + order[i]]));
    for (size_t i = 0; i < n; ++i) {
        Row& dest = rows_[static_cast<size_t>(firstRow) + i];
        dest = std::move(moved[i]);
        dest.pageBreak = breaks[i];
    }
    // A single sorted notice is sent for the range; no cellsChanged follows.
    tell([&](SheetListener& l) { l.sorted(firstRow, lastRow); });
}

} // namespace bw
