// Adding, replacing, moving and deleting scores: order newest first and the four
// counters in step.
#include "store_fixture.h"

#include <vector>

namespace bw::test {
namespace {

class ScoreHistoryOps : public StoreFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // These three dates give the counters distinct thresholds: season counts dates of at least
        // 5, previous counts dates after 6, and new counts dates after 8. setScores hard-codes the
        // same numbers, so changing a date here means changing it there too.
        store->CurrentHeader.SeasonStartDate = 5;
        store->CurrentHeader.LastRevisionDate = 8;
        store->CurrentHeader.PreviousRevisionDate = 6;
    }
    // Scores with the given dates (newest first) and counters recounted from them.
    void setScores(const std::vector<Date>& dates) {
        // Clearing first matters because a test may call setScores twice. Otherwise entries past
        // the new count would keep dates from the earlier call.
        store->ClearScoreHistory();
        GolferRecord& g = store->CurrentGolfer;
        // Resetting the golfer zeroes the counters that the loop then adds to.
        g = GolferRecord{};
        g.RecordNumber = 1;
        for (size_t i = 0; i < dates.size(); ++i) {
            // entries[i] is the entry that at(i + 1) returns, so position 1 is the first date
            // given.
            ScoreEntry& e = store->CurrentScores.entries[i];
            e.ScoreDate = dates[i];
            // Adjusted scores 70, 71, 72 and so on mark each entry's starting position. This lets
            // a test tell apart two entries with the same date.
            e.AdjustedScore = static_cast<uint8_t>(70 + i);
            // Each comparison adds 1 or 0, so the counters match what the store would count for
            // these dates.
            g.SeasonScores += dates[i] >= 5;
            g.NewScores += dates[i] > 8;
            g.PreviousScores += dates[i] > 6;
        }
        g.TotalScores = static_cast<int16_t>(dates.size());
    }
    // Only the first TotalScores entries are read. A wrong total therefore shows up here as well
    // as a wrong order.
    std::vector<Date> dates() const {
        std::vector<Date> out;
        for (int i = 1; i <= store->CurrentGolfer.TotalScores; ++i)
            out.push_back(store->CurrentScores.at(i).ScoreDate);
        return out;
    }
    // The order is total, season, new, previous, the same as every expected vector below.
    std::vector<int> counters() const {
        const GolferRecord& g = store->CurrentGolfer;
        return {g.TotalScores, g.SeasonScores, g.NewScores, g.PreviousScores};
    }
    void add(Date d, uint8_t score = 99) {
        // Clearing first keeps fields of an earlier work score out of the added entry. The default
        // score of 99 makes the new entry easy to find.
        store->ClearWorkScore();
        store->WorkScore.ScoreDate = d;
        store->WorkScore.AdjustedScore = score;
        store->AddScore();
    }
    void replaceDate(int p, Date d) {
        // The work score starts as a copy of entry p, so only the date differs from what was
        // stored.
        store->WorkScore = store->CurrentScores.at(p);
        store->WorkScore.ScoreDate = d;
        store->ReplaceScore(p);
    }
};

// 8.5 falls between 9 and 8, so it lands at position 3. New counts 10, 9 and 8.5, which is 3. All
// five dates are at least 5 and after 6.
TEST_F(ScoreHistoryOps, AddPlacesTheScoreAtItsDate) {
    setScores({10, 9, 8, 7});
    add(8.5);
    EXPECT_EQ(dates(), (std::vector<Date>{10, 9, 8.5, 8, 7}));
    EXPECT_EQ(store->CurrentScores.at(3).AdjustedScore, 99);
    // total, season (>= 5), new (> 8), previous (> 6)
    EXPECT_EQ(counters(), (std::vector<int>{5, 5, 3, 5}));
}

// 11 is newer than all dates and goes first; 1 is older than all and goes last. Only 11, 10 and 9
// pass each threshold, so season, new and previous are all 3.
TEST_F(ScoreHistoryOps, AddNewestStaysFirstAndOldestGoesLast) {
    setScores({10, 9});
    add(11);
    EXPECT_EQ(dates(), (std::vector<Date>{11, 10, 9}));
    add(1);
    EXPECT_EQ(dates(), (std::vector<Date>{11, 10, 9, 1}));
    EXPECT_EQ(counters(), (std::vector<int>{4, 3, 3, 3}));
}

