// "Export which scores?": which scores of each golfer the score export takes (all,
// the last 20, those on or after a date), on which course and tees, and whether
// only hole-by-hole scores.
#pragma once
#ifndef Q_MOC_RUN // moc cannot parse the engine's C++20 headers
#include "transfer/score_export.h"
#endif

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;
class QRadioButton;

namespace bw::app {

struct AppContext;

class ExportFilterWindow : public QDialog {
    Q_OBJECT
  public:
    ExportFilterWindow(AppContext& ctx, QWidget* parent = nullptr);

    // The first showing offers no Cancel: the export window needs a filter to start.
    void setFirstLoad(bool first);
    // The choices as the engine's filter.
    ScoreExportFilter filter() const;

    QComboBox* courseList() const { return course_; }
    QComboBox* menTeeList() const { return menTee_; }
    QComboBox* ladiesTeeList() const { return ladiesTee_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void fillTees(bool withAllTees);
    void courseChosen();

    AppContext& ctx_;
    QRadioButton *all_, *last20_, *since_;
    QDateEdit* date_;
    QRadioButton *anyCourse_, *onlyCourse_;
    QComboBox *course_, *menTee_, *ladiesTee_;
    QCheckBox* holeByHole_;
    QPushButton* cancel_;
};

} // namespace bw::app
