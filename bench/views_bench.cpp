// The main grid's default view for a roster of 10,000 golfers: filled into a Sheet
// (no window), and written as tab-delimited text and as HTML as "view render" does,
// each against its floor (bench/floors): the golfer file read with pread, the same
// cell texts made by hand and sorted by the same keys, and for the files the same
// bytes written. Also times sorting the rows by three keys (no goal). Prints the
// ratios work / floor (goal: at most 2).
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target views_bench && ./build-bench/bench/views_bench
#include "common/files.h"
#include "common/numbers.h"
#include "common/program_env.h"
#include "common/text.h"
#include "courses/course_library.h"
#include "store/roster_store.h"
#include "views/main_grid.h"
#include "views/sheet_export.h"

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

constexpr int kGolfers = 10000;

struct BenchRoster : bw::bench::BenchFolder {
    BenchRoster() : BenchFolder("viewsbench", false) {
        openNewRoster("BENCH");
        // Sorted by name, then handicap (descending), then ID, as a club might keep it.
        store->CurrentHeader.SortColumn = {3, 5, 2};
        store->CurrentHeader.SortHow = {-1, 0, -1};
        store->CurrentHeader.OptionFlags = bw::OptAlternatingColors;
        // Stored, as a roster's settings are: the floors read them from the file.
        if (!store->writeHeader()) std::abort();
        fill();
    }

    void fill() {
        static const char* last[] = {"Smith", "Jones", "Brown",  "Garcia", "Miller",
                                     "Davis", "Lopez", "Wilson", "Taylor", "Moore",
                                     "Clark", "Lewis", "Walker", "Young"};
        static const char* first[] = {"Ann", "Bob", "Carla", "Dan", "Eve", "Frank", "Gina", "Hal"};
        std::mt19937 rng(2026);
        std::uniform_int_distribution<int> pick(0, 1 << 20);
        for (int slot = 1; slot <= kGolfers; ++slot) {
            bw::GolferRecord g;
            g.RecordNumber = static_cast<int16_t>(slot);
            g.IDNum = 1000 + slot;
            g.LastName = std::string(last[pick(rng) % 14]) + std::to_string(slot % 97);
            g.FirstName = first[pick(rng) % 8];
            g.Sex = static_cast<uint8_t>(slot % 2);
            g.PrintFlag = (slot % 3 == 0) ? 255 : 0;
            float index = static_cast<float>(pick(rng) % 400) / 10.0f - 3.0f;
            g.Index = index;
            g.IndexScreen = bw::padLeft(bw::FormatNumber(index, "0.0;+0.0"), 5);
            g.Handicap = static_cast<float>(static_cast<int>(index * 1.1f));
            g.HandicapScreen = bw::padLeft(bw::FormatNumber(g.Handicap, "#0;+0"), 6);
            g.HomePhone = "555-" + std::to_string(1000 + pick(rng) % 9000);
            g.WorkPhone = "555-" + std::to_string(1000 + pick(rng) % 9000);
            g.GroupText = (slot % 4 == 0) ? "Tuesday League" : "Weekend";
            g.TotalScores = static_cast<int16_t>(pick(rng) % 40);
            g.SeasonScores = static_cast<int16_t>(g.TotalScores / 2);
            g.NewScores = static_cast<int16_t>(g.TotalScores % 5);
            if (!store->writeGolfer(slot, g)) std::abort();
        }
    }
};

BenchRoster& roster() {
    static BenchRoster r;
    return r;
}

void BM_FillDefaultView(benchmark::State& state) {
    BenchRoster& r = roster();
    bw::FixedPitchMeasure measure;
    bw::GridEnvironment environment;
    environment.measure = &measure;
    for (auto _ : state) {
        bw::MainGrid grid(*r.store, environment);
        grid.UseDefaultView();
        if (grid.grid.rowCount() != kGolfers || !grid.rosterSortApplied)
            state.SkipWithError("fill failed");
        benchmark::DoNotOptimize(grid.grid);
    }
}
BENCHMARK(BM_FillDefaultView)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FillFloor(benchmark::State& state) {
    BenchRoster& r = roster();
    std::vector<std::string> cells;
    for (auto _ : state) {
        if (bw::floors::gridCellsFloor(r.env.AppFolder, "BENCH", cells) != kGolfers)
            state.SkipWithError("floor failed");
        benchmark::DoNotOptimize(cells);
    }
}
BENCHMARK(BM_FillFloor)->Unit(benchmark::kMillisecond)->Iterations(5);

