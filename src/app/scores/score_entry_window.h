// Score entry: posts one score for the current golfer, or edits or deletes one of
// the golfer's scores. Built for fast keyboard entry: "+" and "*" save and let the
// caller open the window again for the next score. Every rule is in
// ScoreEntryModel; the window binds its widgets and shows the model's messages.
#pragma once
#include "shell/app_context.h"
#include "widgets/entry_boxes.h"
#ifndef Q_MOC_RUN // moc cannot parse the standard library's C++20 headers
#include "scores/score_entry_model.h"
#endif

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace bw::app {

class ScoreEntryWindow : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kHelpContext = 10006;

    explicit ScoreEntryWindow(AppContext& ctx, QWidget* parent = nullptr);
    ~ScoreEntryWindow() override;

    // Shows the window for action on score position (1 for an add) over the store's
    // current golfer. A delete only asks its question. True when a score was saved
    // or deleted; the caller writes the golfer's records.
    bool run(bw::ScoreAction action, int position);
    // Opens the window without waiting (for screenshots).
    void openModeless(bw::ScoreAction action, int position);

    bw::ScoreEntryModel& model() { return model_; }
    QLineEdit* scoreBox() const { return scoreBox_; }
    QLineEdit* dateBox() const { return dateBox_; }
    QLineEdit* handicapBox() const { return hcpBox_; }
    QComboBox* courseList() const { return courseList_; }
    QComboBox* teeList() const { return teeList_; }
    QComboBox* typeList() const { return typeList_; }
    QLineEdit* ratingBox() const { return ratingBox_; }
    QLineEdit* slopeBox() const { return slopeBox_; }
    QPushButton* scoreCardButton() const { return cardButton_; }
    // World Handicap System rosters only: the day's PCC, the nine mark and a nine's
    // official 18-hole differential.
    QWidget* whsRow() const { return whsRow_; }
    QLineEdit* pccBox() const { return pccBox_; }
    QCheckBox* nineBox() const { return nineBox_; }
    QLineEdit* officialBox() const { return officialBox_; }

  public slots:
    // Cancel, Escape, "-" or closing the window: nothing is saved.
    void reject() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    enum class Save { Ok, Plus, Star };
    bool prepare(bw::ScoreAction action, int position);
    void showModel();
    void showCourse();
    void showTee();
    void focusModel();
    void pickCourse(int index);
    void pickTee(int index);
    void leaveSlope();
    void readBoxes();
    void showWhs();
    bool readWhs();
    void save(Save how);
    void openScoreCard();
    bool scoreBoxKey(QKeyEvent* key);

    AppContext& ctx_;
    bw::ScoreEntryModel model_;
    bool filling_ = false;    // programmatic list changes are not user choices
    bool activating_ = false; // keys are ignored until the window has activated
    bool saved_ = false;

    QLabel* golfer_ = nullptr;
    HcpBox* hcpBox_ = nullptr;
    QComboBox* courseList_ = nullptr;
    QComboBox* teeList_ = nullptr;
    QStackedWidget* ratingStack_ = nullptr;
    QStackedWidget* slopeStack_ = nullptr;
    QLabel* ratingLabel_ = nullptr;
    QLabel* slopeLabel_ = nullptr;
    RatingBox* ratingBox_ = nullptr;
    SlopeBox* slopeBox_ = nullptr;
    DateBox* dateBox_ = nullptr;
    QLineEdit* scoreBox_ = nullptr;
    QComboBox* typeList_ = nullptr;
    QWidget* whsRow_ = nullptr;
    QLineEdit* pccBox_ = nullptr;
    QCheckBox* nineBox_ = nullptr;
    QLineEdit* officialBox_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cardButton_ = nullptr;
};

} // namespace bw::app
