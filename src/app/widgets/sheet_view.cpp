/*
 * Shows a bw::Sheet in a table view through SheetModel, with SheetDelegate drawing each cell's
 * grid lines, borders and centred check box. setSheet builds the model and calls applySheetLayout,
 * which turns the sheet's twip sizes into column widths, row heights, heading height and frozen
 * columns. customRows_ lists the view rows given their own height or hidden, so a later pass can
 * reset them. Frozen columns are a second QTableView sharing model and selection, laid over the
 * left edge and scrolled up and down with the main view. The applying_ flag keeps the view's own
 * size changes from being written back to the sheet.
 */
#include "widgets/sheet_view.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>

namespace bw::app {

namespace {

// The colour is packed with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0x336699
// gives (51, 102, 153).
QColor qtColor(bw::Color c) {
    return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

// Every style other than Dashed, Dotted and None draws a solid line.
Qt::PenStyle penStyle(BorderStyle s) {
    switch (s) {
    case BorderStyle::Dashed:
        return Qt::DashLine;
    case BorderStyle::Dotted:
        return Qt::DotLine;
    case BorderStyle::None:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

// Null when the index's model is not a SheetModel; the delegate then falls back to the stock item
// behaviour.
const bw::Sheet* sheetOf(const QModelIndex& index) {
    auto* m = qobject_cast<const SheetModel*>(index.model());
    return m ? &m->sheet() : nullptr;
}

// Draws a cell as the sheet formats it: the grid lines the sheet asks for (the view's
// own grid is off, since it can show neither one direction alone nor a colour), the
// cell's borders, and a centred check box for check-box cells.
class SheetDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // A check-box cell is drawn in two passes: the item's background and selection without the
    // style's own indicator, then one indicator centred in the cell. The lines come last so no
    // background paints over them.
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bw::Sheet* sheet = sheetOf(index);
        if (!sheet) return QStyledItemDelegate::paint(p, option, index);
        const int r = index.row() + 1, c = index.column() + 1;
        const bw::CellFormat& f = sheet->format(r, c);
        if (f.kind == CellKind::CheckBox) {
            QStyleOptionViewItem opt = option;
            initStyleOption(&opt, index);
            // Without this the style would also draw its own check box at the cell's left.
            opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
            const QWidget* w = option.widget;
            QStyle* style = w ? w->style() : QApplication::style();
            style->drawControl(QStyle::CE_ItemViewItem, &opt, p, w);
            QStyleOptionViewItem box = option;
            box.rect = checkRect(option, w);
            // The box is drawn without the focus state, and its on or off state comes from the
            // model's CheckStateRole.
            box.state &= ~QStyle::State_HasFocus;
            box.state |= index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On
                                                                               : QStyle::State_Off;
            style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, p, w);
        } else {
            QStyledItemDelegate::paint(p, option, index);
        }
        paintLines(p, option.rect, *sheet, f);
    }

    // Check-box cells toggle on a left-button release anywhere inside the cell or on Space. A
    // double click is swallowed, so no text editor opens. Any other cell gets the stock handling.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        const bw::Sheet* sheet = sheetOf(index);
        if (!sheet || sheet->format(index.row() + 1, index.column() + 1).kind != CellKind::CheckBox)
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        // A locked check box offers no ItemIsUserCheckable, so it ignores clicks and keys.
        if (!(index.flags() & Qt::ItemIsUserCheckable)) return false;
        bool toggle = false;
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(event);
            toggle =
                me->button() == Qt::LeftButton && option.rect.contains(me->position().toPoint());
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            return true; // no editor for a check box
        } else if (event->type() == QEvent::KeyPress) {
            toggle = static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
        }
        if (!toggle) return false;
        const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        // SheetModel::setData turns the new state into the sheet text "1" or "0".
        return model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }

