// A roster over a fresh temporary folder, with helpers to write golfers and scores,
// for the views tests.
#pragma once
#include "common/files.h"
#include "common/program_env.h"
#include "common/text.h"
#include "courses/course_library.h"
#include "store/roster_store.h"
#include "views/text_measure.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace bw::test {

class ViewsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string templ = std::filesystem::temp_directory_path().string() + "/bw-views-XXXXXX";
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        env.setFolders(templ);
        makeFolder(env.DataFolder);
        courses = std::make_unique<CourseLibrary>(env.DataFolder, "BW");
        store = std::make_unique<RosterStore>(env, *courses);
        ASSERT_TRUE(store->CreateRoster("CLUB", 18));
        ASSERT_TRUE(store->OpenRosterFiles("CLUB"));
        ASSERT_TRUE(store->readHeader());
    }
    void TearDown() override {
        store.reset();
        courses.reset();
        std::filesystem::remove_all(env.AppFolder);
    }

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
    void put(int slot, const GolferRecord& g, const ScoreHistory& s = {}) {
        ASSERT_TRUE(store->writeGolfer(slot, g));
        ASSERT_TRUE(store->writeScores(slot, s));
    }
    static ScoreEntry score(int adjusted, uint8_t flags = 0, Date date = 0) {
        ScoreEntry e;
        e.AdjustedScore = static_cast<uint8_t>(adjusted);
        e.GrossScore = static_cast<uint8_t>(adjusted);
        e.ScoreFlags = flags;
        e.ScoreDate = date;
        return e;
    }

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

    ProgramEnv env;
    std::unique_ptr<CourseLibrary> courses;
    std::unique_ptr<RosterStore> store;
    FixedPitchMeasure measure{100, 200, 0};
};

} // namespace bw::test
