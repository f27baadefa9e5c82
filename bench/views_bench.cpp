// Building the main grid's default view for a roster of 10,000 golfers into a Sheet
// (no window), against the floor of reading the golfer file once, record by record.
// Also times sorting those rows by three keys. Prints the ratio fill / baseline
// (goal: at most 3).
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

struct BenchRoster : bw::bench::BenchFolder {
    BenchRoster() : BenchFolder("viewsbench", false) {
        openNewRoster("BENCH");
        // Sorted by name, then handicap (descending), then ID, as a club might keep it.
        store->CurrentHeader.SortColumn = {3, 5, 2};
        store->CurrentHeader.SortHow = {-1, 0, -1};
        store->CurrentHeader.OptionFlags = bw::OptAlternatingColors;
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

void BM_ReadGolferFile(benchmark::State& state) {
    BenchRoster& r = roster();
    bw::GolferRecord g;
    for (auto _ : state) {
        const int slots = r.store->GolferSlotCount();
        for (int slot = 1; slot <= slots; ++slot)
            r.store->readGolfer(slot, g);
        benchmark::DoNotOptimize(g);
    }
}
BENCHMARK(BM_ReadGolferFile)->Unit(benchmark::kMillisecond)->Iterations(5);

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
        argc, argv, [] { roster(); },
        {{"BM_FillDefaultView", "BM_ReadGolferFile", "BM_FillDefaultView / read golfer file"},
         {"BM_SortThreeKeys", "BM_ReadGolferFile",
          "BM_SortThreeKeys / read golfer file (no goal)"}});
}
