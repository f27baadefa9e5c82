// The group handicap sheet (report 2) for 10,000 golfers: building its pages with
// the engine alone, building them from the viewer until page 1 is shown, and
// printing them to PDF. Goals: the viewer adds at most 20 % to the build, and the
// PDF takes at most twice the build.
#include "common/asker.h"
#include "program/demo_roster.h"
#include "program/program.h"
#include "report_printer.h"
#include "reports/report_build.h"
#include "reports/report_catalogue.h"
#include "reports/report_options_form.h"
#include "reports/report_print.h"
#include "reports/roster_report_source.h"
#include "reports/standard_reports_window.h"
#include "shell/app_context.h"
#include "widgets/launcher.h"
#include "widgets/prompter.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// With 5 scores for each of these golfers, report 2 has enough rows to span many pages, and
// Session's slot order assumes the demo roster fills slots 1 to kGolfers.
constexpr int kGolfers = 10000;

// A program folder with a demo roster of kGolfers golfers and report 2 set up.
struct BenchHome {
    bw::bench::TempFolder temp{"reports"};
    const std::string folder = temp.path;
    // Builds the roster and the report 2 setup once, before any benchmark runs, so none of this is
    // timed. Marking SetupDone stores the defaults just applied as report 2's setup; a failed
    // write aborts.
    BenchHome() {
        bw::Program p(folder);
        bw::bench::startWithDemoRoster(p, kGolfers, 5);
        bw::ReportSetupRecord rec = bw::readReportSetup(p.store.reportsFile());
        bw::applyReportDefaults(rec.entry(2), 2, "06/15/26");
        rec.entry(2).SetupDone = 1;
        if (!bw::writeReportSetup(p.store.reportsFile(), rec)) std::abort();
        p.exit();
    }
};

// Null until main creates the folder; every Session dereferences it, so benchmarks must not run
// before that.
std::unique_ptr<BenchHome>& home() {
    static std::unique_ptr<BenchHome> h;
    return h;
}

// The program on the bench roster, its golfers in slot order.
struct Session {
    bw::Program program;
    bw::ScriptedAsker script;
    bw::app::Prompter prompter;
    bw::app::Launcher launcher;
    bw::app::AppContext ctx{program, prompter, launcher};
    std::vector<int> order;
    // Starting the program and opening DEMO happen here, outside each timed loop, and any failure
    // aborts rather than timing a broken session.
    Session() : program(home()->folder) {
        if (!program.start(script, bw::noProgress(), false) || !program.store.openRoster("DEMO"))
            std::abort();
        // Prompts raised during a build or in the viewer are answered from the script instead of
        // waiting on a dialog.
        prompter.setScript(&script);
        for (int slot = 1; slot <= kGolfers; ++slot)
            order.push_back(slot);
    }
    ~Session() { program.exit(); }
};

// Each call opens a new source and rereads the setup file, so every timed build includes that
// read, as a build from the viewer would.
bw::ReportBuildResult buildPages(Session& s) {
    bw::RosterReportSource source(s.program.store);
    bw::ReportSetupRecord rec = bw::readReportSetup(s.program.store.reportsFile());
    bw::ReportBuildRequest request{s.program.env.AppFolder,
                                   source,
                                   s.program.store.reportsFile(),
                                   rec,
                                   bw::showReportOptions(rec, 2, true),
                                   s.order};
    return bw::BuildReport(request);
}

void BM_BuildPagesAlone(benchmark::State& state) {
    Session s;
    for (auto _ : state) {
        bw::ReportBuildResult r = buildPages(s);
        // An errored run is left out of RatioReporter's seconds, so main's ratios for it are not
        // printed or come out as 0.
        if (r.pageCount < 2) state.SkipWithError("no pages");
    }
}
BENCHMARK(BM_BuildPagesAlone)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ViewerToPageOne(benchmark::State& state) {
    Session s;
    // Showing the window and draining events before the loop keeps its first layout out of the
    // timed iterations.
    bw::app::StandardReportsWindow window(s.ctx, s.order);
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        window.chooseReport(2);
        // The pending events are processed inside the loop, so the time includes whatever
        // chooseReport queues until page 1 is current.
        QApplication::processEvents();
        if (window.currentPage() != 1) state.SkipWithError("page 1 not shown");
    }
}
BENCHMARK(BM_ViewerToPageOne)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PrintToPdf(benchmark::State& state) {
    Session s;
    // The pages are built once, untimed; only printing is measured, and setting last to pageCount
    // prints every page.
    const bw::ReportBuildResult built = buildPages(s);
    bw::PrintRequest request;
    request.appFolder = s.program.env.AppFolder;
    request.printMode = built.printMode;
    request.last = built.pageCount;
    request.fontName = built.fontName;
    request.fontStyle = built.fontStyle;
    request.fontSize = built.fontSize;
    request.orientation = built.orientation;
    // The PDF goes into the bench folder and is overwritten each iteration, so it is removed with
    // the folder.
    const QString pdf = QString::fromStdString(home()->folder + "/bench.pdf");
    for (auto _ : state)
        if (!bw::print::printReportToPdf(request, pdf).ok) state.SkipWithError("PDF failed");
}
BENCHMARK(BM_PrintToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    // Offscreen is the default so the benchmark runs without a display; a platform already set in
    // the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    home() = std::make_unique<BenchHome>();
    bw::bench::RatioReporter times;
    benchmark::RunSpecifiedBenchmarks(&times);
    // operator[] yields 0 for a benchmark that did not run or failed, and the guard keeps the
    // build from being a zero divisor; e.g. a 2.0 s build and a 2.3 s viewer run print 1.15.
    const double build = times.seconds["BM_BuildPagesAlone"];
    if (build > 0) {
        std::printf("viewer to page 1 / build alone: %.2f (goal: at most 1.20)\n",
                    times.seconds["BM_ViewerToPageOne"] / build);
        std::printf("PDF of every page / build alone: %.2f (goal: at most 2)\n",
                    times.seconds["BM_PrintToPdf"] / build);
    }
    benchmark::Shutdown();
    // Resetting after Shutdown deletes the temporary folder only once every benchmark is done with
    // it.
    home().reset();
    return 0;
}
