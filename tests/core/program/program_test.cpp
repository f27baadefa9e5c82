// Start-up and shut-down of a Program over a temporary folder: folders, repair
// markers, settings, the system file and the lock against a second copy.
#include "program/app_folder.h"
#include "program/program.h"
#include "support/progress_lines.h"

#include "common/files.h"
#include "common/text.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <vector>

namespace bw {
namespace {

// It returns a new, unique folder; EXPECT rather than ASSERT lets the function still return a
// value when mkdtemp fails.
std::string makeTempFolder() {
    std::string templ = std::filesystem::temp_directory_path().string() + "/bw-program-XXXXXX";
    EXPECT_NE(::mkdtemp(templ.data()), nullptr);
    return templ; // without the final "/": Program adds it
}

// Each test gets a new home folder, which TearDown deletes.
class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override { home = makeTempFolder(); }
    void TearDown() override { std::filesystem::remove_all(home); }

    // Keeps each message shown as "title: text".
    struct NoticeLog : Asker {
        std::vector<std::string>& into;
        explicit NoticeLog(std::vector<std::string>& i) : into(i) {}
        // Every message is answered Ok, and input returns nullopt as if the box were cancelled.
        Answer ask(const Message& m) override {
            into.push_back(m.title + ": " + m.text);
            return Answer::Ok;
        }
        std::optional<std::string> input(const Message&, const std::string&) override {
            return std::nullopt;
        }
    };
    // Starts whose messages the test checks pass this log; the others pass quiet.
    Asker& recordNotice() { return log; }

