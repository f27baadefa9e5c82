// The delimited-file reader of the import: start row, delimiter, text qualifier,
// the preview of the file's first lines and the parsed table of cells.
#pragma once
#include "common/progress.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// Delimiter numbers as the settings file stores them.
enum ImportDelimiter { DelimComma = 0, DelimTab = 1, DelimSpace = 2, DelimSemicolon = 3 };
// The character of a delimiter number; 0 (no splitting) for anything else.
char delimiterChar(int code);

constexpr int kPreviewLines = 50;
constexpr int kMaxImportColumns = 1000;
constexpr int kMaxPreviewRows = 100000;
constexpr double kPreviewSeconds = 10.0;
inline constexpr const char* kOnlyFirst50Text = "**Only first 50 records displayed**";
inline constexpr const char* kMorePlayersText = "**More players not shown in preview**";
inline constexpr const char* kSelectValidFileText = "Select a valid file to import";

// Rows of cells, stored in one buffer. Rows and columns count from 0.
class DelimitedTable {
  public:
    int rowCount() const { return static_cast<int>(rowFirstCell_.size()); }
    int columnCount() const { return columns_; }
    int cellsInRow(int row) const;
    // The text of a cell; empty outside the table.
    std::string_view cell(int row, int column) const;

    void clear();
    void startRow();
    void addCell(std::string_view text);
    // Drops trailing rows without any text and fixes the column count to the last
    // column that holds text.
    void shrink();

  private:
    std::string text_;
    std::vector<size_t> cellEnd_;      // cell i spans [end(i-1), end(i))
    std::vector<size_t> rowFirstCell_; // index of each row's first cell
    int columns_ = 0;
};

struct DelimitedFormat {
    int startRow = 1;     // lines before it are skipped; below 1 counts as 1
    char delimiter = ','; // 0: every line is one cell
    char qualifier = '"'; // 0: none
};

// Seconds from any fixed point; the reader only takes differences.
using SecondsClock = std::function<double()>;
SecondsClock steadySeconds();

struct ReadOptions {
    bool previewLimit = false; // stop after kPreviewSeconds or kMaxPreviewRows rows
    SecondsClock clock;        // steadySeconds() when empty
    // Shows "Get record" with the row number as its step; none: shows nothing.
    Progress* progress = nullptr;
};

struct ReadResult {
    bool ok = false; // false: kSelectValidFileText
    DelimitedTable table;
    bool cut = false;   // the preview limit stopped the read
    long linesRead = 0; // data lines read (after the start row)
};

// Splits one line into cells with the qualifier rules: between an opening and the
// next closing qualifier a delimiter is part of the text and the qualifiers are
// dropped; an opening qualifier without a closing one is kept, and the rest of the
// line is split as plain text.
void splitDelimitedLine(std::string_view line, char delimiter, char qualifier, DelimitedTable& into,
                        int maxColumns = kMaxImportColumns);

// Parses text already in the stored single-byte form.
ReadResult parseDelimitedText(std::string_view text, const DelimitedFormat& format,
                              const ReadOptions& options = {});
// Reads the file (see importTextFromFile) and parses it.
ReadResult readDelimitedFile(const std::string& path, const DelimitedFormat& format,
                             const ReadOptions& options = {});

// The preview box: of the first 50 lines, those from the start row on, each
// followed by a line end; then kOnlyFirst50Text when the file has more lines.
std::string previewText(std::string_view text, int startRow);

// Calls fn(line) for every line of text; lines end at CR, LF or CR LF. Stops early
// when fn returns false.
void forEachLine(std::string_view text, const std::function<bool(std::string_view)>& fn);

} // namespace bw
