// What every benchmark program shares: a roster store over a temporary program
// folder, and a reporter that prints each measured run's ratio to its baseline.
#pragma once
#include "common/asker.h"
#include "common/files.h"
#include "common/program_env.h"
#include "courses/course_library.h"
#include "courses/demo_courses.h"
#include "program/demo_roster.h"
#include "program/program.h"
#include "store/roster_store.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bw::bench {

// A fresh program folder with a course library (the demo courses when asked) and a
// roster store; everything is removed when the object goes.
struct BenchFolder {
    ProgramEnv env;
    std::unique_ptr<CourseLibrary> courses;
    std::unique_ptr<RosterStore> store;

    explicit BenchFolder(const char* tag, bool withDemoCourses = true) {
        std::string folder =
            std::filesystem::temp_directory_path().string() + "/bw-" + tag + "-XXXXXX";
        if (!::mkdtemp(folder.data())) std::abort();
        env.setFolders(folder);
        makeFolder(env.DataFolder);
        courses = std::make_unique<CourseLibrary>(env.DataFolder, "BW");
        store = std::make_unique<RosterStore>(env, *courses);
        if (withDemoCourses) {
            if (!courses->OpenCourseFile()) std::abort();
            addDemoCourses(*courses);
        }
    }
    ~BenchFolder() {
        store->CloseRosterFiles();
        courses->CloseCourseFile();
        std::filesystem::remove_all(env.AppFolder);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    // Creates and opens a roster; aborts when it cannot.
    void openNewRoster(const std::string& name, int holes = 18) {
        if (!store->CreateRoster(name, holes) || !store->OpenRosterFiles(name) ||
            !store->readHeader())
            std::abort();
    }
};

// A fresh, empty temporary program folder for benchmarks that start a whole program
// on it; removed when the object goes.
struct TempFolder {
    std::string path;
    explicit TempFolder(const char* tag) {
        path = std::filesystem::temp_directory_path().string() + "/bw-" + tag + "-XXXXXX";
        if (!::mkdtemp(path.data())) std::abort();
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
};

// Starts the program on its folder quietly and makes and opens the demo roster "DEMO"
// of golfers golfers with scores scores each; aborts when it cannot.
inline void startWithDemoRoster(Program& p, int golfers, int scores) {
    ScriptedAsker quiet;
    if (!p.start(quiet, noProgress(), false)) std::abort();
    DemoRosterOptions o;
    o.golfers = golfers;
    o.scores = scores;
    if (!makeDemoRoster(p, o).ok || !p.store.openRoster("DEMO")) std::abort();
}

// A measured benchmark and the baseline it is compared with; goal 0 prints the
// ratio without a goal.
struct Ratio {
    const char* run;
    const char* baseline;
    const char* label;
    double goal = 2;
};

// Keeps each benchmark's time so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                seconds[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

// The body of a benchmark program's main: prepare (build the data before timing
// anything), run every benchmark, print "label: ratio (goal: at most G)" per ratio.
template <typename Prepare>
int runWithRatios(int argc, char** argv, Prepare prepare, const std::vector<Ratio>& ratios) {
    benchmark::Initialize(&argc, argv);
    prepare();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const Ratio& r : ratios) {
        auto run = reporter.seconds.find(r.run);
        auto base = reporter.seconds.find(r.baseline);
        if (run == reporter.seconds.end() || base == reporter.seconds.end() || base->second <= 0)
            continue;
        if (r.goal > 0)
            std::printf("%s: %.2f (goal: at most %g)\n", r.label, run->second / base->second,
                        r.goal);
        else
            std::printf("%s: %.2f (no goal)\n", r.label, run->second / base->second);
    }
    benchmark::Shutdown();
    return 0;
}

} // namespace bw::bench
