// Sheet: the engine half of the program's spreadsheet grid. It holds cell texts
// and their formatting, column and row sizes, frozen and hidden parts, heading and
// grid-line settings, an item value per column and page breaks. A window shows it;
// the catalogue, views, reports and sorting work on it without one.
//
// Coordinates follow the grid control the program was designed around: row 0 is the
// column-heading row and column 0 the row-heading column; data cells are rows
// 1..rowCount() and columns 1..colCount(). Heading cells hold text and formatting like
// any other cell.
//
// Texts are UTF-8. The records keep Windows-1252 bytes; the step that fills a sheet
// from them (the column catalogue) converts, so a sheet can be shown, saved and
// exported as it is.
//
// Sizes are in twips (1/1440 inch); colours are 0xRRGGBB.
#pragma once
#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

using Color = uint32_t; // 0xRRGGBB
constexpr Color kBlack = 0x000000;
constexpr Color kWhite = 0xFFFFFF;

enum class CellKind : uint8_t { Text, Decimal, Whole, Date, CheckBox };
enum class HAlign : uint8_t { Left, Right, Center };
enum class VAlign : uint8_t { Top, Center, Bottom };
enum class BorderStyle : uint8_t { None, Solid, Dashed, Dotted };

// Cell edges, usable as a mask.
enum BorderEdge : int { EdgeLeft = 1, EdgeRight = 2, EdgeTop = 4, EdgeBottom = 8, EdgeAll = 15 };

struct FontSpec {
    std::string name = "MS Sans Serif";
    double size = 8.0; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    auto operator<=>(const FontSpec&) const = default;
};

struct Border {
    BorderStyle style = BorderStyle::None;
    Color color = kBlack;
    auto operator<=>(const Border&) const = default;
};

struct CellFormat {
    CellKind kind = CellKind::Text;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Center;
    FontSpec font;
    Color fore = kBlack;
    Color back = kWhite;
    bool locked = false;
    bool multiLine = false;          // text may hold line breaks and wraps
    int maxLength = 0;               // longest text a user may type; 0 = no limit
    int decimals = 2;                // places shown by a decimal cell
    std::array<Border, 4> borders{}; // left, right, top, bottom
    auto operator<=>(const CellFormat&) const = default;
};

struct SortKey {
    int col = 0;
    bool ascending = true;
};

// One sort key given as its values, one per row of the range being sorted: numbers,
// or for a key compared as text the texts trimmed and folded to lower case. Empty
// values sort below every other value.
struct SortKeyValues {
    bool byText = false;
    bool ascending = true;
    std::vector<uint8_t> empty;
    std::vector<double> numbers;     // per row, unless byText
    std::vector<uint32_t> textStart; // byText: row i's text is texts[textStart[i], textStart[i+1])
    std::string texts;

    size_t size() const { return empty.size(); }
    void addEmpty();
    void addNumber(double v);
    void addText(std::string_view folded);
    // <0, 0, >0 as row a's value comes before, with or after row b's in ascending order.
    int compare(size_t a, size_t b) const;
};

// Told what changed in a Sheet, so that a window showing it can follow. Rows and
// columns are the sheet's own coordinates (row 0 and column 0 are the headings).
class SheetListener {
  public:
    virtual ~SheetListener() = default;
    virtual void cellsChanged(int firstRow, int firstCol, int lastRow, int lastCol) = 0;
    virtual void rowsInserted(int at, int count) = 0;
    virtual void rowsRemoved(int at, int count) = 0;
    virtual void colsInserted(int at, int count) = 0;
    virtual void colsRemoved(int at, int count) = 0;
    // Rows firstRow..lastRow were reordered.
    virtual void sorted(int firstRow, int lastRow) = 0;
    // Column widths, row heights or hidden rows and columns changed.
    virtual void sizesChanged() = 0;
    // Anything may have changed: sizes, counts, every cell.
    virtual void reset() = 0;
};

class Sheet {
  public:
    static constexpr int kMaxRows = 1000000;
    static constexpr int kMaxCols = 16000;
    static constexpr int kDefaultColWidth = 1200;
    static constexpr int kDefaultRowHeight = 255;

