// The hole-by-hole score card: strokes typed one key per hole for the course and
// tee chosen in score entry, with par and stroke allocation per hole and stroke
// control over the round (ScoreCardModel). OK hands the card back to score entry.
#pragma once
#include "shell/app_context.h"
#ifndef Q_MOC_RUN // moc cannot parse the standard library's C++20 headers
#include "scores/score_card_model.h"
#endif

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;

namespace bw::app {

class ScoreCardWindow : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kHelpContext = 10006;

    // Opens on card, for the working copy of the course and its selected tee.
    ScoreCardWindow(AppContext& ctx, bw::ScoreCardModel card, QWidget* parent = nullptr);

    const bw::ScoreCardModel& card() const { return card_; }
    // The score box of a hole (nullptr for a hole not shown).
    QLineEdit* holeBox(int hole) const { return boxes_[static_cast<size_t>(hole)]; }
    QLabel* adjustedTotal() const { return adjTotal_; }
    QLabel* grossTotal() const { return grossTotal_; }
    // The hole limit in force on a World Handicap System roster (null otherwise).
    QLabel* limitNote() const { return limit_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showStrokes();
    void showTotals();
    int holeOf(QObject* box) const;

    AppContext& ctx_;
    bw::ScoreCardModel card_;
    bool colours_ = false;
    std::array<QLineEdit*, 19> boxes_{};
    std::array<QLabel*, 19> adjusted_{};
    QLabel* grossOut_ = nullptr;
    QLabel* grossIn_ = nullptr;
    QLabel* grossTotal_ = nullptr;
    QLabel* adjOut_ = nullptr;
    QLabel* adjIn_ = nullptr;
    QLabel* adjTotal_ = nullptr;
    QLabel* limit_ = nullptr;
};

} // namespace bw::app
