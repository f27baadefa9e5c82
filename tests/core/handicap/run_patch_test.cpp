// A run writes each golfer's record as its stored bytes with the derived fields
// patched in. Over golfers whose other fields hold arbitrary bytes, the result
// must be exactly what decoding the whole record, setting the derived fields and
// encoding it again would give; free slots keep their bytes.
#include "handicap/handicap_run.h"
#include "store/store_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

namespace bw::test {
namespace {

const Date kRev = dateFromParts(2026, 6, 15);

class RunPatchTest : public StoreFixture {
  protected:
    void SetUp() override {
        openNewRoster("CLUB", 18);
        ASSERT_TRUE(courses->OpenCourseFile());
        RosterHeader& h = store->CurrentHeader;
        h.SeasonStartDate = kRev - 35;
        h.LastRevisionDate = kRev - 60;
        h.PreviousRevisionDate = kRev - 90;
        ASSERT_TRUE(store->writeHeader());

        std::mt19937 rng(2804);
        putGolfer(rng, 1, 1, 0, 12);   // enough scores: a value
        putGolfer(rng, 2, 0, 0, 12);   // free slot
        putGolfer(rng, 3, 3, 1, 2);    // a lady with too few scores: stale marks
        putGolfer(rng, 4, 4, 0, 999);  // a damaged score count
        putGolfer(rng, 5, -7, 0, 10);  // a negative record number: not in use
        putGolfer(rng, 6, 6, 200, 25); // any non-zero sex is a lady
        putGolfer(rng, 7, 7, 0, 0);    // no scores at all
    }

    // A golfer whose every field not set here holds random bytes, with `count`
    // scores every five days back from the revision date (on a course number the
    // library does not have, so they keep their own rating and slope).
    void putGolfer(std::mt19937& rng, int slot, int recordNumber, int sex, int count) {
        Bytes b(GolferRecord::kSize);
        for (auto& x : b)
            x = static_cast<uint8_t>(rng());
        GolferRecord g = GolferRecord::decode(b);
        g.RecordNumber = static_cast<int16_t>(recordNumber);
        g.Sex = static_cast<uint8_t>(sex);
        g.TotalScores = static_cast<int16_t>(count);
        g.Index = 20.0f;
        g.Handicap = 22.0f;
        ASSERT_TRUE(store->writeGolfer(slot, g));
        Bytes stored(ScoreHistory::kSize);
        for (auto& x : stored)
            x = static_cast<uint8_t>(rng());
        ScoreHistory s = ScoreHistory::decode(stored);
        for (int p = 1; p <= std::min(count, kMaxScores); ++p) {
            ScoreEntry& e = s.at(p);
            e.CourseNumber = 900;
            e.ScoreDate = kRev - 5 * p + 20;
            e.AdjustedScore = static_cast<uint8_t>(80 + (p * 7) % 13);
            e.Rating = 70.5f;
            e.Slope = 125;
        }
        ASSERT_TRUE(store->writeScores(slot, s));
    }

    std::map<int, Bytes> storedGolfers() {
        Bytes block;
        const int n = store->readGolferBlock(1, 100, block);
        std::map<int, Bytes> out;
        for (int i = 0; i < n; ++i) {
            const auto at =
                block.begin() + static_cast<long>(i) * static_cast<long>(GolferRecord::kSize);
            out[i + 1] = Bytes(at, at + static_cast<long>(GolferRecord::kSize));
        }
        return out;
    }
    std::map<int, Bytes> storedScores() {
        std::map<int, Bytes> out;
        for (int slot = 1; slot <= store->GolferSlotCount(); ++slot)
            store->readScoreBytes(slot, out[slot]);
        return out;
    }

    struct Stored {
        std::map<int, Bytes> golfers, scores;
    };
    Stored stored() { return {storedGolfers(), storedScores()}; }

