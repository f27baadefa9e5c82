// The program's widgets: the grid over an engine sheet, the progress control and the
// validated entry boxes.
#include "widgets/entry_boxes.h"
#include "widgets/fonts.h"
#include "widgets/sheet_view.h"
#include "widgets/working.h"

#include <QCalendarWidget>
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

using bw::Sheet;
using bw::app::SheetModel;
using bw::app::SheetView;
using bw::app::Working;
using namespace bw::app;

namespace {

// A sheet whose data cell (r, c) holds "r.c" and whose headings are "H c".
Sheet numberedSheet(int rows, int cols) {
    // Data cells are addressed from 1 and row 0 holds the column headings, so sheet cell (1, 1) is
    // the model's (0, 0) and the heading of column c is set at (0, c).
    Sheet s(rows, cols);
    for (int c = 1; c <= cols; ++c)
        s.setText(0, c, "H" + std::to_string(c));
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c)
            s.setText(r, c, std::to_string(r) + "." + std::to_string(c));
    return s;
}

// Model rows and columns are zero-based, one less than the sheet's, so shown(m, 0, 0) reads sheet
// cell (1, 1).
QString shown(const SheetModel& m, int row, int col) {
    return m.data(m.index(row, col), Qt::DisplayRole).toString();
}

} // namespace

// Each private slot is a QtTest case, run in the order declared. A slot with a _data twin runs
// once per row that the twin adds with newRow, and reads that row's columns with QFETCH.
class WidgetsTest : public QObject {
    Q_OBJECT

  private slots:
    // ---- the model over a sheet
    void modelShowsCellsAndHeadings();
    void modelFollowsInsertAndRemove();
    void modelFollowsSortAndReset();
    void longFillIsOneReset();
    void modelWritesBackAndRespectsLocks();
    void checkBoxCells_data();
    void checkBoxCells();
    void modelLetsGoOfSheet();

    // ---- the view
    void twipsAndPixels_data();
    void twipsAndPixels();
    void viewAppliesSizesAndHiddenParts();
    void rowHeightsFollowInsertAndRemove();
    void frozenColumnsStayInPlace();
    void userWidthGoesToSheet();
    void headingsWrapInNarrowColumns();

    // ---- fonts
    void storedFontsMapToLinuxFaces_data();
    void storedFontsMapToLinuxFaces();
    void textMeasureFollowsFont();
    void applyFontsByKind();

    // ---- the progress control
    void workingBarIsProportional();
    void workingBarWaitsForDelay();
    void workingStopCancels();
    void workingKeepsOtherInputAway();

    // ---- the entry boxes
    void hcpAndIndexBoxes_data();
    void hcpAndIndexBoxes();
    void numberBoxes_data();
    void numberBoxes();
    void enteringSelectsAndLeavingFormats();
    void disabledHcpBoxSwallowsKeys();
    void pasteIsFiltered();
    void rangeMessages_data();
    void rangeMessages();
    void validBoxesSayNothing();
    void dateBox();
};

