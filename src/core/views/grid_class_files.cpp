// The view and report definition files, line for line.
//
// View definition (".lt1"):
//   1          columns n, frozen columns, NumTimesListLoaded
//   2..21      twenty reserved lines: "", 0, 0
//   22..21+n   key, width in twips, header
//
// Report layout (".rt1"):
//   1          entries n (columns per golfer x golfers per row), ReportGolferPerRow,
//              NumTimesReportLoaded
//   2          column header font, size, style, ReportColumnHeaderRowHeight
//   3          body font, size, style, ReportBodyRowHeight
//   4          horizontal grid, vertical grid, separator line, separator colour
//   5          ReportType, ColumnSorted(1), ColumnSortedHow(1)
//   6, 7       "", ColumnSorted(k), ColumnSortedHow(k) for k = 2, 3
//   8, 9       reserved: "", 0, 0
//   10..21     FilteredHowStr(k), FilteredHowInt(k), 0 for k = 1..12
//   22..59     thirty-eight reserved lines: "", 0, 0
//   60..59+n   key, "column number", width, header
//
// Report title block (".rt2"):
//   1          title font, size, style
//   2          title lines 1..3, "", ""
//   3          report number
//   4..23      ReportHeaderItem(1..20), one boolean per line
#include "views/grid_class.h"

#include "common/files.h"
#include "common/lineformat.h"
#include "common/text.h"
#include "store/roster_store.h"

#include <algorithm>
#include <cmath>

namespace bw {

namespace {

constexpr int kListHeaderLines = 21;
constexpr int kReportHeaderLines = 59;
// Column lines beyond this count make a load fail.
constexpr int kMaxDefinitionColumns = 2000;
// Load counters only tell a first load from a later one; kept far from the top of
// int so that counting on never overflows.
constexpr long long kMaxLoadCount = 1000000;
// Row heights in twips, as the 16-bit values the layouts were made with.
constexpr long long kMaxRowHeight = 32767;

// Reads the fields of one line by position; a missing field fails the read.
struct Fields {
    // The parsed values of one line. ok turns false on the first missing or non-finite field and
    // stays false, so a whole line is checked once after all its reads.
    std::vector<LineValue> v;
    bool ok = true;
    std::string text(size_t i) {
        if (i >= v.size()) return ok = false, std::string{};
        return v[i].text;
    }
    // The double is clamped before rounding, so llround never sees a value outside long long. 1e30
    // with high 12 gives 12, and 2.5 rounds away from zero to 3.
    long long integer(size_t i, long long low, long long high) {
        if (i >= v.size()) return ok = false, 0;
        double d = v[i].number();
        if (!std::isfinite(d)) return ok = false, 0;
        d = std::clamp(d, static_cast<double>(low), static_cast<double>(high));
        return std::clamp(std::llround(d), low, high);
    }
    int16_t i16(size_t i) { return static_cast<int16_t>(integer(i, INT16_MIN, INT16_MAX)); }
    int32_t i32(size_t i) { return static_cast<int32_t>(integer(i, INT32_MIN, INT32_MAX)); }
    // A Boolean field gives its own value, and any other field is true when its number is nonzero.
    bool flag(size_t i) {
        if (i >= v.size()) return ok = false;
        return v[i].kind == LineValue::Boolean ? v[i].flag() : v[i].number() != 0;
    }
};

class LineSource {
  public:
    explicit LineSource(const std::string& content) : lines_(splitLines(content)) {}
    // The next line's fields; ok false when there is no such line.
    Fields next() {
        Fields f;
        if (pos_ >= lines_.size()) {
            f.ok = false;
            return f;
        }
        f.v = parseLine(lines_[pos_++]);
        return f;
    }

  private:
    std::vector<std::string> lines_;
    size_t pos_ = 0;
};

// Writes the placeholder line `"", 0, 0` used for every reserved line.
void reservedLine(std::string& out) {
    out += LineWriter().text("").number(0LL).number(0LL).str() + "\r\n";
}

} // namespace

// Writing the text without its double quotes keeps each field inside its quotes when read back.
std::string definitionText(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != '"') out += c;
    return out;
}

