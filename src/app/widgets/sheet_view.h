// The grid: a QTableView over a model that shows an engine Sheet and follows its
// change notifications. Sizes come from the sheet in twips (1440 to the inch) at the
// screen's resolution; frozen columns stay in place while the rest scrolls.
#pragma once
// moc of Qt 6.4 cannot read the C++20 library headers the engine's headers pull in
// (<compare>, <concepts>); it needs none of their declarations.
#ifndef Q_MOC_RUN
#include "views/sheet.h"
#include "views/text_measure.h"
#endif

#include <QAbstractTableModel>
#include <QFont>
#include <QTableView>

#include <map>
#include <vector>

namespace bw::app {

class SheetModel : public QAbstractTableModel, public bw::SheetListener {
    Q_OBJECT
  public:
    explicit SheetModel(bw::Sheet& sheet, QObject* parent = nullptr);
    ~SheetModel() override;
    bw::Sheet& sheet() { return sheet_; }
    const bw::Sheet& sheet() const { return sheet_; }

    // Model rows and columns are the sheet's data rows and columns (sheet row r is
    // model row r - 1); headings come from row 0 and column 0.
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // SheetListener
    void cellsChanged(int firstRow, int firstCol, int lastRow, int lastCol) override;
    void rowsInserted(int at, int count) override;
    void rowsRemoved(int at, int count) override;
    void colsInserted(int at, int count) override;
    void colsRemoved(int at, int count) override;
    void sorted(int firstRow, int lastRow) override;
    void sizesChanged() override;
    void reset() override;

    // A check-box cell's text read as ticked ("", "0", "false" and "no" are not).
    static bool isTicked(const std::string& text);

  signals:
    void sheetSizesChanged();

  private:
    const QFont& fontFor(const bw::FontSpec& font) const;

    bw::Sheet& sheet_;
    mutable std::map<bw::FontSpec, QFont> fonts_; // qtFont results, made once per font
};

class SheetView : public QTableView {
    Q_OBJECT
  public:
    explicit SheetView(QWidget* parent = nullptr);
    // Shows sheet (not owned; it must outlive the view or be replaced first).
    void setSheet(bw::Sheet* sheet);
    bw::Sheet* sheet() const { return sheet_; }
    SheetModel* sheetModel() const { return model_; }
    // Applies the sheet's widths, heights, hidden parts, frozen columns and grid
    // settings to the view.
    void applySheetLayout();
    // Sheet row and column of the current cell (1-based data coordinates, 0 when none).
    int currentSheetRow() const;
    int currentSheetCol() const;
    void setCurrentSheetCell(int row, int col);

    static int twipsToPixels(int twips, double dpi);
    static int pixelsToTwips(int pixels, double dpi);
    // The view's resolution (logical dots per inch of its screen).
    double dpi() const;

    // The view that holds the frozen columns over the left edge (hidden when none).
    QTableView* frozenView() const { return frozen_; }

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void updateGeometries() override;

  private:
    void applyRowLayout();
    void applyRowLayout(int firstRow, int lastRow); // model rows just inserted
    void applyFrozenColumns();
    void placeFrozenView();
    void fitHeaderHeight();
    int wrappedHeaderHeight() const;
    int frozenWidth() const;
    void userResizedColumn(int section, int newSize);
    void userResizedRow(int section, int newSize);

    bw::Sheet* sheet_ = nullptr;
    SheetModel* model_ = nullptr;
    QTableView* frozen_ = nullptr;
    int frozenCols_ = 0;
    bool applying_ = false;       // our own size changes are not written back
    std::vector<int> customRows_; // model rows given a height or hidden last time
};

// Text measured with the screen's font metrics, for fitting widths and heights.
class QtTextMeasure : public bw::TextMeasure {
  public:
    int textWidth(std::string_view text, const bw::FontSpec& font) const override;
    int textHeight(std::string_view text, const bw::FontSpec& font) const override;
};

// The Qt font for a stored font: "MS Sans Serif", "Tahoma" and "Arial" go to the
// desktop's sans-serif face and "Courier New" to a monospaced one.
QFont qtFont(const bw::FontSpec& font);

} // namespace bw::app
