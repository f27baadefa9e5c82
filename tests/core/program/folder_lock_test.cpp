// The program folder's lock between the running program and commands that read or
// write; the repair marker in a folder whose name holds wildcard characters; lock
// files planted as links.
#include "program/app_lock.h"
#include "program/repair.h"

#include "common/files.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <unistd.h>

namespace bw::test {
namespace {

using Holder = AppLock::Holder;
using Mode = AppLock::Mode;

// First holder in place, then a second asks (without waiting).
TEST(FolderLock, ReadersShareWritersWaitAndTheHolderIsNamed) {
    // The first lock is held either by the program (tryAcquire) or by a command in mode first; the
    // second then asks as a command in mode second, with a 0 ms wait, and expected is who it
    // reports as the holder.
    struct Case {
        const char* name;
        bool firstIsProgram;
        Mode first, second;
        Holder expected;
    };
    // Two readers share the lock; any pair that includes a writer reports Command; a running
    // program reports Program whatever mode is asked.
    const Case cases[] = {
        {"reader beside reader", false, Mode::Shared, Mode::Shared, Holder::None},
        {"writer after reader", false, Mode::Shared, Mode::Exclusive, Holder::Command},
        {"reader after writer", false, Mode::Exclusive, Mode::Shared, Holder::Command},
        {"writer after writer", false, Mode::Exclusive, Mode::Exclusive, Holder::Command},
        {"writer while the program runs", true, Mode::Exclusive, Mode::Exclusive, Holder::Program},
        {"reader while the program runs", true, Mode::Exclusive, Mode::Shared, Holder::Program},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        // Two AppLock objects on the same folder in one process compete with each other just as
        // two processes would.
        AppLock first(folder.path()), second(folder.path());
        if (c.firstIsProgram)
            ASSERT_TRUE(first.tryAcquire()) << c.name;
        else
            ASSERT_EQ(first.acquireForCommand(c.first, 0), Holder::None) << c.name;
        EXPECT_EQ(second.acquireForCommand(c.second, 0), c.expected) << c.name;
        // The second lock holds only when nothing blocked it.
        EXPECT_EQ(second.held(), c.expected == Holder::None) << c.name;
        // The program refuses to start beside any command.
        AppLock program(folder.path());
        // This covers the reader-beside-reader case too: the program is refused even while every
        // command holding the lock is only reading.
        EXPECT_FALSE(program.tryAcquire()) << c.name;
        first.release();
        second.release();
        // Once both locks are released, the program can start; each case then removes its
        // TempFolder.
        EXPECT_TRUE(program.tryAcquire()) << c.name;
    }
}

TEST(FolderLock, AWriterWaitsForAReaderToFinish) {
    TempFolder folder;
    AppLock reader(folder.path()), writer(folder.path());
    ASSERT_EQ(reader.acquireForCommand(Mode::Shared, 0), Holder::None);
    // The reader lets go after 300 ms, well inside the writer's 5000 ms wait, so the writer must
    // wait and then succeed instead of failing at once.
    std::thread done([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        reader.release();
    });
    EXPECT_EQ(writer.acquireForCommand(Mode::Exclusive, 5000), Holder::None);
    // Joined before held() is checked, so the thread has finished calling release.
    done.join();
    EXPECT_TRUE(writer.held());
    EXPECT_EQ(writer.mode(), Mode::Exclusive);
}

TEST(FolderLock, ARunningProgramIsNotWaitedFor) {
    TempFolder folder;
    AppLock program(folder.path()), writer(folder.path());
    ASSERT_TRUE(program.tryAcquire());
    const auto start = std::chrono::steady_clock::now();
    // A wait of 5000 ms is asked, but a running program is reported at once; the check allows
    // under 2 s.
    EXPECT_EQ(writer.acquireForCommand(Mode::Exclusive, 5000), Holder::Program);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(FolderLock, AReaderBecomesAWriter) {
    TempFolder folder;
    AppLock lock(folder.path()), other(folder.path());
    ASSERT_EQ(lock.acquireForCommand(Mode::Shared, 0), Holder::None);
    // The same object holding Shared asks for Exclusive and gets it without releasing first.
    ASSERT_EQ(lock.acquireForCommand(Mode::Exclusive, 0), Holder::None);
    EXPECT_EQ(lock.mode(), Mode::Exclusive);
    // After the upgrade, another reader is told a command holds the lock.
    EXPECT_EQ(other.acquireForCommand(Mode::Shared, 0), Holder::Command);
}

// Each lock file name is made a link to a file in another folder. With the folder lock linked,
// both the program and a command are refused, and the error names the outside path. With only the
// command lock linked, both still get their locks. In every case the linked file keeps its
// content.
TEST(FolderLock, LockFilesLinkedOutOfTheFolderAreRefused) {
    for (const char* which : {"brackwell.lock", "brackwell-command.lock"}) {
        TempFolder outside("outside"), folder("folder");
        const std::string victim = outside.path() + "victim";
        ASSERT_TRUE(writeWholeFile(victim, "precious"));
        ASSERT_EQ(::symlink(victim.c_str(), (folder.path() + which).c_str()), 0);
        AppLock program(folder.path()), command(folder.path());
        const bool folderLock = std::string(which) == "brackwell.lock";
        EXPECT_EQ(program.tryAcquire(), !folderLock) << which;
        // The lock is released before the command asks, so the command does not meet the program's
        // own lock.
        program.release();
        if (folderLock) {
            EXPECT_NE(program.error().find("outside"), std::string::npos) << program.error();
        }
        const Holder h = command.acquireForCommand(Mode::Exclusive, 0);
        EXPECT_EQ(h == Holder::None, !folderLock) << which;
        EXPECT_EQ(readWholeFile(victim), std::optional<std::string>("precious")) << which;
    }
}

TEST(RepairMarker, InAnOddFolderTouchesOnlyItsOwn) {
    // The sibling clubdata/ is a name that ? or * would match if the folder name were read as a
    // pattern, so its marker must survive.
    for (const char* odd : {"club?data/", "club*data/"}) {
        TempFolder root;
        const std::string own = root.path() + odd, sibling = root.path() + "clubdata/";
        ASSERT_TRUE(makeFolder(own));
        ASSERT_TRUE(makeFolder(sibling));
        ASSERT_TRUE(writeWholeFile(repairMarkerPath(sibling), ""));
        // Without a marker, the check returns false and writes one.
        EXPECT_FALSE(CheckRepairNeeded(own)); // first start: a marker is made
        EXPECT_TRUE(FileExists(repairMarkerPath(own))) << odd;
        ClearRepairMarker(own);
        EXPECT_FALSE(FileExists(repairMarkerPath(own))) << odd;
        EXPECT_TRUE(FileExists(repairMarkerPath(sibling))) << odd;
    }
}

TEST(RepairMarker, APlantedLinkIsNotWrittenThrough) {
    TempFolder outside("outside"), folder("folder");
    const std::string victim = outside.path() + "victim";
    ASSERT_TRUE(writeWholeFile(victim, "precious"));
    // The first link stays in place during the second pass, so the second pass runs with both
    // names planted as links.
    for (const char* planted : {"BWrepair.dat.tmp~", "BWrepair.dat"}) {
        ASSERT_EQ(::symlink(victim.c_str(), (folder.path() + planted).c_str()), 0);
        CheckRepairNeeded(folder.path());
        ClearRepairMarker(folder.path());
        EXPECT_EQ(readWholeFile(victim), std::optional<std::string>("precious")) << planted;
    }
}

} // namespace
} // namespace bw::test