    // The line editor stops typing at the cell's maxLength, the same limit SheetModel::setData
    // cuts pasted or set text to.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        const bw::Sheet* sheet = sheetOf(index);
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && sheet) {
            int max = sheet->format(index.row() + 1, index.column() + 1).maxLength;
            if (max > 0) line->setMaxLength(max);
        }
        return editor;
    }

  private:
    // A square as wide as the style's check indicator, centred on the cell.
    static QRect checkRect(const QStyleOptionViewItem& option, const QWidget* w) {
        QStyle* style = w ? w->style() : QApplication::style();
        const int size = style->pixelMetric(QStyle::PM_IndicatorWidth, &option, w);
        QRect box(0, 0, size, size);
        box.moveCenter(option.rect.center());
        return box;
    }

    // Sheet grid lines go only on a cell's right and bottom edges, so an edge two cells share is
    // drawn once. A pen width of 0 draws one-pixel lines, and save/restore gives the painter back
    // its pen.
    static void paintLines(QPainter* p, const QRect& rect, const bw::Sheet& sheet,
                           const bw::CellFormat& f) {
        p->save();
        const QPoint tl = rect.topLeft(), tr = rect.topRight(), bl = rect.bottomLeft(),
                     br = rect.bottomRight();
        if (sheet.gridStyle != BorderStyle::None && (sheet.showHGrid || sheet.showVGrid)) {
            p->setPen(QPen(qtColor(sheet.gridColor), 0, penStyle(sheet.gridStyle)));
            if (sheet.showVGrid) p->drawLine(tr, br);
            if (sheet.showHGrid) p->drawLine(bl, br);
        }
        // The order matches f.borders: 0 left, 1 right, 2 top, 3 bottom.
        const QLine edges[4] = {{tl, bl}, {tr, br}, {tl, tr}, {bl, br}};
        for (int e = 0; e < 4; ++e) {
            const Border& b = f.borders[static_cast<size_t>(e)];
            if (b.style == BorderStyle::None) continue;
            p->setPen(QPen(qtColor(b.color), 0, penStyle(b.style)));
            p->drawLine(edges[e]);
        }
        p->restore();
    }
};

} // namespace

// The built-in grid is off because SheetDelegate draws the sheet's own lines.
SheetView::SheetView(QWidget* parent) : QTableView(parent) {
    setShowGrid(false);
    setItemDelegate(new SheetDelegate(this));
    // Per-pixel scrolling makes the horizontal scroll value a pixel offset, which the
    // frozen-column arithmetic in moveCursor and scrollTo adds to.
    setHorizontalScrollMode(ScrollPerPixel);
    setWordWrap(false);
    // A minimum of 1 keeps very small twip sizes from being raised to the style's default minimum.
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setHighlightSections(false);
    // Headings wrap instead of being cut short with "...".
    horizontalHeader()->setTextElideMode(Qt::ElideNone);
    // A dragged section reaches the sheet through these handlers, which ignore sizes set while
    // applying_ is true.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) { userResizedColumn(section, size); });
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) { userResizedRow(section, size); });

    // The frozen columns: a second view over the same model and selection, laid over
    // the left edge; it scrolls only up and down, with the main view.
    frozen_ = new QTableView(this);
    frozen_->setObjectName(QStringLiteral("frozenColumns"));
    frozen_->setShowGrid(false);
    frozen_->setItemDelegate(new SheetDelegate(frozen_));
    // Keyboard focus and the current cell stay with the main view.
    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->verticalHeader()->hide();
    frozen_->verticalHeader()->setMinimumSectionSize(1);
    frozen_->horizontalHeader()->setMinimumSectionSize(1);
    // Frozen widths are only copied from the main view, never dragged here.
    frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    frozen_->horizontalHeader()->setHighlightSections(false);
    frozen_->horizontalHeader()->setTextElideMode(Qt::ElideNone);
    // The overlay is scrolled only by the main view's vertical bar, so it has no bars of its own.
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setFrameShape(QFrame::NoFrame);
    frozen_->setWordWrap(false);
    frozen_->hide();
    // The frozen view is painted above the main viewport, covering the first columns.
    viewport()->stackUnder(frozen_);
    // The two bars are linked both ways. QAbstractSlider::setValue emits nothing when the value is
    // unchanged, so the pair stops after one round.
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
}

