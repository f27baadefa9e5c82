// "Sort by...": three keys over a grid's columns, each ascending or descending. The
// GridSort it shows is the caller's and outlives the window, so the lists keep their
// last choices; after OK the grid is sorted and GridSort::ColumnSorted and
// ColumnSortedHow give the keys used.
#pragma once
#include <QDialog>

class QComboBox;

namespace bw {
class GridSort;
}

namespace bw::app {

struct AppContext;

class SortWindow : public QDialog {
    Q_OBJECT
  public:
    // sort.GridToSort must be set.
    SortWindow(AppContext& ctx, bw::GridSort& sort, QWidget* parent = nullptr);

  public slots:
    void accept() override; // sorts the grid, then closes

  private:
    AppContext& ctx_;
    bw::GridSort& sort_;
    QComboBox* keys_[4] = {};
    QComboBox* styles_[4] = {};
};

} // namespace bw::app
