/*
 * Turns delimited import text into a DelimitedTable of cells. forEachLine cuts the text into
 * lines, splitDelimitedLine cuts each line into cells and appends them as one row, and
 * parseDelimitedText drives the two: it skips the lines before the start row, applies the preview
 * limit and finally calls shrink. readDelimitedFile only loads the bytes and converts them with
 * importTextFromFile before parsing, while previewText builds the raw preview box text from the
 * same line splitting. The table keeps all cell text in one string plus end offsets, so each cell
 * view points into that string and is valid only until the table changes.
 */
#include "transfer/delimited_reader.h"

#include "transfer/import_messages.h"

#include "common/files.h"
#include "transfer/import_values.h"

#include <chrono>

namespace bw {

// Codes outside the four known ones give 0, which splitDelimitedLine treats as no delimiter, so
// each line becomes a single cell.
char delimiterChar(int code) {
    switch (code) {
    case DelimComma:
        return ',';
    case DelimTab:
        return '\t';
    case DelimSpace:
        return ' ';
    case DelimSemicolon:
        return ';';
    default:
        return 0;
    }
}

// ---- DelimitedTable --------------------------------------------------------------

int DelimitedTable::cellsInRow(int row) const {
    if (row < 0 || row >= rowCount()) return 0;
    size_t first = rowFirstCell_[static_cast<size_t>(row)];
    // The last row's cells run to the end of cellEnd_. Example: rowFirstCell_ {0, 3} and five cell
    // ends give row 0 three cells and row 1 two.
    size_t last = static_cast<size_t>(row) + 1 < rowFirstCell_.size()
                      ? rowFirstCell_[static_cast<size_t>(row) + 1]
                      : cellEnd_.size();
    return static_cast<int>(last - first);
}

std::string_view DelimitedTable::cell(int row, int column) const {
    if (column < 0 || column >= cellsInRow(row)) return {};
    size_t i = rowFirstCell_[static_cast<size_t>(row)] + static_cast<size_t>(column);
    // A cell starts where the previous cell ended, across row boundaries, because every row shares
    // one buffer. Example: cells "ab" then "c" give text_ "abc" and cellEnd_ {2, 3}, so cell 1
    // spans [2, 3).
    size_t begin = i == 0 ? 0 : cellEnd_[i - 1];
    return std::string_view(text_).substr(begin, cellEnd_[i] - begin);
}

void DelimitedTable::clear() {
    text_.clear();
    cellEnd_.clear();
    rowFirstCell_.clear();
    columns_ = 0;
}

void DelimitedTable::startRow() {
    rowFirstCell_.push_back(cellEnd_.size());
}

void DelimitedTable::addCell(std::string_view text) {
    // A cell added before any startRow opens row 0, so cells never exist without a row that owns
    // them.
    if (rowFirstCell_.empty()) startRow();
    text_.append(text);
    cellEnd_.push_back(text_.size());
}

void DelimitedTable::shrink() {
    int columns = 0;
    int lastRowWithText = -1;
    // Each row is scanned from its last cell backwards to its rightmost non-empty cell; the column
    // count is the largest such position over all rows, and empty rows between rows with text are
    // kept.
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = cellsInRow(r) - 1; c >= 0; --c) {
            if (!cell(r, c).empty()) {
                if (c + 1 > columns) columns = c + 1;
                lastRowWithText = r;
                break;
            }
        }
    }
    size_t keepRows = static_cast<size_t>(lastRowWithText + 1);
    // Everything from the first dropped row on is cut: the row starts, the cell ends and the text
    // up to the end of the last kept cell (none when no cell is kept).
    if (keepRows < rowFirstCell_.size()) {
        size_t keepCells = rowFirstCell_[keepRows];
        rowFirstCell_.resize(keepRows);
        cellEnd_.resize(keepCells);
        text_.resize(keepCells == 0 ? 0 : cellEnd_[keepCells - 1]);
    }
    // Set even when no row is dropped, so a row may still hold more cells than columnCount when
    // its extra cells are empty.
    columns_ = columns;
}

// ---- reading ---------------------------------------------------------------------

SecondsClock steadySeconds() {
    return [] {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    };
}

void forEachLine(std::string_view text, const std::function<bool(std::string_view)>& fn) {
    size_t i = 0;
    const size_t n = text.size();
    // A lone CR or LF each ends a line and CR LF counts as one ending, so "a\n\nb" gives an empty
    // middle line; text ending in a line end gives no extra empty line.
    while (i < n) {
        size_t end = text.find_first_of("\r\n", i);
        if (end == std::string_view::npos) {
            // The final line without a line end is passed on, and fn's answer no longer matters.
            fn(text.substr(i));
            return;
        }
        if (!fn(text.substr(i, end - i))) return;
        i = end + 1;
        if (text[end] == '\r' && i < n && text[i] == '\n') ++i;
    }
}

