// The list of one golfer's scores, newest first, with their types, course
// handicaps and used marks; scores are added, edited and deleted from here through
// score entry, and two nines combined (ScoreListModel).
#pragma once
#include "shell/app_context.h"
#ifndef Q_MOC_RUN // moc cannot parse the standard library's C++20 headers
#include "scores/score_list_model.h"
#endif

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace bw::app {

class ScorePostingFlow;

class ScoreListWindow : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kHelpContext = 10007;

    // The list of the golfer in slot (already read into the current records).
    ScoreListWindow(AppContext& ctx, ScorePostingFlow& flow, int slot, QWidget* parent = nullptr);
    ~ScoreListWindow() override;

    void run();
    void openModeless();

    bw::ScoreListModel& model() { return model_; }
    QTableWidget* grid() const { return grid_; }
    QPushButton* editButton() const { return edit_; }
    QPushButton* deleteButton() const { return delete_; }
    QPushButton* explainButton() const { return explain_; }
    QLabel* waitingLabel() const { return waiting_; }
    // Each activation: the rows again, then whatever EntryMacro asks for.
    void refresh();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void showRows();
    // Runs the window next names; false when the list closes.
    bool follow(const bw::ScoreListModel::Next& next);
    void command(const bw::ScoreListModel::Next& next);
    int currentRow() const;
    void closeList();

    AppContext& ctx_;
    ScorePostingFlow& flow_;
    int slot_;
    bw::ScoreListModel model_;
    bool refreshing_ = false;
    QTableWidget* grid_ = nullptr;
    QList<QLabel*> counters_;
    QLabel* waiting_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* combine_ = nullptr;
    QPushButton* explain_ = nullptr;
};

} // namespace bw::app
