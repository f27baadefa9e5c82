// Importing a 30,000-row file (ID, names, five scores with ratings, slopes and dates
// per row) into an empty roster, and exporting every score of a 10,000-golfer roster
// with 100 scores each as "export-scores --all" does (the main grid's order, then the
// CSV file), each against its floor (bench/floors): the file read once and one golfer
// and one score record written per row with pwrite; the golfer and score records read
// with pread and the same CSV bytes written by hand. Prints the ratios work / floor
// (goal: at most 2).
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target transfer_bench && ./build-bench/bench/transfer_bench
#include "common/asker.h"
#include "common/files.h"
#include "common/program_env.h"
#include "common/progress.h"
#include "courses/course_library.h"
#include "courses/demo_courses.h"
#include "store/roster_store.h"
#include "transfer/delimited_reader.h"
#include "transfer/import_fields.h"
#include "transfer/import_transfer.h"
#include "transfer/score_export.h"
#include "views/main_grid.h"

#include "bench_support.h"
#include "floor_commands.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kRows = 30000;
constexpr int kExportGolfers = 10000;
constexpr int kExportScores = 100;

struct TransferBench : bw::bench::BenchFolder {
    std::string importFile;
    std::vector<int> columnFields;

    TransferBench() : BenchFolder("transferbench") {
        writeImportFile();
        buildExportRoster();
    }

    void writeImportFile() {
        std::string text;
        text.reserve(kRows * 140);
        for (int r = 1; r <= kRows; ++r) {
            text += std::to_string(1000 + r) + ",\"Last" + std::to_string(r) + "\",First" +
                    std::to_string(r % 97);
            for (int k = 0; k < 5; ++k)
                text += "," + std::to_string(72 + (r + k) % 25);
            for (int k = 0; k < 5; ++k)
                text += ",7" + std::to_string(k) + ".4";
            for (int k = 0; k < 5; ++k)
                text += "," + std::to_string(113 + k * 4);
            for (int k = 0; k < 5; ++k)
                text += ",5/" + std::to_string(1 + k * 5) + "/2026";
            text += "\r\n";
        }
        importFile = env.AppFolder + "import.csv";
        if (!bw::writeWholeFile(importFile, text)) std::abort();
        columnFields = {bw::FieldId, bw::FieldLastName, bw::FieldFirstName};
        for (int f : {bw::FieldScore, bw::FieldRating, bw::FieldSlope, bw::FieldScoreDate})
            for (int k = 0; k < 5; ++k)
                columnFields.push_back(f);
    }

    // A fresh empty roster named name.
    void emptyRoster(const std::string& name) {
        store->DeleteRosterFiles(name);
        if (!store->CreateRoster(name, 18) || !store->OpenRosterFiles(name) || !store->readHeader())
            std::abort();
    }

    void buildExportRoster() {
        emptyRoster("EXPORT");
        const bw::Date newest = bw::dateFromParts(2026, 6, 1);
        for (int slot = 1; slot <= kExportGolfers; ++slot) {
            bw::GolferRecord g;
            g.RecordNumber = static_cast<int16_t>(slot);
            g.PrintFlag = 255;
            g.IDNum = slot;
            g.Sex = static_cast<uint8_t>(slot % 2);
            g.TotalScores = kExportScores;
            bw::ScoreHistory s;
            for (int p = 1; p <= kExportScores; ++p) {
                bw::ScoreEntry& e = s.at(p);
                e.CourseNumber = static_cast<int16_t>((slot + p) % 4);
                e.TeeNumber = static_cast<uint8_t>(1 + p % 3);
                e.Rating = 71.2f;
                e.Slope = 125;
                e.ScoreDate = newest - 3 * p;
                e.AdjustedScore = static_cast<uint8_t>(80 + (slot + p) % 20);
                if (p % 3 == 0) {
                    for (int h = 0; h < 18; ++h)
                        e.HoleScores[static_cast<size_t>(h)] = static_cast<uint8_t>(3 + h % 4);
                    e.GrossScore = 82;
                }
            }
            if (!store->writeGolfer(slot, g) || !store->writeScores(slot, s)) std::abort();
        }
    }
};

