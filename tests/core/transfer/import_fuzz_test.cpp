// Random and malformed files through the reader and the transfer: nothing crashes,
// every row is accounted for, and the roster stays readable.
#include "transfer/import_transfer.h"
#include "transfer/import_values.h"
#include "transfer_fixture.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace bw {
namespace {

class ImportFuzz : public test::TransferFixture {};

// Builds up to 400 pieces, about a third of them random bytes and the rest drawn from delimiters,
// quotes, line ends, numbers, good and bad dates, names, a NUL and 0xFF, so each file mixes
// structure with noise.
std::string randomFile(std::mt19937& rng) {
    static const std::string pieces[] = {
        ",",    "\"",    "'",        "\r",        "\n",
        "\r\n", ";",     "\t",       " ",         "*",
        "85",   "-3",    "1/2/2024", "2/30/2024", "99999999999",
        "T",    "Smith", "Ann",      "\xff",      std::string(1, '\0'),
        "+",    "."};
    std::uniform_int_distribution<int> kind(0, 2), piece(0, 21), len(0, 400), byte(0, 255);
    std::string out;
    int n = len(rng);
    for (int i = 0; i < n; ++i) {
        if (kind(rng) == 0)
            out += static_cast<char>(byte(rng));
        else
            out += pieces[piece(rng)];
    }
    return out;
}

TEST_F(ImportFuzz, RandomFilesNeverCorruptTheRoster) {
    createRoster(*store, "FUZZ");
    putGolfer(*store, 1, 1, "Ann", "Smith", 1);
    store->CloseRosterFiles();
    // A fixed seed gives every run the same 150 files, so a failure repeats.
    std::mt19937 rng(20240601);
    const std::vector<std::vector<int>> mappings = {
        {FieldId, FieldScore, FieldRating, FieldSlope, FieldScoreDate, FieldTournament},
        {FieldFirstName, FieldLastName, FieldScore, FieldRating, FieldIndex, FieldHandicap},
        {FieldLastCommaFirst, FieldSex, FieldGroup, FieldDuesDate, FieldDuesAmount, FieldCity,
         FieldState},
    };
    ImportFieldList list(store->CurrentHeader);
    int ran = 0;
    // Each round cycles the delimiter over four choices, the qualifier over none, double and
    // single quote, the start row over 1 to 3, and the mapping over three field lists.
    for (int round = 0; round < 150; ++round) {
        std::string text = randomFile(rng);
        DelimitedFormat format;
        format.delimiter = delimiterChar(round % 4);
        format.qualifier = round % 3 == 0 ? 0 : (round % 3 == 1 ? '"' : '\'');
        format.startRow = 1 + round % 3;
        auto parsed = parseDelimitedText(importTextFromFile(text), format);
        ASSERT_TRUE(parsed.ok);
        ScriptedAsker asker;
        auto r = TransferRecords(*store, "FUZZ", parsed.table, mappings[round % mappings.size()],
                                 list, asker);
        if (!r.ok) {
            // A file too narrow for the mapping's name or ID columns changes nothing.
            EXPECT_EQ(r.message.title, kCannotImportTitle);
            continue;
        }
        ++ran;
        // Every row is written or named in a "Cannot import record #" line.
        int refused = 0;
        for (const auto& line : r.log)
            if (line.rfind("Cannot import record #", 0) == 0) ++refused;
        // Rows updated plus rows added plus refused rows must equal the parsed row count, so no
        // row is skipped silently or counted twice.
        EXPECT_EQ(r.updated + r.added + refused, parsed.table.rowCount());
    }
    // More than 50 of the 150 rounds must reach the transfer, so the test cannot pass by refusing
    // nearly every file.
    EXPECT_GT(ran, 50);
    ASSERT_TRUE(store->OpenRosterFiles("FUZZ"));
    // After all rounds every slot must hold its own record number and a score count from 0 to
    // kMaxScores.
    for (int slot = 1; slot <= store->GolferSlotCount(); ++slot) {
        GolferRecord g = golfer(*store, slot);
        EXPECT_EQ(g.RecordNumber, slot);
        EXPECT_GE(g.TotalScores, 0);
        EXPECT_LE(g.TotalScores, kMaxScores);
    }
}

} // namespace
} // namespace bw
