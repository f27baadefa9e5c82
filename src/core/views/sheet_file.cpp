/*
 * Saves a Sheet as line-based text and reads it back. Each line is a tag followed by tab-separated
 * fields: the magic and version line first, then size, frozen, grid, headings and defaults, then
 * format, col and row lines, cell lines and a closing end line. Writing numbers formats by first
 * use and emits each one just before the first line that refers to it, which is the order the
 * reader demands. Reading checks each line's fields with a LineReader, builds a fresh Sheet, and
 * moves it into the caller's sheet only when the whole file has been read. saveSheet and loadSheet
 * wrap this with whole-file output and input.
 */
#include "views/sheet_file.h"

#include "common/files.h"
#include "common/text.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace bw {

namespace {

const char* kMagic = "BRACKWELL-SHEET";
// Upper bound on the cell slots that reading a file may make; sheetFromText counts them.
constexpr long long kMaxSheetFileCells = 10'000'000;

// Escapes backslash, tab, LF and CR so that a text stays one field on one line; a tab becomes the
// two characters backslash and t.
std::string escape(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Reverses escape, clearing out first. It returns false for a backslash at the very end or before
// any other letter, so a backslash followed by x is rejected.
bool unescape(const std::string& s, std::string& out) {
    out.clear();
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i >= s.size()) return false;
        switch (s[i]) {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            return false;
        }
    }
    return true;
}

std::string hexColor(Color c) {
    char buf[8];
    // Six hex digits without a '#', the exact shape LineReader::color accepts when reading back.
    std::snprintf(buf, sizeof buf, "%06X", static_cast<unsigned>(c & 0xFFFFFF));
    return buf;
}

std::string fmtNumber(double v) {
    char buf[32];
    // Keeps six significant digits: 10.5 is saved as "10.5", but 12.3456789 is saved as "12.3457".
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

void addFields(std::string& out, std::initializer_list<std::string> fields) {
    bool first = true;
    for (const std::string& f : fields) {
        if (!first) out += '\t';
        out += f;
        first = false;
    }
    out += '\n';
}

// b and n give the text forms of flags and whole numbers used in every written line.
std::string b(bool v) {
    return v ? "1" : "0";
}
std::string n(long long v) {
    return std::to_string(v);
}

// The field order here fixes the reader's indices: id is field 1, kind field 2, and so on to
// decimals at 15, then the style and colour of each border at 16 to 23.
void writeFormat(std::string& out, int id, const CellFormat& f) {
    std::string line = "format\t" + n(id) + '\t' + n(static_cast<int>(f.kind)) + '\t' +
                       n(static_cast<int>(f.hAlign)) + '\t' + n(static_cast<int>(f.vAlign)) + '\t' +
                       escape(f.font.name) + '\t' + fmtNumber(f.font.size) + '\t' + b(f.font.bold) +
                       '\t' + b(f.font.italic) + '\t' + b(f.font.underline) + '\t' +
                       hexColor(f.fore) + '\t' + hexColor(f.back) + '\t' + b(f.locked) + '\t' +
                       b(f.multiLine) + '\t' + n(f.maxLength) + '\t' + n(f.decimals);
    for (const Border& bd : f.borders)
        line += '\t' + n(static_cast<int>(bd.style)) + '\t' + hexColor(bd.color);
    out += line;
    out += '\n';
}

// Reads the fields of one line, remembering the first problem.
class LineReader {
  public:
    LineReader(const std::vector<std::string>& f) : f_(f) {}
    bool ok() const { return ok_; }
    const std::string& problem() const { return problem_; }

    // Parses field i as a whole base-10 number in low..high. After the first failure every getter
    // returns its fallback without reading, so a line can read all its fields and check ok() once.
    long long integer(size_t i, long long low, long long high) {
        if (!ok_) return low;
        if (i >= f_.size()) return fail("a field is missing"), low;
        long long v = 0;
        const std::string& s = f_[i];
        // from_chars must consume the whole field, so "12x", " 12" and "+12" all fail.
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc() || p != s.data() + s.size())
            return fail("\"" + s + "\" is not a whole number"), low;
        if (v < low || v > high) return fail(s + " is out of range"), low;
        return v;
    }
    bool flag(size_t i) { return integer(i, 0, 1) != 0; }
    Color color(size_t i) {
        if (!ok_) return 0;
        if (i >= f_.size()) return fail("a field is missing"), 0;
        const std::string& s = f_[i];
        unsigned v = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 16);
        // Exactly six hex digits are required, so "FFF" and "0000FF00" both fail.
        if (s.size() != 6 || ec != std::errc() || p != s.data() + s.size())
            return fail("\"" + s + "\" is not a colour"), 0;
        return v;
    }
    double decimal(size_t i, double low, double high) {
        if (!ok_) return low;
        if (i >= f_.size()) return fail("a field is missing"), low;
        char* end = nullptr;
        double v = std::strtod(f_[i].c_str(), &end);
        // The negated range test also rejects NaN, for which both comparisons are false.
        if (f_[i].empty() || *end != '\0' || !(v >= low && v <= high))
            return fail("\"" + f_[i] + "\" is not a valid number"), low;
        return v;
    }
    std::string text(size_t i) {
        if (!ok_) return {};
        if (i >= f_.size()) return fail("a field is missing"), std::string{};
        std::string out;
        if (!unescape(f_[i], out)) return fail("a text holds a bad escape"), std::string{};
        return out;
    }
    // Only the first problem is kept.
    void fail(const std::string& why) {
        if (ok_) problem_ = why;
        ok_ = false;
    }

  private:
    const std::vector<std::string>& f_;
    bool ok_ = true;
    std::string problem_;
};

} // namespace

