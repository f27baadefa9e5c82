// "Explain this handicap": how the golfer's current index (or custom handicap) came
// about, told from the engine's own calculation trace: the scores looked at and the
// ones used with their differentials, then each step to the value in the grid.
#pragma once
#include "shell/app_context.h"
#ifndef Q_MOC_RUN
#include "handicap/handicap_run.h"
#endif

#include <QDialog>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QTableWidget;
class QVBoxLayout;

namespace bw::app {

class GolferChartView;

class ExplainWindow : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kHelpContext = 10060;
    static constexpr const char* kCaption = "Explain this handicap";

    // The golfer in slot of the open roster; an empty slot shows a short note.
    ExplainWindow(AppContext& ctx, int slot, QWidget* parent = nullptr);

    QTableWidget* scores() const { return scores_; }
    // The steps as shown, one a line.
    QStringList steps() const { return steps_; }
    QLabel* heading() const { return heading_; }
    QLabel* note() const { return note_; }
    // The differentials and values by date; null for an empty slot.
    GolferChartView* chart() const { return chart_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void fill(AppContext& ctx, int slot);
    void fillWhs(AppContext& ctx, int slot, const bw::GolferRecord& g);
    void addChart(bw::HandicapRun& run, int slot);

    QLabel* heading_ = nullptr;
    QLabel* note_ = nullptr;
    QLabel* scoresCaption_ = nullptr;
    QTableWidget* scores_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    GolferChartView* chart_ = nullptr;
    QVBoxLayout* layout_ = nullptr;
    QStringList steps_;
};

} // namespace bw::app
