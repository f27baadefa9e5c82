// Setting dues for every golfer slot at once: the confirmation, add or reset,
// free slots, notes, overflow and a stop part way.
#include "program/dues.h"

#include "common/dates.h"
#include "common/files.h"
#include "common/text.h"
#include "support/roster_fixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace bw {
namespace {

// For example, 25 * kDollar is 250000, which is 25.00.
constexpr int64_t kDollar = 10000; // amounts are ten-thousandths

// The fixture opens a new roster named "dues" and writes three golfer slots before each test.
class DuesTest : public test::RosterFixture {
  protected:
    DuesTest() : RosterFixture("dues") {}

    void SetUp() override {
        openNewRoster();
        putGolfers();
    }

    // The loops below call this again to put the three slots back in their starting state between
    // cases.
    void putGolfers() {
        // Slot 1 owes 25.00 with a note, slot 2 is free (deleted), slot 3 owes nothing.
        putGolfer(1, 1, 25 * kDollar, "Paid half");
        // RecordNumber 0 is what marks this slot as free, yet it still holds an amount and a note.
        putGolfer(2, 0, 7 * kDollar, "Old note");
        putGolfer(3, 3, 0, "");
    }

    void putGolfer(int slot, int recordNumber, int64_t owed, const std::string& notes) {
        GolferRecord g;
        g.RecordNumber = static_cast<int16_t>(recordNumber);
        g.IDNum = slot;
        g.DueAmount = owed;
        g.DueNotes = notes;
        // Every slot starts dated 2008-01-01, and the form dates 2009-04-01, so the date shows
        // whether a slot was rewritten.
        g.DueDate = dateFromParts(2008, 1, 1);
        ASSERT_TRUE(store->writeGolfer(slot, g));
    }

    GolferRecord golfer(int slot) {
        GolferRecord g;
        EXPECT_TRUE(store->readGolfer(slot, g));
        return g;
    }

    // The form always uses due date 2009-04-01 and keeps notes unless clearNotes is set.
    DuesForm form(int64_t amount, bool add, bool clearNotes = false) {
        DuesForm f(*store);
        f.Amount = amount;
        f.DueDate = dateFromParts(2009, 4, 1);
        f.AddToAmount = add;
        f.ClearNotes = clearNotes;
        return f;
    }