bool GridClass::isSafeDefinitionName(const std::string& name) {
    std::string t = trim(name);
    if (t.empty() || t == "." || t == "..") return false;
    // The three-character string holds "/", "\" and a NUL. Building it with an explicit length
    // keeps the NUL, which a plain literal would end at.
    return t.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string GridClass::definitionPath(const std::string& name, const std::string& extension) const {
    // The name is trimmed here too, so " Main " and "Main" give the same file.
    return store_->env().DataFolder + trim(name) + extension;
}

// ---- views

bool GridClass::readListFile(const std::string& path, int start) {
    auto content = readWholeFile(path);
    if (!content) return false;
    LineSource src(*content);
    Fields first = src.next();
    // The range reaches one past each limit, so an out-of-range count clamps to -1 or 2001 and is
    // refused below instead of becoming a valid count. For example, 5000 becomes 2001.
    long long n = first.integer(0, -1, kMaxDefinitionColumns + 1);
    // These fields are assigned before the line is checked, so a failing header can still change
    // them.
    ListNumberofColsFrozen = first.i16(1);
    NumTimesListLoaded = static_cast<int32_t>(first.integer(2, 0, kMaxLoadCount));
    if (!first.ok || n < 0 || n > kMaxDefinitionColumns) return false;
    // Each reserved line must exist, but its contents are ignored.
    for (int i = 2; i <= kListHeaderLines; ++i)
        if (!src.next().ok) return false;
    // Widths are kept within the screen less 400 twips: 18800 with the default 19200.
    int maxWidth = std::max(env_.screenWidth - 400, 0);
    for (int k = 0; k < n; ++k) {
        Fields f = src.next();
        std::string key = f.text(0);
        int32_t width = f.i32(1);
        std::string header = f.text(2);
        if (!f.ok) return false;
        int pos = start + k;
        // Each SetColumnOrder ends the list at pos, so the list grows by one per line read.
        SetColumnOrder(pos, key);
        GridColumn* e = GridColProp.find(key);
        // The columns set before an unknown key stay in the list when the load fails.
        if (!e) return false; // a key this catalogue does not know
        e->Width = std::clamp(width, 0, maxWidth);
        e->ColumnHeaderName = header;
    }
    return true;
}

int GridClass::LoadGridList(const std::string& GridName, Sheet* grid, int ColumnToStartAt) {
    ColumnToStartAt = std::max(ColumnToStartAt, 1);
    GridColProp.clear();
    // The catalogue is rebuilt before the file is read, so even a failed load leaves fresh view
    // entries.
    GridColProp.AssignColumnProperties(0, ReportType);
    if (columnCount() >= ColumnToStartAt)
        columnOrder_.resize(static_cast<size_t>(ColumnToStartAt - 1));
    if (!isSafeDefinitionName(GridName)) return 0;
    if (!readListFile(definitionPath(GridName, ".lt1"), ColumnToStartAt)) return 0;
    if (grid) {
        FormatGridList(*grid, 0, 1);
        FormatColumnsList(*grid, ColumnToStartAt);
        // The counter counts only loads into a sheet. It is capped before adding, so it never
        // passes kMaxLoadCount + 1.
        NumTimesListLoaded = std::min<int32_t>(NumTimesListLoaded, kMaxLoadCount) + 1;
    }
    // The count includes the columns kept before ColumnToStartAt.
    return columnCount();
}

bool GridClass::SaveGridList(const std::string& GridName, const Sheet* grid, int ColumnToStartAt) {
    if (!isSafeDefinitionName(GridName)) return false;
    ColumnToStartAt = std::max(ColumnToStartAt, 1);
    // Only columns from ColumnToStartAt on are written. With 10 columns and a start of 4, n is 7.
    int n = std::max(columnCount() - ColumnToStartAt + 1, 0);
    std::string out = LineWriter()
                          .number(static_cast<long long>(n))
                          .number(static_cast<long long>(ListNumberofColsFrozen))
                          .number(static_cast<long long>(NumTimesListLoaded))
                          .str() +
                      "\r\n";
    for (int i = 2; i <= kListHeaderLines; ++i)
        reservedLine(out);
    for (int i = ColumnToStartAt; i <= columnCount(); ++i) {
        const GridColumn* e = entryAt(i);
        long long width = e ? e->Width : 0;
        // With a sheet, its current widths are saved, never below 125 twips.
        if (grid) width = std::max(grid->colWidth(i), 125);
        std::string header = e ? e->ColumnHeaderName : "";
        out += LineWriter()
                   .text(definitionText(ColumnOrder(i)))
                   .number(width)
                   .text(definitionText(header))
                   .str() +
               "\r\n";
    }
    return writeWholeFile(definitionPath(GridName, ".lt1"), out);
}

// ---- reports

bool GridClass::readReportFile(const std::string& path) {
    auto content = readWholeFile(path);
    if (!content) return false;
    LineSource src(*content);
    Fields f = src.next();
    long long n = f.integer(0, -1, kMaxDefinitionColumns + 1);
    // Golfers per row are clamped to 1..3, so a 0 or 9 in the file loads as 1 or 3.
    ReportGolferPerRow = static_cast<int16_t>(f.integer(1, 1, 3));
    NumTimesReportLoaded = static_cast<int32_t>(f.integer(2, 0, kMaxLoadCount));
    if (!f.ok || n < 0 || n > kMaxDefinitionColumns) return false;

    f = src.next();
    ReportColumnHeaderFont = f.text(0);
    ReportColumnHeaderFontSize = f.i16(1);
    ReportColumnHeaderFontStyle = f.i16(2);
    // Row heights load within 0..32767, so a negative value reads as 0.
    ReportColumnHeaderRowHeight = static_cast<int32_t>(f.integer(3, 0, kMaxRowHeight));
    if (!f.ok) return false;
    f = src.next();
    ReportBodyFont = f.text(0);
    ReportBodyFontSize = f.i16(1);
    ReportBodyFontStyle = f.i16(2);
    ReportBodyRowHeight = static_cast<int32_t>(f.integer(3, 0, kMaxRowHeight));
    if (!f.ok) return false;
    f = src.next();
    ReportShowHGrid = f.flag(0);
    ReportShowVGrid = f.flag(1);
    ReportSeparatorLine = static_cast<int16_t>(f.integer(2, -12, 12));
    ReportSeparatorLineColor = f.i32(3);
    if (!f.ok) return false;
    for (int k = 1; k <= 3; ++k) {
        f = src.next();
        if (k == 1) ReportType = f.text(0);
        ColumnSorted[static_cast<size_t>(k)] = f.i16(1);
        ColumnSortedHow[static_cast<size_t>(k)] = f.i16(2);
        if (!f.ok) return false;
    }
    for (int line = 8; line <= 9; ++line)
        if (!src.next().ok) return false;
    for (int k = 1; k <= 12; ++k) {
        f = src.next();
        FilteredHowStr[static_cast<size_t>(k)] = f.text(0);
        FilteredHowInt[static_cast<size_t>(k)] = f.i16(1);
        if (!f.ok) return false;
    }
    for (int line = 22; line <= kReportHeaderLines; ++line)
        if (!src.next().ok) return false;

    // The catalogue and column list are replaced only after every header line has read. A header
    // failure therefore keeps the earlier columns, though fields already read are changed.
    GridColProp.clear();
    // Kind 1 builds the report catalogue, so the keys looked up below are report columns.
    GridColProp.AssignColumnProperties(1, ReportType);
    columnOrder_.clear();
    int maxWidth = std::max(env_.screenWidth - 400, 0);
    for (int k = 1; k <= n; ++k) {
        f = src.next();
        std::string key = f.text(0);
        std::string number = f.text(1);
        int32_t width = f.i32(2);
        std::string header = f.text(3);
        if (!f.ok) return false;
        // Report columns always start at position 1, unlike views.
        SetColumnOrder(k, key);
        GridColumn* e = GridColProp.find(key);
        if (!e) return false;
        e->ColumnNumber = number;
        e->Width = std::clamp(width, 0, maxWidth);
        e->ColumnHeaderName = header;
    }
    return true;
}

bool GridClass::readTitleFile(const std::string& path) {
    auto content = readWholeFile(path);
    if (!content) return false;
    LineSource src(*content);
    Fields f = src.next();
    ReportTitleFont = f.text(0);
    ReportTitleFontSize = f.i16(1);
    ReportTitleFontStyle = f.i16(2);
    if (!f.ok) return false;
    f = src.next();
    // Only the first three texts are kept. The two trailing fields written as "" are never read.
    for (size_t k = 1; k <= 3; ++k)
        ReportTitle[k] = f.text(k - 1);
    if (!f.ok) return false;
    f = src.next();
    reportnum = f.text(0);
    if (!f.ok) return false;
    for (size_t k = 1; k <= 20; ++k) {
        f = src.next();
        ReportHeaderItem[k] = f.flag(0);
        if (!f.ok) return false;
    }
    return true;
}

int GridClass::LoadGridReport(const std::string& GridName, Sheet* grid) {
    if (!isSafeDefinitionName(GridName)) return 0;
    if (!readReportFile(definitionPath(GridName, ".rt1"))) return 0;
    // The title block is read only after the columns loaded. A missing ".rt2" returns 0 with the
    // new columns already in place.
    if (!readTitleFile(definitionPath(GridName, ".rt2"))) return 0;
    if (grid) {
        FormatGridReport(*grid);
        FormatColumnsReport(*grid);
        NumTimesReportLoaded = std::min<int32_t>(NumTimesReportLoaded, kMaxLoadCount) + 1;
    }
    return columnCount();
}

bool GridClass::SaveGridReport(const std::string& GridName, const Sheet* grid) {
    if (!isSafeDefinitionName(GridName)) return false;
    auto line = [](const LineWriter& w) { return w.str() + "\r\n"; };
    std::string rt1;
    rt1 += line(LineWriter()
                    .number(static_cast<long long>(columnCount()))
                    .number(static_cast<long long>(ReportGolferPerRow))
                    .number(static_cast<long long>(NumTimesReportLoaded)));
    rt1 += line(LineWriter()
                    .text(definitionText(ReportColumnHeaderFont))
                    .number(static_cast<long long>(ReportColumnHeaderFontSize))
                    .number(static_cast<long long>(ReportColumnHeaderFontStyle))
                    .number(static_cast<long long>(ReportColumnHeaderRowHeight)));
    rt1 += line(LineWriter()
                    .text(definitionText(ReportBodyFont))
                    .number(static_cast<long long>(ReportBodyFontSize))
                    .number(static_cast<long long>(ReportBodyFontStyle))
                    .number(static_cast<long long>(ReportBodyRowHeight)));
    rt1 += line(LineWriter()
                    .flag(ReportShowHGrid)
                    .flag(ReportShowVGrid)
                    .number(static_cast<long long>(ReportSeparatorLine))
                    .number(static_cast<long long>(ReportSeparatorLineColor)));
    for (size_t k = 1; k <= 3; ++k)
        rt1 += line(LineWriter()
                        .text(k == 1 ? definitionText(ReportType) : "")
                        .number(static_cast<long long>(ColumnSorted[k]))
                        .number(static_cast<long long>(ColumnSortedHow[k])));
    for (int l = 8; l <= 9; ++l)
        reservedLine(rt1);
    for (size_t k = 1; k <= 12; ++k)
        rt1 += line(LineWriter()
                        .text(definitionText(FilteredHowStr[k]))
                        .number(static_cast<long long>(FilteredHowInt[k]))
                        .number(0LL));
    for (int l = 22; l <= kReportHeaderLines; ++l)
        reservedLine(rt1);

    // Columns beyond the sheet's last data column are not raised to the 125-twip minimum.
    int dataCols = grid ? grid->lastDataCol() : 0;
    for (int i = 1; i <= columnCount(); ++i) {
        const GridColumn* e = entryAt(i);
        long long width = e ? e->Width : 0;
        if (grid) {
            width = grid->colWidth(i);
            if (startsWith(toLower(ColumnOrder(i)), "verticallines"))
                width = std::max(width, 25LL);
            else if (i <= dataCols)
                width = std::max(width, 125LL);
        }
        rt1 += line(LineWriter()
                        .text(definitionText(ColumnOrder(i)))
                        .text(definitionText(e ? e->ColumnNumber : ""))
                        .number(width)
                        .text(definitionText(e ? e->ColumnHeaderName : "")));
    }

    std::string rt2;
    rt2 += line(LineWriter()
                    .text(definitionText(ReportTitleFont))
                    .number(static_cast<long long>(ReportTitleFontSize))
                    .number(static_cast<long long>(ReportTitleFontStyle)));
    rt2 += line(LineWriter()
                    .text(definitionText(ReportTitle[1]))
                    .text(definitionText(ReportTitle[2]))
                    .text(definitionText(ReportTitle[3]))
                    .text("")
                    .text(""));
    rt2 += line(LineWriter().text(definitionText(reportnum)));
    for (size_t k = 1; k <= 20; ++k)
        rt2 += line(LineWriter().flag(ReportHeaderItem[k]));

    // The title block is written only if the column file was written. A false result may still
    // leave a new ".rt1" beside the old ".rt2".
    return writeWholeFile(definitionPath(GridName, ".rt1"), rt1) &&
           writeWholeFile(definitionPath(GridName, ".rt2"), rt2);
}

} // namespace bw
