// Backup and restore: a backup restored elsewhere gives the same bytes; a damaged or
// hostile archive, or a cancelled run, leaves the data in use exactly as it was.
#include "program/backup.h"
#include "program/demo_roster.h"
#include "program/program.h"

#include "../support/temp_folder.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace bw {
namespace {
namespace fs = std::filesystem;

// Every file and folder under root, relative, with the files' bytes.
std::map<std::string, std::string> snapshot(const std::string& root) {
    std::map<std::string, std::string> out;
    // A root that does not exist gives an empty map, so such a folder compares equal to an empty
    // one.
    if (!fs::exists(root)) return out;
    for (auto& e : fs::recursive_directory_iterator(root)) {
        std::string rel = fs::relative(e.path(), root).string();
        if (e.is_directory()) {
            // Folders are stored with a trailing slash and no bytes, so empty folders count and
            // can never collide with a file of the same name.
            out[rel + "/"] = "";
        } else {
            std::ifstream in(e.path(), std::ios::binary);
            std::stringstream s;
            s << in.rdbuf();
            out[rel] = s.str();
        }
    }
    return out;
}

void writeFile(const std::string& path, const std::string& content) {
    // Parent folders are made first, so a file can be written at any depth; an existing file is
    // overwritten.
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Lists only the folder's direct entries; a missing folder gives an empty list.
std::vector<std::string> archivesIn(const std::string& folder) {
    std::vector<std::string> out;
    if (!fs::exists(folder)) return out;
    for (auto& e : fs::directory_iterator(folder))
        out.push_back(e.path().string());
    return out;
}

// A tar.gz written entry by entry, for archives the program would never make.
struct HandMadeArchive {
    // type takes libarchive's AE_IF constants; linkTarget is read only when hardLink is set or
    // when it is non-empty.
    struct Item {
        std::string name;
        unsigned type = AE_IFREG;
        std::string content;
        std::string linkTarget; // symlink target, or hard link source
        bool hardLink = false;
    };
    static Item item(std::string name, unsigned type, std::string content = {},
                     std::string linkTarget = {}, bool hardLink = false) {
        return {std::move(name), type, std::move(content), std::move(linkTarget), hardLink};
    }
    // Writes a gzip-compressed pax tar through libarchive, one header and then that item's data
    // for each item, in the order given.
    static void write(const std::string& path, const std::vector<Item>& items) {
        archive* a = archive_write_new();
        archive_write_add_filter_gzip(a);
        archive_write_set_format_pax_restricted(a);
        ASSERT_EQ(archive_write_open_filename(a, path.c_str()), ARCHIVE_OK);
        for (const Item& item : items) {
            archive_entry* e = archive_entry_new();
            archive_entry_set_pathname(e, item.name.c_str());
            archive_entry_set_filetype(e, item.type);
            archive_entry_set_perm(e, 0644);
            if (item.hardLink)
                archive_entry_set_hardlink(e, item.linkTarget.c_str());
            else if (!item.linkTarget.empty())
                archive_entry_set_symlink(e, item.linkTarget.c_str());
            // Only plain regular files declare a size; hard links and other entry types are
            // written with no data.
            if (item.type == AE_IFREG && !item.hardLink)
                archive_entry_set_size(e, static_cast<la_int64_t>(item.content.size()));
            archive_write_header(a, e);
            if (!item.content.empty())
                archive_write_data(a, item.content.data(), item.content.size());
            archive_entry_free(e);
        }
        archive_write_close(a);
        archive_write_free(a);
    }
};

// A shorthand for HandMadeArchive::item, so the case tables can call item(...) directly.
HandMadeArchive::Item item(std::string name, unsigned type, std::string content = {},
                           std::string linkTarget = {}, bool hardLink = false) {
    return HandMadeArchive::item(std::move(name), type, std::move(content), std::move(linkTarget),
                                 hardLink);
}

// Each test gets three temporary folders: a and b serve as program homes and out receives
// archives; folder paths end with a slash and are joined by plain concatenation.
class BackupTest : public ::testing::Test {
  protected:
    // A started program on its own home with a demo roster and one file of every
    // kind the backup takes from the program folder; it is shut down again, as the
    // command line leaves it.
    void makeDemoHome(const std::string& home) {
        // The program has to be started to build the demo roster of 25 golfers with 12 scores
        // each.
        Program p(home);
        ASSERT_TRUE(p.start(quiet, noProgress(), false));
        DemoRosterOptions o;
        o.golfers = 25;
        o.scores = 12;
        ASSERT_TRUE(makeDemoRoster(p, o).ok);
        p.exit();
        // These files are written after exit, so they lie on disk alongside the roster when a
        // backup is made.
        writeFile(home + "XML/1.imp", "\"Field\",1\r\n");
        writeFile(home + "navigator/navigator.ini", "x");
        writeFile(home + "FRMT0001.TXT", "label\r\n");
        writeFile(home + "bwdata/website/club}.webs", "<webs/>");
        writeFile(home + "bwdata/Sp\xC3\xA4tsommer}.webs", "<webs/>"); // a UTF-8 name
        fs::create_directories(home + "bwdata/empty");
        // Never part of a backup: this run's lock and the repair markers.
        writeFile(home + "brackwell.lock", "");
        writeFile(home + "BWrepair.dat", "");
        writeFile(home + "bwdata/BWrepair.dat", "");
        writeFile(home + "notes.txt", "the user's own file");
    }

    // Backup and restore work from a ProgramEnv pointed at a home folder, with no running program.
    ProgramEnv envFor(const std::string& home) {
        ProgramEnv env;
        env.setFolders(home);
        return env;
    }

    // The archive goes to out; a failed backup is reported but does not stop the calling test.
    std::string backupOf(const std::string& home) {
        BackupResult r = MakeBackup(envFor(home), out.path());
        EXPECT_TRUE(r.outcome.ok) << r.outcome.message.text;
        return r.archivePath;
    }

    ScriptedAsker quiet;
    test::TempFolder a{"backup-a"}, b{"backup-b"}, out{"backup-out"};
};

TEST_F(BackupTest, RestoredIntoAnEmptyHomeGivesTheSameBytes) {
    makeDemoHome(a.path());
    const std::string archive = backupOf(a.path());
    EXPECT_EQ(fs::path(archive).parent_path().string() + "/", out.path());
    EXPECT_EQ(fs::path(archive).filename().string().rfind("brackwell-backup-", 0), 0u);

    // b is empty, so a restore there has nothing to set aside.
    RestoreResult r = RestoreBackup(envFor(b.path()), archive);
    ASSERT_TRUE(r.outcome.ok) << r.outcome.message.text;
    EXPECT_EQ(r.setAsideFolder, ""); // nothing was there to set aside

    auto before = snapshot(a.path()), after = snapshot(b.path());
    // Files that are never backed up are removed from the source side before the two sides are
    // compared.
    for (const char* left : {"brackwell.lock", "BWrepair.dat", "bwdata/BWrepair.dat", "notes.txt"})
        before.erase(left);
    // The XML and navigator folder entries are dropped on both sides; the files inside them are
    // still compared.
    before.erase("XML/");
    before.erase("navigator/");
    after.erase("XML/");
    after.erase("navigator/");
    EXPECT_EQ(after, before);
    // Confirms the comparison really covered a roster file, an empty folder, the system file and a
    // file inside XML.
    EXPECT_TRUE(before.count("bwdata/DEMO.bws") && before.count("bwdata/empty/") &&
                before.count("BWSYSTEM.FIL") && before.count("XML/1.imp"));
}

TEST_F(BackupTest, RestoreSetsTheDataInUseAsideWholeAndMovesTheBackupIn) {
    makeDemoHome(a.path());
    const std::string archive = backupOf(a.path());
    const auto backedUp = snapshot(a.path());
    // Work done after the backup: a changed settings file and a new roster file.
    writeFile(a.path() + "GlobalMachineConfig.xml", "<changed/>");
    writeFile(a.path() + "bwdata/NEW.bw5", "new roster");
    const auto inUse = snapshot(a.path());
    // A folder like the one a killed restore leaves behind; the restore must clear it as well.
    writeFile(a.path() + ".bwrestore-Kx81qa/bwdata/DEMO.bw5", "left by a killed restore");

    RestoreResult r = RestoreBackup(envFor(a.path()), archive);
    ASSERT_TRUE(r.outcome.ok) << r.outcome.message.text;
    // The message must name the folder where the old data was put.
    EXPECT_NE(r.outcome.message.text.find(r.setAsideFolder), std::string::npos);

    auto now = snapshot(a.path());
    EXPECT_EQ(now["GlobalMachineConfig.xml"], backedUp.at("GlobalMachineConfig.xml"));
    EXPECT_EQ(now["bwdata/DEMO.bwg"], backedUp.at("bwdata/DEMO.bwg"));
    EXPECT_FALSE(now.count("bwdata/NEW.bw5"));
    EXPECT_FALSE(now.count("bwdata/BWrepair.dat"));     // went aside with its folder
    EXPECT_EQ(now["notes.txt"], "the user's own file"); // not ours: left where it is

    // The data in use before is kept whole, byte for byte.
    ASSERT_FALSE(r.setAsideFolder.empty());
    auto aside = snapshot(r.setAsideFolder);
    // Only the kinds of file the backup covers are checked; notes.txt stays in place and is not
    // expected aside.
    for (const auto& [rel, bytes] : inUse) {
        if (rel.rfind("bwdata/", 0) == 0 || rel == "GlobalMachineConfig.xml" ||
            rel == "BWSYSTEM.FIL" || rel == "XML/1.imp") {
            EXPECT_EQ(aside[rel], bytes) << rel;
        }
    }
    // No reading folder is left behind.
    for (auto& e : fs::directory_iterator(a.path()))
        EXPECT_EQ(e.path().filename().string().rfind(".bwrestore", 0), std::string::npos);
}

// Five spoiled copies of a good archive are each restored into b; each must fail with both
// sentences and leave b exactly as snapshotted.
TEST_F(BackupTest, DamagedArchiveLeavesTheDataInUseUntouched) {
    makeDemoHome(a.path());
    const std::string good = backupOf(a.path());
    const std::string bytes = readBytes(good);
    makeDemoHome(b.path());
    writeFile(b.path() + "bwdata/MINE.bw5", "only here");
    const auto inUse = snapshot(b.path());

    struct Case {
        const char* name;
        std::string content;
    };
    std::string flipped = bytes;
    // XOR with 0x55 changes four bits of the middle byte, so the archive keeps its length but its
    // content no longer matches.
    flipped[flipped.size() / 2] ^= 0x55;
    const std::vector<Case> cases = {
        {"cut in half", bytes.substr(0, bytes.size() / 2)},
        {"last bytes missing", bytes.substr(0, bytes.size() - 9)},
        {"one byte changed", flipped},
        {"not an archive", "just some text"},
        {"empty file", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases reuse one path, each overwriting the last.
        const std::string path = out.path() + "damaged.tar.gz";
        writeFile(path, c.content);
        RestoreResult r = RestoreBackup(envFor(b.path()), path);
        EXPECT_FALSE(r.outcome.ok);
        EXPECT_NE(r.outcome.message.text.find("is not a complete Brackwell backup"),
                  std::string::npos)
            << r.outcome.message.text;
        EXPECT_NE(r.outcome.message.text.find("The data in use was not changed."),
                  std::string::npos);
        EXPECT_EQ(snapshot(b.path()), inUse); // no aside folder, no reading folder
    }
}

TEST_F(BackupTest, ArchiveEndingCleanlyBeforeItsLastFilesIsRefused) {
    // A tar reader takes an archive cut at a file boundary for a complete one; the
    // list of contents at the end tells it was cut.
    makeDemoHome(b.path());
    const auto inUse = snapshot(b.path());
    const std::string path = out.path() + "short.tar.gz";
    // Only a bwdata folder and one small file are written, with no list of contents.
    HandMadeArchive::write(path,
                           {item("bwdata", AE_IFDIR), item("bwdata/DEMO.bw5", AE_IFREG, "header")});
    RestoreResult r = RestoreBackup(envFor(b.path()), path);
    EXPECT_FALSE(r.outcome.ok);
    EXPECT_NE(r.outcome.message.text.find("its list of contents is missing"), std::string::npos)
        << r.outcome.message.text;
    EXPECT_EQ(snapshot(b.path()), inUse);
}

// Each hostile entry follows a plain bwdata folder; each must be refused with the expected phrase,
// with nothing written in b or outside it.
TEST_F(BackupTest, HostileEntriesAreRefusedBeforeAnythingIsWritten) {
    makeDemoHome(b.path());
    const auto inUse = snapshot(b.path());
    using Item = HandMadeArchive::Item;
    struct Case {
        const char* name;
        Item item;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"absolute path", item("/tmp/bw-evil", AE_IFREG, "x"), "an absolute path"},
        {"climbs out", item("bwdata/../../bw-evil", AE_IFREG, "x"), "outside the folder"},
        {"symbolic link", item("bwdata/link", AE_IFLNK, "", "/etc"), "a link"},
        {"hard link", item("bwdata/hard", AE_IFREG, "", "/etc/passwd", true), "a link"},
        {"device", item("bwdata/dev", AE_IFCHR), "a device"},
        {"pipe", item("bwdata/fifo", AE_IFIFO), "a device"},
        {"foreign file", item("run-me.sh", AE_IFREG, "x"), "is not a Brackwell backup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = out.path() + "hostile.tar.gz";
        HandMadeArchive::write(path, {item("bwdata", AE_IFDIR), c.item});
        RestoreResult r = RestoreBackup(envFor(b.path()), path);
        EXPECT_FALSE(r.outcome.ok);
        EXPECT_NE(r.outcome.message.text.find(c.says), std::string::npos) << r.outcome.message.text;
        EXPECT_EQ(snapshot(b.path()), inUse);
        EXPECT_FALSE(fs::exists("/tmp/bw-evil"));
        // b's path ends with a slash, so the first parent_path only strips it and the second gives
        // b's parent, where bwdata/../../bw-evil would resolve.
        EXPECT_FALSE(fs::exists(fs::path(b.path()).parent_path().parent_path() / "bw-evil"));
    }
}

TEST_F(BackupTest, CancelledRunsLeaveNothingBehind) {
    makeDemoHome(a.path());
    // ScriptedProgress(0) stops at the first check, so the backup is cancelled at once: it is not
    // ok, has an empty message, and leaves no archive file.
    ScriptedProgress stopAtOnce(0);
    BackupResult made = MakeBackup(envFor(a.path()), out.path(), stopAtOnce);
    EXPECT_FALSE(made.outcome.ok);
    EXPECT_TRUE(made.outcome.message.empty());
    EXPECT_TRUE(archivesIn(out.path()).empty()); // no half-written archive

    const std::string archive = backupOf(a.path());
    makeDemoHome(b.path());
    const auto inUse = snapshot(b.path());
    ScriptedProgress stopReading(0);
    // The restore is stopped once while reading, and b must stay exactly as it was.
    RestoreResult r = RestoreBackup(envFor(b.path()), archive, stopReading);
    EXPECT_FALSE(r.outcome.ok);
    EXPECT_EQ(stopReading.stops, 1);
    EXPECT_EQ(snapshot(b.path()), inUse);
}

TEST_F(BackupTest, BackupRefusesFoldersItCannotOrMustNotWriteTo) {
    makeDemoHome(a.path());
    writeFile(out.path() + "file", "x");
    struct Case {
        std::string folder;
        const char* says;
    };
    // The three refused targets are a path under an existing file, the data folder itself, and a
    // subfolder of it given with a trailing slash.
    for (const Case& c : {Case{out.path() + "file/sub", "the folder cannot be made"},
                          Case{a.path() + "bwdata", "inside the data folder"},
                          Case{a.path() + "bwdata/website/", "inside the data folder"}}) {
        SCOPED_TRACE(c.folder);
        const auto before = snapshot(a.path());
        BackupResult r = MakeBackup(envFor(a.path()), c.folder);
        EXPECT_FALSE(r.outcome.ok);
        EXPECT_NE(r.outcome.message.text.find("The backup could not be written to"),
                  std::string::npos);
        EXPECT_NE(r.outcome.message.text.find(c.says), std::string::npos);
        // A refused backup must not change anything in the home folder.
        EXPECT_EQ(snapshot(a.path()), before);
    }
    // Beside the data folder is fine.
    EXPECT_TRUE(MakeBackup(envFor(a.path()), a.path() + "backups").outcome.ok);
}

// Restores into a started program: the settings marker set before the restore must vanish because
// the backup's settings document is loaded, this run's repair marker is written again, and the
// system file is reread so LastRoster names the demo roster.
TEST_F(BackupTest, RunningProgramComesBackWithTheRestoredSettingsAndSystemFile) {
    makeDemoHome(a.path());
    const std::string archive = backupOf(a.path());
    Program p(b.path());
    ASSERT_TRUE(p.start(quiet, noProgress(), false));
    p.settings.GlobalSettings->setData("*", "marker", "before");
    EXPECT_NE(p.store.CurrentSystem.LastRoster.rfind("DEMO", 0), 0u);

    RestoreResult r = RestoreBackupInto(p, archive, quiet);
    ASSERT_TRUE(r.outcome.ok) << r.outcome.message.text;
    ASSERT_TRUE(p.settings.GlobalSettings);
    EXPECT_EQ(p.settings.GlobalSettings->data("*", "marker"), "");    // the backup's document
    EXPECT_TRUE(fs::exists(p.env.DataFolder + "BWrepair.dat"));       // this run's marker again
    EXPECT_EQ(p.store.CurrentSystem.LastRoster.rfind("DEMO", 0), 0u); // system file reread
    EXPECT_TRUE(p.store.openRoster("DEMO"));
    p.exit();
}

TEST_F(BackupTest, BackupAtExitFollowsTheSetting) {
    makeDemoHome(a.path());
    // The off run comes first, so a count of 1 after the on run proves only that run wrote an
    // archive.
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        Program p(a.path());
        ASSERT_TRUE(p.start(quiet, noProgress(), false));
        writeBackupSettings(p, {on, out.path() + "auto"});
        BackupAtExit(p);
        p.exit();
        EXPECT_EQ(archivesIn(out.path() + "auto").size(), on ? 1u : 0u);
    }
}

} // namespace
} // namespace bw
