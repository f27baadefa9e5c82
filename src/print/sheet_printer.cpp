/*
 * Paints a PrintGrid's pages with QPainter in twips. layoutGrid measures how tall wrapped row-0
 * headings print and passes that to layoutSheetPages. drawGridPage paints one page of that layout:
 * the header at full size, then the table moved under the header and scaled, cell by cell through
 * drawCell (ground, grid line, borders, then a check box or text). printGrid sets the printer's
 * paper from the setup, turns printer dots into twips and draws the chosen pages in turn.
 * printGridToPdf runs printGrid into a temporary PDF and copies it over the target only when
 * printing succeeded.
 */
#include "sheet_printer.h"

#include "common/text.h"
#include "stored_fonts.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>
#include <QTemporaryFile>

#include <algorithm>

namespace bw::print {

namespace {

constexpr Color kShadow = 0xD8D8D8; // headings' ground with "Shadow Headers"

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// Color is packed as 0xRRGGBB, so 0x102030 gives red 0x10, green 0x20 and blue 0x30; with colour
// off, all three take the qGray value of that colour.
QColor printColor(Color c, const SheetPrintSetup& setup) {
    QColor q((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
    if (!setup.color) {
        const int g = qGray(q.rgb());
        q = QColor(g, g, g);
    }
    return q;
}

// The stored font sized in twips: the painter works in twips, so a point is 20 units.
QFont twipFont(const FontSpec& face) {
    QFont font = storedFont(face);
    // The pixel size is in the painter's twip units, rounded: a 10-point font becomes 200 and 8.5
    // points become 170. The floor of 1 keeps sizes near zero valid.
    font.setPixelSize(std::max(1, static_cast<int>(face.size * 20 + 0.5)));
    return font;
}

// Blank text, "0", "false" and "no" (in any case, around any spaces) leave the box empty; any
// other text such as "1", "yes" or "x" ticks it.
bool checked(const std::string& t) {
    const std::string v = trim(t);
    return !v.empty() && v != "0" && !equalsNoCase(v, "false") && !equalsNoCase(v, "no");
}

// Every "{page}" in the text is replaced, so "Page {page} of the list" on the third page prints
// "Page 3 of the list".
QString headerText(const std::string& text, int pageNumber) {
    return qs(text).replace(QLatin1String(kPageNumberField), QString::number(pageNumber));
}

// The lines stack down from the top of the printable area, each as tall as headerLineHeight gives.
// All three texts share one rectangle and differ only in alignment and font. This runs before the
// table's scale, so the header keeps full size whatever smart printing does.
void drawHeader(QPainter& p, const SheetPrintSetup& setup, QRectF area, int pageNumber) {
    double y = area.top();
    for (const PageHeaderLine& line : setup.header) {
        const QRectF r(area.left(), y, area.width(), headerLineHeight(line));
        p.setPen(printColor(kBlack, setup));
        p.setFont(twipFont(line.sideFont));
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, headerText(line.left, pageNumber));
        p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, headerText(line.right, pageNumber));
        p.setFont(twipFont(line.centreFont));
        p.drawText(r, Qt::AlignHCenter | Qt::AlignVCenter, headerText(line.centre, pageNumber));
        y += r.height();
    }
}

Qt::PenStyle penStyle(BorderStyle s) {
    switch (s) {
    case BorderStyle::Dashed:
        return Qt::DashLine;
    case BorderStyle::Dotted:
        return Qt::DotLine;
    default:
        return Qt::SolidLine;
    }
}

// A heading is any cell of row 0 or column 0. With shadowed headings its ground replaces the
// cell's own back colour, and white grounds are not filled at all.
void drawCell(QPainter& p, const PrintGrid& grid, int row, int col, const QRectF& rect) {
    const Sheet& sheet = *grid.sheet;
    const SheetPrintSetup& setup = grid.setup;
    const CellFormat& f = sheet.format(row, col);
    const bool heading = row == 0 || col == 0;
    const Color ground = heading && setup.shadowHeaders ? kShadow : f.back;
    if (ground != kWhite) p.fillRect(rect, printColor(ground, setup));
    if (setup.gridLines) {
        // Pen width 0 is Qt's cosmetic pen: one device pixel wide whatever the twip scale.
        p.setPen(QPen(printColor(sheet.gridColor, setup), 0, penStyle(sheet.gridStyle)));
        p.drawRect(rect);
    }
    // The edges are listed left, right, top, bottom, so f.borders[e] is drawn on edges[e] in that
    // order, with a 10-twip pen.
    const QLineF edges[4] = {{rect.topLeft(), rect.bottomLeft()},
                             {rect.topRight(), rect.bottomRight()},
                             {rect.topLeft(), rect.topRight()},
                             {rect.bottomLeft(), rect.bottomRight()}};
    for (int e = 0; e < 4; ++e)
        if (f.borders[e].style != BorderStyle::None) {
            p.setPen(QPen(printColor(f.borders[e].color, setup), 10, penStyle(f.borders[e].style)));
            p.drawLine(edges[e]);
        }

    const std::string& text = sheet.text(row, col);
    // The text keeps 30 twips clear of each side of the cell; the top and bottom are not inset.
    const QRectF inner = rect.adjusted(30, 0, -30, 0);
    p.setPen(printColor(f.fore, setup));
    if (!heading && f.kind == CellKind::CheckBox) {
        // The box is at most 160 twips square and shrinks to fit smaller cells. Headings never
        // draw as boxes, only as text.
        const double side = std::min(160.0, std::min(inner.width(), inner.height()));
        QRectF box(0, 0, side, side);
        box.moveCenter(inner.center());
        p.drawRect(box);
        if (checked(text)) {
            p.drawLine(box.topLeft(), box.bottomRight());
            p.drawLine(box.topRight(), box.bottomLeft());
        }
        return;
    }
    if (text.empty()) return;
    int flags = f.hAlign == HAlign::Right    ? Qt::AlignRight
                : f.hAlign == HAlign::Center ? Qt::AlignHCenter
                                             : Qt::AlignLeft;
    flags |= f.vAlign == VAlign::Top      ? Qt::AlignTop
             : f.vAlign == VAlign::Bottom ? Qt::AlignBottom
                                          : Qt::AlignVCenter;
    if (f.multiLine) flags |= Qt::TextWordWrap;
    p.setFont(twipFont(f.font));
    // The clip is saved and restored so each cell's text is cut at its own rectangle while the
    // page area's clip still applies.
    p.save();
    p.setClipRect(inner, Qt::IntersectClip);
    p.drawText(inner, flags, qs(text));
    p.restore();
}

} // namespace

namespace {

// Row 0's height with each printed heading wrapped into its column, as the screen
// shows headings such as "Season Scores" on two lines.
double wrappedHeadingHeight(const Sheet& sheet) {
    // Only multi-line headings in visible columns wider than 60 twips count. Each is wrapped into
    // its column's width less 60, with room for any height, and 60 is added back. A heading that
    // wraps to two 280-twip lines gives 620. The result stays 0 when no heading wraps, which
    // layoutSheetPages takes as keeping row 0's own height.
    double tallest = 0;
    for (int c = 1; c <= sheet.colCount(); ++c) {
        const std::string& text = sheet.text(0, c);
        if (text.empty() || sheet.colHidden(c) || sheet.colWidth(c) <= 60) continue;
        const CellFormat& f = sheet.format(0, c);
        if (!f.multiLine) continue;
        const QFontMetricsF metrics(twipFont(f.font));
        const QRectF room(0, 0, sheet.colWidth(c) - 60, 1e6);
        tallest =
            std::max(tallest, metrics.boundingRect(room, Qt::TextWordWrap, qs(text)).height() + 60);
    }
    return tallest;
}

} // namespace

SheetPageLayout layoutGrid(const PrintGrid& grid) {
    // A grid without a sheet is laid out as an empty Sheet, so the layout can still be built.
    static const Sheet empty;
    const Sheet& sheet = grid.sheet ? *grid.sheet : empty;
    return layoutSheetPages(sheet, grid.setup, grid.setup.paperWidth, grid.setup.paperHeight,
                            wrappedHeadingHeight(sheet));
}

void drawGridPage(QPainter& p, const PrintGrid& grid, const SheetPageLayout& layout, int page) {
    // Pages outside the layout, or a grid without a sheet, draw nothing.
    if (!grid.sheet || page < 0 || page >= layout.pageCount()) return;
    const Sheet& sheet = *grid.sheet;
    const SheetPrintSetup& setup = grid.setup;
    const auto& m = setup.marginsTwips;
    // Negative margins count as 0, and the area's width and height never drop below 0.
    const QRectF area(std::max(0, m[0]), std::max(0, m[2]),
                      std::max(0, setup.paperWidth - std::max(0, m[0]) - std::max(0, m[1])),
                      std::max(0, setup.paperHeight - std::max(0, m[2]) - std::max(0, m[3])));
    p.save();
    p.setClipRect(area);
    drawHeader(p, setup, area, page + 1);

    const PagePart part = layout.pages[static_cast<size_t>(page)];
    // The bands are copied so the heading row and column can be put in front of this page's own
    // rows and columns.
    std::vector<int> rows = layout.rowBands[static_cast<size_t>(part.rowBand)];
    std::vector<int> cols = layout.colBands[static_cast<size_t>(part.colBand)];
    if (layout.colHeadingRow) rows.insert(rows.begin(), 0);
    if (layout.rowHeadingCol) cols.insert(cols.begin(), 0);

    // The move comes before the scale, so the margin and header offsets stay in full twips while
    // only the table shrinks.
    p.translate(area.left(), area.top() + layout.headerHeight);
    p.scale(layout.scale, layout.scale);
    double y = 0;
    for (int r : rows) {
        // Row 0 prints at the height the layout chose, which can be taller than the sheet's own.
        const double h = r == 0 ? layout.headingHeight : sheet.rowHeight(r);
        double x = 0;
        for (int c : cols) {
            const double w = sheet.colWidth(c);
            drawCell(p, grid, r, c, QRectF(x, y, w, h));
            x += w;
        }
        y += h;
    }
    // The frame's width is the sum of this page's printed column widths and its height is the y
    // the rows ended at, drawn with a 20-twip pen.
    if (setup.border && !rows.empty() && !cols.empty()) {
        double width = 0;
        for (int c : cols)
            width += sheet.colWidth(c);
        p.setPen(QPen(printColor(kBlack, setup), 20));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(0, 0, width, y));
    }
    p.restore();
}

