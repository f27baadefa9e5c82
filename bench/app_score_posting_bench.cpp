// Posting scores from the keyboard offscreen, on a roster of 10,000 golfers: the
// time from "+" in score entry (save and come back for the next) until the grid
// row is refreshed and score entry is open again, its event loop running.
#include "common/asker.h"
#include "program/demo_roster.h"
#include "program/program.h"
#include "scores/score_entry_window.h"
#include "shell/app_context.h"
#include "shell/main_window.h"
#include "views/main_grid.h"
#include "widgets/launcher.h"
#include "widgets/prompter.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kGolfers = 10000;
constexpr int kPosts = 100;

// A program folder with the demo courses and a roster of golfers without scores,
// remembered as the last roster.
struct BenchHome {
    bw::bench::TempFolder temp{"posting"};
    const std::string folder = temp.path;
    BenchHome() {
        bw::Program p(folder);
        bw::bench::startWithDemoRoster(p, kGolfers, 0);
        p.store.CurrentHeader.HandicapMode = 1;
        p.store.CurrentHeader.OptionFlags &= ~bw::OptShowScoresBeforeAdd;
        if (!p.store.writeHeader()) std::abort();
        p.store.CurrentSystem.LastRoster = "DEMO";
        p.store.CurrentSystem.OpenInProgress = 0;
        p.store.CurrentSystem.MainView = bw::kDefaultViewName;
        p.store.SaveSystemRecord();
        p.exit();
    }
};

void sendKey(QWidget* w, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

// Types one score into each score entry window as it is shown and ends it with "+"
// (save, and come back for the next) or, for the last, Enter. The time from each "+"
// until score entry is shown again is kept. Keys are sent from the window's own event
// loop, never from inside the show, so that the next window can open meanwhile.
class PostingDriver : public QObject {
  public:
    explicit PostingDriver(bw::ScriptedAsker& script) : script_(script) {
        qApp->installEventFilter(this);
    }
    ~PostingDriver() override { qApp->removeEventFilter(this); }
    std::vector<double> seconds;

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* entry = qobject_cast<bw::app::ScoreEntryWindow*>(o);
        if (!entry || e->type() != QEvent::Show) return false;
        if (clock_.isValid()) seconds.push_back(static_cast<double>(clock_.nsecsElapsed()) / 1e9);
        clock_.invalidate();
        QTimer::singleShot(0, entry, [this, entry] { type(entry); });
        return false;
    }

  private:
    void type(bw::app::ScoreEntryWindow* e) {
        // Typed key by key, as the box reads what the user types.
        for (QChar c : QString::number(74 + posted_ % 13))
            sendKey(e->scoreBox(), Qt::Key_0 + c.digitValue(), QString(c));
        // The plausibility question ("Is this correct?") is answered Yes, as a user
        // posting a real card would.
        script_.answers.assign(1, bw::Answer::Yes);
        script_.shown.clear();
        const bool last = ++posted_ > kPosts;
        if (!last) clock_.start();
        sendKey(e->scoreBox(), last ? Qt::Key_Return : Qt::Key_Plus, last ? "\r" : "+");
        // Still open: the score was refused; the session ends with what it has.
        if (e->isVisible()) {
            if (!script_.shown.empty())
                std::fprintf(stderr, "refused: %s\n", script_.shown.back().message.text.c_str());
            clock_.invalidate();
            e->reject();
        }
    }
    bw::ScriptedAsker& script_;
    QElapsedTimer clock_;
    int posted_ = 0;
};

// One session: the main window on the roster, "+" on a golfer in the middle of the
// grid, then kPosts scores each ended with "+" and a last one with Enter.
std::vector<double> postingSession(const std::string& folder) {
    bw::Program program(folder);
    bw::ScriptedAsker script;
    bw::app::Prompter prompter;
    bw::app::Launcher launcher;
    bw::app::AppContext ctx{program, prompter, launcher};
    if (!program.start(script, bw::noProgress(), false)) std::abort();
    prompter.setScript(&script);
    auto window = std::make_unique<bw::app::MainWindow>(ctx);
    {
        QEventLoop loop;
        QObject::connect(window.get(), &bw::app::MainWindow::gridFilled, &loop, &QEventLoop::quit);
        window->show();
        loop.exec();
    }
    PostingDriver driver(script);
    const auto& grid = window->mainGrid();
    int row = 1;
    for (int r = 1; r <= grid.grid.rowCount(); ++r)
        if (grid.slotOfRow(r) == kGolfers / 2) row = r;
    window->grid()->setCurrentSheetCell(row, 1);
    sendKey(window->grid(), Qt::Key_Plus, "+"); // returns when the last score is in
    std::vector<double> seconds = driver.seconds;
    window.reset();
    program.exit();
    return seconds;
}

double& meanMs() {
    static double ms = -1;
    return ms;
}

std::unique_ptr<BenchHome>& home() {
    static std::unique_ptr<BenchHome> h;
    return h;
}

void BM_PostScoreOn10000Golfers(benchmark::State& state) {
    const std::vector<double> seconds = postingSession(home()->folder);
    if (seconds.size() != static_cast<size_t>(kPosts)) {
        state.SkipWithError("score entry did not come back for every score");
        for (auto _ : state) {
        }
        return;
    }
    size_t i = 0;
    for (auto _ : state)
        state.SetIterationTime(seconds[i++ % seconds.size()]);
    state.counters["slowest_ms"] = *std::max_element(seconds.begin(), seconds.end()) * 1e3;
    double total = 0;
    for (double s : seconds)
        total += s;
    meanMs() = total / static_cast<double>(seconds.size()) * 1e3;
}
BENCHMARK(BM_PostScoreOn10000Golfers)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kPosts);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    home() = std::make_unique<BenchHome>();
    benchmark::RunSpecifiedBenchmarks();
    if (meanMs() >= 0)
        std::printf("posting one score on 10,000 golfers, \"+\" to score entry back: %.1f ms "
                    "(goal: under 50 ms)\n",
                    meanMs());
    home().reset();
    benchmark::Shutdown();
    return 0;
}