    // Reset to {} before each case, which empties both the scripted answers and the list of shown
    // messages.
    ScriptedAsker asker;
};

// Only the exact word yes passes, in any case: " YES" with a leading space is refused, so the
// answer is not trimmed, and nullopt stands for a cancelled input box.
TEST_F(DuesTest, OnlyTheWordYesInAnyCaseAssigns) {
    struct Case {
        std::optional<std::string> answer;
        bool assigns;
    };
    for (const Case& c : {Case{"yes", true}, Case{"YES", true}, Case{"Y", false}, Case{"NO", false},
                          Case{" YES", false}, Case{std::nullopt, false}}) {
        SCOPED_TRACE(c.answer.value_or("(cancelled)"));
        // Slot 1 goes back to 25.00 each case, so adding 10.00 gives 35.00 only when the dues were
        // really assigned.
        putGolfer(1, 1, 25 * kDollar, "Paid half");
        asker = {};
        asker.inputs.push_back(c.answer);
        DuesForm f = form(10 * kDollar, true);
        Outcome out = f.ok(asker, noProgress());

        // Exactly one input box is shown, and "NO" is the text it starts with.
        ASSERT_EQ(asker.shown.size(), 1u);
        EXPECT_TRUE(asker.shown[0].inputBox);
        EXPECT_EQ(asker.shown[0].message.title, "Assign Dues?");
        EXPECT_EQ(asker.shown[0].message.text,
                  "BRW will now assign dues to all golfers, type YES if you want to do this.");
        EXPECT_EQ(asker.shown[0].defaultText, "NO");
        EXPECT_EQ(out.ok, c.assigns);
        EXPECT_EQ(out.message.title, "Notice");
        EXPECT_EQ(out.message.text,
                  c.assigns ? "Dues have been assigned to all golfers." : "Dues NOT assigned");
        EXPECT_EQ(golfer(1).DueAmount, (c.assigns ? 35 : 25) * kDollar);
    }
}

TEST_F(DuesTest, AddAndResetReachEverySlotIncludingFreeOnes) {
    struct Case {
        const char* name;
        bool add;
        int64_t slot1, slot2, slot3;
    };
    // Adding 10.00 gives 25+10=35, 7+10=17 for the free slot and 0+10=10; resetting sets all three
    // slots to 10.
    for (const Case& c : {Case{"add", true, 35, 17, 10}, Case{"reset", false, 10, 10, 10}}) {
        SCOPED_TRACE(c.name);
        putGolfers();
        asker = {};
        asker.inputs.push_back("yes");
        DuesForm f = form(10 * kDollar, c.add);
        ScriptedProgress progress;
        ASSERT_TRUE(f.ok(asker, progress).ok);

        EXPECT_EQ(golfer(1).DueAmount, c.slot1 * kDollar);
        EXPECT_EQ(golfer(2).DueAmount, c.slot2 * kDollar);
        EXPECT_EQ(golfer(3).DueAmount, c.slot3 * kDollar);
        for (int slot = 1; slot <= 3; ++slot)
            EXPECT_EQ(golfer(slot).DueDate, dateFromParts(2009, 4, 1)) << slot;
        // The free slot has its dues changed but keeps RecordNumber 0.
        EXPECT_EQ(golfer(2).RecordNumber, 0) << "a free slot stays free";
        EXPECT_EQ(progress.title, "Selecting...");
        // A range of 3 is one progress step per golfer slot, shown in one window without delay.
        EXPECT_EQ(progress.range, 3);
        EXPECT_EQ(progress.delay, 0);
        EXPECT_EQ(progress.stops, 1);
    }
}

TEST_F(DuesTest, NotesAreClearedOnlyWhenTicked) {
    for (bool clear : {false, true}) {
        SCOPED_TRACE(clear);
        putGolfers();
        asker = {};
        asker.inputs.push_back("YES");
        // An amount of 0 leaves each total unchanged, so the only thing that changes is the notes.
        DuesForm f = form(0, true, clear);
        ASSERT_TRUE(f.ok(asker, noProgress()).ok);
        EXPECT_EQ(trim(golfer(1).DueNotes), clear ? "" : "Paid half");
        EXPECT_EQ(trim(golfer(2).DueNotes), clear ? "" : "Old note");
    }
}

TEST_F(DuesTest, AnAmountThatWouldOverflowIsRefusedBeforeAnyWrite) {
    // Slot 3 is left one dollar below the int64_t maximum, so adding 10 dollars would overflow.
    putGolfer(3, 3, std::numeric_limits<int64_t>::max() - kDollar, "");
    asker.inputs.push_back("YES");
    DuesForm f = form(10 * kDollar, true);
    Outcome out = f.ok(asker, noProgress());

    EXPECT_FALSE(out.ok);
    // The message names the slot that would overflow, and slot 1, which comes before it, keeps
    // both its amount and its old date, so every sum is checked before anything is written.
    EXPECT_NE(out.message.text.find("golfer slot 3"), std::string::npos) << out.message.text;
    EXPECT_EQ(golfer(1).DueAmount, 25 * kDollar) << "slot 1 comes first but must not change";
    EXPECT_EQ(golfer(1).DueDate, dateFromParts(2008, 1, 1));

    // Resetting needs no sum, so the same golfers can be reset.
    asker.inputs.push_back("YES");
    // With AddToAmount false the amount is simply written, so there is no sum that could overflow.
    DuesForm reset = form(10 * kDollar, false);
    EXPECT_TRUE(reset.ok(asker, noProgress()).ok);
    EXPECT_EQ(golfer(3).DueAmount, 10 * kDollar);
}

TEST_F(DuesTest, StoppingEndsBetweenGolfersAndSaysHowManyWereDone) {
    asker.inputs.push_back("YES");
    DuesForm f = form(10 * kDollar, false);
    // cancelAt 2 stops after the second slot: slots 1 and 2 are reset to 10.00, giving "2 of 3" in
    // the message, and slot 3 keeps its 0.
    ScriptedProgress progress(/*cancelAt=*/2);
    Outcome out = f.ok(asker, progress);

    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.message.title, "Notice");
    EXPECT_EQ(out.message.text, "You stopped the assignment.  Dues were assigned to 2 of 3 "
                                "golfer slots.");
    EXPECT_EQ(golfer(2).DueAmount, 10 * kDollar);
    EXPECT_EQ(golfer(3).DueAmount, 0) << "the slot after the stop is untouched";
    EXPECT_EQ(progress.stops, 1);
}

TEST_F(DuesTest, AFailedWriteLeavesEveryGolferAsItWas) {
    asker.inputs.push_back("YES");
    DuesForm f = form(10 * kDollar, true);
    // The second write fails, and the first slot, already written, is checked below to be
    // unchanged.
    WriteFaults::failAt(2); // the second record written to disk
    Outcome out = f.ok(asker, noProgress());
    // Cleared before the checks, so the reads below and later tests do not hit the fault.
    WriteFaults::clear();

    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.message.text, "The golfer file could not be written.  Dues NOT assigned");
    EXPECT_EQ(golfer(1).DueAmount, 25 * kDollar);
    EXPECT_EQ(golfer(1).DueDate, dateFromParts(2008, 1, 1));
    // Slot 3 comes after the failure and stays at 0.
    EXPECT_EQ(golfer(3).DueAmount, 0);
}

} // namespace
} // namespace bw