    Sheet();
    Sheet(int rows, int cols);

    // ---- change notification
    // One listener at a time (nullptr: none). A copy of a sheet has no listener.
    // Assigning another sheet to a watched one keeps the listener and tells it reset().
    void setListener(SheetListener* listener) { watch_.listener = listener; }
    SheetListener* listener() const { return watch_.listener; }
    // Between beginUpdate and the matching endUpdate nothing is told; the last
    // endUpdate tells reset() when anything changed. Long fills use SheetUpdate.
    void beginUpdate() { ++watch_.depth; }
    void endUpdate();

    // Back to a new sheet with the given size: texts, formats, sizes and settings reset.
    void reset(int rows = 0, int cols = 0);
    // Clears every cell (texts and cell formats) and page break; keeps the size,
    // column and row settings and the sheet settings.
    void clearCells();

    int rowCount() const { return rowCount_; }
    int colCount() const { return colCount_; }
    // Counts are limited to 0..kMaxRows / 0..kMaxCols; shrinking drops what lies beyond.
    void setRowCount(int rows);
    void setColCount(int cols);

    // ---- cells; an index outside the sheet reads empty and is ignored on writing
    const std::string& text(int row, int col) const;
    void setText(int row, int col, std::string text);
    // The last row and column holding a non-empty data cell (0 when none).
    int lastDataRow() const;
    int lastDataCol() const;

    // The format that applies to a cell: its own, else its column's, else the sheet's.
    const CellFormat& format(int row, int col) const;
    bool hasOwnFormat(int row, int col) const;
    void setFormat(int row, int col, const CellFormat& f);
    // Changes formats: row and col give one cell; row -1 a whole column (the column's
    // format and every cell of it, headings included); col -1 a whole row (every cell
    // of it); both -1 the whole sheet.
    void modifyFormat(int row, int col, const std::function<void(CellFormat&)>& change);
    // Convenience setters over the same ranges.
    void setKind(int row, int col, CellKind kind);
    void setHAlign(int row, int col, HAlign a);
    void setFont(int row, int col, const FontSpec& font);
    void setForeColor(int row, int col, Color c);
    void setBackColor(int row, int col, Color c);
    void setLocked(int row, int col, bool locked);
    void setMultiLine(int row, int col, bool on);
    void setMaxLength(int row, int col, int length);
    void setBorder(int row, int col, int edges, BorderStyle style, Color color);
    // Every cell of row, columns firstCol..lastCol, gets the border on the given edges.
    void setRangeBorder(int row, int firstCol, int lastCol, int edges, BorderStyle style,
                        Color color);
    const CellFormat& defaultFormat() const { return formats_[0]; }

    // ---- columns (0..colCount)
    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    bool colHidden(int col) const;
    void setColHidden(int col, bool hidden);
    int32_t itemData(int col) const;
    void setItemData(int col, int32_t value);

    // ---- rows (0..rowCount)
    int rowHeight(int row) const;
    void setRowHeight(int row, int twips);
    bool rowHidden(int row) const;
    void setRowHidden(int row, bool hidden);
    // A page break before row.
    bool pageBreak(int row) const;
    void setPageBreak(int row, bool on);
    std::vector<int> pageBreakRows() const;

    // ---- sheet settings
    int frozenRows = 0;
    int frozenCols = 0;
    bool showHGrid = true;
    bool showVGrid = true;
    Color gridColor = 0xC0C0C0;
    BorderStyle gridStyle = BorderStyle::Solid;
    bool showRowHeaders = true;
    bool showColHeaders = true;
    int defaultColWidth = kDefaultColWidth;
    int defaultRowHeight = kDefaultRowHeight;

    // ---- structure
    void insertRows(int at, int count);
    void deleteRows(int at, int count);
    void insertCols(int at, int count);
    void deleteCols(int at, int count);