// The new model is created and handed to both views before the old one is deleted.
void SheetView::setSheet(bw::Sheet* sheet) {
    SheetModel* old = model_;
    sheet_ = sheet;
    model_ = sheet ? new SheetModel(*sheet, this) : nullptr;
    setModel(model_);
    frozen_->setModel(model_);
    if (model_) {
        // Sharing the selection model means a cell selected in either view shows as selected in
        // both.
        frozen_->setSelectionModel(selectionModel());
        // A size change this view makes itself is skipped, rather than relaying out the whole
        // sheet again.
        connect(model_, &SheetModel::sheetSizesChanged, this, [this] {
            if (!applying_) applySheetLayout();
        });
        // The headers move their sections' sizes with inserted and removed rows; only
        // the new rows need the sheet's look, and the list of special rows shifts.
        connect(model_, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex&, int first, int last) {
                    // Rows inserted at view rows first to last push later custom rows down:
                    // inserting 4..5 moves a custom row 6 to 8.
                    for (int& r : customRows_)
                        if (r >= first) r += last - first + 1;
                    // Only the new rows are checked for their own height or hidden state.
                    applyRowLayout(first, last);
                });
        connect(model_, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex&, int first, int last) {
                    // Custom rows inside the removed range are dropped, and later ones move up by
                    // the count removed.
                    std::erase_if(customRows_, [&](int r) { return r >= first && r <= last; });
                    for (int& r : customRows_)
                        if (r > last) r -= last - first + 1;
                });
    }
    delete old; // after the views let go of it; it unregisters from its sheet
    // The list refers to the old model's rows. applySheetLayout rebuilds it for the new sheet.
    customRows_.clear();
    if (sheet_) applySheetLayout();
}

// Falls back to 96 when the widget reports no positive logical DPI.
double SheetView::dpi() const {
    const int d = logicalDpiY();
    return d > 0 ? d : 96.0;
}

// 1440 twips make an inch: 1440 twips at 96 dpi is 96 px, and 255 twips is lround(17.0) = 17 px.
int SheetView::twipsToPixels(int twips, double dpi) {
    return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

// The inverse, giving 0 when dpi is not positive: 100 px at 96 dpi is 1500 twips.
int SheetView::pixelsToTwips(int pixels, double dpi) {
    return dpi > 0 ? static_cast<int>(std::lround(pixels * 1440.0 / dpi)) : 0;
}

void SheetView::applySheetLayout() {
    if (!sheet_ || !model_) return;
    // The flag keeps the sectionResized signals from setColumnWidth out of the sheet.
    applying_ = true;
    const bw::Sheet& s = *sheet_;
    const double d = dpi();

    horizontalHeader()->setVisible(s.showColHeaders);
    // Column 0 is the row-heading column. Its width sets the heading width, and a width of 0 hides
    // the headings.
    const bool rowHeads = s.showRowHeaders && s.colWidth(0) > 0;
    verticalHeader()->setVisible(rowHeads);
    if (rowHeads) verticalHeader()->setMinimumWidth(twipsToPixels(s.colWidth(0), d));

    for (int c = 1; c <= s.colCount(); ++c) {
        const int w = twipsToPixels(s.colWidth(c), d);
        if (columnWidth(c - 1) != w) setColumnWidth(c - 1, w);
        if (isColumnHidden(c - 1) != s.colHidden(c)) setColumnHidden(c - 1, s.colHidden(c));
    }
    applying_ = false;
    // The order matters. Row heights come first, the heading height needs the final column widths,
    // and the frozen view copies widths and is placed under the finished headings.
    applyRowLayout();
    fitHeaderHeight();
    applyFrozenColumns();
}

// Rows at the sheet's default height share the header's default section size, so a
// large sheet costs nothing here; only rows with their own height or hidden are set.
void SheetView::applyRowLayout(int firstRow, int lastRow) {
    // View rows are 0-based and sheet rows 1-based. The range is clamped to the view rows that
    // exist.
    if (!sheet_) return;
    applying_ = true;
    const bw::Sheet& s = *sheet_;
    const double d = dpi();
    QTableView* views[2] = {this, frozen_};
    for (int r = std::max(firstRow, 0); r <= std::min(lastRow, s.rowCount() - 1); ++r) {
        const int h = s.rowHeight(r + 1);
        const bool hidden = s.rowHidden(r + 1);
        if (h == s.defaultRowHeight && !hidden) continue;
        customRows_.push_back(r);
        for (QTableView* v : views) {
            v->verticalHeader()->resizeSection(r, std::max(1, twipsToPixels(h, d)));
            // Each hidden or resized row is set in both views so the frozen rows line up with the
            // main ones.
            if (hidden) v->setRowHidden(r, true);
        }
    }
    applying_ = false;
}

// First puts every row listed in customRows_ back to the default height and unhides it, then
// rescans every sheet row and lists those with their own height or hidden.
void SheetView::applyRowLayout() {
    if (!sheet_) return;
    applying_ = true;
    const bw::Sheet& s = *sheet_;
    const double d = dpi();
    // A default of 255 twips at 96 dpi gives a default section size of 17 px, never less than 1.
    const int def = std::max(1, twipsToPixels(s.defaultRowHeight, d));
    QHeaderView* heads[2] = {verticalHeader(), frozen_->verticalHeader()};
    QTableView* views[2] = {this, frozen_};
    for (QHeaderView* h : heads)
        if (h->defaultSectionSize() != def) h->setDefaultSectionSize(def);
    const int rows = s.rowCount();
    for (int r : customRows_) {
        // Rows past the end no longer exist and need no reset.
        if (r >= rows) continue;
        for (int v = 0; v < 2; ++v) {
            heads[v]->resizeSection(r, def);
            views[v]->setRowHidden(r, false);
        }
    }
    customRows_.clear();
    for (int r = 1; r <= rows; ++r) {
        const int h = s.rowHeight(r);
        const bool hidden = s.rowHidden(r);
        if (h == s.defaultRowHeight && !hidden) continue;
        customRows_.push_back(r - 1);
        for (int v = 0; v < 2; ++v) {
            heads[v]->resizeSection(r - 1, std::max(1, twipsToPixels(h, d)));
            if (hidden) views[v]->setRowHidden(r - 1, true);
        }
    }
    applying_ = false;
}

// The tallest heading of the shown columns, wrapped at its column's width.
int SheetView::wrappedHeaderHeight() const {
    if (!model_) return 0;
    const QHeaderView* h = horizontalHeader();
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    int tallest = 0;
    for (int c = 0; c < model_->columnCount(); ++c) {
        if (isColumnHidden(c) || columnWidth(c) <= 0) continue;
        const QString text = model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        if (text.isEmpty()) continue;
        const QVariant font = model_->headerData(c, Qt::Horizontal, Qt::FontRole);
        const QFontMetrics fm(font.isValid() ? font.value<QFont>() : h->font());
        // A height of 1 << 20 leaves the text room enough that boundingRect reports its full
        // wrapped height.
        const QRect room(0, 0, std::max(1, columnWidth(c) - 2 * margin), 1 << 20);
        const QRect used = fm.boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, text);
        tallest = std::max(tallest, used.height() + 2 * margin);
    }
    return tallest;
}

