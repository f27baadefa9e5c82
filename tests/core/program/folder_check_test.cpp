// The first start's check of the program folder: a folder that cannot be made, one
// on a full disk and one on a read-only disk each get a message that says why;
// Program::start then refuses to start instead of failing write by write.
#include "program/folder_check.h"
#include "program/program.h"
#include "support/temp_folder.h"

#include "common/asker.h"
#include "common/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace bw {
namespace {

using test::TempFolder;

// A small file system of its own (root only; the test is skipped elsewhere).
class SmallDisk {
  public:
    explicit SmallDisk(const std::string& at) : at_(at) {
        std::filesystem::create_directories(at_);
        mounted_ = ::geteuid() == 0 && ::mount("tmpfs", at_.c_str(), "tmpfs", 0, "size=256k") == 0;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    void fill() {
        std::ofstream out(at_ + "/filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (out.write(block.data(), block.size()) && out.flush()) {
        }
    }
    bool makeReadOnly() {
        return ::mount("tmpfs", at_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=256k") == 0;
    }

  private:
    std::string at_;
    bool mounted_ = false;
};

TEST(FolderCheckTest, WritableFolderIsMadeAndLeftClean) {
    TempFolder tmp("folder-check");
    const std::string app = tmp.path() + "new/app/";
    EXPECT_EQ(programFolderProblem(app), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_directory(app + "bwdata"));
    // The probe files are gone: only bwdata is there.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(app),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(FolderCheckTest, FolderThatCannotBeMadeIsNamed) {
    TempFolder tmp("folder-check");
    std::ofstream(tmp.path() + "plainfile") << "x";
    auto problem = programFolderProblem(tmp.path() + "plainfile/app");
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find("The program folder " + tmp.path() + "plainfile/app cannot be created"),
              std::string::npos)
        << *problem;
    EXPECT_NE(problem->find("--home DIR or BRACKWELL_HOME"), std::string::npos) << *problem;
}

TEST(FolderCheckTest, FullDiskIsToldAndProgramDoesNotStart) {
    TempFolder tmp("folder-check");
    SmallDisk disk(tmp.path() + "disk");
    if (!disk.mounted()) GTEST_SKIP() << "needs root to mount a small disk";
    disk.fill();
    const std::string app = tmp.path() + "disk/brackwell";
    auto problem = programFolderProblem(app);
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find("the disk is full"), std::string::npos) << *problem;
    EXPECT_NE(problem->find("Free some space"), std::string::npos) << *problem;

    ScriptedAsker log;
    Program program(app);
    EXPECT_FALSE(program.start(log));
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(log.shown[0].message.text, *problem);
    EXPECT_FALSE(program.lock().held());
    EXPECT_FALSE(program.started());
}

TEST(FolderCheckTest, ReadOnlyDiskIsTold) {
    TempFolder tmp("folder-check");
    SmallDisk disk(tmp.path() + "disk");
    if (!disk.mounted()) GTEST_SKIP() << "needs root to mount a small disk";
    // Both a first start (no folder yet) and a folder made before the disk went read-only.
    std::filesystem::create_directories(tmp.path() + "disk/made/bwdata");
    ASSERT_TRUE(disk.makeReadOnly());
    for (const char* folder : {"disk/fresh", "disk/made"}) {
        auto problem = programFolderProblem(tmp.path() + folder);
        ASSERT_TRUE(problem.has_value()) << folder;
        EXPECT_NE(problem->find("the disk is read-only"), std::string::npos) << *problem;
    }
}

} // namespace
} // namespace bw
