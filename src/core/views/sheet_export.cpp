/*
 * Turns a Sheet into tab text, an HTML page or an .xlsx workbook, and every form starts from the
 * same Layout. layoutOf picks the rows and columns to write from the sheet and the ExportOptions,
 * and each writer walks only those. The tab and HTML writers build text in a buffer and hand it on
 * in pieces through a PutPiece callback, so one writer can fill a string in textOf or stream into
 * a FileReplacer in writeFile. The workbook writer builds its file with libxlsxwriter in a scratch
 * folder, and the finished bytes are then copied to the target. exportSheetByName picks one of the
 * three forms by the path's ending.
 */
#include "views/sheet_export.h"

#include "common/file_replacer.h"
#include "common/files.h"
#include "common/text.h"
#include "views/workbook_number.h"

#include <xlsxwriter.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <unistd.h>

namespace bw {

namespace {

// Sheet row and column numbers to write, in output order: output position i holds sheet row
// rows[i]. headingRow is true exactly when row 0 leads rows.
struct Layout {
    std::vector<int> rows;
    std::vector<int> cols;
    bool headingRow = false;
};

Layout layoutOf(const Sheet& s, const ExportOptions& o) {
    Layout l;
    // A negative option defers to the sheet; 0 turns headings off and any other value turns them
    // on.
    bool colHeads = o.columnHeadings < 0 ? s.showColHeaders : o.columnHeadings != 0;
    bool rowHeads = o.rowHeadings < 0 ? s.showRowHeaders : o.rowHeadings != 0;
    // Column 0 is the row-heading column, so starting at 1 drops it. A column is kept only when it
    // is shown and wider than zero.
    for (int c = rowHeads ? 0 : 1; c <= s.colCount(); ++c)
        if (!s.colHidden(c) && s.colWidth(c) > 0) l.cols.push_back(c);
    if (colHeads) {
        l.rows.push_back(0);
        l.headingRow = true;
    }
    for (int r = 1; r <= s.rowCount(); ++r)
        if (!s.rowHidden(r)) l.rows.push_back(r);
    return l;
}

// A text counts as checked unless, after trimming, it is empty, "0", "false" or "no" in any case.
// So "  No " is unchecked and "x" is checked.
bool isChecked(const std::string& t) {
    std::string v = trim(t);
    return !v.empty() && v != "0" && !equalsNoCase(v, "false") && !equalsNoCase(v, "no");
}

// Returns a reference either to the sheet's own text or to one of two function statics, so the
// result stays valid after the call. Heading row 0 always shows its text, even in a check box
// column.
const std::string& shownText(const Sheet& s, int r, int c) {
    static const std::string yes = "Yes", none;
    const std::string& t = s.text(r, c);
    if (r > 0 && s.format(r, c).kind == CellKind::CheckBox) return isChecked(t) ? yes : none;
    return t;
}

// Escapes the four HTML-special characters and turns each line break into <br>. A CR LF pair gives
// one <br>, as does a lone CR or a lone LF.
void appendEscaped(std::string& out, std::string_view t) {
    for (size_t i = 0; i < t.size(); ++i) {
        char ch = t[i];
        switch (ch) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\r':
            if (i + 1 < t.size() && t[i + 1] == '\n') ++i;
            out += "<br>";
            break;
        case '\n':
            out += "<br>";
            break;
        default:
            out += ch;
        }
    }
}

std::string htmlEscape(const std::string& t) {
    std::string out;
    appendEscaped(out, t);
    return out;
}

std::string cssColor(Color c) {
    char buf[8];
    // Keeps only the low 24 bits and prints them as six hex digits, so 0x12345678 becomes
    // "#345678".
    std::snprintf(buf, sizeof buf, "#%06X", static_cast<unsigned>(c & 0xFFFFFF));
    return buf;
}

std::string cssBorder(const Border& b) {
    switch (b.style) {
    case BorderStyle::None:
        return "none";
    case BorderStyle::Solid:
        return "1px solid " + cssColor(b.color);
    case BorderStyle::Dashed:
        return "1px dashed " + cssColor(b.color);
    case BorderStyle::Dotted:
        return "1px dotted " + cssColor(b.color);
    }
    // Reached only for a style value outside the four listed.
    return "none";
}

// Builds one inline style string from a format: font, colours, both alignments, and a border rule
// for each edge whose style is not None. Any alignment that is not Left/Right or Top/Bottom falls
// back to centre or middle.
std::string cssOf(const CellFormat& f) {
    std::string css = "font-family:'" + htmlEscape(f.font.name) + "';";
    char size[32];
    std::snprintf(size, sizeof size, "font-size:%gpt;", f.font.size);
    css += size;
    if (f.font.bold) css += "font-weight:bold;";
    if (f.font.italic) css += "font-style:italic;";
    if (f.font.underline) css += "text-decoration:underline;";
    css += "color:" + cssColor(f.fore) + ";background:" + cssColor(f.back) + ";";
    css += f.hAlign == HAlign::Left    ? "text-align:left;"
           : f.hAlign == HAlign::Right ? "text-align:right;"
                                       : "text-align:center;";
    css += f.vAlign == VAlign::Top      ? "vertical-align:top;"
           : f.vAlign == VAlign::Bottom ? "vertical-align:bottom;"
                                        : "vertical-align:middle;";
    // borders[0..3] are left, right, top and bottom, the same order xlsxFormat uses.
    static const char* edges[4] = {"left", "right", "top", "bottom"};
    for (size_t e = 0; e < 4; ++e)
        if (f.borders[e].style != BorderStyle::None)
            css += std::string("border-") + edges[e] + ":" + cssBorder(f.borders[e]) + ";";
    return css;
}

// Twips to screen pixels at 96 dots per inch.
int px(int twips) {
    // Adding 7 before dividing by 15 rounds to the nearest pixel: 1440 twips gives 1447 / 15 = 96,
    // and 22 twips gives 29 / 15 = 1.
    return (twips + 7) / 15;
}

// Text made for a file is handed on in pieces of about this size.
constexpr size_t kChunk = 64 * 1024;

using PutPiece = std::function<bool(std::string_view)>;

// Hands out to put once it has grown to a piece; false once put has failed.
bool putIfFull(std::string& out, const PutPiece& put) {
    // The writers call this only after a whole row, so a piece can run past kChunk by one row's
    // text. They reserve kChunk plus 4096 bytes to cover that.
    if (out.size() < kChunk) return true;
    if (!put(out)) return false;
    out.clear();
    return true;
}

// Appends a cell's text with its tabs and line breaks made spaces (a CR LF pair is one
// space).
void appendTabCell(std::string& out, std::string_view t) {
    // A text holding none of the three characters is copied whole.
    if (t.find_first_of("\t\r\n") == std::string_view::npos) {
        out += t;
        return;
    }
    for (size_t i = 0; i < t.size(); ++i) {
        char ch = t[i];
        // The CR of a CR LF pair is dropped here, and the LF that follows becomes the single
        // space.
        if (ch == '\r' && i + 1 < t.size() && t[i + 1] == '\n') continue;
        out += (ch == '\t' || ch == '\r' || ch == '\n') ? ' ' : ch;
    }
}

// Builds the tab text and hands it to put piece by piece; false once put has failed.
bool writeTab(const Sheet& s, const ExportOptions& o, const PutPiece& put) {
    Layout l = layoutOf(s, o);
    std::string out;
    out.reserve(kChunk + 4096);
    // Every row, the last included, ends with CR LF. The buffer is offered to put only after a
    // whole row, so no piece splits a row.
    for (int r : l.rows) {
        bool first = true;
        for (int c : l.cols) {
            if (!first) out += '\t';
            first = false;
            appendTabCell(out, shownText(s, r, c));
        }
        out += "\r\n";
        if (!putIfFull(out, put)) return false;
    }
    // What is left goes out as one last piece. When nothing is left, put is not called and the
    // result is true.
    return out.empty() || put(out);
}

// Builds the page and hands it to put piece by piece; false once put has failed.
bool writeHtml(const Sheet& s, const ExportOptions& o, const PutPiece& put) {
    Layout l = layoutOf(s, o);
    std::string out;
    out.reserve(kChunk + 4096);
    out += "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>";
    appendEscaped(out, o.title);
    out += "</title>\n</head>\n<body>\n";
    std::string gridCss;
    // When either grid direction is shown, the grid colour becomes a border on every cell; the two
    // directions are not told apart here.
    if (s.showHGrid || s.showVGrid) gridCss = "border:1px solid " + cssColor(s.gridColor) + ";";
    out += "<table style=\"border-collapse:collapse;table-layout:fixed\">\n<colgroup>";
    for (int c : l.cols)
        out += "<col style=\"width:" + std::to_string(px(s.colWidth(c))) + "px\">";
    out += "</colgroup>\n";

    // A cell's opening attributes depend on its format only, and a sheet has a few
    // formats shared by all its cells: each is made once, by its place in the table.
    const std::vector<CellFormat>& formats = s.formatTable();
    // styles[i] caches the opening attributes for formatTable()[i]; an empty entry means it is not
    // built yet.
    std::vector<std::string> styles(formats.size());
    auto styleOf = [&](const CellFormat& f) {
        std::string css = " style=\"" + gridCss + cssOf(f);
        if (f.multiLine) css += "white-space:pre-wrap;";
        return css + "\">";
    };
    for (int r : l.rows) {
        out += "<tr style=\"height:";
        out += std::to_string(px(s.rowHeight(r)));
        // Heading row 0 never starts a new printed page.
        if (r > 0 && s.pageBreak(r))
            out += "px;page-break-before:always\">";
        else
            out += "px\">";
        const char* tag = (r == 0 && l.headingRow) ? "th" : "td";
        for (int c : l.cols) {
            const CellFormat& f = s.format(r, c);
            out += '<';
            out += tag;
            // The format's position in the table comes from its address. A format that lies
            // outside the table has its style built afresh for each cell and is not cached.
            const size_t at = static_cast<size_t>(&f - formats.data());
            if (&f >= formats.data() && at < formats.size()) {
                if (styles[at].empty()) styles[at] = styleOf(f);
                out += styles[at];
            } else {
                out += styleOf(f);
            }
            appendEscaped(out, shownText(s, r, c));
            out += "</";
            out += tag;
            out += '>';
        }
        out += "</tr>\n";
        if (!putIfFull(out, put)) return false;
    }
    out += "</table>\n</body>\n</html>\n";
    // The closing tags always go out in a final put, even when the buffer is small.
    return put(out);
}

using SheetWriter = bool (*)(const Sheet&, const ExportOptions&, const PutPiece&);

// The collecting callback never fails, so the writer's result is not needed and the whole text is
// returned.
std::string textOf(SheetWriter write, const Sheet& s, const ExportOptions& o) {
    std::string text;
    write(s, o, [&](std::string_view piece) {
        text += piece;
        return true;
    });
    return text;
}

// Written as it is built, in one safe step: the old file stays until the new one is
// whole.
bool writeFile(SheetWriter write, const Sheet& s, const std::string& path, std::string& error,
               const ExportOptions& o) {
    // The steps short-circuit: nothing is written when the replacer could not start, and commit
    // runs only after every piece was written. Every failure gives the same message.
    FileReplacer file(path);
    if (file.ok() && write(s, o, [&](std::string_view piece) { return file.write(piece); }) &&
        file.commit())
        return true;
    error = "File Print NOT successful.";
    return false;
}

} // namespace