std::string sheetToText(const Sheet& s) {
    std::string out;
    addFields(out, {kMagic, n(kSheetFileVersion)});
    addFields(out, {"size", n(s.rowCount()), n(s.colCount())});
    addFields(out, {"frozen", n(s.frozenRows), n(s.frozenCols)});
    addFields(out, {"grid", b(s.showHGrid), b(s.showVGrid), hexColor(s.gridColor),
                    n(static_cast<int>(s.gridStyle))});
    addFields(out, {"headings", b(s.showRowHeaders), b(s.showColHeaders)});
    addFields(out, {"defaults", n(s.defaultColWidth), n(s.defaultRowHeight)});

    // Only the formats in use are written, numbered in order of first use.
    const auto& table = s.formatTable();
    std::vector<int> newId(table.size(), -1);
    int next = 0;
    // Maps a table index to its file id and writes the format line the first time that index is
    // met, so each format line comes before every line that uses it. An index of -1 stays -1.
    auto idOf = [&](int index) -> int {
        if (index < 0) return -1;
        if (newId[static_cast<size_t>(index)] < 0) {
            newId[static_cast<size_t>(index)] = next;
            writeFormat(out, next, table[static_cast<size_t>(index)]);
            ++next;
        }
        return newId[static_cast<size_t>(index)];
    };
    // Format 0 is numbered first, so it always has id 0, which the reader takes as the default
    // format.
    idOf(0);

    for (int c = 0; c <= s.colCount(); ++c) {
        int fmt = s.colFormatIndex(c);
        // A column is written only when it differs from a plain one, by having its own format,
        // being hidden, holding item data or having a non-default width. Column 0 is included.
        bool plain =
            fmt < 0 && !s.colHidden(c) && s.itemData(c) == 0 && s.colWidth(c) == s.defaultColWidth;
        if (plain) continue;
        int id = idOf(fmt);
        addFields(out, {"col", n(c), n(s.colWidth(c)), b(s.colHidden(c)), n(s.itemData(c)), n(id)});
    }
    for (int r = 0; r <= s.rowCount(); ++r) {
        bool plain = !s.rowHidden(r) && !s.pageBreak(r) && s.rowHeight(r) == s.defaultRowHeight;
        if (!plain)
            addFields(out, {"row", n(r), n(s.rowHeight(r)), b(s.rowHidden(r)), b(s.pageBreak(r))});
    }
    for (int r = 0; r <= s.rowCount(); ++r) {
        for (int c = 0; c <= s.colCount(); ++c) {
            int fmt = s.cellFormatIndex(r, c);
            const std::string& t = s.text(r, c);
            // Cells with no format of their own and no text are left out.
            if (fmt < 0 && t.empty()) continue;
            int id = idOf(fmt);
            out += "cell\t" + n(r) + '\t' + n(c) + '\t' + n(id) + '\t' + escape(t) + '\n';
        }
    }
    out += "end\n";
    return out;
}

