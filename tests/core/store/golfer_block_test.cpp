// Golfer records read many at once, and decoded or written with only some of
// their texts: the numbers always come whole, the texts asked for are the stored
// ones, the others are empty on reading and untouched on writing.
#include "store/golfer_fields.h"
#include "store/roster_write_guard.h"
#include "store_fixture.h"

#include <functional>
#include <random>

namespace bw::test {
namespace {

// Random bytes without 0x7F and 0xFF, so that no float field holds a NaN or an
// infinity (those read as 0 and would not come back as stored).
Bytes randomRecord(std::mt19937& rng) {
    Bytes b(GolferRecord::kSize);
    // A byte is redrawn until it is neither 0x7F nor 0xFF. Masking with 0x7F catches both values
    // in one comparison.
    for (auto& x : b)
        do
            x = static_cast<uint8_t>(rng());
        while ((x & 0x7F) == 0x7F);
    return b;
}

// Pairs one text bit with a getter that joins every string stored under that bit. Comparing the
// joined string tests the whole group at once.
struct TextCase {
    GolferTexts bit;
    std::function<std::string(const GolferRecord&)> text;
};

// The table is built once, on first call, and shared by every test below.
const std::vector<TextCase>& textCases() {
    using G = const GolferRecord&;
    static const std::vector<TextCase> cases = {
        {GolferText::FirstName, [](G g) { return g.FirstName; }},
        {GolferText::LastName, [](G g) { return g.LastName; }},
        {GolferText::HomeAddress,
         [](G g) {
             // The four address lines share one bit, so they are joined and compared together.
             return g.HomeAddress[0] + g.HomeAddress[1] + g.HomeAddress[2] + g.HomeAddress[3];
         }},
        {GolferText::WorkAddress,
         [](G g) {
             return g.WorkAddress[0] + g.WorkAddress[1] + g.WorkAddress[2] + g.WorkAddress[3];
         }},
        {GolferText::HomePhone, [](G g) { return g.HomePhone; }},
        {GolferText::WorkPhone, [](G g) { return g.WorkPhone; }},
        {GolferText::Fax, [](G g) { return g.Fax; }},
        {GolferText::Email, [](G g) { return g.Email; }},
        {GolferText::GroupText, [](G g) { return g.GroupText; }},
        {GolferText::Flight, [](G g) { return g.Flight; }},
        {GolferText::IndexScreen, [](G g) { return g.IndexScreen; }},
        {GolferText::HandicapScreen, [](G g) { return g.HandicapScreen; }},
        {GolferText::MiscT1, [](G g) { return g.MiscT1; }},
        {GolferText::MiscT2, [](G g) { return g.MiscT2; }},
        {GolferText::MiscT3, [](G g) { return g.MiscT3; }},
        {GolferText::MiscT4, [](G g) { return g.MiscT4; }},
        {GolferText::MiscT5, [](G g) { return g.MiscT5; }},
        {GolferText::DueNotes, [](G g) { return g.DueNotes; }},
        {GolferText::Comments, [](G g) { return g.Comments; }},
        {GolferText::GolferGuid, [](G g) { return g.GolferGuid; }},
        {GolferText::Password, [](G g) { return g.Password; }},
        {GolferText::Reserved2, [](G g) { return g.Reserved2; }},
        {GolferText::Whs,
         [](G g) { return g.WhsStartIndex + g.WhsStartDate + g.WhsLowIndex + g.WhsCap; }},
    };
    return cases;
}

// Two checks run over the table: no two cases may share a bit, and together the cases must equal
// All. A bit in All that has no case here makes the final check fail.
TEST(GolferTexts, EveryTextHasItsOwnBitAndAllCoversThem) {
    GolferTexts seen = 0;
    for (const TextCase& c : textCases()) {
        EXPECT_EQ(seen & c.bit, 0u) << c.bit;
        seen |= c.bit;
    }
    EXPECT_EQ(seen, GolferText::All);
}

TEST(GolferTexts, PartialDecodeKeepsNumbersAndOnlyTheTextsAskedFor) {
    std::mt19937 rng(2804);
    // The masks are: no texts, the two names, three scattered texts, and all but Reserved2.
    const GolferTexts masks[] = {GolferText::None, GolferText::FirstName | GolferText::LastName,
                                 GolferText::IndexScreen | GolferText::HandicapScreen |
                                     GolferText::Comments,
                                 GolferText::All & ~GolferText::Reserved2};
    for (GolferTexts mask : masks) {
        SCOPED_TRACE(mask);
        const Bytes stored = randomRecord(rng);
        const GolferRecord full = GolferRecord::decode(stored);
        // part starts with another record's strings in every text. The check below expects
        // unrequested texts to be empty, so decodeFrom must clear them, not leave them as they
        // were.
        GolferRecord part = GolferRecord::decode(randomRecord(rng)); // strings to reuse
        // Decodes the stored bytes into a record that already holds other values, asking only for
        // the texts in mask.
        part.decodeFrom(stored.data(), stored.size(), mask);
        for (const TextCase& c : textCases())
            EXPECT_EQ(c.text(part), (mask & c.bit) ? c.text(full) : "") << c.bit;
        // Every number came through: written back over the stored bytes they give
        // the same record.
        Bytes back = stored;
        // Writing with the same mask leaves the unrequested texts' bytes alone. The result can
        // equal stored only if every number was decoded and encoded exactly.
        part.encodeInto(back.data(), mask);
        EXPECT_EQ(back, stored);
    }
}

TEST(GolferTexts, PatchingChangedFieldsEqualsAFullEncode) {
    std::mt19937 rng(455);
    for (int round = 0; round < 20; ++round) {
        const Bytes stored = randomRecord(rng);
        const GolferTexts mask = GolferText::IndexScreen | GolferText::HandicapScreen;
        GolferRecord full = GolferRecord::decode(stored);
        // part starts from a default record, and only the two screen texts are read into it from
        // the stored bytes.
        GolferRecord part;
        part.decodeFrom(stored.data(), stored.size(), mask);
        // Both records get the same edits, touching only numbers and texts inside the mask.
        for (GolferRecord* g : {&full, &part}) {
            g->Index = 12.5f;
            g->IndexScreen = "12.5*";
            g->HandicapScreen = "14"; // shorter than the field: space-filled
            g->SeasonScores = 3;
            g->IndexChanged = 255;
        }
        Bytes patched = stored;
        // Patching the stored bytes keeps the unrequested texts as stored, which is what the full
        // decode carried. The result must therefore match a full encode byte for byte.
        part.encodeInto(patched.data(), mask);
        EXPECT_EQ(patched, full.encode());
    }
}

TEST(GolferTexts, EachFieldReadsWithOnlyTheTextsItNames) {
    std::mt19937 rng(39);
    const Bytes stored = randomRecord(rng);
    const GolferRecord full = GolferRecord::decode(stored);
    for (const GolferField& f : golferFields()) {
        GolferRecord part;
        // Each field's texts mask alone must be enough for get to return the full value.
        part.decodeFrom(stored.data(), stored.size(), f.texts);
        EXPECT_EQ(f.get(part), f.get(full)) << f.key;
        // Fields that are not texts need no text bits, and every text field names at least one.
        EXPECT_EQ(f.texts == GolferText::None, f.kind != GolferFieldKind::Text) << f.key;
    }
}

TEST(GolferTexts, CutRecordDecodesAsTheWholeDecoder) {
    std::mt19937 rng(7);
    const Bytes stored = randomRecord(rng);
    // Cut lengths run from empty, through lengths inside the record, to one byte short of a whole
    // one.
    for (size_t n : {size_t{0}, size_t{3}, size_t{420}, size_t{424}, GolferRecord::kSize - 1}) {
        const Bytes cut(stored.begin(), stored.begin() + static_cast<long>(n));
        GolferRecord part;
        part.decodeFrom(cut.data(), cut.size());
        // Compared through encode, so every field counts, not only the ones this test names.
        EXPECT_EQ(part.encode(), GolferRecord::decode(cut).encode()) << n;
    }
}

class GolferBlock : public StoreFixture {
  protected:
    void SetUp() override {
        openNewRoster();
        for (int slot = 1; slot <= 5; ++slot) {
            GolferRecord g;
            // Slot 3 is written with RecordNumber 0, while the other slots carry their own number.
            g.RecordNumber = static_cast<int16_t>(slot == 3 ? 0 : slot);
            g.IDNum = 100 + slot;
            g.FirstName = "First" + std::to_string(slot);
            g.LastName = "Last" + std::to_string(slot);
            g.IndexScreen = std::to_string(slot) + ".0";
            // Slot 5 stores a count of 999, which the decoder limits when reading (see
            // DecodedGolferHasItsCountersLimited).
            g.TotalScores = static_cast<int16_t>(slot == 5 ? 999 : slot); // 999: damaged
            ASSERT_TRUE(store->writeGolfer(slot, g));
        }
    }

