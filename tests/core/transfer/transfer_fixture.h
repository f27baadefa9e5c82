// A program folder with a course library and roster stores for the transfer tests.
#pragma once
#include "common/files.h"
#include "common/program_env.h"
#include "common/text.h"
#include "courses/course_library.h"
#include "store/roster_store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace bw::test {

inline std::string makeTransferTempFolder() {
    std::string templ = std::filesystem::temp_directory_path().string() + "/bw-transfer-XXXXXX";
    char* made = ::mkdtemp(templ.data());
    EXPECT_NE(made, nullptr);
    return templ + "/";
}

class TransferFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        env.setFolders(makeTransferTempFolder());
        makeFolder(env.DataFolder);
        courses = std::make_unique<CourseLibrary>(env.DataFolder, "BW");
        store = std::make_unique<RosterStore>(env, *courses);
    }
    void TearDown() override {
        store.reset();
        courses.reset();
        std::filesystem::remove_all(env.AppFolder);
    }

    void createRoster(RosterStore& s, const std::string& name, int holes = 18) {
        ASSERT_TRUE(s.CreateRoster(name, holes));
        ASSERT_TRUE(s.OpenRosterFiles(name));
        ASSERT_TRUE(s.readHeader());
    }

    // Writes an in-use golfer at slot with empty scores.
    void putGolfer(RosterStore& s, int slot, int32_t id, const std::string& first,
                   const std::string& last, int sex = 0, uint8_t print = 255) {
        s.NewGolferRecord();
        GolferRecord g = s.CurrentGolfer;
        g.RecordNumber = static_cast<int16_t>(slot);
        g.IDNum = id;
        g.FirstName = padRight(first, 11);
        g.LastName = padRight(last, 16);
        g.Sex = static_cast<uint8_t>(sex);
        g.PrintFlag = print;
        ASSERT_TRUE(s.writeGolfer(slot, g));
        s.ClearScoreHistory();
        ASSERT_TRUE(s.writeScores(slot, s.CurrentScores));
    }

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

    std::string writeFile(const std::string& name, const std::string& content) {
        std::string p = env.AppFolder + name;
        EXPECT_TRUE(writeWholeFile(p, content));
        return p;
    }

    ProgramEnv env;
    std::unique_ptr<CourseLibrary> courses;
    std::unique_ptr<RosterStore> store;
};

} // namespace bw::test