// The heading row is as tall as the sheet says, and never shorter than its texts
// need when each wraps at its column's width.
void SheetView::fitHeaderHeight() {
    if (!sheet_ || !sheet_->showColHeaders) return;
    QHeaderView* h = horizontalHeader();
    // Clears the fixed height set last time before the new one is worked out.
    h->setMinimumHeight(0);
    h->setMaximumHeight(QWIDGETSIZE_MAX);
    // The height is the largest of the sheet's row 0 height, the header's own size hint and the
    // wrapped headings.
    const int want = std::max({twipsToPixels(sheet_->rowHeight(0), dpi()), h->sizeHint().height(),
                               wrappedHeaderHeight()});
    h->setFixedHeight(want);
    // Both headings share one height so the frozen rows stay level with the main rows.
    frozen_->horizontalHeader()->setFixedHeight(want);
}

void SheetView::applyFrozenColumns() {
    // Clamped to 0..colCount, so frozenCols larger than the sheet freezes every column.
    frozenCols_ = sheet_ ? std::clamp(sheet_->frozenCols, 0, sheet_->colCount()) : 0;
    if (frozenCols_ == 0) {
        frozen_->hide();
        return;
    }
    const int cols = sheet_->colCount();
    frozen_->horizontalHeader()->setVisible(sheet_->showColHeaders);
    for (int c = 0; c < cols; ++c) {
        // The overlay shows only the first frozenCols_ columns that the main view also shows, at
        // the main view's widths.
        const bool hide = c >= frozenCols_ || isColumnHidden(c);
        if (frozen_->isColumnHidden(c) != hide) frozen_->setColumnHidden(c, hide);
        if (!hide) frozen_->setColumnWidth(c, columnWidth(c));
    }
    frozen_->show();
    placeFrozenView();
}

int SheetView::frozenWidth() const {
    int w = 0;
    for (int c = 0; c < frozenCols_; ++c)
        if (!isColumnHidden(c)) w += columnWidth(c);
    return w;
}