// Line breaks written as "\r\n" or as a lone "\r" come out as "\n", in cells and in headings
// alike.
void WidgetsTest::modelShowsCellsAndHeadings() {
    Sheet s = numberedSheet(3, 2);
    s.setText(2, 1, "Smith\r\nJohn");
    s.setText(0, 2, "Hole\r#1");
    // Row -1 stands for the whole column: the alignment shows on model (0, 1), a data row of sheet
    // column 2.
    s.setHAlign(-1, 2, bw::HAlign::Right);
    s.setForeColor(1, 1, 0xFF0000);
    s.setBackColor(1, 1, 0x00FF00);
    // The model reads the sheet on each data() call rather than holding a copy. The kind and texts
    // changed further down show through this same model without building it again.
    SheetModel m(s);
    QCOMPARE(m.rowCount(), 3);
    QCOMPARE(m.columnCount(), 2);
    QCOMPARE(shown(m, 0, 0), QString("1.1"));
    QCOMPARE(shown(m, 1, 0), QString("Smith\nJohn"));
    QCOMPARE(m.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QString("H1"));
    QCOMPARE(m.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Hole\n#1"));
    // Rows without a heading text are numbered.
    QCOMPARE(m.headerData(2, Qt::Vertical, Qt::DisplayRole).toInt(), 3);
    auto align = m.data(m.index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>();
    QVERIFY(align & Qt::AlignRight);
    // The colours set on sheet cell (1, 1) come back as brushes on model index (0, 0), the red and
    // green of 0xFF0000 and 0x00FF00.
    QCOMPARE(m.data(m.index(0, 0), Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
    QCOMPARE(m.data(m.index(0, 0), Qt::BackgroundRole).value<QBrush>().color(), QColor(0, 255, 0));
    // Decimal cells show their places; a text that is no number stays as it is.
    s.setKind(-1, 2, bw::CellKind::Decimal);
    s.setText(1, 2, "12.5");
    s.setText(2, 2, "0.125");
    s.setText(3, 2, "n/a");
    QCOMPARE(shown(m, 0, 1), QString("12.50"));
    // Two places with rounding: 0.125 shows as 0.13.
    QCOMPARE(shown(m, 1, 1), QString("0.13"));
    QCOMPARE(shown(m, 2, 1), QString("n/a"));
    // The edit role gives the stored text, so an edit starts from "12.5" and not from the shown
    // "12.50".
    QCOMPARE(m.data(m.index(0, 1), Qt::EditRole).toString(), QString("12.5"));
    // White cells leave the background to the view (alternating rows).
    QVERIFY(!m.data(m.index(1, 1), Qt::BackgroundRole).isValid());
}

// The model listens to the sheet: inserting, deleting or writing a cell on the sheet raises the
// matching Qt signal with model coordinates.
void WidgetsTest::modelFollowsInsertAndRemove() {
    Sheet s = numberedSheet(5, 2);
    SheetModel m(s);
    QSignalSpy inserted(&m, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&m, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);

    s.insertRows(2, 3); // before sheet row 2 = model row 1
    QCOMPARE(inserted.size(), 1);
    // The rowsInserted arguments are (parent, first, last): three rows inserted before sheet row 2
    // cover model rows 1 to 3.
    QCOMPARE(inserted[0][1].toInt(), 1);
    QCOMPARE(inserted[0][2].toInt(), 3);
    // Five rows plus three inserted gives eight.
    QCOMPARE(m.rowCount(), 8);
    // The old sheet row 2 is pushed down by three to sheet row 5, which is model row 4.
    QCOMPARE(shown(m, 4, 0), QString("2.1"));

    // Removes four rows from sheet row 1, which are model rows 0 to 3. That leaves the old "2.x"
    // row (sheet row 5) at the top, followed by the rows that were 3 to 5.
    s.deleteRows(1, 4);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed[0][1].toInt(), 0);
    QCOMPARE(removed[0][2].toInt(), 3);
    QCOMPARE(m.rowCount(), 4);
    QCOMPARE(shown(m, 0, 1), QString("2.2"));

    // A single cell write raises dataChanged for that one cell. Sheet (3, 2) is model (2, 1),
    // given as both the top-left and the bottom-right index.
    s.setText(3, 2, "x");
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed[0][0].toModelIndex(), m.index(2, 1));
    QCOMPARE(changed[0][1].toModelIndex(), m.index(2, 1));
}

// A sort only reorders rows, so the model raises layoutChanged. Resizing the whole sheet raises
// modelReset, together with at least one sheetSizesChanged.
void WidgetsTest::modelFollowsSortAndReset() {
    Sheet s(3, 1);
    s.setText(1, 1, "b");
    s.setText(2, 1, "c");
    s.setText(3, 1, "a");
    SheetModel m(s);
    QSignalSpy layout(&m, &QAbstractItemModel::layoutChanged);
    QSignalSpy reset(&m, &QAbstractItemModel::modelReset);
    QSignalSpy sizes(&m, &SheetModel::sheetSizesChanged);

    // Sorts rows 1 to 3 on column 1, with true giving ascending order, so "b c a" becomes "a b c".
    s.sortRows(1, 3, {{1, true}});
    QCOMPARE(layout.size(), 1);
    QCOMPARE(shown(m, 0, 0), QString("a"));
    QCOMPARE(shown(m, 2, 0), QString("c"));

    s.reset(7, 4);
    QCOMPARE(reset.size(), 1);
    QCOMPARE(m.rowCount(), 7);
    QCOMPARE(m.columnCount(), 4);
    QVERIFY(sizes.size() >= 1);
}

// While a SheetUpdate is alive the model gets no row-by-row signals. When it goes out of scope a
// single modelReset follows, so a view is not notified 30000 times.
void WidgetsTest::longFillIsOneReset() {
    Sheet s(0, 3);
    SheetModel m(s);
    QSignalSpy reset(&m, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&m, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
    {
        bw::SheetUpdate hold(s);
        s.setRowCount(10000);
        for (int r = 1; r <= 10000; ++r)
            for (int c = 1; c <= 3; ++c)
                s.setText(r, c, std::to_string(r));
    }
    QCOMPARE(reset.size(), 1);
    QCOMPARE(inserted.size(), 0);
    QCOMPARE(changed.size(), 0);
    QCOMPARE(m.rowCount(), 10000);
    // Model (9999, 2) is sheet row 10000, column 3, which was filled with its row number.
    QCOMPARE(shown(m, 9999, 2), QString("10000"));
}

void WidgetsTest::modelWritesBackAndRespectsLocks() {
    Sheet s = numberedSheet(2, 2);
    // Locking column 1 (row -1 meaning every row) clears the editable flag, and setData is then
    // refused with the sheet text left as it was.
    s.setLocked(-1, 1, true);
    // The limit counts characters, not bytes: "Zoë" is three characters but four bytes in UTF-8,
    // and it is kept whole.
    s.setMaxLength(-1, 2, 3);
    SheetModel m(s);
    QVERIFY(!(m.flags(m.index(0, 0)) & Qt::ItemIsEditable));
    QVERIFY(!m.setData(m.index(0, 0), "new", Qt::EditRole));
    QCOMPARE(s.text(1, 1), std::string("1.1"));
    QVERIFY(m.flags(m.index(0, 1)) & Qt::ItemIsEditable);
    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
    QVERIFY(m.setData(m.index(0, 1), QString("Zoë's"), Qt::EditRole));
    QCOMPARE(s.text(1, 2), std::string("Zoë")); // cut to the cell's limit, kept UTF-8
    QCOMPARE(changed.size(), 1);
}

// The texts that tick the box are "1", "-1", "True" and "Yes". Empty, "0", "False" and "no" leave
// it clear.
void WidgetsTest::checkBoxCells_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ticked");
    QTest::newRow("1") << "1" << true;
    QTest::newRow("-1") << "-1" << true;
    QTest::newRow("True") << "True" << true;
    QTest::newRow("Yes") << "Yes" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("False") << "False" << false;
    QTest::newRow("no") << "no" << false;
}

void WidgetsTest::checkBoxCells() {
    QFETCH(QString, text);
    QFETCH(bool, ticked);
    Sheet s(1, 1);
    s.setKind(-1, 1, bw::CellKind::CheckBox);
    s.setText(1, 1, text.toStdString());
    SheetModel m(s);
    QModelIndex i = m.index(0, 0);
    // The check state comes from the text, while the display role stays empty so that only the box
    // is drawn.
    QCOMPARE(m.data(i, Qt::CheckStateRole).toInt(), int(ticked ? Qt::Checked : Qt::Unchecked));
    QVERIFY(m.data(i, Qt::DisplayRole).toString().isEmpty()); // the box, not its text
    QVERIFY(m.flags(i) & Qt::ItemIsUserCheckable);
    // Flipping the check state writes "1" for ticked and "0" for clear back into the sheet,
    // whatever text was there before.
    QVERIFY(m.setData(i, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(s.text(1, 1), std::string(ticked ? "0" : "1"));
}

// A model registers itself as the sheet's one listener and takes that away again when destroyed. A
// view handing back its sheet with setSheet(nullptr) also leaves no listener behind.
void WidgetsTest::modelLetsGoOfSheet() {
    Sheet s(1, 1);
    {
        SheetModel m(s);
        QCOMPARE(s.listener(), static_cast<bw::SheetListener*>(&m));
    }
    QCOMPARE(s.listener(), nullptr);
    s.insertRows(1, 1); // nobody to tell: must not touch the gone model
    SheetView v;
    v.setSheet(&s);
    v.setSheet(nullptr);
    QCOMPARE(s.listener(), nullptr);
}

// Pixels are twips × dpi / 1440, rounded to the nearest pixel. At 96 dpi, 255 twips is 17 px and
// 1200 twips is 80 px, while 7 twips (0.47 px) gives 0 and 8 twips (0.53 px) gives 1.
void WidgetsTest::twipsAndPixels_data() {
    QTest::addColumn<int>("twips");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("pixels");
    QTest::newRow("inch at 96") << 1440 << 96.0 << 96;
    QTest::newRow("row height at 96") << 255 << 96.0 << 17;
    QTest::newRow("column at 96") << 1200 << 96.0 << 80;
    QTest::newRow("inch at 120") << 1440 << 120.0 << 120;
    QTest::newRow("half pixel rounds") << 7 << 96.0 << 0;
    QTest::newRow("half pixel up") << 8 << 96.0 << 1;
    QTest::newRow("zero") << 0 << 96.0 << 0;
}

void WidgetsTest::twipsAndPixels() {
    QFETCH(int, twips);
    QFETCH(double, dpi);
    QFETCH(int, pixels);
    // Converting pixels to twips and back must land on the same pixel count for each row,
    // including zero.
    QCOMPARE(SheetView::twipsToPixels(twips, dpi), pixels);
    // Whole pixels go to twips and back unchanged.
    QCOMPARE(SheetView::twipsToPixels(SheetView::pixelsToTwips(pixels, dpi), dpi), pixels);
}

// Sheet column and row n are view column and row n-1, so sheet column 1's 1440 twips (one inch)
// sets view column 0.
void WidgetsTest::viewAppliesSizesAndHiddenParts() {
    Sheet s = numberedSheet(4, 3);
    s.setColWidth(1, 1440);
    s.setColHidden(2, true);
    s.setRowHeight(2, 720);
    s.setRowHidden(3, true);
    s.setColWidth(0, 0); // no row headings
    SheetView v;
    v.resize(400, 300);
    v.setSheet(&s);
    // The view's own dpi is used for every conversion, so the checks hold on any screen.
    const double dpi = v.dpi();
    QCOMPARE(v.columnWidth(0), SheetView::twipsToPixels(1440, dpi));
    QVERIFY(v.isColumnHidden(1));
    QCOMPARE(v.rowHeight(1), SheetView::twipsToPixels(720, dpi));
    // View row 0 (sheet row 1) was never sized, so it has the sheet's default height.
    QCOMPARE(v.rowHeight(0), SheetView::twipsToPixels(Sheet::kDefaultRowHeight, dpi));
    QVERIFY(v.isRowHidden(2));
    QVERIFY(!v.verticalHeader()->isVisibleTo(&v));

    // Later changes to the sheet reach the view; a row no longer special goes back.
    s.setRowHeight(2, Sheet::kDefaultRowHeight);
    s.setRowHidden(3, false);
    s.setColHidden(2, false);
    // Going back to the default height also restores the view row, not just the rows the sheet
    // still marks as special.
    QCOMPARE(v.rowHeight(1), SheetView::twipsToPixels(Sheet::kDefaultRowHeight, dpi));
    QVERIFY(!v.isRowHidden(2));
    QVERIFY(!v.isColumnHidden(1));

    // Sorting moves a row's height with it.
    s.setRowHeight(4, 600);
    // A descending sort on column 1 puts "4.1" first, and its 600-twip height moves with it to
    // view row 0. The old first row, "1.1", ends up last at the default height.
    s.sortRows(1, 4, {{1, false}});
    QCOMPARE(v.rowHeight(0), SheetView::twipsToPixels(600, dpi));
    QCOMPARE(v.rowHeight(3), SheetView::twipsToPixels(Sheet::kDefaultRowHeight, dpi));

    // This is set as a plain field with no call that could tell the view, so applySheetLayout is
    // run to pick it up.
    s.showColHeaders = false;
    v.applySheetLayout();
    QVERIFY(!v.horizontalHeader()->isVisibleTo(&v));
}

void WidgetsTest::rowHeightsFollowInsertAndRemove() {
    Sheet s = numberedSheet(4, 2);
    s.setRowHeight(2, 600);
    s.setRowHidden(3, true);
    SheetView v;
    v.setSheet(&s);
    const double dpi = v.dpi();
    const int tall = SheetView::twipsToPixels(600, dpi);
    const int normal = SheetView::twipsToPixels(Sheet::kDefaultRowHeight, dpi);

    s.insertRows(1, 2); // the tall row is now sheet row 4, the hidden one row 5
    QCOMPARE(v.rowHeight(0), normal);
    QCOMPARE(v.rowHeight(3), tall);
    QVERIFY(v.isRowHidden(4));
    QVERIFY(!v.isRowHidden(2));

    s.deleteRows(1, 3); // the tall row is now row 1, the hidden one row 2
    QCOMPARE(v.rowHeight(0), tall);
    QVERIFY(v.isRowHidden(1));

    // A later full layout puts the rows that were special back to normal.
    s.setRowHeight(1, Sheet::kDefaultRowHeight);
    s.setRowHidden(2, false);
    // After resetting sheet rows 1 and 2, every row of the view is back to the default height and
    // shown.
    for (int r = 0; r < v.model()->rowCount(); ++r) {
        QCOMPARE(v.rowHeight(r), normal);
        QVERIFY(!v.isRowHidden(r));
    }
}

// With two frozen columns a second table view sits over the left edge. It shows only sheet columns
// 1 and 2, is exactly as wide as they are, and shares the main view's selection model, so a
// selection made in either one shows in both.
void WidgetsTest::frozenColumnsStayInPlace() {
    Sheet s = numberedSheet(50, 20);
    s.frozenCols = 2;
    SheetView v;
    v.resize(300, 200);
    v.setSheet(&s);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QTableView* f = v.frozenView();
    QVERIFY(f->isVisible());
    QVERIFY(!f->isColumnHidden(0) && !f->isColumnHidden(1));
    QVERIFY(f->isColumnHidden(2) && f->isColumnHidden(19));
    QCOMPARE(f->width(), v.columnWidth(0) + v.columnWidth(1));
    // A shared selection model is what keeps a selected cell highlighted across the frozen and
    // scrolling parts.
    QCOMPARE(f->selectionModel(), v.selectionModel());

    // Scrolling to the far right keeps the frozen columns where they were; scrolling
    // down moves both views together.
    v.scrollTo(v.model()->index(40, 19));
    QVERIFY(v.horizontalScrollBar()->value() > 0);
    QCOMPARE(f->horizontalScrollBar()->value(), 0);
    QCOMPARE(f->verticalScrollBar()->value(), v.verticalScrollBar()->value());
    QVERIFY(v.verticalScrollBar()->value() > 0);

    // A cell scrolled into sight is not left under the frozen columns.
    v.scrollTo(v.model()->index(0, 2));
    // Column 2 is the first one that is not frozen. Its left edge must come out past the frozen
    // view's width rather than behind it.
    QVERIFY(v.visualRect(v.model()->index(0, 2)).left() >= f->width());

    // Setting no frozen columns hides the overlay once the layout is applied again.
    s.frozenCols = 0;
    v.applySheetLayout();
    QVERIFY(!f->isVisible());
}

void WidgetsTest::userWidthGoesToSheet() {
    Sheet s = numberedSheet(3, 3);
    SheetView v;
    v.setSheet(&s);
    // View column 1 is sheet column 2. The drag's 150 px is stored on the sheet in twips at the
    // view's dpi.
    v.horizontalHeader()->resizeSection(1, 150); // as a drag of the column's edge does
    QCOMPARE(s.colWidth(2), SheetView::pixelsToTwips(150, v.dpi()));
    QCOMPARE(v.columnWidth(1), 150);
}

// A heading wider than its column wraps: the heading row grows to the lines the
// narrowest column needs and shrinks again when that column is widened.
void WidgetsTest::headingsWrapInNarrowColumns() {
    Sheet s = numberedSheet(3, 2);
    s.setText(0, 1, "Season Scores");
    s.setColWidth(1, 1440);
    s.setColWidth(2, 1440);
    SheetView v;
    v.resize(600, 300);
    v.setSheet(&s);
    // The heading row's height while every heading fits on one line, used as the baseline.
    const int oneLine = v.horizontalHeader()->height();
    // One line of the heading font, the smallest step by which the heading row can grow.
    const int lineHeight =
        QFontMetrics(v.model()->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>())
            .height();

    s.setColWidth(1, 800); // about one word of the heading to a line
    QVERIFY2(v.horizontalHeader()->height() >= oneLine + lineHeight,
             qPrintable(QString("heading row %1 px, one line %2 px")
                            .arg(v.horizontalHeader()->height())
                            .arg(oneLine)));
    // No frozen columns are set here, so the frozen view is checked only if it shows. When it
    // does, its heading row must keep the main heading row's height.
    if (v.frozenView()->isVisible())
        QCOMPARE(v.frozenView()->horizontalHeader()->height(), v.horizontalHeader()->height());

    v.horizontalHeader()->resizeSection(0, 400); // dragged wide by the user
    // Section 0 carries "Season Scores". Once it is wide again, the heading row goes back to its
    // one-line height.
    QCOMPARE(v.horizontalHeader()->height(), oneLine);
}

// ---- fonts

void WidgetsTest::storedFontsMapToLinuxFaces_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("fixedPitch");
    QTest::newRow("MS Sans Serif") << "MS Sans Serif"
                                   << "Liberation Sans" << false;
    QTest::newRow("Tahoma") << "Tahoma"
                            << "Liberation Sans" << false;
    QTest::newRow("Arial") << "Arial"
                           << "Liberation Sans" << false;
    QTest::newRow("empty") << ""
                           << "Liberation Sans" << false;
    QTest::newRow("Courier New") << "Courier New"
                                 << "Liberation Mono" << true;
    QTest::newRow("Times New Roman") << "Times New Roman"
                                     << "Liberation Serif" << false;
}

void WidgetsTest::storedFontsMapToLinuxFaces() {
    QFETCH(QString, stored);
    QFETCH(QString, family);
    QFETCH(bool, fixedPitch);
    bw::FontSpec font;
    font.name = stored.toStdString();
    font.size = 10;
    font.bold = true;
    font.italic = true;
    // Size, bold and italic carry over from the stored spec. Underline was not asked for and stays
    // off.
    QFont f = bw::app::qtFont(font);
    QCOMPARE(QFontInfo(f).family(), family); // the face really used on this machine
    QCOMPARE(QFontInfo(f).fixedPitch(), fixedPitch);
    QCOMPARE(f.pointSizeF(), 10.0);
    QVERIFY(f.bold() && f.italic() && !f.underline());
}

void WidgetsTest::textMeasureFollowsFont() {
    bw::app::QtTextMeasure m;
    bw::FontSpec f;
    const int one = m.textWidth("Handicap", f);
    QVERIFY(one > 60); // the margin and some text
    QVERIFY(m.textWidth("Handicap Handicap", f) > one);
    bw::FontSpec big = f;
    big.size = 16;
    QVERIFY(m.textWidth("Handicap", big) > one);
    // Lines: the widest decides the width, each adds to the height.
    QCOMPARE(m.textWidth("Hole\r\n#1", f), m.textWidth("Hole", f));
    QCOMPARE(m.textWidth("Hole\r#1", f), m.textWidth("Hole", f));
    const int h1 = m.textHeight("Hole", f), h2 = m.textHeight("Hole\n#1", f);
    // The second line adds to the height, but by less than a whole single-line height.
    QVERIFY(h2 > h1 && h2 < 2 * h1);
    // In monospace every character is as wide as every other.
    bw::FontSpec mono;
    // The name maps to Liberation Mono, so narrow and wide letters measure the same.
    mono.name = "Courier New";
    QCOMPARE(m.textWidth("iiii", mono), m.textWidth("WWWW", mono));
}

// applyFonts takes the grid's face first and then the face for labelled controls. Labels, buttons,
// index boxes and the progress control take the second face, the SheetView takes the first, and a
// plain QWidget is left without a font of its own.
void WidgetsTest::applyFontsByKind() {
    QWidget w;
    auto* label = new QLabel("Name", &w);
    auto* button = new QPushButton("OK", &w);
    auto* box = new IndexBox(&w);
    auto* grid = new SheetView(&w);
    auto* progress = new Working(&w);
    auto* other = new QWidget(&w);
    QFont big = label->font();
    big.setPointSize(14);
    label->setFont(big);
    bw::app::applyFonts(&w, "Courier New", "Times New Roman");
    QCOMPARE(QFontInfo(grid->font()).family(), QString("Liberation Mono"));
    for (QWidget* labelled : {static_cast<QWidget*>(label), static_cast<QWidget*>(button),
                              static_cast<QWidget*>(box), static_cast<QWidget*>(progress)})
        QCOMPARE(QFontInfo(labelled->font()).family(), QString("Liberation Serif"));
    // The label had been set to 14 points. Only its family is swapped, and the size stays.
    QCOMPARE(label->font().pointSize(), 14); // only the face changes
    QVERIFY(!other->testAttribute(Qt::WA_SetFont));
}

// ---- Working

void WidgetsTest::workingBarIsProportional() {
    QWidget window;
    auto* w = new Working(&window);
    w->setGeometry(0, 0, 400, 60);
    window.resize(400, 60);
    window.show();
    w->setClock([] { return qint64(0); });
    w->start("Loading...", 200, 0);
    QVERIFY(w->isVisible());
    QCOMPARE(w->label()->text(), QString("Loading..."));
    QCOMPARE(w->bar()->width(), 0);
    // The full bar is the label's width less 30 twips, which is 2 px at 96 dpi.
    const int full = w->label()->width() - SheetView::twipsToPixels(30, w->logicalDpiX());
    QVERIFY(full > 100);
    w->step(50);
    QCOMPARE(w->bar()->width(), full / 4);
    w->step(200);
    QCOMPARE(w->bar()->width(), full);
    w->step(500); // past the range: never past the end
    QCOMPARE(w->bar()->width(), full);
    // A run sets an override cursor, and stop() removes it along with hiding the control.
    QVERIFY(QApplication::overrideCursor() != nullptr);
    w->stop();
    QVERIFY(!w->isVisible());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

// With a delay of 3 the bar stays empty at a clock reading of 2999 and shows at 3000. The
// 2999/3000 edge shows that the clock counts milliseconds against a delay in seconds.
void WidgetsTest::workingBarWaitsForDelay() {
    QWidget window;
    auto* w = new Working(&window);
    w->setGeometry(0, 0, 400, 60);
    window.show();
    qint64 now = 0;
    w->setClock([&now] { return now; });
    w->start("Selecting...", 10, 3);
    now = 2999;
    w->step(5);
    QCOMPARE(w->bar()->width(), 0); // a short run never shows the bar
    now = 3000;
    w->step(5);
    // Past the delay, step 5 of 10 draws half a bar, so the width is above zero.
    QVERIFY(w->bar()->width() > 0);
    w->stop();
    // Starting again begins with an empty bar.
    now = 0;
    w->start("Again", 10, 3);
    // A new start resets the bar, even though the last run had drawn some of it.
    QCOMPARE(w->bar()->width(), 0);
    w->stop();
}

// The Stop button marks the run as cancelled, a new start clears that mark, and
// setCancellable(false) hides the button for later runs.
void WidgetsTest::workingStopCancels() {
    QWidget window;
    auto* w = new Working(&window);
    window.resize(400, 80);
    window.show();
    w->start("Loading...", 10, 0);
    QVERIFY(!w->cancelled());
    QVERIFY(w->stopButton()->isVisible());
    QTest::mouseClick(w->stopButton(), Qt::LeftButton);
    QVERIFY(w->cancelled());
    w->stop();
    w->start("Loading...", 10, 0); // a new run is not cancelled
    QVERIFY(!w->cancelled());
    w->stop();
    w->setCancellable(false);
    w->start("Loading...", 10, 0);
    QVERIFY(!w->stopButton()->isVisible());
    w->stop();
}

// During a run, step() lets queued events through so the window repaints and the
// Stop button can be clicked, but a click meant for anything else is dropped.
void WidgetsTest::workingKeepsOtherInputAway() {
    QWidget window;
    auto* w = new Working(&window);
    auto* other = new QPushButton("Other", &window);
    other->setGeometry(0, 100, 80, 30);
    w->setGeometry(0, 0, 400, 80);
    window.resize(400, 140);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy otherClicks(other, &QPushButton::clicked);

    // The clicks are posted to the event queue rather than sent. They arrive only when something
    // processes events, which during a run is step().
    auto postClick = [](QWidget* target) {
        const QPointF at = QPointF(target->rect().center());
        const QPointF global = QPointF(target->mapToGlobal(at.toPoint()));
        QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonPress, at, global,
                                                            Qt::LeftButton, Qt::LeftButton,
                                                            Qt::NoModifier));
        QCoreApplication::postEvent(target,
                                    new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    };
    qint64 now = 0;
    w->setClock([&now] { return now; });
    w->start("Working", 100, 0);
    postClick(other);
    postClick(w->stopButton());
    now += 39; // within the pause between two rounds of events: nothing gets through
    w->step(1);
    QVERIFY(!w->cancelled());
    // At 40 ms the queued events are handled: the Stop click gets through and cancels the run, and
    // the click on the other button is dropped.
    now += 1;
    w->step(1);
    QVERIFY(w->cancelled());
    QCOMPARE(otherClicks.size(), 0);
    w->stop();

    // Idle again: the other button works.
    postClick(other);
    QCoreApplication::processEvents();
    QCOMPARE(otherClicks.size(), 1);
}

// ---- entry boxes

namespace {

// Types keys into a box, one key event per character as a user would.
void typeInto(QLineEdit* box, const QString& keys) {
    for (QChar ch : keys) {
        // Key_unknown with only the character's text, so the box has to react to the text the
        // event carries.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(box, &press);
    }
}

} // namespace

// An index box turns "-" into "+", and a sign typed after digits replaces them, so "3-4" becomes
// "+4". N and L marks are uppercased, and a mark cuts the text to one decimal once the box is
// left. A second point is dropped while typing, and a value that is too big empties the box. An
// hcp box's style is its number of decimals: 14.6 in style 0 leaves as "15". A plus value is held
// as a negative number.
void WidgetsTest::hcpAndIndexBoxes_data() {
    QTest::addColumn<QString>("box"); // "index", or "hcp" and its style
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("typed"); // the text while typing
    QTest::addColumn<QString>("left");  // the text once left
    QTest::addColumn<double>("value");
    QTest::newRow("plus index") << "index"
                                << "+1.2"
                                << "+1.2"
                                << "+1.2" << -1.2;
    QTest::newRow("minus is plus") << "index"
                                   << "-1.2"
                                   << "+1.2"
                                   << "+1.2" << -1.2;
    QTest::newRow("sign after digits") << "index"
                                       << "3-4"
                                       << "+4"
                                       << "+4.0" << -4.0;
    QTest::newRow("nine-hole mark") << "index"
                                    << "12.3n"
                                    << "12.3N"
                                    << "12.3N" << 12.3;
    QTest::newRow("nine-hole ceiling mark") << "index"
                                            << "12.3nl"
                                            << "12.3NL"
                                            << "12.3NL" << 12.3;
    QTest::newRow("mark cuts decimals") << "index"
                                        << "12.34l"
                                        << "12.34L"
                                        << "12.3L" << 12.3;
    QTest::newRow("mark first refused") << "index"
                                        << "l5"
                                        << "5"
                                        << "5.0" << 5.0;
    QTest::newRow("one point") << "index"
                               << "1.2.3"
                               << "1.23"
                               << "1.2" << 1.2;
    QTest::newRow("too big clears") << "index"
                                    << "123"
                                    << ""
                                    << "" << 0.0;
    QTest::newRow("letters dropped") << "index"
                                     << "a9x"
                                     << "9"
                                     << "9.0" << 9.0;
    QTest::newRow("hcp style 0 rounds") << "hcp0"
                                        << "14.6"
                                        << "14.6"
                                        << "15" << 15.0;
    QTest::newRow("hcp style 1") << "hcp1"
                                 << "14.66"
                                 << "14.66"
                                 << "14.7" << 14.7;
    QTest::newRow("hcp style 2") << "hcp2"
                                 << "+2"
                                 << "+2"
                                 << "+2.00" << -2.0;
    QTest::newRow("hcp too far below") << "hcp0"
                                       << "+10"
                                       << ""
                                       << "" << 0.0;
}

void WidgetsTest::hcpAndIndexBoxes() {
    QFETCH(QString, box);
    QFETCH(QString, keys);
    QFETCH(QString, typed);
    QFETCH(QString, left);
    QFETCH(double, value);
    if (box == "index") {
        IndexBox b;
        typeInto(&b, keys);
        QCOMPARE(b.text(), typed);
        QCOMPARE(b.indexText(), left);
        QCOMPARE(b.indexValue(), float(value));
    } else {
        HcpBox b;
        // The digit ending "hcp0", "hcp1" or "hcp2" is the style.
        b.setHcpStyle(box.back().digitValue());
        typeInto(&b, keys);
        QCOMPARE(b.text(), typed);
        QCOMPARE(b.hcpText(), left);
        QCOMPARE(b.hcpValue(), float(value));
    }
}

// Each row gives the text while typing and the text once normalised. An integer box of 1..30 takes
// at most two digits and pulls values into its range, with empty becoming 1. Money keeps two
// decimals, and a typed "-" replaces what came before it. Ratings keep one or two decimals up to
// 99.9, and slopes take digits only, up to 199.
void WidgetsTest::numberBoxes_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("left");
    QTest::newRow("integer above limit") << "int1-30"
                                         << "45"
                                         << "45"
                                         << "30";
    QTest::newRow("integer below limit") << "int1-30"
                                         << "0"
                                         << "0"
                                         << "1";
    QTest::newRow("integer digits only") << "int1-30"
                                         << "1a.-2"
                                         << "12"
                                         << "12";
    QTest::newRow("integer two digits") << "int1-30"
                                        << "123"
                                        << "12"
                                        << "12";
    QTest::newRow("integer empty") << "int1-30"
                                   << ""
                                   << ""
                                   << "1";
    QTest::newRow("money two decimals") << "money"
                                        << "-12.5"
                                        << "-12.5"
                                        << "-12.50";
    QTest::newRow("money sign replaces") << "money"
                                         << "12-3"
                                         << "-3"
                                         << "-3.00";
    QTest::newRow("money one point, no letters") << "money"
                                                 << "1e2.5.5"
                                                 << "12.55"
                                                 << "12.55";
    QTest::newRow("money too big clears") << "money"
                                          << "1000000"
                                          << ""
                                          << "0.00";
    QTest::newRow("money largest") << "money"
                                   << "999999.99"
                                   << "999999.99"
                                   << "999999.99";
    QTest::newRow("rating one decimal") << "rating1"
                                        << "72.345"
                                        << "72.345"
                                        << "72.3";
    QTest::newRow("rating two decimals") << "rating2"
                                         << "72.345"
                                         << "72.345"
                                         << "72.35";
    QTest::newRow("rating limited") << "rating1"
                                    << "120"
                                    << "120"
                                    << "99.9";
    QTest::newRow("rating keys") << "rating1"
                                 << "7-a1.5.2"
                                 << "71.52"
                                 << "71.5";
    QTest::newRow("slope limited") << "slope"
                                   << "250"
                                   << "250"
                                   << "199";
    QTest::newRow("slope keys") << "slope"
                                << "1.1-3"
                                << "113"
                                << "113";
}

void WidgetsTest::numberBoxes() {
    QFETCH(QString, box);
    QFETCH(QString, keys);
    QFETCH(QString, typed);
    QFETCH(QString, left);
    // One owning pointer to the EntryBox base serves every kind of box, so typing and normalise()
    // go through the same calls.
    std::unique_ptr<EntryBox> b;
    if (box.startsWith("int")) {
        auto* i = new IntegerBox;
        i->setIntMin(1);
        i->setIntMax(30);
        b.reset(i);
    } else if (box == "money") {
        b.reset(new CurrBox);
    } else if (box.startsWith("rating")) {
        auto* r = new RatingBox;
        r->setDecimalPlaces(box.back().digitValue());
        b.reset(r);
    } else {
        b.reset(new SlopeBox);
    }
    typeInto(b.get(), keys);
    QCOMPARE(b->text(), typed);
    // normalise() settles the text as each kind of box formats it.
    b->normalise();
    QCOMPARE(b->text(), left);
}

// Focus moving into the box selects all of its text. The typed text replaces the selection, and
// focus moving out again formats it to one decimal. QTRY is used because focus events arrive
// through the event loop.
void WidgetsTest::enteringSelectsAndLeavingFormats() {
    QWidget w;
    auto* index = new IndexBox(&w);
    auto* other = new QLineEdit(&w);
    auto* lay = new QVBoxLayout(&w);
    lay->addWidget(index);
    lay->addWidget(other);
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    index->setIndexValue(12.3f);
    other->setFocus();
    index->setFocus();
    QTRY_COMPARE(index->selectedText(), QString("12.3"));
    typeInto(index, "+4"); // the sign's rule looks past the selection it replaces
    QCOMPARE(index->text(), QString("+4"));
    other->setFocus();
    QTRY_COMPARE(index->text(), QString("+4.0"));
}

void WidgetsTest::disabledHcpBoxSwallowsKeys() {
    QWidget w;
    auto* hcp = new HcpBox(&w);
    auto* other = new QLineEdit(&w);
    auto* lay = new QVBoxLayout(&w);
    lay->addWidget(hcp);
    lay->addWidget(other);
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    hcp->setHcpValue(12.0f);
    hcp->setHcpEnabled(false);
    // The box is greyed by taking the button colour as its base while staying enabled, so
    // hcpValue() still reads the value.
    QVERIFY(hcp->isEnabled()); // greyed, not disabled: it still gives its value
    QCOMPARE(hcp->palette().color(QPalette::Base), hcp->palette().color(QPalette::Button));
    hcp->setFocus();
    QTest::keyClicks(hcp, "5");
    QTest::keyClick(hcp, Qt::Key_Backspace);
    // Typing "5" and Backspace both leave "12" untouched.
    QCOMPARE(hcp->text(), QString("12"));
    QCOMPARE(hcp->hcpValue(), 12.0f);
    QTest::mouseClick(hcp, Qt::LeftButton);
    // A click does not keep focus on the greyed box.
    QTRY_VERIFY(!hcp->hasFocus());
    hcp->setHcpEnabled(true);
    hcp->setText("");
    typeInto(hcp, "7");
    // Once enabled again the box takes typed keys as usual.
    QCOMPARE(hcp->text(), QString("7"));
}

void WidgetsTest::pasteIsFiltered() {
    SlopeBox slope;
    QGuiApplication::clipboard()->setText("1a2-3");
    // Pasted text goes through the same filter as typed keys, so "1a2-3" gives "123".
    QTest::keySequence(&slope, QKeySequence::Paste);
    QCOMPARE(slope.text(), QString("123"));
}

// "rating18/0" names an 18-hole rating with 0 for men, and "/1" means ladies, as the messages
// show. An 18-hole rating is expected between 45 and 90, a 9-hole rating between 25 and 45, and a
// slope between 55 and 199.
void WidgetsTest::rangeMessages_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::newRow("integer 0 of 1..30") << "int"
                                        << "0"
                                        << "Need a correct value"
                                        << "Value must be between 1 and 30";
    QTest::newRow("integer 45 of 1..30") << "int"
                                         << "45"
                                         << "Need a correct value"
                                         << "Value must be between 1 and 30";
    QTest::newRow("18-hole rating, men")
        << "rating18/0"
        << "40.0"
        << "Need a correct rating"
        << "18 hole Rating is usually between 45 and 90\nIf men do not have a rating for this "
           "tee, enter the ladies' rating.\n\nIf your course is not rated enter par.";
    QTest::newRow("9-hole rating, ladies")
        << "rating9/1"
        << "46"
        << "Need a correct rating"
        << "9 hole Rating is usually between 25 and 45\nIf ladies do not have a rating for this "
           "tee, enter the men's rating.\n\nIf your course is not rated enter par.";
    QTest::newRow("slope 0") << "slope"
                             << "0"
                             << "Need a correct slope"
                             << "Slope must be between 55 and 199\nIf your course is not sloped "
                                "type in 113.";
    QTest::newRow("slope 54") << "slope"
                              << "54"
                              << "Need a correct slope"
                              << "Slope must be between 55 and 199\nIf your course is not "
                                 "sloped type in 113.";
}

void WidgetsTest::rangeMessages() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(QString, message);
    bw::ScriptedAsker asker;
    bool ok = true;
    if (box == "int") {
        IntegerBox b;
        b.setIntMin(1);
        b.setIntMax(30);
        b.setText(text);
        ok = b.intValid(asker);
    } else if (box.startsWith("rating")) {
        RatingBox b;
        b.setText(text);
        // mid(6) drops "rating", the part before '/' is the hole count and the part after it is
        // the second argument.
        ok = b.ratingValid(asker, box.mid(6).section('/', 0, 0).toInt(),
                           box.section('/', 1).toInt());
    } else {
        SlopeBox b;
        b.setText(text);
        ok = b.slopeValid(asker);
    }
    QVERIFY(!ok);
    // A refused value shows exactly one message through the asker, with the title and text given
    // in the row.
    QCOMPARE(asker.shown.size(), size_t(1));
    QCOMPARE(QString::fromStdString(asker.shown[0].message.title), title);
    QCOMPARE(QString::fromStdString(asker.shown[0].message.text), message);
}

