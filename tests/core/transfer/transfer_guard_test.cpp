// An import and a roster transfer are each one action: a write that fails at any
// point, or a process ended at any write, leaves the rosters as they were (a moved
// golfer may at worst be left in both rosters, never in neither).
#include "support/write_faults.h"
#include "transfer/import_transfer.h"
#include "transfer/roster_transfer.h"
#include "transfer_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace bw {
namespace {

// A fixed clock handed to the import as opt.now, so what it records does not depend on when the
// test runs.
const Date kNow = dateFromParts(2025, 6, 1, 9, 30);

// Holds both rosters' bytes so one comparison checks source and destination together; the
// defaulted == compares the members in order.
struct Both {
    test::RosterBytes source, destination;
    bool operator==(const Both&) const = default;
};

// Lets gtest print a Both in failure messages, using the roster printer for each side.
void PrintTo(const Both& b, std::ostream* os) {
    *os << "source ";
    test::PrintTo(b.source, os);
    *os << ", destination ";
    test::PrintTo(b.destination, os);
}

// Runs the transfers between two stores over the same env and course library: source is made here
// for SRC, and the fixture's store serves DEST.
class TransferGuardTest : public test::TransferFixture {
  protected:
    // SRC gets golfers in slots 1 to 3, with sex 1 and three scores in slot 3. DEST gets golfers
    // in slots 1 and 3, with scores in slot 3, and a default record written to slot 2. Both are
    // closed so each test starts from the files on disk.
    void SetUp() override {
        TransferFixture::SetUp();
        source = std::make_unique<RosterStore>(env, *courses);
        createRoster(*source, "SRC", 18);
        putGolfer(*source, 1, 11, "Al", "Ames");
        putGolfer(*source, 2, 12, "Bo", "Bain");
        putGolfer(*source, 3, 13, "Cy", "Cole", 1);
        giveScores(*source, 3);
        source->CloseRosterFiles();

        createRoster(*store, "DEST", 18);
        putGolfer(*store, 1, 21, "Di", "Dunn");
        GolferRecord free; // slot 2 free
        ASSERT_TRUE(store->writeGolfer(2, free));
        putGolfer(*store, 3, 23, "Ed", "Eves");
        giveScores(*store, 3);
        store->CloseRosterFiles();
    }
    // The source store was built on the fixture's env and course library, so it is released before
    // the base teardown runs.
    void TearDown() override {
        source.reset();
        TransferFixture::TearDown();
    }

    // Adds three scores of 80, 81 and 82, one per day, to the slot's history, then writes the
    // history before the golfer.
    void giveScores(RosterStore& s, int slot) {
        ASSERT_TRUE(s.readGolfer(slot) && s.readScores(slot));
        for (int i = 0; i < 3; ++i) {
            s.ClearWorkScore();
            s.WorkScore.AdjustedScore = static_cast<uint8_t>(80 + i);
            s.WorkScore.ScoreDate = dateFromParts(2025, 5, 1 + i);
            s.AddScore();
        }
        ASSERT_TRUE(s.writeScores(slot) && s.writeGolfer(slot));
    }

    // Imports into DEST: Dunn gets a score, two golfers are added; the settings are
    // saved at settingsPath when one is given.
    ImportResult import(const std::string& settingsPath = {}) {
        // Dunn and Di matches DEST slot 1 and is updated, while Fox and Gill are new, so a full
        // import gives added == 2.
        auto parsed = parseDelimitedText("Dunn,Di,85,71.5,128,4/2/2025\n"
                                         "Fox,Fay,90,70.1,120,4/3/2025\n"
                                         "Gill,Gus,92,70.1,120,4/4/2025\n",
                                         DelimitedFormat{});
        ImportFieldList list(store->CurrentHeader);
        std::vector<int> fields;
        // Field indexes follow the column order of the text, each looked up by key in the list
        // built from DEST's header.
        for (const char* k : {"last", "first", "score", "rating", "slope", "date"})
            fields.push_back(list.find(k));
        ImportRunOptions opt;
        opt.now = [] { return kNow; };
        opt.settingsPath = settingsPath;
        opt.settings.destination = "DEST";
        opt.settings.fields = {"Last Name", "First Name"};
        ScriptedAsker asker;
        return TransferRecords(*store, "DEST", parsed.table, fields, list, asker, noProgress(),
                               opt);
    }