// The overlay sits right of the row headings and inside the frame, starting at the heading row. It
// is as wide as the frozen columns but never wider than the viewport.
void SheetView::placeFrozenView() {
    if (frozenCols_ == 0 || !frozen_->isVisible()) return;
    const int head = horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0;
    const int left = verticalHeader()->isVisible() ? verticalHeader()->width() : 0;
    frozen_->setGeometry(left + frameWidth(), frameWidth(),
                         std::min(frozenWidth(), viewport()->width()), viewport()->height() + head);
    // Keeps the overlay's rows level with the main view after its geometry changes.
    frozen_->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

// Our own size changes are applied to both views by the layout routines; a size the
// user dragged is copied to the frozen view and becomes the sheet's size (views save it).
void SheetView::userResizedColumn(int section, int newSize) {
    if (applying_ || !sheet_) return;
    if (frozenCols_ > 0 && section < frozenCols_) {
        frozen_->setColumnWidth(section, newSize);
        placeFrozenView();
    }
    // A hidden column's width is not written back, so the sheet keeps it for when the column is
    // shown.
    if (isColumnHidden(section)) return;
    applying_ = true;
    // While applying_ is set, a sheetSizesChanged raised by this write is ignored, so the sheet is
    // not laid out again.
    sheet_->setColWidth(section + 1, pixelsToTwips(newSize, dpi()));
    applying_ = false;
    fitHeaderHeight(); // a narrower column may wrap its heading onto another line
}

void SheetView::userResizedRow(int section, int newSize) {
    if (applying_ || !sheet_) return;
    // Every row drag is copied to the overlay, frozen column or not.
    if (frozenCols_ > 0) frozen_->verticalHeader()->resizeSection(section, newSize);
    if (isRowHidden(section)) return;
    applying_ = true;
    // A 20 px drag at 96 dpi is stored as 300 twips.
    sheet_->setRowHeight(section + 1, pixelsToTwips(newSize, dpi()));
    applying_ = false;
    // Listing the row lets a later full applyRowLayout reset it before rescanning.
    if (std::find(customRows_.begin(), customRows_.end(), section) == customRows_.end())
        customRows_.push_back(section);
}

void SheetView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    // The overlay's size depends on the viewport's, so it is placed again after every resize.
    placeFrozenView();
}

void SheetView::updateGeometries() {
    QTableView::updateGeometries();
    placeFrozenView();
}

// Moving left into columns hidden under the frozen ones scrolls them into sight.
QModelIndex SheetView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    QModelIndex current = QTableView::moveCursor(action, modifiers);
    if (frozenCols_ > 0 && current.isValid() && current.column() >= frozenCols_) {
        const int fw = frozenWidth();
        const int x = visualRect(current).left();
        if (x < fw) horizontalScrollBar()->setValue(horizontalScrollBar()->value() + x - fw);
    }
    return current;
}

void SheetView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // Horizontal scrolling is undone, so a frozen cell never shifts the other columns sideways.
    if (frozenCols_ > 0 && index.isValid() && index.column() < frozenCols_) {
        // A frozen cell is always in sight sideways: scroll only up or down.
        const int keep = horizontalScrollBar()->value();
        QTableView::scrollTo(index, hint);
        horizontalScrollBar()->setValue(keep);
        return;
    }
    QTableView::scrollTo(index, hint);
    // After the stock scroll, a cell left under the overlay is brought out past its right edge, as
    // in moveCursor.
    if (frozenCols_ > 0 && index.isValid()) {
        const int fw = frozenWidth();
        const int x = visualRect(index).left();
        if (x < fw) horizontalScrollBar()->setValue(horizontalScrollBar()->value() + x - fw);
    }
}

// Returns 1-based sheet coordinates, or 0 when there is no current cell.
int SheetView::currentSheetRow() const {
    QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

int SheetView::currentSheetCol() const {
    QModelIndex i = currentIndex();
    return i.isValid() ? i.column() + 1 : 0;
}

// Takes 1-based sheet coordinates. Outside the model, QAbstractTableModel::index gives an invalid
// index.
void SheetView::setCurrentSheetCell(int row, int col) {
    if (!model_) return;
    setCurrentIndex(model_->index(row - 1, col - 1));
}

} // namespace bw::app
