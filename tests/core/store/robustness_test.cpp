// Damaged and hostile files: every decoder takes any bytes, and a roster of garbage
// opens and takes every score operation without reading or writing outside a
// record. (Run under AddressSanitizer and UBSan in CI.)
#include "store_fixture.h"

#include <cmath>
#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <random>

namespace bw::test {
namespace {

// Random bytes without 0x7F and 0xFF: no float field can then hold a NaN or an
// infinity, which a decoder reads as 0 (tested on its own below).
Bytes randomBytes(std::mt19937& rng, size_t n) {
    Bytes b(n);
    // Each byte is redrawn until its low seven bits are not all set, which rejects exactly 0x7F
    // and 0xFF. A float or double whose top byte lacks those bits cannot have an all-ones
    // exponent, so no field can become NaN or infinity. Two of 256 values are rejected, so the
    // loop ends quickly.
    for (auto& x : b)
        do
            x = static_cast<uint8_t>(rng());
        while ((x & 0x7F) == 0x7F);
    return b;
}

// Rec must provide a static kSize, a static decode taking Bytes, and an encode member. Lengths run
// from empty, through one byte and half a record, up to 100 bytes too many, so decode must accept
// any length while encode still returns exactly kSize bytes.
template <typename Rec> void decodeAnything(std::mt19937& rng) {
    for (size_t n : {size_t{0}, size_t{1}, Rec::kSize / 2, Rec::kSize - 1, Rec::kSize + 100}) {
        Bytes b = randomBytes(rng, n);
        Bytes back = Rec::decode(b).encode();
        ASSERT_EQ(back.size(), Rec::kSize);
        // Only the overlap is compared. For n = 1 just the first byte must survive, and for n =
        // kSize + 100 the extra 100 bytes are dropped and the first kSize bytes must match.
        size_t common = std::min(n, Rec::kSize);
        EXPECT_TRUE(std::equal(b.begin(), b.begin() + static_cast<long>(common), back.begin()))
            << n;
    }
    // Exactly sized random records come back byte for byte: every byte belongs to a field.
    for (int i = 0; i < 50; ++i) {
        Bytes b = randomBytes(rng, Rec::kSize);
        // A full-size round trip must be exact, so a byte with no field behind it, or a field that
        // normalises its value, would fail here.
        ASSERT_EQ(Rec::decode(b).encode(), b);
    }
}

TEST(Robustness, DecodersTakeAnyBytes) {
    // The fixed seed makes the bytes the same on every run. One generator is shared by the four
    // calls, so changing their order changes the bytes each record type sees.
    std::mt19937 rng(20070);
    decodeAnything<RosterHeader>(rng);
    decodeAnything<GolferRecord>(rng);
    decodeAnything<ScoreHistory>(rng);
    decodeAnything<SystemRecord>(rng);
}

// A float field of each record type holding a NaN or an infinity: decoding reads it
// as 0 and keeps every other field; the record written back has zeros there only.
struct FloatField {
    const char* name;
    // offset and width locate the field inside the record's encoded bytes; width is 4 for a float
    // and 8 for a double.
    size_t offset, width;
    // read decodes the whole buffer as the record and returns the field widened to double.
    std::function<double(const Bytes&)> read;
};

template <typename Rec> FloatField field(const char* name, size_t offset, size_t width,
                                         std::function<double(const Rec&)> get) {
    // get is captured by value so the lambda still holds it after field() returns and the table
    // keeps the FloatField.
    return {name, offset, width, [get](const Bytes& b) { return get(Rec::decode(b)); }};
}

template <typename Rec> Bytes decodedAgain(const Bytes& b) {
    // Decoding and re-encoding stands for reading the record and writing it back to the file.
    return Rec::decode(b).encode();
}

TEST(Robustness, FloatFieldsThatAreNoNumberReadAsZero) {
    using H = RosterHeader;
    using G = GolferRecord;
    using S = ScoreHistory;
    const size_t e2 = ScoreEntry::kSize; // the second score's fields
    // Each row pairs a field with the round trip of its own record type. The offsets must match
    // that type's encoded layout, or the NaN lands in another field and the byte check below
    // fails.
    const std::vector<std::pair<FloatField, std::function<Bytes(const Bytes&)>>> table = {
        {field<H>("LastRating", 196, 4, [](const H& h) { return h.LastRating; }), decodedAgain<H>},
        {field<H>("LastNineRating", 209, 4, [](const H& h) { return h.LastNineRating; }),
         decodedAgain<H>},
        {field<H>("LastRevisionDate", 220, 8, [](const H& h) { return h.LastRevisionDate; }),
         decodedAgain<H>},
        {field<H>("PreviousRevisionDate", 228, 8,
                  [](const H& h) { return h.PreviousRevisionDate; }),
         decodedAgain<H>},
        {field<H>("SeasonStartDate", 236, 8, [](const H& h) { return h.SeasonStartDate; }),
         decodedAgain<H>},
        {field<H>("HistoryDate", 244, 8, [](const H& h) { return h.HistoryDate; }),
         decodedAgain<H>},
        {field<H>("HandicapPercent", 253, 4, [](const H& h) { return h.HandicapPercent; }),
         decodedAgain<H>},
        {field<H>("IndexCeiling[1]", 405, 4, [](const H& h) { return h.IndexCeiling[1]; }),
         decodedAgain<H>},
        {field<G>("Index", 418, 4, [](const G& g) { return g.Index; }), decodedAgain<G>},
        {field<G>("Handicap", 427, 4, [](const G& g) { return g.Handicap; }), decodedAgain<G>},
        {field<G>("IndexHistory", 438, 4, [](const G& g) { return g.IndexHistory; }),
         decodedAgain<G>},
        {field<G>("HandicapHistory", 442, 4, [](const G& g) { return g.HandicapHistory; }),
         decodedAgain<G>},
        {field<G>("PendingNineRating", 449, 4, [](const G& g) { return g.PendingNineRating; }),
         decodedAgain<G>},
        {field<G>("MiscD1", 553, 8, [](const G& g) { return g.MiscD1; }), decodedAgain<G>},
        {field<G>("MiscD2", 561, 8, [](const G& g) { return g.MiscD2; }), decodedAgain<G>},
        {field<G>("DueDate", 609, 8, [](const G& g) { return g.DueDate; }), decodedAgain<G>},
        {field<S>("Rating", e2 + 3, 4, [](const S& s) { return s.at(2).Rating; }),
         decodedAgain<S>},
        {field<S>("ScoreDate", e2 + 8, 8, [](const S& s) { return s.at(2).ScoreDate; }),
         decodedAgain<S>},
        {field<S>("OfficialDifferential", e2 + 41, 8,
                  [](const S& s) { return s.at(2).OfficialDifferential; }),
         decodedAgain<S>},
    };
    const float nan32 = std::numeric_limits<float>::quiet_NaN();
    const float inf32 = std::numeric_limits<float>::infinity();
    const double nan64 = std::numeric_limits<double>::quiet_NaN();
    const double inf64 = std::numeric_limits<double>::infinity();
    std::mt19937 rng(1252);
    for (const auto& [f, again] : table) {
        SCOPED_TRACE(f.name);
        // kind 0, 1 and 2 plant NaN, +infinity and -infinity in turn.
        for (int kind = 0; kind < 3; ++kind) {
            // Finite values everywhere else; long enough for any of the records (a
            // decoder reads its own size and the rest is left).
            Bytes stored = randomBytes(
                rng, std::max({RosterHeader::kSize, GolferRecord::kSize, ScoreHistory::kSize}));
            // The width decides whether a float or a double bit pattern is written, in host byte
            // order.
            if (f.width == 4) {
                const float v = kind == 0 ? nan32 : kind == 1 ? inf32 : -inf32;
                std::memcpy(stored.data() + f.offset, &v, 4);
            } else {
                const double v = kind == 0 ? nan64 : kind == 1 ? inf64 : -inf64;
                std::memcpy(stored.data() + f.offset, &v, 8);
            }
            // Comparing with 0.0 also fails when NaN comes through, since NaN never compares
            // equal.
            EXPECT_EQ(f.read(stored), 0.0) << kind;
            const Bytes back = again(stored);
            // back has the record's own kSize, so the unused tail of stored is never compared.
            // Because randomBytes keeps every other float field finite, only bytes inside the
            // planted field may change, and they must all be zero.
            for (size_t i = 0; i < back.size(); ++i) {
                const bool inField = i >= f.offset && i < f.offset + f.width;
                ASSERT_EQ(back[i], inField ? 0 : stored[i]) << "byte " << i << ", kind " << kind;
            }
        }
    }
}

TEST(Robustness, ScoreCountIsClampedWhateverTheFileHolds) {
    GolferRecord g;
    // Values above 300 (301 and 32767) and below 0 (-5 and -32768) are tried; only the range 0 to
    // 300 is checked, not the exact clamped value.
    for (int16_t v : {int16_t{32767}, int16_t{-5}, int16_t{301}, int16_t{-32768}}) {
        g.TotalScores = v;
        EXPECT_GE(g.scoreCount(), 0);
        EXPECT_LE(g.scoreCount(), 300);
    }
}

class GarbageRoster : public StoreFixture {
  protected:
    // A fatal ASSERT here returns only from this helper, so the test body goes on running.
    void writeFile(const std::string& name, const Bytes& b) {
        ASSERT_TRUE(writeWholeFile(path(name), std::string(b.begin(), b.end())));
    }

