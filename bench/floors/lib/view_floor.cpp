/*
 * Renders the roster's default grid view as tab-separated text or as an HTML table, and offers the
 * same cell text as a flat array. cellText produces each column's text from a golfer record.
 * appendTsv and appendHtml adapt that text to the chosen format before converting it with
 * appendUtf8. viewFloor streams rows in gridOrder through a ChunkWriter, hiding or renaming the
 * Index column by the roster's handicap mode, while gridCellsFloor always fills all 11 columns.
 */
#include "chunk_writer.h"
#include "floor_commands.h"
#include "floor_roster.h"

namespace bw::floors {

namespace {

enum class Align { Left, Center, Right };

struct Column {
    const char* heading;
    // Emitted as the CSS pixel width of the HTML table's col element.
    int widthPx; // the default view's width in twips, at 96 dots per inch
    Align align;
};

// The default view's columns, in order.
constexpr Column kColumns[] = {{"Print?", 42, Align::Center},
                               {"ID#", 42, Align::Center},
                               {"Name", 133, Align::Left},
                               {"Index", 47, Align::Right},
                               {"Hcp", 47, Align::Right},
                               {"Home Phone", 82, Align::Left},
                               {"Work Phone", 82, Align::Left},
                               {"New Scores", 53, Align::Center},
                               {"Season Scores", 53, Align::Center},
                               {"Total Scores", 53, Align::Center},
                               {"Group", 133, Align::Left}};

// Each cell's style continues with a background colour, an alignment from kAlignCss and
// vertical-align.
constexpr const char* kCellStart = "<td style=\"border:1px solid #C0C0C0;font-family:'MS Sans "
                                   "Serif';font-size:8pt;color:#000000;background:#";
// Indexed by the Align value, so the order must match Left, Center, Right.
constexpr const char* kAlignCss[] = {"text-align:left;", "text-align:center;", "text-align:right;"};

// Appends a cell's Windows-1252 text as tab-delimited text: tabs and line ends
// become a space (a CR LF pair one space).
void appendTsv(std::string& out, std::string_view t) {
    // Fast path: text with no tab, CR, LF or byte of 0x80 or above is appended unchanged.
    bool plain = true;
    for (char c : t)
        plain =
            plain && c != '\t' && c != '\r' && c != '\n' && static_cast<unsigned char>(c) < 0x80;
    if (plain) {
        out.append(t);
        return;
    }
    std::string clean;
    for (size_t i = 0; i < t.size(); ++i) {
        // The CR of a CR LF pair is skipped and its LF becomes the single space; a lone CR or LF
        // also becomes a space.
        if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') continue;
        clean += (t[i] == '\t' || t[i] == '\r' || t[i] == '\n') ? ' ' : t[i];
    }
    appendUtf8(out, clean);
}

void appendHtml(std::string& out, std::string_view t) {
    // Escapes &, <, > and the double quote, then converts; a CR LF pair, a lone CR and a lone LF
    // each become one <br>.
    std::string clean;
    for (size_t i = 0; i < t.size(); ++i) {
        switch (t[i]) {
        case '&':
            clean += "&amp;";
            break;
        case '<':
            clean += "&lt;";
            break;
        case '>':
            clean += "&gt;";
            break;
        case '"':
            clean += "&quot;";
            break;
        case '\r':
            if (i + 1 < t.size() && t[i + 1] == '\n') ++i;
            clean += "<br>";
            break;
        case '\n':
            clean += "<br>";
            break;
        default:
            clean += t[i];
        }
    }
    appendUtf8(out, clean);
}

// The text of a default-view cell (column 1..11) of golfer record g.
void cellText(std::string& cell, const uint8_t* g, int column) {
    using namespace golfer;
    // Columns 1 to 11 match kColumns[column - 1]; any other number falls through to the Group
    // text.
    cell.clear();
    switch (column) {
    case 1:
        // Golfers not marked to print get an empty cell.
        if (g[PrintFlag]) cell = "Yes";
        break;
    case 2:
        appendInt(cell, i32(g + IDNum));
        break;
    case 3:
        cell.append(fieldText(g + LastName, LastNameWidth, true));
        cell += ", ";
        cell.append(fieldText(g + FirstName, FirstNameWidth, true));
        break;
    case 4:
        // Fixed-width fields are taken as stored, padding included, while the name goes through
        // fieldText.
        cell.append(reinterpret_cast<const char*>(g + IndexScreen), IndexScreenWidth);
        break;
    case 5:
        cell.append(reinterpret_cast<const char*>(g + HandicapScreen), HandicapScreenWidth);
        break;
    case 6:
        cell.append(reinterpret_cast<const char*>(g + HomePhone), PhoneWidth);
        break;
    case 7:
        cell.append(reinterpret_cast<const char*>(g + WorkPhone), PhoneWidth);
        break;
    case 8:
        appendInt(cell, i16(g + NewScores));
        break;
    case 9:
        appendInt(cell, i16(g + SeasonScores));
        break;
    case 10:
        appendInt(cell, i16(g + TotalScores));
        break;
    default:
        cell.append(reinterpret_cast<const char*>(g + GroupText), GroupTextWidth);
    }
}

} // namespace

size_t gridCellsFloor(const std::string& home, const std::string& name,
                      std::vector<std::string>& cells) {
    Roster r;
    // A roster that cannot be opened returns 0, the same as a roster with no golfers.
    if (!r.open(home, name, false)) return 0;
    const std::vector<int> order = gridOrder(r);
    // Row-major with 11 cells per golfer: golfer i's column c is cells[i * 11 + c - 1], always all
    // 11 columns whatever the handicap mode.
    cells.assign(order.size() * 11, std::string());
    size_t at = 0;
    for (int slot : order)
        for (int c = 1; c <= 11; ++c)
            cellText(cells[at++], r.golferAt(slot), c);
    return order.size();
}

FloorRun viewFloor(const std::string& home, const std::string& name, bool html,
                   const std::string& outPath) {
    FloorRun run;
    Roster r;
    if (!r.open(home, name, false)) {
        run.error = "the roster " + name + " cannot be opened";
        return run;
    }
    const std::vector<int> order = gridOrder(r);
    // Mode 2 renames column 4 to Factor and modes 100 and above drop it, so the two never apply
    // together.
    const bool factor = r.header[header::HandicapMode] == 2;
    const bool noIndex = r.header[header::HandicapMode] >= 100; // custom methods hide it
    // Bit 0 of OptionFlags turns on alternate row shading.
    const bool alternate = (i32(r.header + header::OptionFlags) & 1) != 0;
    std::vector<int> columns;
    for (int c = 1; c <= 11; ++c)
        if (!(c == 4 && noIndex)) columns.push_back(c);
    auto heading = [&](int c) -> std::string_view {
        return c == 4 && factor ? "Factor" : kColumns[c - 1].heading;
    };

    ChunkWriter w(outPath);
    std::string& out = w.buffer;
    std::string cell;
    // Tab-separated output: one heading row, then one row per golfer, each ended by CR LF.
    if (!html) {
        for (size_t i = 0; i < columns.size(); ++i) {
            if (i) out += '\t';
            out.append(heading(columns[i]));
        }
        out += "\r\n";
        for (int slot : order) {
            const uint8_t* g = r.golferAt(slot);
            for (size_t i = 0; i < columns.size(); ++i) {
                if (i) out += '\t';
                cellText(cell, g, columns[i]);
                appendTsv(out, cell);
            }
            out += "\r\n";
            // Called after each complete row, so any flush happens on a row boundary.
            w.flushIfFull();
        }
    } else {
        out += "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>Roster</title>\n"
               "</head>\n<body>\n<table style=\"border-collapse:collapse;table-layout:fixed\">\n"
               "<colgroup>";
        for (int c : columns) {
            out += "<col style=\"width:";
            appendInt(out, kColumns[c - 1].widthPx);
            out += "px\">";
        }
        out += "</colgroup>\n<tr style=\"height:17px\">";
        for (int c : columns) {
            out += "<th style=\"border:1px solid #C0C0C0;font-family:'MS Sans Serif';font-size:8pt;"
                   "font-weight:bold;color:#000000;background:#FFFFFF;text-align:center;"
                   "vertical-align:middle;white-space:pre-wrap;\">";
            out.append(heading(c));
            out += "</th>";
        }
        out += "</tr>\n";
        int row = 0;
        for (int slot : order) {
            const uint8_t* g = r.golferAt(slot);
            // ++row runs only when shading is on; rows count from 1, so the first row is FFFFFF
            // and every second one FFFFC0.
            const char* back = alternate && ++row % 2 == 0 ? "FFFFC0;" : "FFFFFF;";
            out += "<tr style=\"height:17px\">";
            for (int c : columns) {
                out += kCellStart;
                out += back;
                out += kAlignCss[static_cast<int>(kColumns[c - 1].align)];
                out += "vertical-align:middle;\">";
                cellText(cell, g, c);
                appendHtml(out, cell);
                out += "</td>";
            }
            out += "</tr>\n";
            w.flushIfFull();
        }
        out += "</table>\n</body>\n</html>\n";
    }
    // A failure in the final write fails the whole run, and no count is printed.
    if (!w.finish()) {
        run.error = "File Print NOT successful.";
        return run;
    }
    // The count covers every golfer in the grid, not only those marked to print.
    run.printed = std::to_string(order.size()) + " golfers written to " + outPath + "\n";
    return run;
}

} // namespace bw::floors