bool sheetFromText(const std::string& text, Sheet& sheet, std::string& error) {
    // Everything is read into a local sheet, so the caller's sheet is unchanged when reading
    // fails.
    Sheet s;
    std::vector<int> formatIndex; // file id -> index in s
    // Cells are stored row by row up to the last column used, so a file could ask for
    // far more memory than its size; the cells a file may make are limited.
    std::vector<int> rowWidth;
    // Sum over rows of the widths in rowWidth: a cell at column 9 in a row whose width is 4 adds 6
    // slots.
    long long cellSlots = 0;
    bool sawSize = false, sawEnd = false;
    size_t lineNo = 0, pos = 0;
    auto failAt = [&](const std::string& why) {
        error = "The sheet file cannot be read: line " + std::to_string(lineNo) + ": " + why + ".";
        return false;
    };

    // Reading stops at the end line, and anything after it is ignored.
    while (pos < text.size() && !sawEnd) {
        size_t nl = text.find('\n', pos);
        std::string line = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        pos = nl == std::string::npos ? text.size() : nl + 1;
        ++lineNo;
        // A trailing CR is dropped, so files with CR LF line ends read the same.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> f = splitText(line, '\t');
        LineReader rd(f);
        const std::string& tag = f[0];

        if (lineNo == 1) {
            // The first line must carry the magic and a version, and versions up to
            // kSheetFileVersion are accepted.
            if (tag != kMagic || f.size() < 2) return failAt("this is not a sheet file");
            long long version = rd.integer(1, 1, 1000000);
            if (!rd.ok()) return failAt(rd.problem());
            if (version > kSheetFileVersion)
                return failAt("the file was written by a newer version (format " +
                              std::to_string(version) + ")");
            continue;
        }
        if (tag == "size") {
            // The size must come before any col, row or cell line, because their row and column
            // ranges depend on it.
            int rows = static_cast<int>(rd.integer(1, 0, Sheet::kMaxRows));
            int cols = static_cast<int>(rd.integer(2, 0, Sheet::kMaxCols));
            if (!rd.ok()) return failAt(rd.problem());
            if (sawSize) return failAt("the size is given twice");
            s.setRowCount(rows);
            s.setColCount(cols);
            rowWidth.assign(static_cast<size_t>(rows) + 1, 0);
            sawSize = true;
        } else if (tag == "frozen") {
            // Frozen counts are checked only against the sheet limits, not against the size given.
            // Problems on this line and on grid, headings and defaults lines are reported by the
            // ok() check after the tag chain.
            s.frozenRows = static_cast<int>(rd.integer(1, 0, Sheet::kMaxRows));
            s.frozenCols = static_cast<int>(rd.integer(2, 0, Sheet::kMaxCols));
        } else if (tag == "grid") {
            s.showHGrid = rd.flag(1);
            s.showVGrid = rd.flag(2);
            s.gridColor = rd.color(3);
            s.gridStyle = static_cast<BorderStyle>(rd.integer(4, 0, 3));
        } else if (tag == "headings") {
            s.showRowHeaders = rd.flag(1);
            s.showColHeaders = rd.flag(2);
        } else if (tag == "defaults") {
            s.defaultColWidth = static_cast<int>(rd.integer(1, 0, 1000000));
            s.defaultRowHeight = static_cast<int>(rd.integer(2, 0, 1000000));
        } else if (tag == "format") {
            long long id = rd.integer(1, 0, 1000000);
            CellFormat fm;
            fm.kind = static_cast<CellKind>(rd.integer(2, 0, 4));
            fm.hAlign = static_cast<HAlign>(rd.integer(3, 0, 2));
            fm.vAlign = static_cast<VAlign>(rd.integer(4, 0, 2));
            fm.font.name = rd.text(5);
            fm.font.size = rd.decimal(6, 0, 1000);
            fm.font.bold = rd.flag(7);
            fm.font.italic = rd.flag(8);
            fm.font.underline = rd.flag(9);
            fm.fore = rd.color(10);
            fm.back = rd.color(11);
            fm.locked = rd.flag(12);
            fm.multiLine = rd.flag(13);
            fm.maxLength = static_cast<int>(rd.integer(14, 0, 1000000));
            fm.decimals = static_cast<int>(rd.integer(15, 0, 15));
            for (size_t e = 0; e < 4; ++e) {
                fm.borders[e].style = static_cast<BorderStyle>(rd.integer(16 + 2 * e, 0, 3));
                fm.borders[e].color = rd.color(17 + 2 * e);
            }
            if (!rd.ok()) return failAt(rd.problem());
            // Format ids must run 0, 1, 2 and so on with no gap, so a position in formatIndex is a
            // file id.
            if (id != static_cast<long long>(formatIndex.size()))
                return failAt("format " + std::to_string(id) + " is out of order");
            // Id 0 replaces the sheet's default format. Later ids go through internFormat, and the
            // index it returns is stored.
            if (id == 0) {
                s.setDefaultFormat(fm);
                formatIndex.push_back(0);
            } else {
                formatIndex.push_back(s.internFormat(fm));
            }
        } else if (tag == "col" || tag == "row" || tag == "cell") {
            if (!sawSize) return failAt("a " + tag + " comes before the size");
            if (tag == "col") {
                int c = static_cast<int>(rd.integer(1, 0, s.colCount()));
                int w = static_cast<int>(rd.integer(2, 0, 1000000));
                bool hidden = rd.flag(3);
                auto item = static_cast<int32_t>(rd.integer(4, INT32_MIN, INT32_MAX));
                // Only ids of formats already read are allowed, and -1 means no format.
                long long id = rd.integer(5, -1, static_cast<long long>(formatIndex.size()) - 1);
                if (!rd.ok()) return failAt(rd.problem());
                s.setColWidth(c, w);
                s.setColHidden(c, hidden);
                s.setItemData(c, item);
                s.setColFormatIndex(c, id < 0 ? -1 : formatIndex[static_cast<size_t>(id)]);
            } else if (tag == "row") {
                int r = static_cast<int>(rd.integer(1, 0, s.rowCount()));
                int h = static_cast<int>(rd.integer(2, 0, 1000000));
                bool hidden = rd.flag(3);
                bool brk = rd.flag(4);
                if (!rd.ok()) return failAt(rd.problem());
                s.setRowHeight(r, h);
                s.setRowHidden(r, hidden);
                s.setPageBreak(r, brk);
            } else {
                int r = static_cast<int>(rd.integer(1, 0, s.rowCount()));
                int c = static_cast<int>(rd.integer(2, 0, s.colCount()));
                long long id = rd.integer(3, -1, static_cast<long long>(formatIndex.size()) - 1);
                std::string t = rd.text(4);
                if (!rd.ok()) return failAt(rd.problem());
                // escape removes raw tabs, so a sixth field means the text was split by an
                // unescaped tab.
                if (f.size() > 5) return failAt("a cell line has too many fields");
                int& width = rowWidth[static_cast<size_t>(r)];
                // Slots grow only when a cell lies past its row's widest column so far. The limit
                // is checked as it grows, before the text is stored.
                if (c + 1 > width) {
                    cellSlots += c + 1 - width;
                    width = c + 1;
                    if (cellSlots > kMaxSheetFileCells)
                        return failAt("the file holds too many cells");
                }
                s.setText(r, c, std::move(t));
                if (id >= 0) s.setCellFormatIndex(r, c, formatIndex[static_cast<size_t>(id)]);
            }
        } else if (tag == "end") {
            sawEnd = true;
        }
        // Any other line belongs to a later minor addition and is skipped.
        if (!rd.ok()) return failAt(rd.problem());
    }
    // An empty text yields no lines at all.
    if (lineNo == 0) {
        error = "The sheet file cannot be read: it is empty.";
        return false;
    }
    if (!sawSize) return failAt("the size line is missing");
    if (!sawEnd) {
        error = "The sheet file cannot be read: it ends too early (no end line).";
        return false;
    }
    sheet = std::move(s);
    return true;
}

bool saveSheet(const Sheet& sheet, const std::string& path, std::string& error) {
    // The whole text is built first and then written in one call.
    if (!writeWholeFile(path, sheetToText(sheet))) {
        error = "The sheet file could not be written: " + path;
        return false;
    }
    return true;
}

bool loadSheet(Sheet& sheet, const std::string& path, std::string& error) {
    // Only an unreadable file gets this message; a readable one goes to sheetFromText, which sets
    // its own messages.
    auto content = readWholeFile(path);
    if (!content) {
        error = "The sheet file could not be opened: " + path;
        return false;
    }
    return sheetFromText(*content, sheet, error);
}

} // namespace bw