void WidgetsTest::validBoxesSayNothing() {
    bw::ScriptedAsker asker;
    IntegerBox i;
    i.setIntMin(1);
    i.setIntMax(30);
    i.setText("30");
    QVERIFY(i.intValid(asker));
    RatingBox nine;
    nine.setText("40.0");
    // A nine-hole rating of 40 falls inside 25..45.
    QVERIFY(nine.ratingValid(asker, 9)); // a nine-hole rating of 40 is usual
    RatingBox any;
    any.setText("12");
    QVERIFY(any.ratingValid(asker, 27)); // other hole counts always pass
    SlopeBox s;
    for (const char* t : {"55", "199", "250"}) { // 250 becomes 199
        s.setText(t);
        QVERIFY2(s.slopeValid(asker), t);
    }
    QCOMPARE(asker.shown.size(), size_t(0));
}

void WidgetsTest::dateBox() {
    DateBox d;
    // A new box holds today's date.
    QCOMPARE(d.dateValue(), bw::todayDate()); // starts with today
    d.setText("");
    // The x is dropped, the text reads as month/day/year, and "07/04/24" is 4 July 2024.
    typeInto(&d, "07/04/24x");
    QCOMPARE(d.text(), QString("07/04/24"));
    QCOMPARE(d.dateValue(), bw::dateFromParts(2024, 7, 4));
    // A day that does not exist, or a year outside 1980..2079, gives way to the date held.
    for (const char* bad : {"02/30/24", "01/01/1979", "1/1/2080", "7"}) {
        d.setText(bad);
        QCOMPARE(d.dateValue(), bw::dateFromParts(2024, 7, 4));
        QCOMPARE(d.text(), QString("07/04/24"));
    }
    // A stored date outside the range is kept until the user changes it.
    d.setDateValue(0);
    // A value of 0 shows as 12/30/1899 with a four-digit year, and the box hands it back
    // unchanged.
    QCOMPARE(d.text(), QString("12/30/1899"));
    QCOMPARE(d.dateValue(), 0.0);
    d.setDateValue(std::nan(""));
    QCOMPARE(d.dateValue(), bw::todayDate());
    // The calendar offers the box's years and writes the chosen day.
    d.setDateValue(bw::dateFromParts(2001, 2, 3));
    // The calendar opens on the held day and offers only 1980 to 2079. Choosing a day writes it as
    // "03/04/02" and closes the calendar.
    d.showCalendar();
    QVERIFY(d.calendar()->isVisible());
    QCOMPARE(d.calendar()->selectedDate(), QDate(2001, 2, 3));
    QCOMPARE(d.calendar()->minimumDate(), QDate(1980, 1, 1));
    QCOMPARE(d.calendar()->maximumDate(), QDate(2079, 12, 31));
    emit d.calendar()->activated(QDate(2002, 3, 4));
    QCOMPARE(d.text(), QString("03/04/02"));
    QVERIFY(!d.calendar()->isVisible());
}

// QTEST_MAIN builds the application object and runs every private slot of WidgetsTest.
QTEST_MAIN(WidgetsTest)
#include "widgets_test.moc"
