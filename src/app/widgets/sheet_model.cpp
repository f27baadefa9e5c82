#include "widgets/sheet_view.h"

#include "common/numbers.h"
#include "widgets/qt_text.h"

#include <QBrush>
#include <QColor>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace bw::app {

namespace {

QString cellText(const std::string& text) {
    QString s = toQtUtf8(text);
    // The sheet keeps the line breaks it was given (CR, LF or CR LF); Qt draws LF.
    if (s.contains(QLatin1Char('\r'))) {
        s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    return s;
}

// Fixed-width record texts arrive padded with spaces; shown as they are, a padded
// phone number would be cut short with "..." in a column wide enough for its digits.
QString shownText(const std::string& text) {
    QString s = cellText(text);
    qsizetype end = s.size();
    while (end > 0 && s.at(end - 1) == QLatin1Char(' '))
        --end;
    s.truncate(end);
    return s;
}

// A decimal cell shows a number with its cell's places (halves away from zero, as
// the spreadsheet formats do); any other text as it is.
QString decimalText(const std::string& text, int decimals) {
    if (text.empty()) return {};
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return cellText(text);
    std::string pattern = "0";
    if (decimals > 0)
        pattern += "." + std::string(static_cast<size_t>(std::min(decimals, 15)), '0');
    return toQtUtf8(bw::FormatNumber(v, pattern));
}

QColor qtColor(bw::Color c) {
    return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

Qt::Alignment qtAlignment(const bw::CellFormat& f) {
    Qt::Alignment a = f.hAlign == HAlign::Right    ? Qt::AlignRight
                      : f.hAlign == HAlign::Center ? Qt::AlignHCenter
                                                   : Qt::AlignLeft;
    a |= f.vAlign == VAlign::Top      ? Qt::AlignTop
         : f.vAlign == VAlign::Bottom ? Qt::AlignBottom
                                      : Qt::AlignVCenter;
    return a;
}

} // namespace

SheetModel::SheetModel(bw::Sheet& sheet, QObject* parent)
    : QAbstractTableModel(parent), sheet_(sheet) {
    sheet_.setListener(this);
}

SheetModel::~SheetModel() {
    if (sheet_.listener() == this) sheet_.setListener(nullptr);
}

bool SheetModel::isTicked(const std::string& t) {
    if (t.empty() || t == "0") return false;
    QString s = toQtUtf8(t).trimmed().toLower();
    return s != QLatin1String("false") && s != QLatin1String("no") && s != QLatin1String("0");
}

const QFont& SheetModel::fontFor(const bw::FontSpec& font) const {
    auto it = fonts_.find(font);
    if (it == fonts_.end()) it = fonts_.emplace(font, qtFont(font)).first;
    return it->second;
}

int SheetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : sheet_.rowCount();
}

int SheetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : sheet_.colCount();
}

QVariant SheetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int r = index.row() + 1, c = index.column() + 1;
    const bw::CellFormat& f = sheet_.format(r, c);
    const bool check = f.kind == CellKind::CheckBox;
    switch (role) {
    case Qt::DisplayRole:
        if (check) return {};
        if (f.kind == CellKind::Decimal) return decimalText(sheet_.text(r, c), f.decimals);
        return shownText(sheet_.text(r, c));
    case Qt::EditRole:
        return cellText(sheet_.text(r, c));
    case Qt::CheckStateRole:
        if (!check) return {};
        return isTicked(sheet_.text(r, c)) ? Qt::Checked : Qt::Unchecked;
    case Qt::FontRole:
        return fontFor(f.font);
    case Qt::ForegroundRole:
        return QBrush(qtColor(f.fore));
    case Qt::BackgroundRole:
        // White cells take the view's base colours, so alternating rows show.
        if (f.back == bw::kWhite) return {};
        return QBrush(qtColor(f.back));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(qtAlignment(f));
    default:
        return {};
    }
}

