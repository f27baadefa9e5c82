// "'Mark to print' Selection Criteria": marks golfers to print by up to sixteen
// criteria or by the date of their latest score; writes the golfer file only (the
// caller refreshes its rows afterwards).
#pragma once
#include <QDialog>

class QCheckBox;
class QDateEdit;
class QTableWidget;

namespace bw {
struct SelectionCriteria;
struct MarkResult;
} // namespace bw

namespace bw::app {

struct AppContext;
class Working;

class SelectionWindow : public QDialog {
    Q_OBJECT
  public:
    SelectionWindow(AppContext& ctx, QWidget* parent = nullptr);

    // The criteria as the grid holds them (UTF-8 in the window, Windows-1252 here).
    bw::SelectionCriteria criteria() const;
    // Sets a criterion row (1..16) as a user would: a list row takes one of its
    // entries ("Not used", "Men", "A", "3", ...), a typed row the text.
    void setCriterion(int row, const QString& text);

  public slots:
    void markMeeting();    // "Mark Golfers that &DO meet criteria"
    void markNotMeeting(); // "Mark Golfers that do &NOT meet criteria"
    void markByDate();     // "Mark Golfers"

  private:
    void finish(const bw::MarkResult& result);

    AppContext& ctx_;
    QTableWidget* grid_;
    QCheckBox* unselect_;
    QDateEdit* dateBox_;
    Working* working_;
};

} // namespace bw::app
