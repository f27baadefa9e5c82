// Test support: a program environment, course library and roster store over a
// fresh folder.
#pragma once
#include "common/files.h"
#include "common/program_env.h"
#include "courses/course_library.h"
#include "store/roster_store.h"
#include "support/temp_folder.h"

#include <memory>
#include <string>

namespace bw::test {

// A program environment, course library and roster store over a fresh folder.
class RosterFixture : public ::testing::Test {
  protected:
    explicit RosterFixture(const char* tag = "roster") : folder_(tag) {
        env.setFolders(folder_.path());
        makeFolder(env.DataFolder);
        courses = std::make_unique<CourseLibrary>(env.DataFolder, "BW");
        store = std::make_unique<RosterStore>(env, *courses);
    }
    ~RosterFixture() override {
        store.reset();
        courses.reset();
    }

    // Creates and opens roster name (header read into CurrentHeader).
    void openNewRoster(const std::string& name = "CLUB", int holes = 18) {
        ASSERT_TRUE(store->CreateRoster(name, holes));
        ASSERT_TRUE(store->OpenRosterFiles(name));
        ASSERT_TRUE(store->readHeader());
    }

    std::string path(const std::string& name) const { return env.DataFolder + name; }

    TempFolder folder_;
    ProgramEnv env;
    std::unique_ptr<CourseLibrary> courses;
    std::unique_ptr<RosterStore> store;
};

} // namespace bw::test