// last of 0 or less, or past the page count, becomes the last page, and first rises to at least 1.
// With 5 pages, first 3 and last 0 print pages 3 to 5. A range left empty is reported as success
// with no page printed.
PrintOutcome printGrid(const PrintGrid& grid, QPrinter& printer, int first, int last) {
    PrintOutcome out;
    if (!grid.sheet) {
        out.error = "There is no grid to print.";
        return out;
    }
    const SheetPageLayout layout = layoutGrid(grid);
    const int count = layout.pageCount();
    if (last <= 0 || last > count) last = count;
    first = std::max(1, first);
    if (first > last) {
        out.ok = true; // nothing in the range
        return out;
    }
    // Twips over 20 give points: 12240 by 15840 twips is 612 by 792 points.
    const QSizeF paper(grid.setup.paperWidth / 20.0, grid.setup.paperHeight / 20.0);
    printer.setFullPage(true);
    printer.setDocName(qs(grid.setup.jobName));
    // A paper wider than tall is given as its portrait size with landscape orientation: 15840 by
    // 12240 twips becomes a 612 by 792 page turned sideways.
    const bool landscape = paper.width() > paper.height();
    printer.setPageLayout(
        QPageLayout(QPageSize(landscape ? paper.transposed() : paper, QPageSize::Point, QString(),
                              QPageSize::FuzzyOrientationMatch),
                    landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&printer)) {
        out.error = "The printer could not be opened.";
        return out;
    }
    // There are 1440 twips to an inch, so at 600 dots per inch each twip is drawn at 600/1440 of a
    // dot.
    painter.scale(printer.resolution() / 1440.0, printer.resolution() / 1440.0);
    for (int page = first; page <= last; ++page) {
        // A new sheet is asked for only between pages, never before the first.
        if (page > first && !printer.newPage()) {
            painter.end();
            out.error = "The printer refused a new sheet.";
            return out;
        }
        drawGridPage(painter, grid, layout, page - 1);
        ++out.pagesPrinted;
    }
    out.ok = painter.end();
    if (!out.ok) out.error = "The printer could not finish the document.";
    return out;
}

// The target is opened first, so a path that cannot be written fails before anything is drawn. The
// temporary file is opened only to get a unique name and is closed so the printer can write it. A
// failed print cancels the target, leaving any old file whole, and the temporary file is removed
// when it goes out of scope.
PrintOutcome printGridToPdf(const PrintGrid& grid, const QString& path, int first, int last) {
    PrintOutcome out;
    // Drawn into a temporary file that replaces the target only when complete.
    QSaveFile target(path);
    if (!target.open(QIODevice::WriteOnly)) {
        out.error = "The file could not be written: " + path;
        return out;
    }
    QTemporaryFile drawn;
    if (!drawn.open()) {
        out.error = "No temporary file for the document.";
        return out;
    }
    drawn.close();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(drawn.fileName());
    out = printGrid(grid, printer, first, last);
    if (!out.ok) {
        target.cancelWriting();
        return out;
    }
    QFile pdf(drawn.fileName());
    if (!pdf.open(QIODevice::ReadOnly) || target.write(pdf.readAll()) < 0 || !target.commit()) {
        out.ok = false;
        out.error = "The file could not be written: " + path;
    }
    return out;
}

} // namespace bw::print
