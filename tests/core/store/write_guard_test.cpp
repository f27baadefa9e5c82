// Guarded roster writes: every failing write of an action leaves the files as they
// were, a process ended at any write is undone by the next opening, and the
// journal and file tails left by a crash are read safely.
#include "common/text.h"
#include "store/roster_journal.h"
#include "store/roster_write_guard.h"
#include "store_fixture.h"
#include "support/write_faults.h"

#include <functional>

namespace bw::test {
namespace {

class WriteGuardTest : public StoreFixture {
  protected:
    void SetUp() override {
        openNewRoster("CLUB");
        for (int slot = 1; slot <= 3; ++slot)
            addGolfer(slot, 100 + slot);
        GolferRecord freed;
        ASSERT_TRUE(store->writeGolfer(4, freed)); // a free slot
        ASSERT_TRUE(store->writeScores(4, ScoreHistory{}));
    }

    void addGolfer(int slot, int32_t id) {
        store->NewGolferRecord();
        store->CurrentGolfer.RecordNumber = static_cast<int16_t>(slot);
        store->CurrentGolfer.IDNum = id;
        store->CurrentGolfer.LastName = padRight("Golfer" + std::to_string(slot), 16);
        store->ClearScoreHistory();
        for (int p = 1; p <= 5; ++p) {
            ScoreEntry& e = store->CurrentScores.at(p);
            e.ScoreDate = 45000 - p;
            e.AdjustedScore = static_cast<uint8_t>(80 + p + slot);
            e.Rating = 71.5f;
            e.Slope = 125;
        }
        store->CurrentGolfer.TotalScores = 5;
        ASSERT_TRUE(store->writeScores(slot) && store->writeGolfer(slot));
    }

