// The import wizard's grids over the parsed file: one row per data line, one column
// per field, read-only. The mapping grid leaves its first row blank for the field
// lists placed over it.
#pragma once
#ifndef Q_MOC_RUN // moc cannot parse the engine's C++20 headers
#include "transfer/delimited_reader.h"
#endif

#include <QAbstractTableModel>

namespace bw::app {

class ImportTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    ImportTableModel(int blankTopRows, QObject* parent = nullptr);

    // Shows table (kept by the caller; none: empty). Call again after it changed.
    void setTable(const bw::DelimitedTable* table);
    const bw::DelimitedTable* table() const { return table_; }
    int blankTopRows() const { return blankTop_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    const bw::DelimitedTable* table_ = nullptr;
    int blankTop_;
};

} // namespace bw::app