// The new 9 takes position 2, and the old 9 (adjusted score 71) moves down to 3.
TEST_F(ScoreHistoryOps, SameDayScoreGoesBeforeTheExistingOne) {
    setScores({10, 9, 8});
    add(9, 50);
    EXPECT_EQ(dates(), (std::vector<Date>{10, 9, 9, 8}));
    EXPECT_EQ(store->CurrentScores.at(2).AdjustedScore, 50);
    EXPECT_EQ(store->CurrentScores.at(3).AdjustedScore, 71);
}

// The history starts full with 300 entries, dated 1000 down to 701. Adding 2000 at the top pushes
// out 701, so position 300 now holds 702. Season stays 300: one dated entry left and one came in.
TEST_F(ScoreHistoryOps, AddToAFullHistoryDropsTheOldest) {
    std::vector<Date> full;
    for (int i = 0; i < 300; ++i)
        full.push_back(1000 - i);
    setScores(full);
    add(2000);
    EXPECT_EQ(store->CurrentGolfer.TotalScores, 300);
    EXPECT_EQ(store->CurrentScores.at(1).ScoreDate, 2000);
    EXPECT_EQ(store->CurrentScores.at(300).ScoreDate, 1000 - 298); // 701 was lost
    EXPECT_EQ(store->CurrentGolfer.SeasonScores, 300);
}

TEST_F(ScoreHistoryOps, ReplaceWithALaterDateMovesItUp) {
    setScores({10, 9, 8, 7});
    replaceDate(4, 9.5);
    EXPECT_EQ(dates(), (std::vector<Date>{10, 9.5, 9, 8}));
    // 7 -> 9.5 crosses the last revision date only.
    EXPECT_EQ(counters(), (std::vector<int>{4, 4, 3, 4}));
}

// Moving 10 to 4 drops it below every threshold. Total stays 4, season falls to 3, new to 1 (only
// 9) and previous to 3.
TEST_F(ScoreHistoryOps, ReplaceWithAnEarlierDateMovesItDown) {
    setScores({10, 9, 8, 7});
    replaceDate(1, 4);
    EXPECT_EQ(dates(), (std::vector<Date>{9, 8, 7, 4}));
    EXPECT_EQ(counters(), (std::vector<int>{4, 3, 1, 3}));
}

// The date is unchanged, so the order and the setScores counters 3, 3, 2, 3 stay as they were.
// Only the adjusted score differs.
TEST_F(ScoreHistoryOps, ReplaceWithTheSameDateOnlyChangesTheEntry) {
    setScores({10, 9, 8});
    store->WorkScore = store->CurrentScores.at(2);
    store->WorkScore.AdjustedScore = 55;
    store->ReplaceScore(2);
    EXPECT_EQ(dates(), (std::vector<Date>{10, 9, 8}));
    EXPECT_EQ(store->CurrentScores.at(2).AdjustedScore, 55);
    EXPECT_EQ(counters(), (std::vector<int>{3, 3, 2, 3}));
}

// setScores does not sort, which lets each case start with one misplaced entry. The 5 sinks to the
// end, and the 12 rises to the front.
TEST_F(ScoreHistoryOps, MoveScoreToDateRestoresOrder) {
    setScores({10, 5, 9, 8});
    store->MoveScoreToDate(2);
    EXPECT_EQ(dates(), (std::vector<Date>{10, 9, 8, 5}));
    setScores({10, 9, 12, 8});
    store->MoveScoreToDate(3);
    EXPECT_EQ(dates(), (std::vector<Date>{12, 10, 9, 8}));
}

// Deleting 9 shifts 8 and 7 up, and new drops to 1 because only 10 is after 8. The last of the 300
// positions reads empty after the shift.
TEST_F(ScoreHistoryOps, DeleteShiftsLaterScoresAndLowersCounters) {
    setScores({10, 9, 8, 7});
    store->DeleteScore(2);
    EXPECT_EQ(dates(), (std::vector<Date>{10, 8, 7}));
    EXPECT_EQ(counters(), (std::vector<int>{3, 3, 1, 3}));
    EXPECT_EQ(store->CurrentScores.at(300).AdjustedScore, 0);
}

