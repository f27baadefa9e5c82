// The all-golfers handicap run on a roster of 10,000 golfers with 100 scores each
// (18 holes), against its floor: the same golfer, score and header records read and
// written with pread and pwrite, and the before-run file, without the engine's
// records code (bench/floors). Prints the ratio run / floor (goal: at most 2).
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target handicap_run_bench && ./build-bench/bench/handicap_run_bench
#include "common/files.h"
#include "common/program_env.h"
#include "courses/course_library.h"
#include "courses/demo_courses.h"
#include "handicap/handicap_run.h"
#include "handicap/handicap_settings.h"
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

constexpr int kGolfers = 10000;
constexpr int kScoresEach = 100;

struct BenchRoster : bw::bench::BenchFolder {
    BenchRoster() : BenchFolder("hcpbench") {
        openNewRoster("BENCH");
        fill();
    }

    // Golfers alternate men and ladies; their scores are on the three 18-hole demo
    // courses (tees 1..3, rated as the library says) with one in ten away.
    void fill() {
        std::mt19937 rng(12345);
        std::uniform_int_distribution<int> over(0, 30);
        const bw::Date newest = bw::dateFromParts(2026, 6, 1);
        for (int slot = 1; slot <= kGolfers; ++slot) {
            bw::GolferRecord g;
            g.RecordNumber = static_cast<int16_t>(slot);
            g.IDNum = slot;
            g.FirstName = "Golfer";
            g.LastName = std::to_string(slot);
            g.Sex = static_cast<uint8_t>(slot % 2);
            g.TotalScores = kScoresEach;
            bw::ScoreHistory s;
            for (int p = 1; p <= kScoresEach; ++p) {
                bw::ScoreEntry& e = s.at(p);
                const int k = slot + p;
                if (k % 10 == 0) {
                    e.CourseNumber = 0;
                    e.TeeNumber = 1;
                    e.Rating = 70.0f;
                    e.Slope = 120;
                } else {
                    e.CourseNumber = static_cast<int16_t>(1 + k % 3);
                    e.TeeNumber = static_cast<uint8_t>(1 + (k / 3) % 3);
                    bw::RatingSlope rs = courses->ratingSlope(e.CourseNumber, e.TeeNumber, g.Sex);
                    e.Rating = rs.rating;
                    e.Slope = static_cast<uint8_t>(rs.slope);
                }
                e.ScoreDate = newest - 3 * p;
                e.AdjustedScore = static_cast<uint8_t>(e.Rating + static_cast<float>(over(rng)));
                if (k % 7 == 0) e.ScoreFlags = bw::ScoreTournament;
            }
            if (!store->writeGolfer(slot, g) || !store->writeScores(slot, s)) std::abort();
        }
    }
};

BenchRoster& roster() {
    static BenchRoster r;
    return r;
}

void BM_HandicapRunAllGolfers(benchmark::State& state) {
    BenchRoster& r = roster();
    bw::HandicapRun run(*r.store, *r.courses);
    const bw::Date date = bw::dateFromParts(2026, 6, 15);
    for (auto _ : state) {
        bw::HandicapRunResult result = run.calculateAll(date, date - 30);
        if (!result.ok || result.calculated != kGolfers) state.SkipWithError("run failed");
    }
}
BENCHMARK(BM_HandicapRunAllGolfers)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same roster on the World Handicap System: every golfer replayed by date.
void BM_HandicapRunWhs(benchmark::State& state) {
    BenchRoster& r = roster();
    bw::RosterHeader& h = r.store->CurrentHeader;
    const uint8_t method = h.HandicapMode;
    h.HandicapMode = bw::kMethodWhs;
    bw::HandicapRun run(*r.store, *r.courses);
    const bw::Date date = bw::dateFromParts(2026, 6, 15);
    for (auto _ : state) {
        bw::HandicapRunResult result = run.calculateAll(date, date - 30);
        if (!result.ok || result.calculated != kGolfers) state.SkipWithError("run failed");
    }
    h.HandicapMode = method;
    if (!r.store->writeHeader()) state.SkipWithError("header not written");
}
BENCHMARK(BM_HandicapRunWhs)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CalcFloor(benchmark::State& state) {
    BenchRoster& r = roster();
    const double date = bw::dateFromParts(2026, 6, 15);
    for (auto _ : state) {
        bw::floors::FloorRun run = bw::floors::calcFloor(r.env.AppFolder, "BENCH", date);
        if (!run.printed) state.SkipWithError(run.error.c_str());
    }
}
BENCHMARK(BM_CalcFloor)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return bw::bench::runWithRatios(
        argc, argv, [] { roster(); },
        {{"BM_HandicapRunAllGolfers", "BM_CalcFloor", "handicap run / its floor"},
         {"BM_HandicapRunWhs", "BM_HandicapRunAllGolfers", "WHS run / USGA run", 1.5}});
}
