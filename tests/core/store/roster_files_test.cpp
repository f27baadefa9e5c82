// Creating, listing, opening, upgrading and deleting rosters; the system file.
#include "store_fixture.h"

#include "common/dates.h"
#include "common/text.h"

#include <cmath>
#include <cstring>
#include <fstream>

namespace bw::test {
namespace {

using RosterFiles = StoreFixture;

int16_t i16At(const Bytes& b, size_t off) {
    // Two bytes are read little-endian and the result is cast to a signed value. For example, 0x66
    // 0x4E gives 0x4E66, which is 20070.
    return static_cast<int16_t>(b[off] | (b[off + 1] << 8));
}
int32_t i32At(const Bytes& b, size_t off) {
    return static_cast<int32_t>(b[off] | (b[off + 1] << 8) | (b[off + 2] << 16) |
                                (uint32_t(b[off + 3]) << 24));
}
float f32At(const Bytes& b, size_t off) {
    float f;
    // The raw bytes are copied as they are, so this reads the file's float in host byte order.
    std::memcpy(&f, b.data() + off, 4);
    return f;
}
double f64At(const Bytes& b, size_t off) {
    double d;
    std::memcpy(&d, b.data() + off, 8);
    return d;
}
std::string textAt(const Bytes& b, size_t off, size_t width) {
    // Padding is kept, so the expected texts must include their trailing blanks.
    return std::string(b.begin() + static_cast<long>(off),
                       b.begin() + static_cast<long>(off + width));
}

Bytes fileBytes(const std::string& path) {
    auto s = readWholeFile(path);
    // A missing file yields empty Bytes, so the size assertions fail there instead of reading out
    // of range.
    return s ? Bytes(s->begin(), s->end()) : Bytes{};
}

TEST_F(RosterFiles, CreatedHeaderHoldsEveryDefault) {
    // Taking the time before and after creation brackets the four date fields written at creation.
    Date before = nowDate();
    ASSERT_TRUE(store->CreateRoster("CLUB", 18));
    Date after = nowDate();
    EXPECT_FALSE(FileExists(path("CLUB.bwg"))); // only the header file is created
    Bytes b = fileBytes(path("CLUB.bw5"));
    // A header is always 967 bytes; the last checked field ends there (815 + 152).
    ASSERT_EQ(b.size(), 967u);

    // 20070 is the current file version, the same value the upgrade tests expect.
    EXPECT_EQ(i16At(b, 0), 20070);
    EXPECT_EQ(textAt(b, 2, 40), std::string(40, ' '));
    EXPECT_EQ(textAt(b, 42, 110), std::string(110, ' ')); // addresses and phone
    // Byte 152 holds the hole count and byte 153 the recalc flag that closeRoster writes back.
    EXPECT_EQ(b[152], 18);
    EXPECT_EQ(b[153], 0);
    EXPECT_EQ(i32At(b, 154), 639);
    EXPECT_EQ(i16At(b, 158), 1);
    // There are 17 int16 fields from 160 to 192, and each defaults to 1.
    for (size_t off = 160; off < 194; off += 2)
        EXPECT_EQ(i16At(b, off), 1) << off; // tees, courses
    EXPECT_EQ(textAt(b, 194, 2), "  ");
    EXPECT_EQ(f32At(b, 196), 0.0f);
    EXPECT_EQ(b[200], 113);
    EXPECT_EQ(i16At(b, 201), 0);
    EXPECT_EQ(i16At(b, 203), 0);
    EXPECT_EQ(i16At(b, 205), 0);
    EXPECT_EQ(textAt(b, 207, 2), "  ");
    EXPECT_EQ(f32At(b, 209), 36.0f);
    EXPECT_EQ(b[213], 113);
    EXPECT_EQ(i16At(b, 214), 1);
    EXPECT_EQ(i16At(b, 216), 1);
    EXPECT_EQ(i16At(b, 218), 1);
    // These are LastRevisionDate, PreviousRevisionDate, SeasonStartDate and HistoryDate, all set
    // to the creation time.
    for (size_t off : {220u, 228u, 236u, 244u}) {
        EXPECT_GE(f64At(b, off), before) << off;
        EXPECT_LE(f64At(b, off), after) << off;
    }
    EXPECT_EQ(b[252], 1);
    EXPECT_EQ(f32At(b, 253), 80.0f);
    EXPECT_EQ(i16At(b, 257), 10);
    EXPECT_EQ(i16At(b, 259), 1);
    for (size_t off = 261; off < 381; off += 2)
        EXPECT_EQ(i16At(b, off), 0) << off;
    // For 18 holes the limits are 36 and 40 and the ceilings 36.4 and 40.4; the nine-hole test
    // expects exactly half of each.
    EXPECT_EQ(i16At(b, 381), 36);
    EXPECT_EQ(i16At(b, 383), 40);
    for (size_t off = 385; off < 401; off += 2)
        EXPECT_EQ(i16At(b, off), 0) << off;
    EXPECT_EQ(f32At(b, 401), 36.4f);
    EXPECT_EQ(f32At(b, 405), 40.4f);
    for (size_t off = 409; off < 415; off += 2)
        EXPECT_EQ(i16At(b, off), 1);
    for (size_t off = 415; off < 421; off += 2)
        EXPECT_EQ(i16At(b, off), -1);
    // The labels are 12 bytes each: 20 text labels from 421 to 661, then 5 date and 5 currency
    // labels ending at 781.
    EXPECT_EQ(textAt(b, 421, 12), "Misc Text1  ");
    EXPECT_EQ(textAt(b, 421 + 12 * 9, 12), "Misc Text10 ");
    EXPECT_EQ(textAt(b, 421 + 12 * 19, 12), "Misc Text20 ");
    EXPECT_EQ(textAt(b, 661, 12), "Misc Date1  ");
    EXPECT_EQ(textAt(b, 661 + 48, 12), "Misc Date5  ");
    EXPECT_EQ(textAt(b, 721, 12), "Misc Curr1  ");
    EXPECT_EQ(textAt(b, 721 + 48, 12), "Misc Curr5  ");
    EXPECT_EQ(i16At(b, 781), 1);
    std::string guid = textAt(b, 783, 32);
    // The GUID must be 32 lower-case hex digits with no dashes.
    EXPECT_EQ(guid.find_first_not_of("0123456789abcdef"), std::string::npos) << guid;
    EXPECT_EQ(textAt(b, 815, 152), std::string(152, ' ')); // password and web texts
}

TEST_F(RosterFiles, NineHoleRosterGetsNineHoleMaxima) {
    // Each nine-hole value is half its 18-hole value: 36 becomes 18, 40 becomes 20, 36.4 becomes
    // 18.2 and 40.4 becomes 20.2.
    ASSERT_TRUE(store->CreateRoster("NINES", 9));
    Bytes b = fileBytes(path("NINES.bw5"));
    ASSERT_EQ(b.size(), 967u);
    EXPECT_EQ(b[152], 9);
    EXPECT_EQ(i16At(b, 381), 18);
    EXPECT_EQ(i16At(b, 383), 20);
    EXPECT_EQ(f32At(b, 401), 18.2f);
    EXPECT_EQ(f32At(b, 405), 20.2f);
}

TEST_F(RosterFiles, EveryRosterGetsItsOwnGuid) {
    ASSERT_TRUE(store->CreateRoster("ONE", 18));
    std::string a = store->CurrentHeader.RosterGuid;
    ASSERT_TRUE(store->CreateRoster("TWO", 18));
    // Creating a roster makes it current, so the second GUID and the current name both come from
    // TWO.
    EXPECT_NE(a, store->CurrentHeader.RosterGuid);
    EXPECT_EQ(env.CurrentRosterName, "TWO");
}

TEST_F(RosterFiles, CreateRefusesAnExistingRosterAndUnsafeNames) {
    ASSERT_TRUE(store->CreateRoster("CLUB", 18));
    // A name is saved into the header first, so a refused create can be seen to have left the file
    // untouched.
    store->CurrentHeader.OrgName = "Keep me";
    ASSERT_TRUE(store->OpenRosterFiles("CLUB"));
    ASSERT_TRUE(store->writeHeader());
    store->CloseRosterFiles();

    EXPECT_FALSE(store->CreateRoster("CLUB", 9));
    EXPECT_EQ(textAt(fileBytes(path("CLUB.bw5")), 2, 7), "Keep me");
    // The rejected names are empty, blanks only, path separators, a leading dot, a wildcard and a
    // control character.
    for (const char* bad : {"", "   ", "../evil", "a/b", ".hidden", "x*", "tab\tname"})
        EXPECT_FALSE(store->CreateRoster(bad, 18)) << bad;
    // The test checks that the ../evil attempt did not place a header in the app folder.
    EXPECT_FALSE(FileExists(env.AppFolder + "evil.bw5"));
}

TEST_F(RosterFiles, NewRosterNameRule) {
    // Inner spaces and digits are allowed, and up to 40 characters; a 41st character, a hyphen or
    // a name of blanks is refused.
    EXPECT_TRUE(RosterStore::isValidNewRosterName("MENS CLUB 2024"));
    EXPECT_TRUE(RosterStore::isValidNewRosterName(std::string(40, 'A')));
    EXPECT_FALSE(RosterStore::isValidNewRosterName(std::string(41, 'A')));
    EXPECT_FALSE(RosterStore::isValidNewRosterName("A-B"));
    EXPECT_FALSE(RosterStore::isValidNewRosterName("  "));
}

TEST_F(RosterFiles, OpenMissingRosterChangesNothing) {
    openNewRoster("CLUB");
    EXPECT_FALSE(store->OpenRosterFiles("NOSUCH"));
    // The failed open leaves the earlier roster open and creates no golfer file for the missing
    // name.
    EXPECT_TRUE(store->isOpen()); // the open roster stays open
    EXPECT_FALSE(FileExists(path("NOSUCH.bwg")));
}

TEST_F(RosterFiles, OpeningCreatesGolferScoreAndReportFiles) {
    openNewRoster("CLUB");
    EXPECT_TRUE(FileExists(path("CLUB.bwg")));
    EXPECT_TRUE(FileExists(path("CLUB.bws")));
    EXPECT_TRUE(FileExists(path("REPORTS.CFG")));
    EXPECT_EQ(store->GolferSlotCount(), 0);
    // An empty golfer file gives zero slots; the shared reports file uses 4744-byte records.
    EXPECT_EQ(store->reportsFile().recordLength(), 4744u);
}

TEST_F(RosterFiles, ListsRostersWithoutRegardToCaseAndOpensThem) {
    ASSERT_TRUE(store->CreateRoster("CLUB", 18));
    // Only .bw5 files count as rosters, matched without regard to case; notes.txt is ignored.
    writeWholeFile(path("OLD.BW5"), std::string(967, '\0'));
    writeWholeFile(path("notes.txt"), "x");
    EXPECT_EQ(store->rosterNames(), (std::vector<std::string>{"CLUB", "OLD"}));
    // A roster copied with upper-case extensions opens with its own files.
    writeWholeFile(path("OLD.BWG"), std::string(2804, '\0'));
    ASSERT_TRUE(store->OpenRosterFiles("OLD"));
    // 2804 bytes is one golfer record, the same size as NewGolferRecord's encoding, so the
    // upper-case OLD.BWG is used and no lower-case copy is created.
    EXPECT_EQ(store->GolferSlotCount(), 1);
    EXPECT_FALSE(FileExists(path("OLD.bwg")));
}

TEST_F(RosterFiles, DeleteRemovesAllFourFiles) {
    openNewRoster("CLUB");
    writeWholeFile(path("CLUB.bwx"), "x");
    ASSERT_TRUE(store->CreateRoster("OTHER", 18));
    // Any .bwx file is removed along with the three main files, while other rosters and the shared
    // REPORTS.CFG stay.
    store->DeleteRosterFiles("CLUB");
    EXPECT_FALSE(store->isOpen());
    for (const char* f : {"CLUB.bw5", "CLUB.bwg", "CLUB.bws", "CLUB.bwx"})
        EXPECT_FALSE(FileExists(path(f))) << f;
    EXPECT_TRUE(FileExists(path("OTHER.bw5")));
    EXPECT_TRUE(FileExists(path("REPORTS.CFG")));
    store->DeleteRosterFiles("NOSUCH"); // missing files are skipped
}

TEST_F(RosterFiles, FreshSystemFileNamesNoRosterAndNoUnfinishedOpening) {
    ASSERT_TRUE(store->OpenSystemFile());
    Bytes b = fileBytes(env.AppFolder + "BWSYSTEM.FIL");
    ASSERT_EQ(b.size(), 193u);
    // A fresh system record is 193 bytes: version 500, two blank-padded fields holding None, and
    // the guard byte at 192 set to 0.
    EXPECT_EQ(i16At(b, 0), 500);
    EXPECT_EQ(textAt(b, 2, 128), padRight("None", 128));
    EXPECT_EQ(textAt(b, 130, 60), padRight("None", 60));
    EXPECT_EQ(b[192], 0);
}

TEST_F(RosterFiles, SystemRecordWithOtherVersionIsReset) {
    SystemRecord s;
    // Any version other than 500 resets the whole record, so the roster name stored here is lost
    // as well.
    s.SystemVersion = 499;
    s.LastRoster = "CLUB";
    s.OpenInProgress = 0;
    Bytes raw = s.encode();
    writeWholeFile(env.AppFolder + "BWSYSTEM.FIL", std::string(raw.begin(), raw.end()));
    ASSERT_TRUE(store->OpenSystemFile());
    EXPECT_EQ(store->CurrentSystem.SystemVersion, 500);
    EXPECT_EQ(trim(store->CurrentSystem.LastRoster), "None");
    EXPECT_EQ(store->CurrentSystem.OpenInProgress, 0);
}

class OpenLastRosterTest : public StoreFixture {
  protected:
    void setSystem(const std::string& last, uint8_t guard) {
        ASSERT_TRUE(store->OpenSystemFile());
        store->CurrentSystem.LastRoster = last;
        store->CurrentSystem.OpenInProgress = guard;
        ASSERT_TRUE(store->SaveSystemRecord());
    }
    // The guard is byte 192 of the system file; at() throws if the file is shorter.
    uint8_t guardOnDisk() { return fileBytes(env.AppFolder + "BWSYSTEM.FIL").at(192); }
};

TEST_F(OpenLastRosterTest, OpensTheLastRosterAndClearsTheGuard) {
    ASSERT_TRUE(store->CreateRoster("CLUB", 9));
    setSystem("CLUB", 0);
    // The name is cleared first so that equality proves OpenLastRoster set it.
    env.CurrentRosterName.clear();
    EXPECT_TRUE(store->OpenLastRoster());
    EXPECT_TRUE(store->isOpen());
    EXPECT_EQ(env.CurrentRosterName, "CLUB");
    EXPECT_EQ(store->CurrentHeader.NumberHolesMode, 9);
    EXPECT_EQ(guardOnDisk(), 0);
}

// A roster named in a brand-new system file before the first start (the sample
// roster of a fresh install) opens at that start.
TEST_F(OpenLastRosterTest, ARosterNamedInANewSystemFileOpensAtFirstStart) {
    ASSERT_FALSE(FileExists(env.AppFolder + "BWSYSTEM.FIL"));
    ASSERT_TRUE(store->CreateRoster("DEMO", 18));
    ASSERT_TRUE(store->OpenSystemFile());
    store->CurrentSystem.LastRoster = "DEMO";
    ASSERT_TRUE(store->SaveSystemRecord());
    EXPECT_TRUE(store->OpenLastRoster());
    EXPECT_EQ(env.CurrentRosterName, "DEMO");
}

TEST_F(OpenLastRosterTest, AnUnfinishedOpeningIsNotRetried) {
    ASSERT_TRUE(store->CreateRoster("CLUB", 18));
    // 255 marks an opening that never finished. The first call refuses and clears the guard on
    // disk, and the second call then opens the roster.
    setSystem("CLUB", 255);
    EXPECT_FALSE(store->OpenLastRoster());
    EXPECT_FALSE(store->isOpen());
    EXPECT_EQ(guardOnDisk(), 0); // cleared, so the next start opens it again
    EXPECT_TRUE(store->OpenLastRoster());
}

TEST_F(OpenLastRosterTest, MissingRosterOpensNothing) {
    setSystem("GONE", 0);
    EXPECT_FALSE(store->OpenLastRoster());
    EXPECT_FALSE(store->isOpen());
    EXPECT_TRUE(env.CurrentRosterName.empty());
    EXPECT_EQ(guardOnDisk(), 0);
}

TEST_F(OpenLastRosterTest, TruncatedHeaderIsNotTakenForAnOldRoster) {
    ASSERT_TRUE(store->CreateRoster("CLUB", 18));
    ASSERT_TRUE(store->OpenRosterFiles("CLUB"));
    putGolfer(1, true, 7);
    GolferRecord g;
    ASSERT_TRUE(store->readGolfer(1, g));
    store->CloseRosterFiles();
    // Cutting the header to 100 bytes, below its 967, must make opening fail and not be read as an
    // old version that needs an upgrade.
    ASSERT_EQ(::truncate(path("CLUB.bw5").c_str(), 100), 0);
    setSystem("CLUB", 0);
    EXPECT_FALSE(store->OpenLastRoster());
    GolferRecord after;
    ASSERT_TRUE(store->OpenRosterFiles("CLUB"));
    ASSERT_TRUE(store->readGolfer(1, after));
    // An unchanged GUID shows that no upgrade rewrote the golfer records.
    EXPECT_EQ(after.GolferGuid, g.GolferGuid); // no upgrade ran over the golfers
    EXPECT_EQ(guardOnDisk(), 0);
}

TEST_F(OpenLastRosterTest, NameFromTheSystemFileCannotLeaveDataFolder) {
    writeWholeFile(env.AppFolder + "ESCAPE.bw5", std::string(967, '\0'));
    // A roster name taken from the system file that climbs out of the data folder is refused
    // before any file is created.
    setSystem("../ESCAPE", 0);
    EXPECT_FALSE(store->OpenLastRoster());
    EXPECT_FALSE(FileExists(env.AppFolder + "ESCAPE.bwg"));
}

TEST_F(OpenLastRosterTest, OldRosterIsUpgradedOnOpening) {
    openNewRoster("OLD");
    putGolfer(1, true, 11);
    GolferRecord g;
    store->readGolfer(1, g);
    // With a LastName of 16 characters, the upgrade's 12-character password takes the first 12,
    // Smithsonian-.
    g.LastName = "Smithsonian-Long"; // all 16 characters
    g.WebFlags = 0;
    store->writeGolfer(1, g);
    putGolfer(2, false, 0); // free slot: upgraded too
    // Version 20050 is below 20060, so opening upgrades the roster: new GUIDs, WebFlags 1 and a
    // password in every slot, free ones included.
    store->CurrentHeader.FileVersion = 20050;
    store->CurrentHeader.RosterGuid = "old";
    ASSERT_TRUE(store->writeHeader());
    store->CloseRosterFiles();
    setSystem("OLD", 0);

    ASSERT_TRUE(store->OpenLastRoster());
    EXPECT_EQ(store->CurrentHeader.FileVersion, 20070);
    // Reading the version from disk shows that the upgrade was written back, not only changed in
    // memory.
    EXPECT_EQ(fileBytes(path("OLD.bw5"))[0] | (fileBytes(path("OLD.bw5"))[1] << 8), 20070);
    EXPECT_EQ(trim(store->CurrentHeader.RosterGuid).size(), 32u);
    GolferRecord a, b;
    store->readGolfer(1, a);
    store->readGolfer(2, b);
    EXPECT_EQ(a.WebFlags, 1);
    EXPECT_EQ(a.Password, "Smithsonian-");
    EXPECT_EQ(trim(a.GolferGuid).size(), 32u);
    EXPECT_EQ(b.WebFlags, 1);
    // A free slot gets a password of 12 blanks, since there is no name to take it from.
    EXPECT_EQ(b.Password, std::string(12, ' '));
    EXPECT_NE(a.GolferGuid, b.GolferGuid);
}

TEST_F(OpenLastRosterTest, VersionsFrom20060AreOpenedAsTheyAre) {
    openNewRoster("MID");
    store->CurrentHeader.FileVersion = 20060;
    store->CurrentHeader.RosterGuid = "keep";
    ASSERT_TRUE(store->writeHeader());
    store->CloseRosterFiles();
    setSystem("MID", 0);
    // Version 20060 and above is left as it is; the version and the GUID survive.
    ASSERT_TRUE(store->OpenLastRoster());
    EXPECT_EQ(store->CurrentHeader.FileVersion, 20060);
    EXPECT_EQ(trim(store->CurrentHeader.RosterGuid), "keep");
}

TEST_F(RosterFiles, OpenRosterByNameLeavesTheSystemFileAlone) {
    ASSERT_TRUE(store->CreateRoster("CLUB", 9));
    ASSERT_TRUE(store->OpenSystemFile());
    env.CurrentRosterName.clear();
    ASSERT_TRUE(store->openRoster("CLUB"));
    EXPECT_EQ(env.CurrentRosterName, "CLUB");
    EXPECT_EQ(store->CurrentHeader.NumberHolesMode, 9);
    // Opening by name leaves LastRoster in the system file at its default.
    EXPECT_EQ(trim(SystemRecord::decode(fileBytes(env.AppFolder + "BWSYSTEM.FIL")).LastRoster),
              "None");
    EXPECT_FALSE(store->openRoster("NOSUCH"));
}

TEST_F(RosterFiles, CloseRosterWritesTheHeaderBack) {
    openNewRoster("CLUB");
    store->CurrentHeader.RecalcNeeded = 2;
    EXPECT_TRUE(store->closeRoster());
    EXPECT_FALSE(store->isOpen());
    // closeRoster writes the in-memory header, so the recalc flag set just before reaches byte
    // 153.
    EXPECT_EQ(fileBytes(path("CLUB.bw5"))[153], 2);
}

TEST_F(RosterFiles, NewGolferAndClearedScoreDefaults) {
    Date before = nowDate();
    store->NewGolferRecord();
    const GolferRecord& g = store->CurrentGolfer;
    Bytes b = g.encode();
    EXPECT_EQ(i16At(b, 0), 0);
    EXPECT_EQ(b[2], 255);
    EXPECT_EQ(i32At(b, 4), 0);
    EXPECT_EQ(textAt(b, 416, 1), "A");
    EXPECT_EQ(i16At(b, 855), 1);
    EXPECT_EQ(textAt(b, 889, 12), "QBlankPwdQ  ");
    // The blank area runs from 902 to 2804, the end of a golfer record.
    EXPECT_EQ(textAt(b, 902, 1902), std::string(1902, ' '));
    EXPECT_EQ(trim(g.GolferGuid).size(), 32u);
    EXPECT_GE(g.MiscD1, before);
    EXPECT_GE(g.DueDate, before);

    store->ClearScoreHistory();
    // Clearing sets every entry's AdjustedScore to 0 and its date to the current time.
    for (const auto& e : store->CurrentScores.entries) {
        EXPECT_EQ(e.AdjustedScore, 0);
        EXPECT_GE(e.ScoreDate, before);
    }
}

} // namespace
} // namespace bw::test
