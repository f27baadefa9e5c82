// A roster store over a fresh temporary AppFolder/DataFolder.
#pragma once
#include "common/files.h"
#include "common/program_env.h"
#include "courses/course_library.h"
#include "store/roster_store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace bw::test {

inline std::string makeTempFolder(const char* tag) {
    std::string templ = std::filesystem::temp_directory_path().string() + "/bw-" + tag + "-XXXXXX";
    char* made = ::mkdtemp(templ.data());
    EXPECT_NE(made, nullptr);
    return templ + "/";
}

class StoreFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        env.setFolders(makeTempFolder("store"));
        makeFolder(env.DataFolder);
        courses = std::make_unique<CourseLibrary>(env.DataFolder, "BW");
        store = std::make_unique<RosterStore>(env, *courses);
    }
    void TearDown() override {
        store.reset();
        courses.reset();
        std::filesystem::remove_all(env.AppFolder);
    }

    // Creates and opens roster name (header read into CurrentHeader).
    void openNewRoster(const std::string& name = "CLUB", int holes = 18) {
        ASSERT_TRUE(store->CreateRoster(name, holes));
        ASSERT_TRUE(store->OpenRosterFiles(name));
        ASSERT_TRUE(store->readHeader());
    }

    // Writes a golfer at slot: in use (RecordNumber = slot) or free (0).
    void putGolfer(int slot, bool inUse, int32_t id, int sex = 0) {
        GolferRecord g;
        g.RecordNumber = static_cast<int16_t>(inUse ? slot : 0);
        g.IDNum = id;
        g.Sex = static_cast<uint8_t>(sex);
        ASSERT_TRUE(store->writeGolfer(slot, g));
    }

    std::string path(const std::string& name) const { return env.DataFolder + name; }

    ProgramEnv env;
    std::unique_ptr<CourseLibrary> courses;
    std::unique_ptr<RosterStore> store;
};

} // namespace bw::test
