// "Calculate Handicaps": the window over the roster handicap run. It offers the
// all-golfers run with its revision dates, a run for one golfer, and the history run;
// the run itself (and every rule of it) is the engine's HandicapRun.
#pragma once
#ifndef Q_MOC_RUN
#include "handicap/handicap_run.h"
#endif

#include <QDialog>

#include <optional>

class QGroupBox;
class QLabel;
class QPushButton;

namespace bw::app {

struct AppContext;
class DateBox;
class Working;

class HandicapRunWindow : public QDialog {
    Q_OBJECT
  public:
    HandicapRunWindow(AppContext& ctx, QWidget* parent = nullptr);

    // The golfer slot offered for a one-golfer run; 0 or less hides the one-golfer
    // button and the history frame (as when the options windows open it for a run
    // over all golfers).
    void setGolferRecordNumber(int slot);
    int golferRecordNumber() const { return slot_; }

    // The outcome of the last run (none before one).
    const std::optional<bw::HandicapRunResult>& lastResult() const { return result_; }

    DateBox* revisionBox() const { return revisionBox_; }
    DateBox* previousBox() const { return previousBox_; }
    DateBox* historyBox() const { return historyBox_; }
    QPushButton* allButton() const { return allButton_; }
    QPushButton* oneButton() const { return oneButton_; }
    QPushButton* historyButton() const { return historyButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }
    Working* working() const { return working_; }

  public slots:
    void calculateAll();     // "Calculate Handicaps for all golfers"
    void calculateOne();     // the one-golfer button
    void calculateHistory(); // "Calculate History Handicap"

  signals:
    // After a finished run, before the window closes: windows that show golfers' scores
    // or reports should close (or reload) now.
    void calculated();

  private:
    void finish(const bw::HandicapRunResult& result);
    void setRunning(bool on);

    AppContext& ctx_;
    int slot_ = 0;
    std::optional<bw::HandicapRunResult> result_;
    DateBox *revisionBox_, *previousBox_, *historyBox_;
    QLabel *golferLabel_, *historyGolferLabel_, *lastHistoryLabel_;
    QGroupBox* historyFrame_;
    QPushButton *allButton_, *oneButton_, *historyButton_, *cancelButton_;
    Working* working_;
};

} // namespace bw::app