std::string sheetToTabText(const Sheet& s, const ExportOptions& o) {
    return textOf(writeTab, s, o);
}

std::string sheetToHtml(const Sheet& s, const ExportOptions& o) {
    return textOf(writeHtml, s, o);
}

bool exportTabText(const Sheet& s, const std::string& path, std::string& error,
                   const ExportOptions& o) {
    return writeFile(writeTab, s, path, error, o);
}

bool exportHtml(const Sheet& s, const std::string& path, std::string& error,
                const ExportOptions& o) {
    return writeFile(writeHtml, s, path, error, o);
}

namespace {

uint8_t xlsxBorder(BorderStyle b) {
    switch (b) {
    case BorderStyle::None:
        return LXW_BORDER_NONE;
    case BorderStyle::Solid:
        return LXW_BORDER_THIN;
    case BorderStyle::Dashed:
        return LXW_BORDER_DASHED;
    case BorderStyle::Dotted:
        return LXW_BORDER_DOTTED;
    }
    return LXW_BORDER_NONE;
}

// Makes a new workbook format for one sheet format; bold forces bold type for heading cells. Each
// call adds a format to the workbook, which is why writeWorkbook caches them.
lxw_format* xlsxFormat(lxw_workbook* wb, const CellFormat& f, bool bold) {
    lxw_format* x = workbook_add_format(wb);
    format_set_font_name(x, f.font.name.c_str());
    format_set_font_size(x, f.font.size);
    if (f.font.bold || bold) format_set_bold(x);
    if (f.font.italic) format_set_italic(x);
    if (f.font.underline) format_set_underline(x, LXW_UNDERLINE_SINGLE);
    format_set_font_color(x, static_cast<lxw_color_t>(f.fore));
    // A white background gets no fill, so such cells keep the workbook's default look.
    if (f.back != kWhite) {
        format_set_pattern(x, LXW_PATTERN_SOLID);
        format_set_bg_color(x, static_cast<lxw_color_t>(f.back));
    }
    format_set_align(x, f.hAlign == HAlign::Left    ? LXW_ALIGN_LEFT
                        : f.hAlign == HAlign::Right ? LXW_ALIGN_RIGHT
                                                    : LXW_ALIGN_CENTER);
    format_set_align(x, f.vAlign == VAlign::Top      ? LXW_ALIGN_VERTICAL_TOP
                        : f.vAlign == VAlign::Bottom ? LXW_ALIGN_VERTICAL_BOTTOM
                                                     : LXW_ALIGN_VERTICAL_CENTER);
    if (f.multiLine) format_set_text_wrap(x);
    // Decimal cells get a fixed pattern: decimals 2 gives "0.00" and decimals 0 gives "0". A
    // number format passed to formatFor is set afterwards and replaces it.
    if (f.kind == CellKind::Decimal) {
        std::string pattern = "0";
        if (f.decimals > 0) pattern += "." + std::string(static_cast<size_t>(f.decimals), '0');
        format_set_num_format(x, pattern.c_str());
    }
    const auto& b = f.borders;
    format_set_left(x, xlsxBorder(b[0].style));
    format_set_left_color(x, static_cast<lxw_color_t>(b[0].color));
    format_set_right(x, xlsxBorder(b[1].style));
    format_set_right_color(x, static_cast<lxw_color_t>(b[1].color));
    format_set_top(x, xlsxBorder(b[2].style));
    format_set_top_color(x, static_cast<lxw_color_t>(b[2].color));
    format_set_bottom(x, xlsxBorder(b[3].style));
    format_set_bottom_color(x, static_cast<lxw_color_t>(b[3].color));
    return x;
}

// A sheet name may not hold []:*?/\ and is at most 31 characters.
std::string worksheetName(const std::string& title) {
    // Drops each forbidden character, trims, falls back to "Sheet1" when nothing is left, then
    // cuts the name to 31 bytes. For example, "Q1: [draft]" becomes "Q1 draft".
    std::string out;
    for (char c : title)
        if (std::string("[]:*?/\\").find(c) == std::string::npos) out += c;
    out = trim(out);
    if (out.empty()) out = "Sheet1";
    if (out.size() > 31) out.resize(31);
    return out;
}

} // namespace

