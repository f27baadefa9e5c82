// "'Mark to print' Selection Criteria": marks golfers to print by up to sixteen
// criteria or by the date of their latest score; writes the golfer file only (the
// caller refreshes its rows afterwards).
#pragma once
#include "views/marking.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QTableWidget;

namespace bw::app {

struct AppContext;

class SelectionWindow : public QDialog {
    Q_OBJECT
  public:
    SelectionWindow(AppContext& ctx, QWidget* parent = nullptr);

    // The criteria as the grid holds them (UTF-8 in the window, Windows-1252 here).
    bw::SelectionCriteria criteria() const;

  public slots:
    void markMeeting();    // "Mark Golfers that &DO meet criteria"
    void markNotMeeting(); // "Mark Golfers that do &NOT meet criteria"
    void markByDate();     // "Mark Golfers"

  private:
    void finish(const bw::MarkResult& result);

    AppContext& ctx_;
    QTableWidget* grid_;
    QCheckBox* unselect_;
    QLineEdit* dateBox_;
};

} // namespace bw::app