    void checkCounters() {
        const GolferRecord& g = store->CurrentGolfer;
        // The int16 counters are widened to int and must each stay within 0 to 300 after any
        // operation.
        for (int c : {g.TotalScores, g.SeasonScores, g.NewScores, g.PreviousScores}) {
            EXPECT_GE(c, 0);
            EXPECT_LE(c, 300);
        }
    }

    // Every score operation and routine on the current golfer, at positions inside
    // and outside the history.
    void exercise(std::mt19937& rng) {
        float h = 0;
        // The positions cover negative values, the first entries, the middle, the last (299 and
        // 300), just past the end (301) and the int16 maximum.
        for (int p : {-3, 0, 1, 2, 150, 299, 300, 301, 32767}) {
            store->MoveScoreToDate(p);
            // A random date from 0 to 59999 is set before each replace so that the replaced entry
            // is written with a new date.
            store->WorkScore.ScoreDate = static_cast<Date>(static_cast<int>(rng() % 60000));
            store->ReplaceScore(p);
            store->DeleteScore(p);
            checkCounters();
        }
        // A NaN date is added and replaced at entry 1, then a finite date (45000) is added, so the
        // counters are checked after both kinds of add.
        store->WorkScore.ScoreDate = std::numeric_limits<double>::quiet_NaN();
        store->AddScore();
        store->ReplaceScore(1);
        store->WorkScore.ScoreDate = 45000;
        store->AddScore();
        checkCounters();
        store->RoundHandicapText(h, static_cast<int>(rng() % 300));
        // Every argument may be out of range: -3..3, -10..69, -35000..34999 and twice -100..199.
        store->CourseTeeLabel(static_cast<int>(rng() % 7) - 3, static_cast<int>(rng() % 80) - 10,
                              static_cast<int>(rng() % 70000) - 35000,
                              static_cast<int>(rng() % 300) - 100,
                              static_cast<int>(rng() % 300) - 100);
        store->CourseTeeLabel(2, 40, 0, 0, 0); // the header's home course and tees
        store->SkipGolfer();
        store->CurrentGolfer.GolferName(1);
    }
};

TEST_F(GarbageRoster, OpensAndTakesEveryOperation) {
    std::mt19937 rng(42);
    // A header of random bytes with home course and tees far out of range.
    Bytes header = randomBytes(rng, RosterHeader::kSize);
    RosterHeader hh = RosterHeader::decode(header);
    // 20070 is the current version, so opening does not run the upgrade over this garbage (the
    // test below covers that path).
    hh.FileVersion = 20070;
    hh.HomeCourse = 32767;
    hh.HomeTee = {-5, 300};
    hh.SeasonStartDate = std::numeric_limits<double>::quiet_NaN();
    writeFile("JUNK.bw5", hh.encode());

    // Golfers: random records with hostile counters; scores: random with NaN dates.
    Bytes golfers, scores;
    const int16_t totals[] = {32767, -5, 300, 0, -32768, 299, 1, 301};
    for (int slot = 1; slot <= 8; ++slot) {
        GolferRecord g = GolferRecord::decode(randomBytes(rng, GolferRecord::kSize));
        // Slots 3 and 6 get negative record numbers; the others keep their slot number.
        g.RecordNumber = static_cast<int16_t>(slot % 3 == 0 ? -slot : slot);
        g.TotalScores = totals[slot - 1];
        // The other counters take any int16 value from the truncated generator output.
        g.SeasonScores = static_cast<int16_t>(rng());
        g.NewScores = static_cast<int16_t>(rng());
        g.PreviousScores = static_cast<int16_t>(rng());
        Bytes gb = g.encode();
        golfers.insert(golfers.end(), gb.begin(), gb.end());
        ScoreHistory s = ScoreHistory::decode(randomBytes(rng, ScoreHistory::kSize));
        // Entries 1, 8, 15 and so on up to 295 get NaN dates; entries 2 and 3 then get extreme
        // course and tee numbers.
        for (int i = 1; i <= 300; i += 7)
            s.at(i).ScoreDate = std::numeric_limits<double>::quiet_NaN();
        s.at(2).CourseNumber = -32768;
        s.at(3).TeeNumber = 255;
        Bytes sb = s.encode();
        scores.insert(scores.end(), sb.begin(), sb.end());
    }
    // The extra 1000 bytes are fewer than a full golfer record, and the slot count of 8 expected
    // below shows that the partial record is not counted.
    golfers.resize(golfers.size() + 1000, 0xAB); // a torn last record
    writeFile("JUNK.bwg", golfers);
    writeFile("JUNK.bws", scores);
    writeFile("REPORTS.CFG", randomBytes(rng, 100));
    writeWholeFile(env.DataFolder + "BWcrs.dat", std::string(3226 * 2 + 17, '\xFF'));

    // The system file is pointed at JUNK with the guard cleared; a set guard would make
    // OpenLastRoster refuse.
    ASSERT_TRUE(store->OpenSystemFile());
    store->CurrentSystem.LastRoster = "JUNK";
    store->CurrentSystem.OpenInProgress = 0;
    ASSERT_TRUE(store->SaveSystemRecord());
    ASSERT_TRUE(store->OpenLastRoster());
    EXPECT_EQ(store->GolferSlotCount(), 8);

    // Slot 9 lies past the 8 stored slots, so reads past the end of the file are exercised too.
    for (int slot = 1; slot <= 9; ++slot) {
        SCOPED_TRACE(slot);
        store->readGolfer(slot);
        checkCounters();
        store->readScores(slot);
        exercise(rng);
        // Unclamped counters set by a caller are limited by the operations too.
        for (int16_t total : {int16_t{32767}, int16_t{-5}}) {
            store->CurrentGolfer.TotalScores = total;
            // Negating gives -32767 when the total is 32767, and 5 when it is -5, so the two
            // counters are out of range on opposite sides.
            store->CurrentGolfer.SeasonScores = static_cast<int16_t>(-total);
            exercise(rng);
        }
        // Writing the slot back sends the garbage through every encoder to disk.
        store->writeGolferAndScores(slot);
    }
    store->FindFreeSlot(-7);
    store->FindGolferById(-1);
    store->rebuildIdList();
    // Even with a garbage roster, the next free id must fall within 1 to the given limit of 99999.
    int32_t next = store->Ids.IdListNextFree(99999);
    EXPECT_GE(next, 1);
    EXPECT_LE(next, 99999);
    store->UpgradeRoster();
    EXPECT_TRUE(store->closeRoster());
}

TEST_F(GarbageRoster, OldGarbageHeaderIsUpgradedOnOpening) {
    std::mt19937 rng(7);
    RosterHeader h = RosterHeader::decode(randomBytes(rng, RosterHeader::kSize));
    // A version of -1 counts as old, so opening runs the upgrade over three random golfer records
    // and stamps 20070.
    h.FileVersion = -1;
    writeFile("OLD.bw5", h.encode());
    writeFile("OLD.bwg", randomBytes(rng, GolferRecord::kSize * 3));
    ASSERT_TRUE(store->OpenSystemFile());
    store->CurrentSystem.LastRoster = "OLD";
    store->CurrentSystem.OpenInProgress = 0;
    ASSERT_TRUE(store->SaveSystemRecord());
    ASSERT_TRUE(store->OpenLastRoster());
    EXPECT_EQ(store->CurrentHeader.FileVersion, 20070);
}

TEST_F(GarbageRoster, SystemFileOfGarbage) {
    std::mt19937 rng(3);
    // The lengths are empty, short, exactly one system record (193) and oversized. Return values
    // are ignored; only the end state counts, which is that no roster is open.
    for (size_t n : {size_t{0}, size_t{5}, size_t{193}, size_t{4000}}) {
        writeWholeFile(env.AppFolder + "BWSYSTEM.FIL",
                       std::string(reinterpret_cast<const char*>(randomBytes(rng, n).data()), n));
        store->OpenSystemFile();
        store->OpenLastRoster();
        EXPECT_FALSE(store->isOpen());
    }
}

} // namespace
} // namespace bw::test