    // Every golfer and score record after a run against the whole-record way of
    // writing it: decoded whole, the derived fields set, encoded whole.
    void expectWholeRecordResult(const Stored& before, const std::vector<int>& revised) {
        expectGolfers(before.golfers, revised);
        const std::map<int, Bytes> after = storedScores();
        ASSERT_EQ(after.size(), before.scores.size());
        for (const auto& [slot, old] : before.scores) {
            SCOPED_TRACE("scores of slot " + std::to_string(slot));
            if (std::find(revised.begin(), revised.end(), slot) == revised.end()) {
                EXPECT_EQ(after.at(slot), old);
                continue;
            }
            GolferRecord g;
            store->readGolfer(slot, g);
            ScoreHistory expected = ScoreHistory::decode(old);
            const ScoreHistory now = ScoreHistory::decode(after.at(slot));
            for (int p = 1; p <= g.scoreCount(); ++p) {
                expected.at(p).Rating = now.at(p).Rating;
                expected.at(p).Slope = now.at(p).Slope;
                expected.at(p).ScoreFlags = now.at(p).ScoreFlags;
            }
            EXPECT_EQ(after.at(slot), expected.encode());
        }
    }

    void expectGolfers(const std::map<int, Bytes>& before, const std::vector<int>& revised) {
        const std::map<int, Bytes> after = storedGolfers();
        ASSERT_EQ(after.size(), before.size());
        for (const auto& [slot, old] : before) {
            SCOPED_TRACE("slot " + std::to_string(slot));
            GolferRecord expected;
            store->golferInBlock(old, 0, expected); // decoded whole, counters limited
            const bool runsOnIt = std::find(revised.begin(), revised.end(), slot) != revised.end();
            if (!runsOnIt) {
                EXPECT_EQ(after.at(slot), old);
                continue;
            }
            const GolferRecord now = GolferRecord::decode(after.at(slot));
            expected.Index = now.Index;
            expected.IndexScreen = now.IndexScreen;
            expected.Handicap = now.Handicap;
            expected.HandicapScreen = now.HandicapScreen;
            expected.IndexChanged = now.IndexChanged;
            expected.IndexHistory = now.IndexHistory;
            expected.HandicapHistory = now.HandicapHistory;
            expected.SeasonScores = now.SeasonScores;
            expected.NewScores = now.NewScores;
            expected.PreviousScores = now.PreviousScores;
            EXPECT_EQ(after.at(slot), expected.encode());
        }
    }
};

TEST_F(RunPatchTest, AllGolfersRunEqualsWholeRecordEncode) {
    const Stored before = stored();
    HandicapRun run(*store, *courses);
    const HandicapRunResult r = run.calculateAll(kRev, kRev - 60);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.golfers, 5);
    expectWholeRecordResult(before, {1, 3, 4, 6, 7});
    // The run did change what it derives (the test is not comparing unchanged bytes).
    const GolferRecord g1 = GolferRecord::decode(storedGolfers().at(1));
    EXPECT_NE(g1.Index, 20.0f);
    EXPECT_EQ(GolferRecord::decode(storedGolfers().at(3)).IndexScreen.back(), '*');
    EXPECT_EQ(GolferRecord::decode(storedGolfers().at(4)).TotalScores, 300);
}

TEST_F(RunPatchTest, OneGolferAndHistoryRunsEqualWholeRecordEncode) {
    HandicapRun run(*store, *courses);
    for (int slot : {1, 3, 4, 2, 5, 40}) {
        const Stored before = stored();
        ASSERT_TRUE(run.calculateOne(slot, kRev).ok) << slot;
        const bool inUse = slot != 2 && slot != 5 && slot != 40;
        expectWholeRecordResult(before, inUse ? std::vector<int>{slot} : std::vector<int>{});
    }
    const Stored before = stored();
    ASSERT_TRUE(run.calculateHistory(kRev).ok);
    expectWholeRecordResult(before, {1, 3, 4, 6, 7});
    EXPECT_NE(GolferRecord::decode(storedGolfers().at(1)).IndexHistory, 0.0f);
}

} // namespace
} // namespace bw::test