QVariant SheetModel::headerData(int section, Qt::Orientation o, int role) const {
    const int r = o == Qt::Horizontal ? 0 : section + 1;
    const int c = o == Qt::Horizontal ? section + 1 : 0;
    if (r > sheet_.rowCount() || c > sheet_.colCount()) return {};
    switch (role) {
    case Qt::DisplayRole: {
        const std::string& t = sheet_.text(r, c);
        if (t.empty() && o == Qt::Vertical) return section + 1;
        return cellText(t);
    }
    case Qt::FontRole:
        return fontFor(sheet_.format(r, c).font);
    case Qt::TextAlignmentRole:
        // Column headings wrap onto more lines in narrow columns ("Season Scores").
        return o == Qt::Horizontal ? QVariant(int(Qt::AlignCenter | Qt::TextWordWrap))
                                   : QVariant::fromValue(qtAlignment(sheet_.format(r, c)));
    default:
        return {};
    }
}

Qt::ItemFlags SheetModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const bw::CellFormat& f = sheet_.format(index.row() + 1, index.column() + 1);
    if (!f.locked)
        fl |= f.kind == CellKind::CheckBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return fl;
}

bool SheetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const int r = index.row() + 1, c = index.column() + 1;
    const bw::CellFormat& f = sheet_.format(r, c);
    if (role == Qt::CheckStateRole && f.kind == CellKind::CheckBox) {
        sheet_.setText(r, c, value.toInt() == Qt::Checked ? "1" : "0");
        return true;
    }
    if (role != Qt::EditRole || f.kind == CellKind::CheckBox) return false;
    QString s = value.toString();
    if (f.maxLength > 0 && s.size() > f.maxLength) s.truncate(f.maxLength);
    sheet_.setText(r, c, fromQtUtf8(s)); // the sheet tells cellsChanged
    return true;
}

// ---- the sheet's notifications (sheet coordinates: row 0 and column 0 are headings)

void SheetModel::cellsChanged(int firstRow, int firstCol, int lastRow, int lastCol) {
    lastRow = std::min(lastRow, sheet_.rowCount());
    lastCol = std::min(lastCol, sheet_.colCount());
    if (firstRow <= 0 && lastCol >= 1)
        emit headerDataChanged(Qt::Horizontal, std::max(firstCol, 1) - 1, lastCol - 1);
    if (firstCol <= 0 && lastRow >= 1)
        emit headerDataChanged(Qt::Vertical, std::max(firstRow, 1) - 1, lastRow - 1);
    const int r1 = std::max(firstRow, 1), c1 = std::max(firstCol, 1);
    if (r1 <= lastRow && c1 <= lastCol)
        emit dataChanged(index(r1 - 1, c1 - 1), index(lastRow - 1, lastCol - 1));
}

// The sheet tells after it has changed; the begin/end pairs run back to back, which
// views accept as long as nothing reads the model in between.
void SheetModel::rowsInserted(int at, int count) {
    beginInsertRows({}, at - 1, at + count - 2);
    endInsertRows();
}

void SheetModel::rowsRemoved(int at, int count) {
    beginRemoveRows({}, at - 1, at + count - 2);
    endRemoveRows();
}

void SheetModel::colsInserted(int at, int count) {
    beginInsertColumns({}, at - 1, at + count - 2);
    endInsertColumns();
    emit sheetSizesChanged();
}

void SheetModel::colsRemoved(int at, int count) {
    beginRemoveColumns({}, at - 1, at + count - 2);
    endRemoveColumns();
    emit sheetSizesChanged();
}

void SheetModel::sorted(int, int) {
    emit layoutAboutToBeChanged();
    emit layoutChanged();
    emit sheetSizesChanged(); // heights and hidden rows moved with their rows
}

void SheetModel::sizesChanged() {
    emit sheetSizesChanged();
}

void SheetModel::reset() {
    beginResetModel();
    fonts_.clear();
    endResetModel();
    emit sheetSizesChanged();
}

} // namespace bw::app