    // Each record of a block decoded as readGolfer decodes that slot.
    void expectSameAsReadGolfer(const Bytes& block, int firstSlot, int count) {
        // The block holds exactly count records, so a read of 0 records leaves it empty.
        ASSERT_EQ(block.size(), static_cast<size_t>(count) * GolferRecord::kSize);
        for (int i = 0; i < count; ++i) {
            GolferRecord fromBlock, one;
            // Decodes record i of the block, which must match what readGolfer gives for that slot.
            RosterStore::golferInBlock(block, i, fromBlock);
            store->readGolfer(firstSlot + i, one);
            EXPECT_EQ(fromBlock.encode(), one.encode()) << "slot " << firstSlot + i;
        }
    }
};

TEST_F(GolferBlock, ReadsTheSlotsAskedForAndStopsAtTheFilesEnd) {
    struct Case {
        int first, count, expected;
    };
    // Each case gives a first slot, a count and the records expected back. The file holds 5 slots,
    // so 4+10 returns 2, and a start at 6 returns none. A first slot of 0 or below, a count of 0,
    // or a slot far past the end also return 0.
    for (Case c : {Case{1, 5, 5}, Case{2, 3, 3}, Case{4, 10, 2}, Case{5, 1, 1}, Case{6, 1, 0},
                   Case{0, 3, 0}, Case{2, 0, 0}, Case{-4, 2, 0}, Case{40000, 1, 0}}) {
        SCOPED_TRACE(std::to_string(c.first) + "+" + std::to_string(c.count));
        // The block starts non-empty. The size check then shows the read replaces the contents,
        // even when it returns 0.
        Bytes block{1, 2, 3};
        EXPECT_EQ(store->readGolferBlock(c.first, c.count, block), c.expected);
        expectSameAsReadGolfer(block, c.first, c.expected);
    }
}

TEST_F(GolferBlock, DecodedGolferHasItsCountersLimited) {
    Bytes block;
    ASSERT_EQ(store->readGolferBlock(5, 1, block), 1);
    GolferRecord g;
    RosterStore::golferInBlock(block, 0, g, GolferText::None);
    // The stored 999 comes back as 300. The limit applies on decoding even when no texts are asked
    // for.
    EXPECT_EQ(g.TotalScores, 300);
    EXPECT_EQ(g.IDNum, 105);
    // With GolferText::None the numbers still arrive, but the name is left empty.
    EXPECT_EQ(g.FirstName, "");
}

TEST_F(GolferBlock, SeesRecordsHeldByAnOpenAction) {
    // Writes made while the guard is open must already be visible to block reads, before commit.
    RosterWriteGuard guard(*store);
    GolferRecord g;
    store->readGolfer(2, g);
    g.FirstName = "Changed";
    ASSERT_TRUE(store->writeGolfer(2, g));
    g.RecordNumber = 7; // beyond the file's end: slot 6 between reads as empty
    g.IDNum = 107;
    ASSERT_TRUE(store->writeGolfer(7, g));

    Bytes block;
    // Writing slot 7 extends the file, so a read asking for 10 slots returns 7.
    ASSERT_EQ(store->readGolferBlock(1, 10, block), 7);
    expectSameAsReadGolfer(block, 1, 7);
    GolferRecord six;
    RosterStore::golferInBlock(block, 5, six);
    // Slot 6 was never written, so it decodes as a record not in use.
    EXPECT_FALSE(six.inUse());
    EXPECT_TRUE(guard.commit());
}

TEST_F(GolferBlock, WritingStoredBytesRefusesAWrongSize) {
    Bytes block;
    ASSERT_EQ(store->readGolferBlock(2, 1, block), 1);
    // Copies slot 2's stored bytes into slot 4, ID number included.
    EXPECT_TRUE(store->writeGolferBytes(4, block));
    GolferRecord g;
    store->readGolfer(4, g);
    EXPECT_EQ(g.IDNum, 102);
    block.pop_back();
    // One byte short of a record is refused, and so is slot 0.
    EXPECT_FALSE(store->writeGolferBytes(4, block));
    EXPECT_FALSE(store->writeGolferBytes(0, Bytes(GolferRecord::kSize, 0)));
}

// Searches over more slots than one block holds: results across block boundaries.
class ManySlots : public StoreFixture {
  protected:
    void SetUp() override {
        openNewRoster();
        for (int slot = 1; slot <= 150; ++slot) {
            const bool free = slot == 64 || slot == 65 || slot == 129;
            // The last argument alternates with slot parity. With ShowFilter = 1, only odd slots
            // enter the ID list below.
            putGolfer(slot, !free, 1000 + slot, slot % 2);
        }
    }
};

TEST_F(ManySlots, ScanVisitsInOrderFromTheFirstSlotAndStopsWhereAsked) {
    std::vector<int> seen;
    // Free slots are visited too, with their ID numbers, and the scan returns the slot where the
    // callback returned true.
    EXPECT_EQ(store->scanGolfers(60, GolferText::None,
                                 [&](int slot, const GolferRecord& g) {
                                     EXPECT_EQ(g.IDNum, 1000 + slot);
                                     seen.push_back(slot);
                                     return slot == 70;
                                 }),
              70);
    EXPECT_EQ(seen, (std::vector<int>{60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70}));
    seen.clear();
    // When the callback never stops the scan it runs to the last slot, 140 through 150 (11
    // visits), and returns 0.
    EXPECT_EQ(store->scanGolfers(140, GolferText::None,
                                 [&](int slot, const GolferRecord&) {
                                     seen.push_back(slot);
                                     return false;
                                 }),
              0);
    EXPECT_EQ(seen.size(), 11u);
}

TEST_F(ManySlots, SlotSearchesAcrossBlocks) {
    // The search starts at its argument, so from 66 the next free slot is 129. From 130 it is 151,
    // one past the last written slot, and a start past the file's end comes back unchanged.
    EXPECT_EQ(store->FindFreeSlot(1), 64);
    EXPECT_EQ(store->FindFreeSlot(66), 129);
    EXPECT_EQ(store->FindFreeSlot(130), 151);
    EXPECT_EQ(store->FindFreeSlot(400), 400);
    EXPECT_EQ(store->FindGolferById(1140), 140);
    EXPECT_EQ(store->CurrentGolfer.IDNum, 1140);
    // A failed search leaves CurrentGolfer as the last slot read, slot 150.
    EXPECT_EQ(store->FindGolferById(7), 0);
    EXPECT_EQ(store->CurrentGolfer.IDNum, 1150); // the last slot read
    env.ShowFilter = 1;                          // ladies only
    // With true the filter applies: odd slot 131 is in, even slot 130 is out, and free slot 129 is
    // out though it is odd.
    store->rebuildIdList(true);
    EXPECT_TRUE(store->Ids.IdListContains(1131));
    EXPECT_FALSE(store->Ids.IdListContains(1130));
    EXPECT_FALSE(store->Ids.IdListContains(1129)); // free
    // Without the argument the filter has no effect and 1130 is listed, while free slot 64 is
    // still left out.
    store->rebuildIdList();
    EXPECT_TRUE(store->Ids.IdListContains(1130));
    EXPECT_FALSE(store->Ids.IdListContains(1064));
}

} // namespace
} // namespace bw::test
