// The main roster window offscreen: opening it on a roster of 10,000 golfers and on
// an empty roster, each until the grid has painted once, and one search keystroke
// on the 10,000 rows.
#include "common/asker.h"
#include "common/text.h"
#include "program/program.h"
#include "shell/app_context.h"
#include "shell/main_window.h"
#include "widgets/launcher.h"
#include "widgets/prompter.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kGolfers = 10000;

// A program folder holding one roster, remembered as the last one.
struct BenchHome {
    bw::bench::TempFolder temp{"mainwin"};
    const std::string folder = temp.path;
    explicit BenchHome(int golfers) {
        bw::Program p(folder);
        bw::ScriptedAsker quiet;
        if (!p.start(quiet, bw::noProgress(), false)) std::abort();
        bw::RosterStore& s = p.store;
        if (!s.CreateRoster("BENCH", 18) || !s.OpenRosterFiles("BENCH") || !s.readHeader())
            std::abort();
        static const char* last[] = {"Smith", "Jones", "Brown",  "Garcia", "Miller",
                                     "Davis", "Lopez", "Wilson", "Taylor", "Moore"};
        for (int slot = 1; slot <= golfers; ++slot) {
            bw::GolferRecord g;
            g.RecordNumber = static_cast<int16_t>(slot);
            g.IDNum = 1000 + slot;
            g.LastName = std::string(last[slot % 10]) + std::to_string(slot % 97);
            g.FirstName = "Pat";
            g.Sex = static_cast<uint8_t>(slot % 2);
            g.HomePhone = "555-0100";
            g.GroupText = "Weekend";
            if (!s.writeGolfer(slot, g)) std::abort();
        }
        s.CurrentSystem.LastRoster = "BENCH";
        s.CurrentSystem.MainView = bw::kDefaultViewName;
        s.CurrentSystem.OpenInProgress = 0;
        s.SaveSystemRecord();
        p.exit();
        settleFiles(folder);
    }

    // The roster was just written a record at a time, which leaves its pages cached
    // in small pieces that read back several times slower than a file read from disk.
    // The files are flushed, dropped from the cache and read once, as a roster a
    // user opens again after a restart (BENCH_UNSETTLED=1 keeps them as written).
    static void settleFiles(const std::string& folder) {
        if (std::getenv("BENCH_UNSETTLED")) return;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) continue;
            ::fsync(fd);
            ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
            char buf[1 << 16];
            while (::read(fd, buf, sizeof buf) > 0) {
            }
            ::close(fd);
        }
    }
};

// One program with its main window, opened and painted.
struct OpenWindow {
    bw::Program program;
    bw::ScriptedAsker script;
    bw::app::Prompter prompter;
    bw::app::Launcher launcher;
    bw::app::AppContext ctx{program, prompter, launcher};
    std::unique_ptr<bw::app::MainWindow> window;

    explicit OpenWindow(const std::string& folder) : program(folder) {
        if (!program.start(script, bw::noProgress(), false)) std::abort();
        prompter.setScript(&script);
        window = std::make_unique<bw::app::MainWindow>(ctx);
        QEventLoop loop;
        QObject::connect(window.get(), &bw::app::MainWindow::gridFilled, &loop, &QEventLoop::quit);
        // An empty roster opens the golfer editor at once: it is cancelled.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        closer.start(1);
        window->show();
        loop.exec();
        window->grid()->viewport()->grab(); // the first paint
    }
    ~OpenWindow() {
        window.reset();
        program.exit();
    }
};

std::map<std::string, std::unique_ptr<BenchHome>>& homes() {
    static std::map<std::string, std::unique_ptr<BenchHome>> h;
    return h;
}

void BM_OpenEmptyRoster(benchmark::State& state) {
    for (auto _ : state) {
        OpenWindow w(homes()["empty"]->folder);
        benchmark::DoNotOptimize(w.window.get());
    }
}
BENCHMARK(BM_OpenEmptyRoster)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Open10000Golfers(benchmark::State& state) {
    for (auto _ : state) {
        OpenWindow w(homes()["full"]->folder);
        if (w.window->mainGrid().grid.rowCount() != kGolfers) state.SkipWithError("not filled");
        benchmark::DoNotOptimize(w.window.get());
    }
}
BENCHMARK(BM_Open10000Golfers)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SearchKeystroke(benchmark::State& state) {
    OpenWindow w(homes()["full"]->folder);
    QWidget* grid = w.window->grid();
    const char keys[] = "wilson9";
    size_t i = 0;
    for (auto _ : state) {
        char c = keys[i++ % (sizeof keys - 1)];
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (c >= 'a' ? c - 'a' : 0), Qt::NoModifier,
                        QString(QChar(c)));
        QApplication::sendEvent(grid, &press);
        grid->repaint(); // the moved row drawn
    }
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    homes()["empty"] = std::make_unique<BenchHome>(0);
    homes()["full"] = std::make_unique<BenchHome>(kGolfers);
    bw::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& s = reporter.seconds;
    if (s.count("BM_Open10000Golfers") && s.count("BM_OpenEmptyRoster"))
        std::printf("open on 10,000 golfers / open on an empty roster: %.2f (goal: at most 1.5)\n",
                    s["BM_Open10000Golfers"] / s["BM_OpenEmptyRoster"]);
    if (s.count("BM_SearchKeystroke"))
        std::printf("one search keystroke on 10,000 rows: %.2f ms (goal: under 16 ms)\n",
                    s["BM_SearchKeystroke"]);
    homes().clear();
    benchmark::Shutdown();
    return 0;
}
