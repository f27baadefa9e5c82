// Golfer slots, the ID list, and saving and deleting golfers.
#include "store_fixture.h"

#include "common/text.h"

namespace bw::test {
namespace {

class Slots : public StoreFixture {
  protected:
    // The 10-record golfer file with slots 3 and 7 free.
    void tenSlotsWithThreeAndSevenFree() {
        openNewRoster();
        // Slots 3 and 7 are written free but keep IDs 103 and 107, which the ID tests below rely
        // on.
        for (int slot = 1; slot <= 10; ++slot)
            putGolfer(slot, slot != 3 && slot != 7, 100 + slot);
    }
};

TEST_F(Slots, TenRecordFileWithTwoFreeSlots) {
    tenSlotsWithThreeAndSevenFree();
    EXPECT_EQ(store->GolferSlotCount(), 10);
    int inUse = 0;
    for (int slot = 1; slot <= 10; ++slot) {
        store->readGolfer(slot);
        inUse += store->CurrentGolfer.inUse();
    }
    EXPECT_EQ(inUse, 8);
    // The search starts at the hint. From 1 it finds 3 and from 4 it finds 7. From 8 no slot is
    // free, so it gives 11, one past the last.
    EXPECT_EQ(store->FindFreeSlot(1), 3);
    EXPECT_EQ(store->FindFreeSlot(4), 7);
    EXPECT_EQ(store->FindFreeSlot(8), 11);
    EXPECT_EQ(store->FindFreeSlot(15), 15); // a hint beyond the last slot is kept
}

TEST_F(Slots, FullFileGivesTheSlotAfterTheLast) {
    openNewRoster();
    for (int slot = 1; slot <= 5; ++slot)
        putGolfer(slot, true, slot);
    EXPECT_EQ(store->FindFreeSlot(1), 6);
    // A hint of 0 still ends at 6, one past the last used slot.
    EXPECT_EQ(store->FindFreeSlot(0), 6);
}

TEST_F(Slots, FindGolferByIdLooksAtUsedAndFreeSlots) {
    tenSlotsWithThreeAndSevenFree();
    // The search reads slots into CurrentGolfer, free ones included. On a miss, the last slot read
    // (110) is left there.
    EXPECT_EQ(store->FindGolferById(105), 5);
    EXPECT_EQ(store->CurrentGolfer.IDNum, 105);
    EXPECT_EQ(store->FindGolferById(107), 7); // free slot 7 kept its number
    EXPECT_EQ(store->FindGolferById(999), 0);
    EXPECT_EQ(store->CurrentGolfer.IDNum, 110); // the last slot read
}

TEST_F(Slots, NewGolferTakesTheFirstFreeSlotWithClearedScores) {
    tenSlotsWithThreeAndSevenFree();
    ScoreHistory stale;
    stale.at(1).AdjustedScore = 99;
    ASSERT_TRUE(store->writeScores(3, stale));

    store->rebuildIdList();
    store->NewGolferRecord();
    // The proposal is the first unused number above the smallest positive ID. With 101 and 102 in
    // the list, that is 103.
    store->CurrentGolfer.IDNum = store->Ids.IdListNextFree(99999);
    EXPECT_EQ(store->CurrentGolfer.IDNum, 103); // free slot 3's old number is not in use
    store->CurrentGolfer.LastName = "New";
    // With a hint of 1, the first free slot is 3, and the stale score written there is cleared.
    EXPECT_EQ(store->saveNewGolfer(1), 3);

    GolferRecord g;
    store->readGolfer(3, g);
    EXPECT_EQ(g.RecordNumber, 3);
    EXPECT_EQ(trim(g.LastName), "New");
    ScoreHistory s;
    store->readScores(3, s);
    EXPECT_EQ(s.at(1).AdjustedScore, 0);
    EXPECT_TRUE(store->Ids.IdListContains(103));
}

TEST_F(Slots, DeletingAGolferFreesItsSlotAndKeepsItsScores) {
    tenSlotsWithThreeAndSevenFree();
    ScoreHistory s;
    s.at(1).AdjustedScore = 85;
    ASSERT_TRUE(store->writeScores(5, s));
    store->rebuildIdList();
    ASSERT_TRUE(store->Ids.IdListContains(105));

    // Deletion frees the slot, zeroes its ID and drops the ID from the list. The score history is
    // left as it was.
    EXPECT_TRUE(store->deleteGolfer(5));
    GolferRecord g;
    store->readGolfer(5, g);
    EXPECT_FALSE(g.inUse());
    EXPECT_EQ(g.IDNum, 0);
    EXPECT_FALSE(store->Ids.IdListContains(105));
    ScoreHistory back;
    store->readScores(5, back);
    EXPECT_EQ(back.at(1).AdjustedScore, 85);
    EXPECT_EQ(store->GolferSlotCount(), 10); // files never shrink

    EXPECT_FALSE(store->deleteGolfer(3));  // already free
    EXPECT_FALSE(store->deleteGolfer(42)); // no such slot
}

TEST_F(Slots, FilteredIdListLeavesHiddenGolfersOut) {
    openNewRoster();
    putGolfer(1, true, 1, 0);
    putGolfer(2, true, 2, 1);
    putGolfer(3, true, 3, 0);
    env.ShowFilter = 0; // men only
    // With the filter on, golfer 2 is left out of the list. The next free number after 1 is then
    // 2.
    store->rebuildIdList(true);
    EXPECT_FALSE(store->Ids.IdListContains(2));
    EXPECT_EQ(store->Ids.IdListNextFree(99999), 2); // the hidden lady's number
    store->rebuildIdList(false);
    EXPECT_EQ(store->Ids.IdListNextFree(99999), 4);
}

TEST_F(Slots, SkipGolferFollowsTheFilter) {
    struct Case {
        int16_t filter;
        bool inUse;
        uint8_t sex;
        bool skip;
    } cases[] = {{-1, true, 0, false}, {-1, true, 1, false}, {0, true, 1, true},
                 {0, true, 0, false},  {1, true, 0, true},   {1, true, 7, false},
                 {-1, false, 0, true}, {5, true, 1, false}};
    for (auto c : cases) {
        env.ShowFilter = c.filter;
        store->CurrentGolfer = GolferRecord{};
        store->CurrentGolfer.RecordNumber = c.inUse ? 1 : 0;
        store->CurrentGolfer.Sex = c.sex;
        EXPECT_EQ(store->SkipGolfer(), c.skip) << c.filter << " " << int(c.sex);
    }
}

struct NextFreeCase {
    std::vector<int32_t> ids;
    int32_t expected;
};

class IdListNextFree : public ::testing::TestWithParam<NextFreeCase> {};

// A number above 99999 wraps to 1. Zero and negative entries are never proposed nor counted as
// taken.
TEST_P(IdListNextFree, Proposes) {
    IdList list;
    // Each case starts from an empty list.
    list.IdListReset(4);
    for (int32_t id : GetParam().ids)
        list.IdListAdd(id);
    EXPECT_EQ(list.IdListNextFree(99999), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IdListNextFree,
    ::testing::Values(NextFreeCase{{3, 4, 5, 8}, 6}, NextFreeCase{{1, 2, 3}, 4},
                      NextFreeCase{{}, 1}, NextFreeCase{{5, 99999}, 6},
                      NextFreeCase{{99998, 99999}, 1},
                      NextFreeCase{{8, 5, 4, 3}, 6},   // unsorted input
                      NextFreeCase{{0, -4, 0}, 1},     // removed and negative entries only
                      NextFreeCase{{0, 7, 0, 9}, 8},   // removed entries are passed over
                      NextFreeCase{{3, 3, 4}, 5},      // a repeated number never comes back
                      NextFreeCase{{2147483647}, 1})); // no overflow past the 32-bit range

TEST(IdList, AddRemoveContains) {
    IdList list;
    list.IdListAdd(5);
    list.IdListAddIfAbsent(5);
    list.IdListAddIfAbsent(6);
    EXPECT_EQ(list.count(), 2);
    list.IdListAdd(5);
    // IdListAdd allows repeats and IdListAddIfAbsent does not, so the list now holds 5, 6, 5.
    list.IdListRemove(5); // the first 5 only
    EXPECT_TRUE(list.IdListContains(5));
    list.IdListRemove(5);
    EXPECT_FALSE(list.IdListContains(5));
    // The count stays 3: removal leaves each entry's place in the list, like the 0 entries passed
    // over in the next-free cases.
    EXPECT_EQ(list.count(), 3);
    list.IdListReset(10);
    EXPECT_EQ(list.count(), 0);
}

} // namespace
} // namespace bw::test
