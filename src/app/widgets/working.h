// The progress control long loops put on their windows: a label over a light-green
// bar, hidden when idle, with a Stop button that sets the cancel flag. It is the
// program's implementation of the engine's Progress interface.
#pragma once
#include "common/progress.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace bw::app {

class Working : public QWidget, public bw::Progress {
    Q_OBJECT
  public:
    explicit Working(QWidget* parent = nullptr);
    ~Working() override;

    void start(const std::string& title, long range, int delaySeconds) override;
    void step(long n) override;
    void stop() override;
    bool cancelled() const override { return cancelled_; }
    // Whether a Stop button is offered (loops that cannot stop turn it off).
    void setCancellable(bool on);

    bool running() const { return running_; }
    QLabel* label() const { return label_; }
    QWidget* bar() const { return bar_; }
    QPushButton* stopButton() const { return stopButton_; }
    // The clock (milliseconds, never going back) that the bar's delay and the pauses
    // between two rounds of events are measured on; tests set one of their own.
    void setClock(std::function<qint64()> nowMs) { clock_ = std::move(nowMs); }

  protected:
    // While running, user input reaches only the Stop button.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    qint64 elapsedMs() const { return clock_() - startMs_; }
    void pumpEvents();
    void endRun();

    QLabel* label_;
    QWidget* track_;
    QWidget* bar_;
    QPushButton* stopButton_;
    std::function<qint64()> clock_;
    qint64 startMs_ = 0;
    qint64 lastPumpMs_ = -1; // -1: no round yet in this run
    long range_ = 0;
    int delayMs_ = 0;
    bool cancelled_ = false;
    bool cancellable_ = true;
    bool running_ = false;
};

} // namespace bw::app