namespace {

// Line breaks in a cell are LF in a workbook.
std::string workbookText(const std::string& text) {
    // Each CR, alone or in a CR LF pair, becomes one LF; lone LFs pass through unchanged.
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// libxlsxwriter writes only to a named file: the workbook is made in a private
// folder of its own and its bytes then go to the target through the file replacer.
class WorkbookScratch {
  public:
    WorkbookScratch() {
        std::error_code noTemp;
        // When no temporary folder can be found, /tmp is used.
        std::filesystem::path temp = std::filesystem::temp_directory_path(noTemp);
        if (noTemp) temp = "/tmp";
        const std::string pattern = (temp / "brackwell-xlsxXXXXXX").string();
        // mkdtemp fills in the trailing XXXXXX in place, so it needs a writable, NUL-ended copy of
        // the pattern.
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        // On failure folder_ stays empty; ok() then reports false and the destructor does nothing.
        if (mkdtemp(name.data())) folder_ = name.data();
    }
    ~WorkbookScratch() {
        if (folder_.empty()) return;
        std::error_code ignored;
        // Removes the folder and the book.xlsx inside it together; errors are ignored.
        std::filesystem::remove_all(folder_, ignored);
    }
    // Copying is deleted, so only one object ever removes the folder.
    WorkbookScratch(const WorkbookScratch&) = delete;
    WorkbookScratch& operator=(const WorkbookScratch&) = delete;
    bool ok() const { return !folder_.empty(); }
    std::string file() const { return folder_ + "/book.xlsx"; }

  private:
    std::string folder_;
};

bool writeWorkbook(const Sheet& s, const std::string& file, const ExportOptions& o) {
    // Writes the laid-out sheet into a new workbook at file. The result is true only when
    // workbook_close, which writes the file, reports success.
    lxw_workbook* wb = workbook_new(file.c_str());
    if (!wb) return false;
    std::string sheetName = worksheetName(o.title);
    lxw_worksheet* ws = workbook_add_worksheet(wb, sheetName.c_str());
    Layout l = layoutOf(s, o);
    // (format index, heading, number format) -> format
    std::map<std::tuple<int, bool, std::string>, lxw_format*> formats;
    auto formatFor = [&](int r, int c, const std::string& numberFormat) {
        int idx = s.cellFormatIndex(r, c);
        // A cell without its own format takes its column's format, and a column without one takes
        // format 0.
        if (idx < 0) idx = std::max(s.colFormatIndex(c), 0);
        // Heading cells are keyed apart because their formats are forced bold.
        bool heading = r == 0;
        auto key = std::make_tuple(idx, heading, numberFormat);
        auto it = formats.find(key);
        if (it != formats.end()) return it->second;
        lxw_format* x = xlsxFormat(wb, s.formatTable()[static_cast<size_t>(idx)], heading);
        if (!numberFormat.empty()) format_set_num_format(x, numberFormat.c_str());
        formats.emplace(key, x);
        return x;
    };

    // A column of 1440 twips is 96 pixels, which gives (96 - 5) / 7 = 13 characters; widths under
    // 5 pixels become 0.
    for (size_t ci = 0; ci < l.cols.size(); ++ci) {
        // Excel widths count characters of about 7 pixels plus 5 pixels of padding.
        double width = std::max(0.0, (px(s.colWidth(l.cols[ci])) - 5) / 7.0);
        worksheet_set_column(ws, static_cast<lxw_col_t>(ci), static_cast<lxw_col_t>(ci), width,
                             nullptr);
    }
    std::vector<lxw_row_t> breaks;
    for (size_t ri = 0; ri < l.rows.size(); ++ri) {
        int r = l.rows[ri];
        auto xr = static_cast<lxw_row_t>(ri);
        // Row heights go from twips to points by dividing by 20.
        worksheet_set_row(ws, xr, s.rowHeight(r) / 20.0, nullptr);
        // Breaks are kept as output row positions, and a break on the first written row is
        // dropped.
        if (r > 0 && s.pageBreak(r) && ri > 0) breaks.push_back(xr);
        for (size_t ci = 0; ci < l.cols.size(); ++ci) {
            int c = l.cols[ci];
            auto xc = static_cast<lxw_col_t>(ci);
            const std::string& t = s.text(r, c);
            // A number the grid shows is a number in the workbook, formatted to look
            // the same (a plus index keeps its "+"); headings stay texts.
            const std::optional<WorkbookNumber> number =
                r > 0 ? workbookNumber(t) : std::nullopt;
            lxw_format* f = formatFor(r, c, number ? number->format : std::string());
            // Texts without the records' padding.
            const std::string text = trim(t);
            // Check boxes are tested first, so a check box cell whose text parses as a number is
            // still written as a boolean.
            if (r > 0 && s.format(r, c).kind == CellKind::CheckBox) {
                worksheet_write_boolean(ws, xr, xc, isChecked(t) ? 1 : 0, f);
            } else if (number) {
                worksheet_write_number(ws, xr, xc, number->value, f);
            } else if (text.empty()) {
                worksheet_write_blank(ws, xr, xc, f);
            } else {
                worksheet_write_string(ws, xr, xc, workbookText(text).c_str(), f);
            }
        }
    }
    if (!breaks.empty()) {
        // libxlsxwriter reads the break list up to a 0 entry, so one is appended. 0 cannot be a
        // real break here because ri > 0.
        breaks.push_back(0);
        worksheet_set_h_pagebreaks(ws, breaks.data());
    }
    // When the heading row is written, it freezes along with the sheet's frozen rows, and the
    // count is capped at the number of rows written.
    int frozenRows =
        std::min<int>(s.frozenRows + (l.headingRow ? 1 : 0), static_cast<int>(l.rows.size()));
    int frozenCols = 0;
    // Only written data columns in 1..frozenCols are counted, so a hidden frozen column does not
    // shift the frozen edge.
    for (int c : l.cols)
        if (c >= 1 && c <= s.frozenCols) ++frozenCols;
    if (frozenRows > 0 || frozenCols > 0)
        worksheet_freeze_panes(ws, static_cast<lxw_row_t>(frozenRows),
                               static_cast<lxw_col_t>(frozenCols));
    // Workbook grid lines are hidden only when both grid directions are off.
    if (!s.showHGrid && !s.showVGrid) worksheet_gridlines(ws, LXW_HIDE_ALL_GRIDLINES);
    return workbook_close(wb) == LXW_NO_ERROR;
}

} // namespace

bool exportXlsx(const Sheet& s, const std::string& path, std::string& error,
                const ExportOptions& o) {
    // error is set first and cleared only on full success, so every early return carries the
    // message.
    error = "File Print NOT successful.";
    WorkbookScratch scratch;
    if (!scratch.ok() || !writeWorkbook(s, scratch.file(), o)) return false;
    // The workbook is read back whole from the scratch folder before the scratch object removes
    // the folder on return.
    const std::optional<std::string> bytes = readWholeFile(scratch.file());
    // The old file stays until the new one is whole.
    if (!bytes || !writeWholeFile(path, *bytes)) return false;
    error.clear();
    return true;
}

bool exportSheetByName(const Sheet& s, const std::string& path, std::string& error,
                       const ExportOptions& o) {
    // "html" and "xlsx" are tested on their own because they do not end in "htm" or "xls". A path
    // ending in .xls gets the .xlsx format.
    if (endsWithNoCase(path, "htm") || endsWithNoCase(path, "html"))
        return exportHtml(s, path, error, o);
    if (endsWithNoCase(path, "xls") || endsWithNoCase(path, "xlsx"))
        return exportXlsx(s, path, error, o);
    if (endsWithNoCase(path, "txt")) return exportTabText(s, path, error, o);
    error = "File Print NOT successful.";
    return false;
}

} // namespace bw
