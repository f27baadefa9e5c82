// Importing a 30,000-row file (ID, names, five scores with ratings, slopes and dates
// per row) into an empty roster, against the floor of reading the file once and
// writing the same number of golfer and score records. Also the export of every
// score of a 10,000-golfer roster with 30 scores each (the demo command's default).
// Prints the ratio import / baseline (goal: at most 3).
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target transfer_bench && ./build-bench/bench/transfer_bench
#include "common/files.h"
#include "common/program_env.h"
#include "courses/course_library.h"
#include "courses/demo_courses.h"
#include "store/roster_store.h"
#include "transfer/delimited_reader.h"
#include "transfer/import_fields.h"
#include "transfer/import_transfer.h"
#include "transfer/score_export.h"

#include "bench_support.h"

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
constexpr int kExportScores = 30;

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
    for (auto _ : state) {
        state.PauseTiming();
        f.emptyRoster("IMPORT");
        state.ResumeTiming();
        bw::DelimitedFormat format;
        bw::ReadResult read = bw::readDelimitedFile(f.importFile, format);
        bw::ImportResult r =
            bw::TransferRecords(*f.store, "IMPORT", read.table, f.columnFields, fields);
        if (!r.ran || r.added != kRows || r.scoresAdded != 5 * kRows)
            state.SkipWithError("import failed");
    }
}
BENCHMARK(BM_Import30000Rows)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ReadFileWriteRecords(benchmark::State& state) {
    TransferBench& f = folder();
    for (auto _ : state) {
        state.PauseTiming();
        f.emptyRoster("IMPORT");
        bw::GolferRecord g;
        bw::ScoreHistory s;
        state.ResumeTiming();
        auto text = bw::readWholeFile(f.importFile);
        benchmark::DoNotOptimize(text);
        for (int slot = 1; slot <= kRows; ++slot) {
            g.RecordNumber = static_cast<int16_t>(slot);
            f.store->writeScores(slot, s);
            f.store->writeGolfer(slot, g);
        }
    }
}
BENCHMARK(BM_ReadFileWriteRecords)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ExportAllScores10000Golfers(benchmark::State& state) {
    TransferBench& f = folder();
    if (!f.store->OpenRosterFiles("EXPORT") || !f.store->readHeader()) std::abort();
    std::vector<int> slots;
    for (int s = 1; s <= kExportGolfers; ++s)
        slots.push_back(s);
    bw::ScoreExportFilter all;
    all.which = bw::ScoreExportFilter::AllScores;
    const std::string out = f.env.AppFolder + "GolfScores.csv";
    for (auto _ : state) {
        bw::ScoreExportTable table = bw::selectScores(*f.store, slots, all);
        bw::ExportOutcome done = bw::exportScoresToFile(out, table);
        if (!done.ok || table.rowCount() != kExportGolfers * kExportScores)
            state.SkipWithError("export failed");
    }
}
BENCHMARK(BM_ExportAllScores10000Golfers)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return bw::bench::runWithRatios(
        argc, argv, [] { folder(); },
        {{"BM_Import30000Rows", "BM_ReadFileWriteRecords", "import / read-and-write baseline"}});
}