// What "view render ROSTER --format tsv|html" does after opening the roster.
bool render(BenchRoster& r, bool html, const std::string& out) {
    bw::MainGrid grid(*r.store);
    grid.UseDefaultView();
    bw::ExportOptions options;
    options.title = "Roster";
    std::string error;
    return html ? bw::exportHtml(grid.grid, out, error, options)
                : bw::exportTabText(grid.grid, out, error, options);
}

void renderBench(benchmark::State& state, bool html) {
    BenchRoster& r = roster();
    const std::string out = r.env.AppFolder + (html ? "engine.html" : "engine.tsv");
    for (auto _ : state)
        if (!render(r, html, out)) state.SkipWithError("render failed");
}

void renderFloorBench(benchmark::State& state, bool html) {
    BenchRoster& r = roster();
    const std::string out = r.env.AppFolder + (html ? "floor.html" : "floor.tsv");
    for (auto _ : state) {
        bw::floors::FloorRun run = bw::floors::viewFloor(r.env.AppFolder, "BENCH", html, out);
        if (!run.printed) state.SkipWithError(run.error.c_str());
    }
}

void BM_RenderTsv(benchmark::State& state) {
    renderBench(state, false);
}
BENCHMARK(BM_RenderTsv)->Unit(benchmark::kMillisecond)->Iterations(5);
void BM_RenderTsvFloor(benchmark::State& state) {
    renderFloorBench(state, false);
}
BENCHMARK(BM_RenderTsvFloor)->Unit(benchmark::kMillisecond)->Iterations(5);
void BM_RenderHtml(benchmark::State& state) {
    renderBench(state, true);
}
BENCHMARK(BM_RenderHtml)->Unit(benchmark::kMillisecond)->Iterations(5);
void BM_RenderHtmlFloor(benchmark::State& state) {
    renderFloorBench(state, true);
}
BENCHMARK(BM_RenderHtmlFloor)->Unit(benchmark::kMillisecond)->Iterations(5);

// The floors claim the command's bytes: say so when they are not (the ratios would
// then compare different work).
void checkFloorsWriteTheSameBytes() {
    BenchRoster& r = roster();
    for (bool html : {false, true}) {
        const std::string engine = r.env.AppFolder + "check-engine",
                          floor = r.env.AppFolder + "check-floor";
        render(r, html, engine);
        bw::floors::viewFloor(r.env.AppFolder, "BENCH", html, floor);
        if (bw::readWholeFile(engine) != bw::readWholeFile(floor))
            std::printf("NOTE: the %s floor's file differs from the engine's\n",
                        html ? "HTML" : "TSV");
    }
}

void BM_SortThreeKeys(benchmark::State& state) {
    BenchRoster& r = roster();
    bw::MainGrid grid(*r.store);
    grid.UseDefaultView();
    bool ascending = false;
    for (auto _ : state) {
        // Each round reverses the order, so every sort moves every row.
        if (!grid.sorter.GridAutoSort(3, ascending, 5, !ascending, 2, ascending))
            state.SkipWithError("sort failed");
        ascending = !ascending;
    }
}
BENCHMARK(BM_SortThreeKeys)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    // The three-key sort has no goal of its own; its ratio is shown for comparison.
    return bw::bench::runWithRatios(
        argc, argv, [] { checkFloorsWriteTheSameBytes(); },
        {{"BM_FillDefaultView", "BM_FillFloor", "fill default view / its floor"},
         {"BM_RenderTsv", "BM_RenderTsvFloor", "render tsv / its floor"},
         {"BM_RenderHtml", "BM_RenderHtmlFloor", "render html / its floor"},
         {"BM_SortThreeKeys", "BM_FillFloor", "three-key sort / fill floor", 0}});
}
