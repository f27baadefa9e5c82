/*
 * A read-only Qt table model over a parsed delimited file that the caller owns and keeps alive. A
 * set number of blank rows sit above the data rows. setTable swaps the table inside a model reset,
 * and the count, cell and header methods then shift every row index by that blank count.
 */
#include "transfer/import_table_model.h"

#include "widgets/qt_text.h"

namespace bw::app {

ImportTableModel::ImportTableModel(int blankTopRows, QObject* parent)
    : QAbstractTableModel(parent), blankTop_(blankTopRows) {}

void ImportTableModel::setTable(const bw::DelimitedTable* table) {
    // The reset tells attached views to drop what they know and read rows, columns and cells
    // again.
    beginResetModel();
    table_ = table;
    endResetModel();
}

int ImportTableModel::rowCount(const QModelIndex& parent) const {
    // A flat table: a valid parent has no children, and a null table gives 0 rows.
    if (parent.isValid() || !table_) return 0;
    return table_->rowCount() + blankTop_;
}

int ImportTableModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() || !table_) return 0;
    return table_->columnCount();
}

QVariant ImportTableModel::data(const QModelIndex& index, int role) const {
    if (!table_ || !index.isValid() || role != Qt::DisplayRole) return {};
    // With one blank row, view row 1 reads table row 0 and view row 0 is left empty.
    const int row = index.row() - blankTop_;
    if (row < 0) return {};
    return toQt(table_->cell(row, index.column()));
}

QVariant ImportTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Columns are numbered from 1, so section 0 shows 1.
    if (orientation == Qt::Horizontal) return section + 1;
    // Data rows are numbered from 1 under the blank rows.
    return section < blankTop_ ? QVariant(QString()) : QVariant(section - blankTop_ + 1);
}

Qt::ItemFlags ImportTableModel::flags(const QModelIndex& index) const {
    // The data rows are locked: selectable, never editable.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace bw::app
