// Building standard reports 2 (group handicap sheet with scores, dates and courses)
// and 4 (individual sheets, one page per golfer) for a 10,000-golfer roster, each
// against its floor (bench/floors): each golfer and its scores read once with pread
// and the same page files written from hand-formatted lines. Prints the ratios
// build / floor (goal: at most 2 each).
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
#include "floor_commands.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>

namespace {

// Slots run from 1 to kGolfers and are stored in the int16_t RecordNumber, so this count must stay
// below 32768.
constexpr int kGolfers = 10000;
// Every golfer gets score positions 1 through kScoresEach, and TotalScores is set to the same
// count.
constexpr int kScoresEach = 20;

// The one roster all benchmarks and floors in this file use: DEMO with home course 1 and home tee
// {1, 2}.
struct BenchRoster : bw::bench::BenchFolder {
    // Slots 1 to kGolfers in ascending order, passed unchanged to every report build.
    std::vector<int> order;

    BenchRoster() : BenchFolder("reportbench") {
        openNewRoster("DEMO");
        store->CurrentHeader.HomeCourse = 1;
        store->CurrentHeader.HomeTee = {1, 2};
        // Stored, as a roster's settings are: the floors read them from the file.
        if (!store->writeHeader()) std::abort();
        fill();
    }

    void fill() {
        // A fixed seed gives the same scores on every run, so timings from different runs describe
        // the same roster.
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
                // A course number is 0 when k is a multiple of 10, otherwise 1 + k % 3. For slot
                // 1, position 1 gives k = 2: course 3, tee 1 + (2 / 3) % 3 = 1. Position 9 gives k
                // = 10 and so course 0.
                e.CourseNumber = static_cast<int16_t>(k % 10 == 0 ? 0 : 1 + k % 3);
                e.TeeNumber = static_cast<uint8_t>(1 + (k / 3) % 3);
                bw::RatingSlope rs = courses->ratingSlope(e.CourseNumber, e.TeeNumber, g.Sex);
                // For course 0 the library's answer is ignored, and rating 70.0 with slope 120 are
                // used instead.
                e.Rating = e.CourseNumber ? rs.rating : 70.0f;
                e.Slope = static_cast<uint8_t>(e.CourseNumber ? rs.slope : 120);
                // Each later position lies three steps further back from newest, so position 1 is
                // the latest score.
                e.ScoreDate = newest - 3 * p;
                // The rating plus 0 to 30 strokes, truncated; rating 70.0 with a draw of 12 stores
                // 82.
                e.AdjustedScore = static_cast<uint8_t>(e.Rating + static_cast<float>(over(rng)));
                // Only odd positions carry ScoreUsed, so 10 of each golfer's 20 scores are
                // flagged.
                e.ScoreFlags = static_cast<uint8_t>(p % 2 ? bw::ScoreUsed : 0);
            }
            // Any failed write aborts the program, since a partial roster would make every timing
            // meaningless.
            if (!store->writeGolfer(slot, g) || !store->writeScores(slot, s)) std::abort();
            order.push_back(slot);
        }
    }
};

// Built on the first call, from the setup callback in main, so filling 10,000 golfers happens
// before any timed loop starts.
BenchRoster& roster() {
    static BenchRoster r;
    return r;
}

// Builds report 2 or 4 as the bench sets it up; the number of pages, or -1.
int buildOnce(int report) {
    BenchRoster& r = roster();
    bw::ReportSetupRecord setup;
    bw::ReportSetupEntry& e = setup.entry(report);
    bw::applyReportDefaults(e, report, "06/15/26");
    e.SetupDone = 1;
    // The same option setup as buildReport, so the pages compared here are the pages that are
    // timed.
    if (report == 2) e.Options = {1, 1, 1, 0, 0, 1, 0, 1, 1, 1, 20};
    if (report == 4) e.Options[1] = 20;
    bw::RosterReportSource source(*r.store);
    bw::ReportBuildRequest request{r.env.AppFolder,
                                   source,
                                   r.store->reportsFile(),
                                   setup,
                                   bw::showReportOptions(setup, report, false),
                                   r.order};
    bw::ReportBuildResult result = bw::BuildReport(request);
    // Both a build that did not happen and a failed page write give -1.
    return result.built && !result.writeFailed ? result.pageCount : -1;
}

// Concatenates PAGE0001.TXT onward. A missing page adds nothing, and a count of 0 or -1 yields an
// empty string.
std::string allPages(const std::string& folder, int count) {
    std::string text;
    for (int p = 1; p <= count; ++p) {
        char name[32];
        // For p = 7 this gives "PAGE0007.TXT".
        std::snprintf(name, sizeof name, "PAGE%04d.TXT", p);
        text += bw::readWholeFile(folder + name).value_or("");
    }
    return text;
}

// The floors claim the engine's pages: say so when they are not (the ratios would
// then compare different work).
void checkFloorsWriteTheSamePages() {
    BenchRoster& r = roster();
    for (int report : {2, 4}) {
        const int pages = buildOnce(report);
        const std::string engine = allPages(r.env.AppFolder, pages);
        // The floor writes the same page files into the same folder, so the engine's text must be
        // read before this call for the comparison to mean anything.
        bw::floors::reportFloor(r.env.AppFolder, "DEMO", report, bw::dateFromParts(2026, 6, 15));
        // A failed engine build, with pages of -1, also prints the note.
        if (pages < 0 || allPages(r.env.AppFolder, pages) != engine)
            std::printf("NOTE: the floor's pages of report %d differ from the engine's\n", report);
    }
}

// Setup and source are made once, outside the loop; only building the request and the report is
// timed.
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
                                       r.order};
        bw::ReportBuildResult result = bw::BuildReport(request);
        if (!result.built || result.writeFailed) state.SkipWithError("build failed");
        // The page count from the last round is reported as the "pages" counter.
        pages = result.pageCount;
    }
    state.counters["pages"] = pages;
}

void BM_GroupHandicapSheet(benchmark::State& state) {
    buildReport(state, 2);
}
// Three fixed rounds, reported in milliseconds.
BENCHMARK(BM_GroupHandicapSheet)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_IndividualHandicapSheets(benchmark::State& state) {
    buildReport(state, 4);
}
BENCHMARK(BM_IndividualHandicapSheets)->Unit(benchmark::kMillisecond)->Iterations(3);

void floorReport(benchmark::State& state, int report) {
    BenchRoster& r = roster();
    // The same day that the engine's setup receives as the text "06/15/26".
    const double date = bw::dateFromParts(2026, 6, 15);
    for (auto _ : state) {
        bw::floors::FloorRun run = bw::floors::reportFloor(r.env.AppFolder, "DEMO", report, date);
        // A floor that did not print marks the benchmark with the floor's own error text.
        if (!run.printed) state.SkipWithError(run.error.c_str());
    }
}

void BM_GroupHandicapSheetFloor(benchmark::State& state) {
    floorReport(state, 2);
}
BENCHMARK(BM_GroupHandicapSheetFloor)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_IndividualHandicapSheetsFloor(benchmark::State& state) {
    floorReport(state, 4);
}
BENCHMARK(BM_IndividualHandicapSheetsFloor)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// Each triple names a build benchmark, its floor benchmark and the label under which their ratio
// is printed.
int main(int argc, char** argv) {
    return bw::bench::runWithRatios(
        argc, argv, [] { roster(); },
        {{"BM_GroupHandicapSheet", "BM_GroupHandicapSheetFloor", "report 2 / its floor"},
         {"BM_IndividualHandicapSheets", "BM_IndividualHandicapSheetsFloor",
          "report 4 / its floor"}});
}