    RosterBytes bytes() const { return rosterBytes(env.DataFolder, "CLUB"); }
    void reopen() {
        ASSERT_TRUE(store->OpenRosterFiles("CLUB"));
        ASSERT_TRUE(store->readHeader());
    }
};

using Action = std::function<bool(RosterStore&)>;

struct ActionCase {
    const char* name;
    Action run;
};

ScoreEntry newScore() {
    ScoreEntry e;
    e.ScoreDate = 45100;
    e.AdjustedScore = 88;
    e.Rating = 70.1f;
    e.Slope = 118;
    return e;
}

const ActionCase kActions[] = {
    {"edit golfer and scores",
     [](RosterStore& s) {
         s.readGolfer(2);
         s.readScores(2);
         s.CurrentGolfer.FirstName = padRight("Changed", 11);
         s.CurrentScores.at(1).AdjustedScore = 99;
         return s.writeGolferAndScores(2);
     }},
    {"new golfer in a free slot",
     [](RosterStore& s) {
         s.NewGolferRecord();
         s.CurrentGolfer.IDNum = 77;
         return s.saveNewGolfer(1) == 4;
     }},
    {"new golfer at the end",
     [](RosterStore& s) {
         s.NewGolferRecord();
         s.CurrentGolfer.IDNum = 78;
         return s.saveNewGolfer(5) == 5;
     }},
    {"delete golfer", [](RosterStore& s) { return s.deleteGolfer(1); }},
    {"post score", [](RosterStore& s) { return s.postScore(3, newScore()); }},
    {"remove score", [](RosterStore& s) { return s.removeScore(2, 3); }},
};

TEST_F(WriteGuardTest, AFailingWriteLeavesTheFilesAsTheyWere) {
    for (const ActionCase& action : kActions) {
        SCOPED_TRACE(action.name);
        const RosterBytes before = bytes();
        const int slotsBefore = store->GolferSlotCount();
        long n = 1;
        bool ok = false;
        // A journal that cannot be removed is emptied: the last write step may fail
        // and the action still succeed.
        for (; failedAtWrite(n, [&] { ok = action.run(*store); }) && !ok; ++n) {
            EXPECT_FALSE(ok) << "write " << n;
            EXPECT_EQ(bytes(), before) << "write " << n;
            // Records of the failed action are not seen by later reads either.
            EXPECT_EQ(store->GolferSlotCount(), slotsBefore) << "write " << n;
        }
        EXPECT_GE(n, 3) << "the action wrote journal, records and removal";
        EXPECT_TRUE(ok);
        // Its journal gone or emptied: the next opening keeps the action.
        RosterBytes after = bytes();
        reopen();
        EXPECT_FALSE(bytes().journal);
        after.journal = false;
        EXPECT_EQ(bytes(), after);
        EXPECT_NE(after, before);
        restoreRosterBytes(env.DataFolder, "CLUB", before);
        reopen();
    }
}

TEST_F(WriteGuardTest, OpeningAfterAKillAtAnyWriteGivesTheRosterBeforeTheAction) {
    for (const ActionCase& action : kActions) {
        SCOPED_TRACE(action.name);
        const RosterBytes before = bytes();
        long n = 1;
        for (; killedAtWrite(n, [&] { action.run(*store); }); ++n) {
            if (n > 1) EXPECT_TRUE(bytes().journal) << "write " << n;
            reopen();
            EXPECT_EQ(bytes(), before) << "write " << n;
        }
        EXPECT_GT(n, 3);
        // Finished in the child: the roster as after the action, and it stays so.
        const RosterBytes after = bytes();
        EXPECT_NE(after, before);
        EXPECT_FALSE(after.journal);
        reopen();
        EXPECT_EQ(bytes(), after);
        restoreRosterBytes(env.DataFolder, "CLUB", before);
        reopen();
    }
}

TEST_F(WriteGuardTest, OpeningCutsAPartialRecordAtTheEndOfTheGolferAndScoreFiles) {
    const RosterBytes before = bytes();
    RosterBytes torn = before;
    torn.golfers += std::string(100, 'x');
    torn.scores += std::string(GolferRecord::kSize, 'y'); // not a whole score record
    restoreRosterBytes(env.DataFolder, "CLUB", torn);
    reopen();
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(store->GolferSlotCount(), 4);
}

TEST_F(WriteGuardTest, AJournalFromAKillWhileItWasWrittenIsDiscardedAndTouchesNothing) {
    const RosterBytes before = bytes();
    const std::string journal = env.DataFolder + "CLUB.bwj";
    // Ended at the first record write: the journal is whole, no record written.
    ASSERT_TRUE(killedAtWrite(2, [&] { kActions[0].run(*store); }));
    const std::string whole = readWholeFile(journal).value_or("");
    ASSERT_GT(whole.size(), 20u);
    RosterBytes killed = bytes();
    ASSERT_TRUE(killed.journal);
    killed.journal = false;
    ASSERT_EQ(killed, before);

    const std::string damaged[] = {
        whole.substr(0, whole.size() - 1),         // cut in its checksum
        whole.substr(0, 30),                       // cut in its first entries
        whole.substr(0, 3),                        // cut in the magic
        std::string(whole).replace(40, 1, "\x7f"), // a changed byte
        "not a journal at all",
    };
    for (const std::string& content : damaged) {
        ASSERT_TRUE(writeWholeFile(journal, content));
        reopen();
        EXPECT_EQ(bytes(), before);
        EXPECT_FALSE(FileExists(journal));
    }
}

TEST_F(WriteGuardTest, AJoinedGuardThatRollsBackUndoesTheWholeAction) {
    const RosterBytes before = bytes();
    {
        RosterWriteGuard outer(*store);
        ASSERT_TRUE(outer.outermost());
        EXPECT_TRUE(store->deleteGolfer(1)); // joins the action
        {
            RosterWriteGuard inner(*store);
            EXPECT_FALSE(inner.outermost());
            store->readGolfer(2);
            store->writeGolfer(2);
            inner.rollback();
        }
        EXPECT_FALSE(store->writeGolfer(3)) << "the action has failed";
        EXPECT_FALSE(outer.commit());
    }
    EXPECT_EQ(bytes(), before);
    {
        RosterWriteGuard left(*store);
        EXPECT_TRUE(store->deleteGolfer(2));
    } // never committed
    EXPECT_EQ(bytes(), before);
    reopen();
    EXPECT_EQ(store->readGolfer(2, store->CurrentGolfer) && store->CurrentGolfer.inUse(), true);
}

TEST_F(WriteGuardTest, ALongActionWritesInBatchesAndIsUndoneAsAWhole) {
    const RosterBytes before = bytes();
    // About 10 MB of records: more than one batch reaches the disk before commit.
    RosterWriteGuard guard(*store);
    for (int slot = 5; slot <= 700; ++slot)
        ASSERT_TRUE(store->writeScores(slot, ScoreHistory{}));
    store->readGolfer(1);
    store->CurrentGolfer.FirstName = padRight("Batch", 11);
    ASSERT_TRUE(store->writeGolfer(1));
    EXPECT_TRUE(bytes().journal);
    EXPECT_GT(bytes().scores.size(), before.scores.size()) << "a batch was written";
    guard.rollback();
    EXPECT_EQ(bytes(), before);
}

// The journal on its own: segments after the first, cut where a kill leaves them.
class JournalSegmentsTest : public ::testing::Test {
  protected:
    TempFolder folder_{"journal"};
    std::string path(const char* name) const { return folder_.path() + name; }
    std::string a() const { return readWholeFile(path("a")).value_or(""); }
    std::string b() const { return readWholeFile(path("b")).value_or(""); }
};

TEST_F(JournalSegmentsTest, RecoveryAppliesWholeSegmentsAndStopsAtACutOne) {
    struct Case {
        long killAt;     // write steps: 1 segment, 2 a1, 3 segment, 4 a2, 5 b2, 6 removal
        size_t cutBytes; // taken from the journal's end after the kill
    } cases[] = {{2, 0}, {2, 7}, {4, 0}, {4, 3}, {4, 21}, {5, 0}, {6, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("kill at " + std::to_string(c.killAt) + ", cut " + std::to_string(c.cutBytes));
        ASSERT_TRUE(writeWholeFile(path("a"), "aaaabbbbcccc"));
        ASSERT_TRUE(writeWholeFile(path("b"), "dddd"));
        RecordFile fa, fb;
        ASSERT_TRUE(fa.open(path("a"), 4) && fb.open(path("b"), 4));
        const std::vector<RecordFile*> files{&fa, &fb};
        ASSERT_TRUE(killedAtWrite(c.killAt, [&] {
            RosterJournal j(path("j"), files);
            fa.write(1, Bytes{'X', 'X', 'X', 'X'});
            j.flush();
            fa.write(2, Bytes{'Y', 'Y', 'Y', 'Y'});
            fb.write(2, Bytes{'Z', 'Z', 'Z', 'Z'});
            j.prepare();
            j.finish();
        }));
        const std::string journal = readWholeFile(path("j")).value_or("");
        ASSERT_TRUE(writeWholeFile(path("j"), journal.substr(0, journal.size() - c.cutBytes)));
        EXPECT_TRUE(RosterJournal::recover(path("j"), files));
        EXPECT_EQ(a(), "aaaabbbbcccc");
        EXPECT_EQ(b(), "dddd");
        EXPECT_FALSE(FileExists(path("j")));
    }
}

} // namespace
} // namespace bw::test
