// A handicap run ended at any write leaves a roster that opens, and running it
// again gives the same bytes as a run that was never ended; a run refused at any
// write changes nothing, on disk or in the header in memory.
#include "common/text.h"
#include "handicap/handicap_run.h"
#include "store/store_fixture.h"
#include "support/write_faults.h"

#include <gtest/gtest.h>

namespace bw::test {
namespace {

const Date kRev = dateFromParts(2026, 6, 15);

class HandicapRunCrashTest : public StoreFixture {
  protected:
    void SetUp() override {
        openNewRoster("CLUB", 18);
        ASSERT_TRUE(courses->OpenCourseFile());
        store->CurrentHeader.LastRevisionDate = kRev - 60;
        store->CurrentHeader.PreviousRevisionDate = kRev - 90;
        store->CurrentHeader.RecalcNeeded = 1;
        ASSERT_TRUE(store->writeHeader());
        // Away scores keep their own rating and slope. Golfers 1, 2 and 4 get a new
        // index (their "changed" mark is set); golfer 3 keeps 30.0 from an earlier run.
        putGolfer(1, 80, 5.0f);
        putGolfer(2, 90, 12.0f);
        putGolfer(3, 0, 30.0f);
        putGolfer(4, 100, 20.0f);
    }

    void putGolfer(int slot, int base, float index) {
        store->NewGolferRecord();
        GolferRecord g = store->CurrentGolfer;
        g.RecordNumber = static_cast<int16_t>(slot);
        g.IDNum = slot;
        g.LastName = padRight("Player" + std::to_string(slot), 16);
        g.Index = index;
        g.IndexScreen = padRight(formatOne(index), 5);
        ScoreHistory s;
        const int count = base > 0 ? 8 : 0;
        for (int p = 1; p <= count; ++p) {
            ScoreEntry& e = s.at(p);
            e.ScoreDate = kRev - 5 * p;
            e.AdjustedScore = static_cast<uint8_t>(base + p % 4);
            e.Rating = 70.0f;
            e.Slope = 113;
        }
        g.TotalScores = static_cast<int16_t>(count);
        ASSERT_TRUE(store->writeGolfer(slot, g));
        ASSERT_TRUE(store->writeScores(slot, s));
    }
    static std::string formatOne(float v) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
        return buf;
    }

    void runAll() {
        HandicapRun run(*store, *courses);
        ASSERT_TRUE(run.calculateAll(kRev, kRev - 60).ok);
    }
    void reopen() { ASSERT_TRUE(store->openRoster("CLUB")); }
    RosterBytes bytes() const { return rosterBytes(env.DataFolder, "CLUB"); }
};

TEST_F(HandicapRunCrashTest, ASecondRunAfterAKillGivesTheBytesOfAnUnbrokenRun) {
    const RosterBytes before = bytes();
    runAll();
    const RosterBytes unbroken = bytes();
    GolferRecord g;
    ASSERT_TRUE(store->readGolfer(1, g));
    ASSERT_EQ(g.IndexChanged, 255) << "the fixture changes golfer 1's index";
    ASSERT_TRUE(store->readGolfer(3, g));
    ASSERT_EQ(g.IndexChanged, 0);

    restoreRosterBytes(env.DataFolder, "CLUB", before);
    reopen();
    long n = 1;
    for (; killedAtWrite(n, [&] { runAll(); }); ++n) {
        reopen();
        runAll();
        EXPECT_EQ(bytes(), unbroken) << "killed at write " << n;
        restoreRosterBytes(env.DataFolder, "CLUB", before);
        reopen();
    }
    EXPECT_GT(n, 8) << "two records per golfer and the header";
}

TEST_F(HandicapRunCrashTest, ARunRefusedAtAnyWriteChangesNothing) {
    const RosterBytes before = bytes();
    const RosterHeader header = store->CurrentHeader;
    long n = 1;
    for (;; ++n) {
        HandicapRunResult r;
        const bool fired = failedAtWrite(n, [&] {
            HandicapRun run(*store, *courses);
            r = run.calculateAll(kRev, kRev - 60);
        });
        // Through once the fault is past the writes (or hit the journal's removal,
        // which empties the journal instead).
        if (!fired || r.ok) {
            EXPECT_TRUE(r.ok);
            break;
        }
        EXPECT_EQ(bytes(), before) << "write " << n;
        EXPECT_EQ(store->CurrentHeader.LastRevisionDate, header.LastRevisionDate);
        EXPECT_EQ(store->CurrentHeader.RecalcNeeded, 1) << "write " << n;
        reopen();
        EXPECT_EQ(bytes(), before) << "write " << n << ", reopened";
    }
    EXPECT_GT(n, 8);
    // The run that went through is the unbroken run, "changed" marks included.
    GolferRecord g;
    ASSERT_TRUE(store->readGolfer(1, g));
    EXPECT_EQ(g.IndexChanged, 255);
    EXPECT_FALSE(FileExists(env.DataFolder + "CLUB.bwr"));
}

} // namespace
} // namespace bw::test
