// A roster over a fresh temporary folder, with helpers to write golfers and scores,
// for the views tests.
#pragma once
#include "common/files.h"
#include "common/program_env.h"
#include "common/text.h"
#include "courses/course_library.h"
#include "store/roster_store.h"
#include "support/roster_fixture.h"
#include "views/text_measure.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace bw::test {

// Each test gets a new roster in a temporary folder from RosterFixture, plus helpers that write
// golfers and scores through its store.
class ViewsFixture : public RosterFixture {
  protected:
    ViewsFixture() : RosterFixture("views") {}
    // Every test starts from a new roster named "CLUB".
    void SetUp() override { openNewRoster("CLUB", 18); }

    // A golfer in use at slot (RecordNumber = slot).
    GolferRecord golfer(int slot, int32_t id, const std::string& last, const std::string& first,
                        int sex = 0) {
        GolferRecord g;
        g.RecordNumber = static_cast<int16_t>(slot);
        g.IDNum = id;
        g.LastName = last;
        g.FirstName = first;
        g.Sex = static_cast<uint8_t>(sex);
        return g;
    }
    // The ASSERTs here end only this helper on failure, not the calling test; the failure is still
    // recorded.
    void put(int slot, const GolferRecord& g, const ScoreHistory& s = {}) {
        ASSERT_TRUE(store->writeGolfer(slot, g));
        ASSERT_TRUE(store->writeScores(slot, s));
    }
    // Uses the adjusted score as the gross score too; both are cast to uint8_t, so values above
    // 255 wrap.
    static ScoreEntry score(int adjusted, uint8_t flags = 0, Date date = 0) {
        ScoreEntry e;
        e.AdjustedScore = static_cast<uint8_t>(adjusted);
        e.GrossScore = static_cast<uint8_t>(adjusted);
        e.ScoreFlags = flags;
        e.ScoreDate = date;
        return e;
    }

    // Splits the file on CR LF. An empty or missing file gives no lines, and text after the last
    // CR LF fails the check and is dropped.
    std::vector<std::string> fileLines(const std::string& path) {
        auto content = readWholeFile(path);
        EXPECT_TRUE(content.has_value()) << path;
        std::vector<std::string> lines;
        if (!content) return lines;
        size_t pos = 0;
        while (pos < content->size()) {
            size_t end = content->find("\r\n", pos);
            EXPECT_NE(end, std::string::npos) << "every line ends in CR LF";
            if (end == std::string::npos) break;
            lines.push_back(content->substr(pos, end - pos));
            pos = end + 2;
        }
        return lines;
    }

    // A fixed-pitch text measure shared by the tests.
    FixedPitchMeasure measure{100, 200, 0};
};

} // namespace bw::test