    // Each test call builds a new transfer with SRC as source and DEST as destination; notices
    // from choosing the destination are collected and dropped.
    std::unique_ptr<RosterTransfer> openTransfer() {
        auto t = std::make_unique<RosterTransfer>(*source, *store);
        EXPECT_TRUE(t->chooseSource("SRC", false));
        ScriptedAsker notices;
        EXPECT_TRUE(t->chooseDestination("DEST", notices));
        return t;
    }

    // Both rosters as the next opening finds them (a journal left is applied).
    Both bytesAfterOpening() {
        EXPECT_TRUE(source->OpenRosterFiles("SRC"));
        EXPECT_TRUE(store->OpenRosterFiles("DEST"));
        source->CloseRosterFiles();
        store->CloseRosterFiles();
        return {test::rosterBytes(env.DataFolder, "SRC"),
                test::rosterBytes(env.DataFolder, "DEST")};
    }
    // Writes saved bytes back so the next case or kill point starts from the same rosters.
    void restore(const Both& b) {
        test::restoreRosterBytes(env.DataFolder, "SRC", b.source);
        test::restoreRosterBytes(env.DataFolder, "DEST", b.destination);
    }

    std::unique_ptr<RosterStore> source;
};

// Write n is made to fail for n = 1, 2, … until the failure is no longer reached or the import
// succeeds; each failed run must leave DEST as it was.
TEST_F(TransferGuardTest, AnImportThatCannotWriteIsUndoneWhole) {
    const Both before = bytesAfterOpening();
    ImportResult r;
    long n = 1;
    for (; test::failedAtWrite(n, [&] { r = import(); }) && !r.ok; ++n) {
        EXPECT_FALSE(r.ok) << "write " << n;
        EXPECT_EQ(r.message.text, "The roster files could not be written. Nothing was imported.");
        EXPECT_EQ(r.added + r.updated, 0);
        // The import leaves DEST open, and bytesAfterOpening opens the files itself.
        store->CloseRosterFiles();
        EXPECT_EQ(bytesAfterOpening(), before) << "write " << n;
    }
    // At least four write points were each made to fail and checked before the import got through.
    EXPECT_GT(n, 4);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.added, 2);
    store->CloseRosterFiles();
    // A finished import does change the bytes, so the equal comparisons in the loop could have
    // caught a change.
    EXPECT_NE(bytesAfterOpening(), before);
}

// The import type's settings are saved with the import: when they cannot be, the
// roster is as before, and the reverse.
TEST_F(TransferGuardTest, AnImportAndItsSettingsAreSavedTogether) {
    // Each case blocks the settings path, with a plain file where the XML folder goes or a folder
    // where BW.imp goes. The import must refuse, leave the roster unchanged and leave no file
    // ending in ~ in the settings folder.
    const Both before = bytesAfterOpening();
    const std::string xml = env.AppFolder + "XML/", settings = xml + "BW.imp";
    struct Case {
        const char* name;
        std::function<void()> block; // makes the settings unsaveable
        const char* refusal;
    } cases[] = {
        {"no settings folder can be made",
         [&] { ASSERT_TRUE(writeWholeFile(env.AppFolder + "XML", "x")); },
         "The import settings could not be saved. Nothing was imported."},
        {"the settings file cannot be replaced", [&] { ASSERT_TRUE(makeFolder(settings)); },
         "The import settings could not be saved. Nothing was imported."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.block();
        ImportResult r = import(settings);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message.text, c.refusal);
        store->CloseRosterFiles();
        EXPECT_EQ(bytesAfterOpening(), before);
        EXPECT_TRUE(listFiles(xml, "*~").empty());
        // Clears the blocker so each case, and the checks after the loop, start with no XML
        // folder.
        std::filesystem::remove_all(env.AppFolder + "XML");
    }
    // A roster write that fails leaves no settings, and no folder made for them.
    ImportResult r;
    // Failing the very first write shows the roster is written before the settings folder is made.
    ASSERT_TRUE(test::failedAtWrite(1, [&] { r = import(settings); }));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(std::filesystem::exists(env.AppFolder + "XML"));
    store->CloseRosterFiles();

    r = import(settings);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(readImportSettings(settings)->destination, "DEST");
}

