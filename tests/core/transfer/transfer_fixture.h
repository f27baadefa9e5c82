// A program folder with a course library and roster stores for the transfer tests.
#pragma once
#include "common/files.h"
#include "common/program_env.h"
#include "common/text.h"
#include "courses/course_library.h"
#include "store/roster_store.h"
#include "support/roster_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace bw::test {

// Adds roster helpers to RosterFixture, run under the "transfer" name; an ASSERT that fails in a
// helper marks the test failed and returns from that helper at once.
class TransferFixture : public RosterFixture {
  protected:
    TransferFixture() : RosterFixture("transfer") {}

    // Creates the roster with the given hole count (18 by default), then opens its files and reads
    // its header, so CurrentHeader belongs to the new roster before any golfer is written.
    void createRoster(RosterStore& s, const std::string& name, int holes = 18) {
        ASSERT_TRUE(s.CreateRoster(name, holes));
        ASSERT_TRUE(s.OpenRosterFiles(name));
        ASSERT_TRUE(s.readHeader());
    }

    // Writes an in-use golfer at slot with empty scores.
    void putGolfer(RosterStore& s, int slot, int32_t id, const std::string& first,
                   const std::string& last, int sex = 0, uint8_t print = 255) {
        // Starts from the store's new record, so any field not set here keeps its new-record
        // value; names are padded to 11 and 16 characters as the record holds them.
        s.NewGolferRecord();
        GolferRecord g = s.CurrentGolfer;
        g.RecordNumber = static_cast<int16_t>(slot);
        g.IDNum = id;
        g.FirstName = padRight(first, 11);
        g.LastName = padRight(last, 16);
        g.Sex = static_cast<uint8_t>(sex);
        g.PrintFlag = print;
        ASSERT_TRUE(s.writeGolfer(slot, g));
        // The history is cleared and written after the golfer so the slot holds no scores left by
        // an earlier golfer.
        s.ClearScoreHistory();
        ASSERT_TRUE(s.writeScores(slot, s.CurrentScores));
    }

    // Reads a slot into a fresh value; a failed read is only reported with EXPECT, so the
    // default-constructed value is still returned.
    GolferRecord golfer(RosterStore& s, int slot) {
        GolferRecord g;
        EXPECT_TRUE(s.readGolfer(slot, g));
        return g;
    }
    ScoreHistory scores(RosterStore& s, int slot) {
        ScoreHistory h;
        EXPECT_TRUE(s.readScores(slot, h));
        return h;
    }

    // The file goes in the program folder, and the returned path is AppFolder with the name
    // appended.
    std::string writeFile(const std::string& name, const std::string& content) {
        std::string p = env.AppFolder + name;
        EXPECT_TRUE(writeWholeFile(p, content));
        return p;
    }
};

} // namespace bw::test
