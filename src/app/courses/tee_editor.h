// "Edit Tee": one tee of a course, its ratings and slopes for men and ladies, and per
// hole yardage, par and hole handicap. The checks, the stroke order and the totals
// are the engine's (courses/tee_editing.h); the window collects the boxes.
#pragma once
#ifndef Q_MOC_RUN
#include "courses/tee_editing.h"
#endif

#include <QDialog>

#include <array>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace bw::app {

struct AppContext;
class RatingBox;
class TypedTexts;
class SlopeBox;

class TeeEditor : public QDialog {
    Q_OBJECT
  public:
    // holesMode "18", "9F" or "9B" (teeHolesMode of the course's holes).
    TeeEditor(AppContext& ctx, const bw::TeeEdit& tee, const std::string& holesMode,
              const QString& courseName, QWidget* parent = nullptr);

    // The tee as edited (valid after OK).
    const bw::TeeEdit& tee() const { return tee_; }

    QCheckBox* activeBox() const { return activeBox_; }
    QComboBox* nameBox() const { return nameBox_; }
    QLineEdit* abbrevBox() const { return abbrevBox_; }
    RatingBox* menRatingBox() const { return menRating_; }
    RatingBox* ladiesRatingBox() const { return ladiesRating_; }
    SlopeBox* menSlopeBox() const { return menSlope_; }
    SlopeBox* ladiesSlopeBox() const { return ladiesSlope_; }
    // hole 1..18
    QLineEdit* yardageBox(int hole) const { return yardage_[hole - 1]; }
    QLineEdit* parBox(int hole) const { return par_[hole - 1]; }
    QLineEdit* handicapBox(int hole) const { return handicap_[hole - 1]; }
    QPushButton* okButton() const { return okButton_; }
    // "out in total" for yardage and par, as the total labels show them.
    QString totalsText() const;

  public slots:
    void accept() override; // OK: the checks, then the tee is taken
    void reject() override; // Cancel: asks unless the name is blank

  private:
    // The boxes into tee_; typed, when given, notes texts that lost characters.
    void collect(TypedTexts* typed = nullptr);
    void showTotals();
    void applyActive();
    void leaveName();
    void advance(QLineEdit* box);

    AppContext& ctx_;
    bw::TeeEdit tee_;
    std::string mode_;
    QCheckBox* activeBox_;
    QComboBox* nameBox_;
    QLineEdit* abbrevBox_;
    RatingBox *menRating_, *ladiesRating_;
    SlopeBox *menSlope_, *ladiesSlope_;
    std::array<QLineEdit*, 18> yardage_{}, par_{}, handicap_{};
    std::array<QLabel*, 6> totals_{}; // yardage out, in, total; par out, in, total
    QGroupBox *front_, *back_;
    QWidget* totalsRow_;
    QPushButton *okButton_, *cancelButton_;
};

} // namespace bw::app