TEST_F(ScoreHistoryOps, DeletingTheOnlyScoreLeavesNone) {
    setScores({10});
    store->DeleteScore(1);
    EXPECT_EQ(counters(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(store->CurrentScores.at(1).AdjustedScore, 0);
}

// Position 3 is past the count of 2, while 0 and 301 are outside 1..300. All three calls are
// ignored.
TEST_F(ScoreHistoryOps, DeletingBeyondTheCountChangesNothing) {
    setScores({10, 9});
    store->DeleteScore(3);
    store->DeleteScore(0);
    store->DeleteScore(301);
    EXPECT_EQ(dates(), (std::vector<Date>{10, 9}));
    EXPECT_EQ(counters(), (std::vector<int>{2, 2, 2, 2}));
}

// This test goes through the file-backed calls. postScore and removeScore change the stored golfer
// and history, which are read back to check. Scores are posted out of order (7, 10, 9) and come
// back newest first. RecalcNeeded is set afterwards. New is 2 because 10 and 9 are after 8.
TEST_F(ScoreHistoryOps, PostAndRemoveWriteGolferScoresAndHeader) {
    openNewRoster();
    store->CurrentHeader.SeasonStartDate = 5;
    store->CurrentHeader.LastRevisionDate = 8;
    store->CurrentHeader.PreviousRevisionDate = 6;
    store->NewGolferRecord();
    // In a fresh roster the first saved golfer gets slot 1.
    ASSERT_EQ(store->saveNewGolfer(), 1);

    ScoreEntry e;
    e.AdjustedScore = 81;
    for (Date d : {7.0, 10.0, 9.0}) {
        e.ScoreDate = d;
        ASSERT_TRUE(store->postScore(1, e));
    }
    EXPECT_EQ(store->CurrentHeader.RecalcNeeded, 1);
    GolferRecord g;
    ScoreHistory s;
    store->readGolfer(1, g);
    store->readScores(1, s);
    EXPECT_EQ(g.TotalScores, 3);
    EXPECT_EQ(g.NewScores, 2);
    EXPECT_EQ(s.at(1).ScoreDate, 10);
    EXPECT_EQ(s.at(3).ScoreDate, 7);

    // Removing position 1 (date 10) leaves 9 first and 7 second. Position 3 is then past the
    // count, so its removal fails.
    ASSERT_TRUE(store->removeScore(1, 1));
    EXPECT_FALSE(store->removeScore(1, 3)); // only two left
    store->readGolfer(1, g);
    store->readScores(1, s);
    EXPECT_EQ(g.TotalScores, 2);
    EXPECT_EQ(s.at(1).ScoreDate, 9);
    // Slot 2 holds no golfer, so posting to it fails.
    EXPECT_FALSE(store->postScore(2, e)); // no golfer there
}

// Reading only the newest scores, as the reports do: the rest of the history comes
// back empty whatever it held before, and counts outside 0..300 are limited.
TEST_F(ScoreHistoryOps, ReadFirstScoresGivesOnlyTheNewest) {
    openNewRoster();
    ScoreHistory written;
    for (int p = 1; p <= 300; ++p)
        written.at(p).AdjustedScore = static_cast<uint8_t>(p % 200 + 1);
    ASSERT_TRUE(store->writeScores(4, written));
    struct Case {
        int count, lastRead;
    };
    // lastRead is the last position expected to hold data. A count of -5 is limited to 0, and 999
    // to 300.
    for (const Case c : {Case{3, 3}, Case{0, 0}, Case{-5, 0}, Case{300, 300}, Case{999, 300}}) {
        ScoreHistory s = written; // stale entries must not survive
        ASSERT_TRUE(store->readFirstScores(4, c.count, s));
        for (int p = 1; p <= 300; ++p)
            ASSERT_EQ(s.at(p).AdjustedScore, p <= c.lastRead ? written.at(p).AdjustedScore : 0)
                << "count " << c.count << ", score " << p;
    }
    ScoreHistory s = written;
    // Slot 9 was never written, yet the read succeeds and clears the history. The read from slot 0
    // fails.
    EXPECT_TRUE(store->readFirstScores(9, 20, s)); // beyond the file: empty scores
    EXPECT_EQ(s.at(1).AdjustedScore, 0);
    EXPECT_FALSE(store->readFirstScores(0, 20, s));
}

} // namespace
} // namespace bw::test