// killedAtWrite ends the run at write n; after each such end, reopening must give back the rosters
// as before. The loop ends once the import runs past its last write, and only then must the bytes
// differ.
TEST_F(TransferGuardTest, AnImportEndedAtAnyWriteIsUndoneAtTheNextOpening) {
    const Both before = bytesAfterOpening();
    long n = 1;
    for (; test::killedAtWrite(n, [&] { import(); }); ++n)
        EXPECT_EQ(bytesAfterOpening(), before) << "write " << n;
    EXPECT_GT(n, 4);
    EXPECT_NE(bytesAfterOpening(), before);
}

// For a move of one golfer and for a move of all three, each write in turn is made to fail on a
// freshly opened transfer. The rows shown and the bytes after reopening must stay as before, and
// restore resets the rosters between the two cases.
TEST_F(TransferGuardTest, ATransferThatCannotWriteLeavesBothRostersAndTheRows) {
    struct Case {
        const char* name;
        bool all;
    } cases[] = {{"move one golfer", false}, {"move all golfers", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Both before = bytesAfterOpening();
        long n = 1;
        bool moved = false;
        for (;; ++n) {
            auto t = openTransfer();
            const size_t rows = t->sourceRows().size(),
                         destinationRows = t->destinationRows().size();
            // The typed YES is the answer transferAll is given; a full move counts as three
            // golfers transferred and none failed.
            bool fired = test::failedAtWrite(n, [&] {
                if (c.all) {
                    ScriptedAsker yes;
                    yes.inputs.push_back("YES");
                    auto r = t->transferAll(true, yes);
                    moved = r.transferred == 3 && r.failed == 0;
                } else {
                    moved = t->transferOne(0, true) == RosterTransfer::Outcome::Transferred;
                }
            });
            if (!fired || moved) break; // a journal that cannot be removed is emptied
            EXPECT_FALSE(moved) << "write " << n;
            EXPECT_EQ(t->sourceRows().size(), rows) << "write " << n;
            EXPECT_EQ(t->destinationRows().size(), destinationRows) << "write " << n;
            t.reset();
            EXPECT_EQ(bytesAfterOpening(), before) << "write " << n;
        }
        EXPECT_TRUE(moved);
        // Six or more points means failures were tried in writes to both rosters.
        EXPECT_GE(n, 6) << "writes in both rosters";
        EXPECT_NE(bytesAfterOpening(), before);
        restore(before);
    }
}

// First the move runs with a kill point it never reaches, to get the rosters after a full move.
// Then it is killed at each write in turn.
TEST_F(TransferGuardTest, AMoveEndedAtAnyWriteNeverLosesAGolfer) {
    const Both before = bytesAfterOpening();
    auto moveAll = [&] {
        auto t = openTransfer();
        ScriptedAsker yes;
        yes.inputs.push_back("YES");
        t->transferAll(true, yes);
    };
    // The rosters after an uninterrupted move.
    ASSERT_FALSE(test::killedAtWrite(1000000, moveAll));
    const Both after = bytesAfterOpening();
    ASSERT_NE(after.source, before.source);
    ASSERT_NE(after.destination, before.destination);
    restore(before);

    long n = 1;
    int copiedOnly = 0;
    // Each kill must leave either the rosters as before, or the destination as after with the
    // source as before, a golfer copied but not yet freed and never lost.
    for (; test::killedAtWrite(n, moveAll); ++n) {
        const Both found = bytesAfterOpening();
        // Before, or (killed between the two journal removals) copied but not yet freed.
        const bool asBefore = found == before;
        const bool copied = found.source == before.source && found.destination == after.destination;
        EXPECT_TRUE(asBefore || copied) << "write " << n;
        copiedOnly += copied ? 1 : 0;
        restore(before);
    }
    // Exactly one kill point may leave the copy behind.
    EXPECT_EQ(copiedOnly, 1) << "only the last removal leaves the copy";
}

} // namespace
} // namespace bw