    // Sorts rows firstRow..lastRow by up to three keys, each ascending or descending;
    // rows equal on every key keep their order. Whole rows move: every column from 0
    // (the row heading) to the last, with their cell formats, heights and hidden
    // state. A key column's kind decides the comparison: numbers for decimal, whole
    // and check box columns, dates for date columns, text without regard to case
    // otherwise. Empty cells sort below every value.
    void sortRows(int firstRow, int lastRow, const std::vector<SortKey>& keys);
    // The values sortRows compares for rows firstRow..lastRow of column col (the range
    // already limited to the sheet), and whether it compares them as text.
    SortKeyValues sortValues(int firstRow, int lastRow, int col) const;
    // sortRows with keys given as values (at most three used; a key whose value
    // count is not the range's row count is left out).
    void sortRowsByValues(int firstRow, int lastRow, std::vector<SortKeyValues> keys);

    // The formats used by cells and columns; index 0 is the sheet's default.
    const std::vector<CellFormat>& formatTable() const { return formats_; }
    int cellFormatIndex(int row, int col) const; // -1 when the cell has none of its own
    int colFormatIndex(int col) const;           // -1 when the column has none
    int internFormat(const CellFormat& f);
    void setCellFormatIndex(int row, int col, int index);
    void setColFormatIndex(int col, int index);
    void setDefaultFormat(const CellFormat& f);

  private:
    // Change notification: each tells the listener unless an update is open, in
    // which case the change is only remembered.
    template <class F> void tell(F&& f) {
        if (!watch_.listener) return;
        if (watch_.depth > 0) {
            watch_.changed = true;
            return;
        }
        f(*watch_.listener);
    }
    void tellCells(int r1, int c1, int r2, int c2) {
        tell([&](SheetListener& l) { l.cellsChanged(r1, c1, r2, c2); });
    }
    void tellSizes() {
        tell([](SheetListener& l) { l.sizesChanged(); });
    }
    void tellReset() {
        tell([](SheetListener& l) { l.reset(); });
    }

    struct Cell {
        std::string text;
        int32_t fmt = -1;
    };
    struct Row {
        std::vector<Cell> cells; // may be shorter than the column count
        int height = -1;         // -1: the sheet's default
        bool hidden = false;
        bool pageBreak = false;
    };
    struct Column {
        int width = -1; // -1: the sheet's default
        bool hidden = false;
        int32_t item = 0;
        int32_t fmt = -1;
    };

    void changeFormats(int row, int col, const std::function<void(CellFormat&)>& change);
    void storeDefaultFormat(const CellFormat& f);
    bool validCell(int row, int col) const {
        return row >= 0 && row <= rowCount_ && col >= 0 && col <= colCount_;
    }
    Cell* cellForWrite(int row, int col);
    const Cell* cellAt(int row, int col) const;

    int rowCount_ = 0;
    int colCount_ = 0;
    std::vector<Row> rows_;       // rowCount_ + 1 entries
    std::vector<Column> columns_; // colCount_ + 1 entries
    std::vector<CellFormat> formats_;
    std::map<CellFormat, int> formatIndex_;

    // The listener belongs to the sheet object, not to its content: a copy starts
    // unwatched, and assigning into a watched sheet keeps its listener and tells it.
    // Declared last so that its assignment runs after every other member's.
    struct Watch {
        SheetListener* listener = nullptr;
        int depth = 0;
        bool changed = false;
        Watch() = default;
        Watch(const Watch&) {}
        Watch& operator=(const Watch&) {
            if (listener) {
                if (depth > 0)
                    changed = true;
                else
                    listener->reset();
            }
            return *this;
        }
    } watch_;
};

// Holds a sheet's notifications for its lifetime and tells one reset at the end.
class SheetUpdate {
  public:
    explicit SheetUpdate(Sheet& sheet) : sheet_(sheet) { sheet_.beginUpdate(); }
    ~SheetUpdate() { sheet_.endUpdate(); }
    SheetUpdate(const SheetUpdate&) = delete;
    SheetUpdate& operator=(const SheetUpdate&) = delete;

  private:
    Sheet& sheet_;
};

} // namespace bw