    std::string home;
    std::vector<std::string> notices;
    // log holds a reference to notices, which is declared first, so notices exists before log is
    // built.
    NoticeLog log{notices};
    ScriptedAsker quiet;
};

// The option comes first, then bwHome, then xdg with brackwell added, then userHome with
// .local/share/brackwell added. A null or empty value is skipped, a relative xdg is ignored, and a
// trailing slash is added only when missing, as in "/xdg/" becoming "/xdg/brackwell/".
TEST(AppFolder, Resolution) {
    struct Case {
        const char *option, *bwHome, *xdg, *userHome, *expected;
    } cases[] = {
        {"/opt/club", "/env/bw", "/xdg", "/home/u", "/opt/club/"},
        {"/opt/club/", nullptr, nullptr, nullptr, "/opt/club/"},
        {"", "/env/bw", "/xdg", "/home/u", "/env/bw/"},
        {"", "", "/xdg/", "/home/u", "/xdg/brackwell/"},
        {"", nullptr, "relative/xdg", "/home/u", "/home/u/.local/share/brackwell/"},
        {"", nullptr, nullptr, "/home/u/", "/home/u/.local/share/brackwell/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resolveAppFolder(c.option, c.bwHome, c.xdg, c.userHome), c.expected)
            << c.expected;
}

TEST_F(ProgramTest, FoldersEndInSlashAndDataFolderIsBelowAppFolder) {
    // The constructor alone sets the folders, with no start.
    Program p(home);
    EXPECT_EQ(p.env.AppFolder, home + "/");
    EXPECT_EQ(p.env.DataFolder, home + "/bwdata/");
    EXPECT_EQ(p.env.ProgramCode, "BW");
    EXPECT_EQ(p.courses.courseFilePath(), home + "/bwdata/BWcrs.dat");
}

TEST_F(ProgramTest, FirstStartBuildsEverythingAndExitCleansUp) {
    // The nested path does not exist yet; start makes it.
    Program p(home + "/nested/app");
    ASSERT_TRUE(p.start(recordNotice()));
    const std::string app = p.env.AppFolder, data = p.env.DataFolder;
    // A folder the program never ran in gets its settings documents quietly.
    EXPECT_TRUE(notices.empty());
    EXPECT_TRUE(FileExists(app + "GlobalMachineConfig.xml"));
    EXPECT_TRUE(FileExists(app + "BWMachineConfig.xml"));
    EXPECT_TRUE(FileExists(data + "BWDataConfig.xml"));
    // A repair marker sits in both folders while the program runs, and exit removes them.
    EXPECT_TRUE(FileExists(app + "BWrepair.dat"));
    EXPECT_TRUE(FileExists(data + "BWrepair.dat"));
    EXPECT_TRUE(FileExists(app + "BWSYSTEM.FIL"));
    // A new system file names "None" as the last roster.
    EXPECT_EQ(trim(p.store.CurrentSystem.LastRoster), "None");
    EXPECT_EQ(p.env.DateFormat, "mm/dd/yy");
    EXPECT_EQ(p.navigatorStartPage(), app + "navigator/bwnavigatorps.htm");

    p.exit();
    EXPECT_FALSE(FileExists(app + "BWrepair.dat"));
    EXPECT_FALSE(FileExists(data + "BWrepair.dat"));
    // exit releases the global settings.
    EXPECT_FALSE(p.settings.GlobalSettings);

    // A normal second start: no notices, no repair.
    notices.clear();
    // ProgressLines records each file that is repaired, so empty lines mean no repair ran.
    ProgressLines repaired;
    Program again(home + "/nested/app");
    ASSERT_TRUE(again.start(recordNotice(), repaired));
    EXPECT_TRUE(notices.empty());
    EXPECT_TRUE(repaired.lines.empty());
    again.exit();

    // A settings document lost after the first run is rebuilt with its notice.
    ASSERT_EQ(::unlink((app + "GlobalMachineConfig.xml").c_str()), 0);
    Program third(home + "/nested/app");
    ASSERT_TRUE(third.start(recordNotice()));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "Notice: Important data file (" + app +
                              "GlobalMachineConfig.xml) is missing or corrupt!  The software "
                              "rebuilt an empty file to work with.");
}

TEST_F(ProgramTest, ExitWritesTheOpenRostersHeaderBack) {
    Program p(home);
    ASSERT_TRUE(p.start(quiet));
    ASSERT_TRUE(p.store.CreateRoster("CLUB", 18));
    p.store.CurrentSystem.LastRoster = "CLUB";
    p.store.CurrentSystem.OpenInProgress = 0;
    p.store.SaveSystemRecord();
    ASSERT_TRUE(p.store.OpenLastRoster());
    // Only the header in memory is changed; exit must write it back for q to see it.
    p.store.CurrentHeader.OrgName = "Saved at exit";
    p.exit();
    // exit also closes the roster.
    EXPECT_FALSE(p.store.isOpen());

    Program q(home);
    ASSERT_TRUE(q.start(quiet));
    ASSERT_TRUE(q.store.OpenLastRoster());
    EXPECT_EQ(trim(q.store.CurrentHeader.OrgName), "Saved at exit");
}

// A crash is imitated: markers are left behind and files are made read-only, and the next start
// must restore owner read and write.
TEST_F(ProgramTest, AfterACrashEveryFileIsMadeWritableAgain) {
    ProgressLines progress;
    std::string app, data;
    {
        Program p(home);
        ASSERT_TRUE(p.start(quiet));
        app = p.env.AppFolder;
        data = p.env.DataFolder;
        ASSERT_TRUE(p.store.CreateRoster("CLUB", 18));
        // The run "crashes": the markers stay (no exit), and a restore left files read-only.
        p.lock().release();
        ::chmod((data + "CLUB.bw5").c_str(), 0444);
        ::chmod((app + "BWSYSTEM.FIL").c_str(), 0400);
        // Simulate the crash by keeping the markers: destroying p would call exit().
        std::filesystem::copy_file(app + "BWrepair.dat", home + "/keep-app");
        // The markers are copied aside because destroying p at the end of this block runs exit,
        // which deletes them.
        std::filesystem::copy_file(data + "BWrepair.dat", home + "/keep-data");
    }
    // With p gone, the saved markers go back, as though the run had never exited.
    std::filesystem::copy_file(home + "/keep-app", app + "BWrepair.dat");
    std::filesystem::copy_file(home + "/keep-data", data + "BWrepair.dat");

    Program p(home);
    // start finds the markers and repairs both folders, reporting each file through progress.
    ASSERT_TRUE(p.start(quiet, progress));
    const std::vector<std::string>& repaired = progress.lines;
    auto contains = [&](const std::string& f) {
        return std::find(repaired.begin(), repaired.end(), f) != repaired.end();
    };
    EXPECT_TRUE(contains(app + "BWSYSTEM.FIL"));
    EXPECT_TRUE(contains(data + "CLUB.bw5"));
    // AppFolder first, then DataFolder.
    EXPECT_LT(std::find(repaired.begin(), repaired.end(), app + "BWSYSTEM.FIL"),
              std::find(repaired.begin(), repaired.end(), data + "CLUB.bw5"));
    // The app folder and the data folder each get their own repair window, so stops is 2.
    EXPECT_EQ(progress.stops, 2); // one repair window per folder
    struct stat st {};
    ASSERT_EQ(::stat((data + "CLUB.bw5").c_str(), &st), 0);
    // Both files have owner read and write again.
    EXPECT_EQ(st.st_mode & 0600, 0600u);
    ASSERT_EQ(::stat((app + "BWSYSTEM.FIL").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0600, 0600u);
    // The marker is there again for this run.
    EXPECT_TRUE(FileExists(app + "BWrepair.dat"));
}

TEST_F(ProgramTest, RepairCheckOnItsOwn) {
    std::string folder = home + "/";
    // With no marker present, the check returns false and makes one.
    EXPECT_FALSE(CheckRepairNeeded(folder));
    EXPECT_TRUE(FileExists(folder + "BWrepair.dat"));
    writeWholeFile(folder + "a.txt", "x");
    ::chmod((folder + "a.txt").c_str(), 0);
    ProgressLines progress;
    // With the marker now present, the check repairs the folder and returns true; a.txt, left at
    // mode 0, is readable again afterwards.
    EXPECT_TRUE(CheckRepairNeeded(folder, progress));
    const std::vector<std::string>& seen = progress.lines;
    EXPECT_NE(std::find(seen.begin(), seen.end(), folder + "a.txt"), seen.end());
    // Each file is one step of the folder's files.
    EXPECT_EQ(progress.range, static_cast<long>(seen.size()));
    EXPECT_EQ(progress.last, static_cast<long>(seen.size()));
    EXPECT_TRUE(readWholeFile(folder + "a.txt").has_value());
    ClearRepairMarker(folder);
    EXPECT_FALSE(FileExists(folder + "BWrepair.dat"));
    ClearRepairMarker(folder); // no marker: harmless
}

TEST_F(ProgramTest, SecondCopyOnTheSameFolderIsRefused) {
    Program first(home);
    ASSERT_TRUE(first.start(recordNotice()));
    notices.clear();

    Program second(home);
    // The refusal shows exactly one notice.
    EXPECT_FALSE(second.start(recordNotice()));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "Notice: You are already running the Brackwell");
    EXPECT_FALSE(second.started());
    // exit on a Program that never started leaves the first copy's markers alone.
    second.exit(); // must not remove the first copy's markers
    EXPECT_TRUE(FileExists(first.env.AppFolder + "BWrepair.dat"));

    std::string otherHome = makeTempFolder();
    {
        // A different folder is not blocked by the first copy's lock.
        Program other(otherHome);
        EXPECT_TRUE(other.start(quiet));
    }
    // other has already been destroyed before its folder is removed.
    std::filesystem::remove_all(otherHome);

    first.exit();
    // Once first has exited, a new start on the same folder succeeds, so exit releases the lock.
    Program third(home);
    EXPECT_TRUE(third.start(quiet));
}

TEST_F(ProgramTest, AppLockForTheCommandLine) {
    std::string folder = home + "/";
    AppLock a(folder), b(folder);
    EXPECT_TRUE(a.tryAcquire());
    // Asking again for a lock this object already holds succeeds.
    EXPECT_TRUE(a.tryAcquire()); // already held
    EXPECT_FALSE(b.tryAcquire());
    a.release();
    EXPECT_TRUE(b.tryAcquire());
    // A folder that does not exist cannot be locked.
    AppLock missing(home + "/no/such/folder");
    EXPECT_FALSE(missing.tryAcquire());
}

TEST_F(ProgramTest, NavigatorPageFollowsTheWebsiteTool) {
    Program p(home);
    ASSERT_TRUE(p.start(quiet));
    // With websitetool set to "FR+", the start page changes from bwnavigatorps.htm to
    // bwnavigator.htm.
    p.settings.GlobalSettings->setData("*", "websitetool", "FR+");
    EXPECT_EQ(p.navigatorStartPage(), p.env.AppFolder + "navigator/bwnavigator.htm");
}

} // namespace
} // namespace bw