TransferBench& folder() {
    static TransferBench f;
    return f;
}

void BM_Import30000Rows(benchmark::State& state) {
    TransferBench& f = folder();
    bw::ImportFieldList fields(f.store->CurrentHeader);
    bw::ScriptedAsker asker; // an import by ID asks nothing
    for (auto _ : state) {
        state.PauseTiming();
        f.emptyRoster("IMPORT");
        state.ResumeTiming();
        bw::DelimitedFormat format;
        bw::ReadResult read = bw::readDelimitedFile(f.importFile, format);
        bw::ImportResult r =
            bw::TransferRecords(*f.store, "IMPORT", read.table, f.columnFields, fields, asker,
                                bw::noProgress(), bw::ImportRunOptions{});
        if (!r.ok || r.added != kRows || r.scoresAdded != 5 * kRows)
            state.SkipWithError("import failed");
    }
}
BENCHMARK(BM_Import30000Rows)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ImportFloor(benchmark::State& state) {
    TransferBench& f = folder();
    for (auto _ : state) {
        state.PauseTiming();
        f.emptyRoster("IMPORT");
        state.ResumeTiming();
        bw::floors::FloorRun run = bw::floors::importFloor(f.env.AppFolder, "IMPORT", f.importFile);
        if (!run.printed) state.SkipWithError(run.error.c_str());
    }
}
BENCHMARK(BM_ImportFloor)->Unit(benchmark::kMillisecond)->Iterations(2);

// What "export-scores ROSTER --all --out FILE.csv" does after opening the roster.
bool exportAll(TransferBench& f, const std::string& out) {
    bw::MainGrid grid(*f.store);
    grid.UseDefaultView();
    std::vector<int> slots;
    for (int row = 1; row <= grid.grid.rowCount(); ++row)
        slots.push_back(grid.slotOfRow(row));
    bw::ScoreExportFilter all;
    all.which = bw::ScoreExportFilter::AllScores;
    bw::ScoreExportRun run = bw::exportScores(*f.store, slots, all, out);
    return run.outcome.ok && run.rows == kExportGolfers * kExportScores;
}

void openExportRoster(TransferBench& f) {
    if (!f.store->OpenRosterFiles("EXPORT") || !f.store->readHeader()) std::abort();
}

void BM_ExportAllScores(benchmark::State& state) {
    TransferBench& f = folder();
    openExportRoster(f);
    const std::string out = f.env.AppFolder + "GolfScores.csv";
    for (auto _ : state)
        if (!exportAll(f, out)) state.SkipWithError("export failed");
}
BENCHMARK(BM_ExportAllScores)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExportAllScoresFloor(benchmark::State& state) {
    TransferBench& f = folder();
    const std::string out = f.env.AppFolder + "FloorScores.csv";
    for (auto _ : state) {
        bw::floors::FloorRun run = bw::floors::exportFloor(f.env.AppFolder, "EXPORT", out);
        if (!run.printed) state.SkipWithError(run.error.c_str());
    }
}
BENCHMARK(BM_ExportAllScoresFloor)->Unit(benchmark::kMillisecond)->Iterations(3);

// The export's floor claims the engine's bytes: say so when they are not (the ratio
// would then compare different work).
void checkExportFloor() {
    TransferBench& f = folder();
    openExportRoster(f);
    const std::string engine = f.env.AppFolder + "check-engine.csv";
    const std::string floor = f.env.AppFolder + "check-floor.csv";
    exportAll(f, engine);
    bw::floors::exportFloor(f.env.AppFolder, "EXPORT", floor);
    if (bw::readWholeFile(engine) != bw::readWholeFile(floor))
        std::printf("NOTE: the export floor's file differs from the engine's\n");
}

} // namespace

int main(int argc, char** argv) {
    return bw::bench::runWithRatios(
        argc, argv, [] { checkExportFloor(); },
        {{"BM_Import30000Rows", "BM_ImportFloor", "import / its floor"},
         {"BM_ExportAllScores", "BM_ExportAllScoresFloor", "export --all / its floor"}});
}