void splitDelimitedLine(std::string_view line, char delimiter, char qualifier, DelimitedTable& into,
                        int maxColumns) {
    into.startRow();
    std::string cell;
    int cells = 0;
    // Cleared once an unclosed qualifier is met, so any later qualifier on that line is plain
    // text.
    bool quotesActive = qualifier != 0;
    auto finishCell = [&] {
        // Cells past maxColumns are counted but never stored, and nothing reports the loss.
        if (cells < maxColumns) into.addCell(cell);
        ++cells;
        cell.clear();
    };
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (quotesActive && c == qualifier) {
            // Doubled qualifiers join into one text: for "a""b" the first pair gives a, the second
            // gives b, so the cell is ab. A quoted part may also follow plain text: x"y,z" gives
            // xy,z.
            size_t close = line.find(qualifier, i + 1);
            if (close == std::string_view::npos) {
                // An unclosed qualifier: it and the rest of the line are plain text.
                quotesActive = false;
                cell += c;
                ++i;
                continue;
            }
            cell.append(line.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        if (delimiter != 0 && c == delimiter)
            finishCell();
        else
            cell += c;
        ++i;
    }
    // The last cell is always finished, so an empty line yields a row with one empty cell.
    finishCell();
}

ReadResult parseDelimitedText(std::string_view text, const DelimitedFormat& format,
                              const ReadOptions& options) {
    ReadResult result;
    result.ok = true;
    // Example: startRow 3 skips 2 lines; 0 or 1 skips none.
    const long skip = format.startRow < 1 ? 0 : format.startRow - 1;
    SecondsClock clock = options.clock ? options.clock : steadySeconds();
    // The clock is only read when a preview limit applies.
    const double started = options.previewLimit ? clock() : 0;
    long lineNumber = 0;
    Progress& progress = options.progress ? *options.progress : noProgress();
    progress.start(kGetRecordStatus, 0, 0);
    forEachLine(text, [&](std::string_view line) {
        ++lineNumber;
        // Skipped lines count in lineNumber but not in linesRead or in the progress steps.
        if (lineNumber <= skip) return true;
        splitDelimitedLine(line, format.delimiter, format.qualifier, result.table);
        ++result.linesRead;
        progress.step(result.linesRead);
        // Checked after the row is stored: reaching kMaxPreviewRows rows or kPreviewSeconds stops
        // the read and appends a row holding only kMorePlayersText.
        if (options.previewLimit &&
            (result.table.rowCount() >= kMaxPreviewRows || clock() - started > kPreviewSeconds)) {
            result.table.startRow();
            result.table.addCell(kMorePlayersText);
            result.cut = true;
            return false;
        }
        return true;
    });
    if (result.cut) {
        // The cut is only real when lines remain after the last one read.
        long total = 0;
        // Counts lines but stops one past lineNumber, so total exceeds lineNumber only when at
        // least one more line exists. Example: a 100000-line file cut at its last line gives total
        // 100000 and the notice is removed.
        forEachLine(text, [&](std::string_view) { return ++total <= lineNumber; });
        if (total <= lineNumber) {
            // Nothing was left out: drop the notice row again.
            DelimitedTable copy;
            // Copies every row except the last one, which is the notice row.
            for (int r = 0; r + 1 < result.table.rowCount(); ++r) {
                copy.startRow();
                for (int c = 0; c < result.table.cellsInRow(r); ++c)
                    copy.addCell(result.table.cell(r, c));
            }
            result.table = std::move(copy);
            result.cut = false;
        }
    }
    progress.stop();
    // Shrunk after the notice row is added, so a kept notice is never cut off.
    result.table.shrink();
    return result;
}

ReadResult readDelimitedFile(const std::string& path, const DelimitedFormat& format,
                             const ReadOptions& options) {
    auto bytes = readWholeFile(path);
    // An unreadable file gives a default result whose ok is false and whose table is empty.
    if (!bytes) return ReadResult{};
    std::string text = importTextFromFile(std::move(*bytes));
    return parseDelimitedText(text, format, options);
}

std::string previewText(std::string_view text, int startRow) {
    std::string out;
    int lineNumber = 0;
    bool more = false;
    forEachLine(text, [&](std::string_view line) {
        ++lineNumber;
        if (lineNumber > kPreviewLines) {
            more = true;
            return false;
        }
        if (lineNumber >= startRow) {
            out.append(line);
            out += '\n';
        }
        return true;
    });
    if (more) {
        out += kOnlyFirst50Text;
        out += '\n';
    }
    return out;
}

} // namespace bw
