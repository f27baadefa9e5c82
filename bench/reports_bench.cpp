// Building standard reports 2 (group handicap sheet with scores, dates and courses)
// and 4 (individual sheets, one page per golfer) for a 10,000-golfer roster, against
// the floor of reading the same golfer and score records once. Prints the ratios
// build / baseline (goal: at most 3 each).
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target reports_bench && ./build-bench/bench/reports_bench
#include "common/files.h"
#include "common/program_env.h"
#include "courses/course_library.h"
#include "courses/demo_courses.h"
#include "reports/report_build.h"
#include "reports/report_catalogue.h"
#include "reports/roster_report_source.h"
#include "store/roster_store.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>

namespace {

constexpr int kGolfers = 10000;
constexpr int kScoresEach = 20;

struct BenchRoster : bw::bench::BenchFolder {
    std::vector<int> order;

    BenchRoster() : BenchFolder("reportbench") {
        openNewRoster("DEMO");
        store->CurrentHeader.HomeCourse = 1;
        store->CurrentHeader.HomeTee = {1, 2};
        fill();
    }

    void fill() {
        std::mt19937 rng(777);
        std::uniform_int_distribution<int> over(0, 30);
        const bw::Date newest = bw::dateFromParts(2026, 6, 1);
        for (int slot = 1; slot <= kGolfers; ++slot) {
            bw::GolferRecord g;
            g.RecordNumber = static_cast<int16_t>(slot);
            g.PrintFlag = 255;
            g.IDNum = slot;
            g.FirstName = "Golfer";
            g.LastName = "Number" + std::to_string(slot);
            g.Sex = static_cast<uint8_t>(slot % 2);
            g.IndexScreen = " 12.3";
            g.HandicapScreen = "    14";
            g.TotalScores = kScoresEach;
            bw::ScoreHistory s;
            for (int p = 1; p <= kScoresEach; ++p) {
                bw::ScoreEntry& e = s.at(p);
                const int k = slot + p;
                e.CourseNumber = static_cast<int16_t>(k % 10 == 0 ? 0 : 1 + k % 3);
                e.TeeNumber = static_cast<uint8_t>(1 + (k / 3) % 3);
                bw::RatingSlope rs = courses->ratingSlope(e.CourseNumber, e.TeeNumber, g.Sex);
                e.Rating = e.CourseNumber ? rs.rating : 70.0f;
                e.Slope = static_cast<uint8_t>(e.CourseNumber ? rs.slope : 120);
                e.ScoreDate = newest - 3 * p;
                e.AdjustedScore = static_cast<uint8_t>(e.Rating + static_cast<float>(over(rng)));
                e.ScoreFlags = static_cast<uint8_t>(p % 2 ? bw::ScoreUsed : 0);
            }
            if (!store->writeGolfer(slot, g) || !store->writeScores(slot, s)) std::abort();
            order.push_back(slot);
        }
    }
};

BenchRoster& roster() {
    static BenchRoster r;
    return r;
}

void buildReport(benchmark::State& state, int report) {
    BenchRoster& r = roster();
    bw::ReportSetupRecord setup;
    bw::ReportSetupEntry& e = setup.entry(report);
    bw::applyReportDefaults(e, report, "06/15/26");
    e.SetupDone = 1;
    if (report == 2) e.Options = {1, 1, 1, 0, 0, 1, 0, 1, 1, 1, 20};
    if (report == 4) e.Options[1] = 20;
    bw::RosterReportSource source(*r.store);
    int pages = 0;
    for (auto _ : state) {
        bw::ReportBuildRequest request{r.env.AppFolder,
                                       source,
                                       r.store->reportsFile(),
                                       setup,
                                       bw::showReportOptions(setup, report, false),
                                       r.order,
                                       nullptr};
        bw::ReportBuildResult result = bw::BuildReport(request);
        if (!result.built || result.writeFailed) state.SkipWithError("build failed");
        pages = result.pageCount;
    }
    state.counters["pages"] = pages;
}

void BM_GroupHandicapSheet(benchmark::State& state) {
    buildReport(state, 2);
}
BENCHMARK(BM_GroupHandicapSheet)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_IndividualHandicapSheets(benchmark::State& state) {
    buildReport(state, 4);
}
BENCHMARK(BM_IndividualHandicapSheets)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadGolfersAndScores(benchmark::State& state) {
    BenchRoster& r = roster();
    bw::GolferRecord g;
    bw::ScoreHistory s;
    for (auto _ : state) {
        for (int slot : r.order) {
            r.store->readGolfer(slot, g);
            r.store->readScores(slot, s);
        }
        benchmark::DoNotOptimize(g);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_ReadGolfersAndScores)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return bw::bench::runWithRatios(argc, argv, [] { roster(); },
                                    {{"BM_GroupHandicapSheet", "BM_ReadGolfersAndScores",
                                      "BM_GroupHandicapSheet / read baseline"},
                                     {"BM_IndividualHandicapSheets", "BM_ReadGolfersAndScores",
                                      "BM_IndividualHandicapSheets / read baseline"}});
}
