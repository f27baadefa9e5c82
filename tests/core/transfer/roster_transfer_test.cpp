/*
 * Tests RosterTransfer, which copies or moves golfers from a source roster store into a
 * destination store. Tests call chooseSource and then chooseDestination before transferring; after
 * a refused chooseDestination, transferOne answers NotReady. The fixture builds SRC with Al (ID
 * 11), Bo (12, not marked to print) and Cy (13, with two scores), and DEST with another Cole
 * already holding ID 13 in slot 1, a free slot 2 and Di Dunn in slot 3. Both are 18-hole rosters,
 * and both stores' files are closed before each test. Tests cover single copies, transferring all
 * with its YES confirmation and stop, scores across hole modes and marked-only selection.
 */
#include "transfer/roster_transfer.h"
#include "transfer_fixture.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

class RosterTransferTest : public test::TransferFixture {
  protected:
    void SetUp() override {
        TransferFixture::SetUp();
        source = std::make_unique<RosterStore>(env, *courses);
        // The third argument is the hole count; a 9-hole roster later keeps scores from being
        // copied.
        createRoster(*source, "SRC", 18);
        putGolfer(*source, 1, 11, "Al", "Ames");
        putGolfer(*source, 2, 12, "Bo", "Bain", 0, 0); // not marked to print
        putGolfer(*source, 3, 13, "Cy", "Cole", 1);
        // Cy gets two scores, so a transfer can show whether scores follow.
        giveScores(*source, 3, 2);
        source->CloseRosterFiles();

        createRoster(*store, "DEST", 18);
        // Takes Cy's ID 13, so transferring Cy into DEST is refused.
        putGolfer(*store, 1, 13, "Other", "Cole");
        GolferRecord free; // slot 2 free
        ASSERT_TRUE(store->writeGolfer(2, free));
        putGolfer(*store, 3, 99, "Di", "Dunn");
        store->CloseRosterFiles();
    }
    void TearDown() override {
        // The source store is released before the base teardown, since it was built on the
        // fixture's env and courses.
        source.reset();
        TransferFixture::TearDown();
    }

    // Adds n scores to the golfer in slot, 80, 81, … dated May 1, 2, …; the newest ends up at
    // position 1, so with n = 2 at(1) holds 81, as the hole-mode test checks.
    void giveScores(RosterStore& s, int slot, int n) {
        ASSERT_TRUE(s.readGolfer(slot));
        ASSERT_TRUE(s.readScores(slot));
        for (int i = 0; i < n; ++i) {
            s.ClearWorkScore();
            s.WorkScore.AdjustedScore = static_cast<uint8_t>(80 + i);
            s.WorkScore.ScoreDate = dateFromParts(2025, 5, 1 + i);
            s.AddScore();
        }
        ASSERT_TRUE(s.writeScores(slot));
        ASSERT_TRUE(s.writeGolfer(slot));
    }

    // Returns a ready transfer; no notice is expected because both rosters have 18 holes.
    RosterTransfer open(bool markedOnly = false) {
        RosterTransfer t(*source, *store);
        EXPECT_TRUE(t.chooseSource("SRC", markedOnly));
        ScriptedAsker notices;
        EXPECT_TRUE(t.chooseDestination("DEST", notices));
        EXPECT_TRUE(notices.shown.empty());
        return t;
    }

    // Index of the source row with this ID, or -1 when it is not listed, as when markedOnly leaves
    // a golfer out.
    int rowOfId(const RosterTransfer& t, int32_t id) {
        const auto& rows = t.sourceRows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].id == id) return static_cast<int>(i);
        return -1;
    }

    std::unique_ptr<RosterStore> source;
};

TEST_F(RosterTransferTest, CopyKeepsIdGivesNewGuidAndIsRefusedTheSecondTime) {
    RosterTransfer t = open();
    ASSERT_EQ(t.sourceRows().size(), 3u);
    // The free slot 2 is not listed, so DEST shows two rows.
    EXPECT_EQ(t.destinationRows().size(), 2u);
    GolferRecord before = golfer(*source, 1);

    ASSERT_EQ(t.transferOne(rowOfId(t, 11), false), RosterTransfer::Outcome::Transferred);
    GolferRecord copy = golfer(*store, 2); // the free slot is reused
    EXPECT_EQ(copy.RecordNumber, 2);
    EXPECT_EQ(copy.IDNum, 11);
    EXPECT_EQ(copy.FirstName, before.FirstName);
    // A copy gets a fresh 32-character identifier; a move keeps the source's, as the move test
    // checks.
    EXPECT_NE(copy.GolferGuid, before.GolferGuid);
    EXPECT_EQ(trim(copy.GolferGuid).size(), 32u);
    EXPECT_EQ(golfer(*source, 1).RecordNumber, 1); // a copy leaves the source alone
    // The new golfer is added to the destination list as "Last, First".
    EXPECT_EQ(t.destinationRows().back().name, "Ames, Al");

    // Al's ID 11 now exists in DEST, so a second copy is refused with IdInUse.
    auto again = t.transferOne(rowOfId(t, 11), false);
    EXPECT_EQ(again, RosterTransfer::Outcome::IdInUse);
    EXPECT_EQ(RosterTransfer::refusalNotice(again).title, kIdInUseTitle);
    EXPECT_EQ(RosterTransfer::refusalNotice(again).text, kIdInUseText);
}

TEST_F(RosterTransferTest, MoveAllCountsClashesAndFreesSourceSlots) {
    RosterTransfer t = open();
    GolferRecord al = golfer(*source, 1);
    ScriptedAsker asker;
    // Confirmation ignores case and surrounding spaces, so " yes" counts.
    asker.inputs.push_back(" yes");
    auto r = t.transferAll(true, asker);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.transferred, 2);
    EXPECT_EQ(r.refused, 1); // Cy's ID 13 is taken in the destination
    ASSERT_EQ(asker.shown.size(), 3u);
    EXPECT_TRUE(asker.shown[0].inputBox);
    EXPECT_EQ(asker.shown[0].message.title, "Copy ALL golfers?");
    EXPECT_EQ(asker.shown[0].message.text, "Type YES to MOVE all golfers to destination roster");
    EXPECT_EQ(asker.shown[0].defaultText, "NO");
    EXPECT_EQ(asker.titles()[1], "Message");
    EXPECT_EQ(asker.texts()[1], "2 golfers transferred to the destination roster.");
    EXPECT_EQ(asker.texts()[2],
              "1 golfer(s) with the same ID number already exist in the destination roster. "
              "These golfer(s) were not transferred.");
    ASSERT_EQ(t.sourceRows().size(), 1u);
    EXPECT_EQ(t.sourceRows()[0].id, 13);

    // Walking from the last row: Bo (slot 2) is moved before Al (slot 1).
    EXPECT_EQ(golfer(*store, 2).IDNum, 12);
    // Bo took the free slot 2 first; Al, finding no free slot left, was appended as slot 4.
    EXPECT_EQ(golfer(*store, 4).IDNum, 11);
    EXPECT_EQ(golfer(*store, 4).GolferGuid, al.GolferGuid); // a move keeps the identifier
    GolferRecord freed = golfer(*source, 1);
    // Freeing the source slot zeroes RecordNumber and IDNum.
    EXPECT_EQ(freed.RecordNumber, 0);
    EXPECT_EQ(freed.IDNum, 0);
    EXPECT_EQ(freed.FirstName, al.FirstName); // only the slot is freed
}

TEST_F(RosterTransferTest, TransferAllNeedsYesAndStopsBetweenGolfers) {
    RosterTransfer t = open();
    const int destSlots = store->GolferSlotCount();
    // With no scripted input the asker returns the default "NO", so nothing moves and only the
    // question is shown.
    ScriptedAsker no; // the default answer "NO"
    auto r = t.transferAll(false, no);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.rowsDone, 0);
    EXPECT_EQ(no.shown.size(), 1u); // only the question
    EXPECT_EQ(store->GolferSlotCount(), destSlots);

    // Stopped after the second golfer (walking from the last row: Cy, then Bo).
    ScriptedAsker yes;
    yes.inputs.push_back("YES");
    // ScriptedProgress(2) stops after two steps: Cy is refused, Bo is copied, and Al is never
    // looked at.
    ScriptedProgress progress(2);
    r = t.transferAll(false, yes, progress);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(r.rowsDone, 2);
    EXPECT_EQ(r.transferred, 1);
    EXPECT_EQ(r.refused, 1);
    EXPECT_EQ(progress.stops, 1);
    const std::vector<std::string> texts = {
        "Type YES to COPY all golfers to destination roster",
        "Transfer stopped: 2 of 3 golfers were looked at; the others were not transferred.",
        "1 golfers transferred to the destination roster.",
        "1 golfer(s) with the same ID number already exist in the destination roster. These "
        "golfer(s) were not transferred."};
    EXPECT_EQ(yes.texts(), texts);
    // Bo arrived whole in the free slot 2; Al was never copied.
    EXPECT_EQ(golfer(*store, 2).IDNum, 12);
    EXPECT_EQ(golfer(*store, 2).RecordNumber, 2);
    EXPECT_EQ(t.destinationRows().size(), 3u);
    // Bo used the free slot, so the destination's slot count does not grow.
    EXPECT_EQ(store->GolferSlotCount(), destSlots);
}

TEST_F(RosterTransferTest, ScoresFollowUnlessHoleModesDiffer) {
    {
        // DEST is opened so slot 1 can be rewritten with another ID.
        ASSERT_TRUE(store->OpenRosterFiles("DEST"));
        // Free ID 13 in the destination so Cy can be copied with her scores.
        GolferRecord other = golfer(*store, 1);
        // 77 frees ID 13 in DEST, letting Cy be copied.
        other.IDNum = 77;
        ASSERT_TRUE(store->writeGolfer(1, other));
        RosterTransfer fresh(*source, *store);
        ASSERT_TRUE(fresh.chooseSource("SRC", false));
        ScriptedAsker n;
        ASSERT_TRUE(fresh.chooseDestination("DEST", n));
        ASSERT_EQ(fresh.transferOne(rowOfId(fresh, 13), false),
                  RosterTransfer::Outcome::Transferred);
        // Cy lands in the free slot 2 with both scores, the newest (81) first.
        GolferRecord cy = golfer(*store, 2);
        EXPECT_EQ(cy.TotalScores, 2);
        EXPECT_EQ(scores(*store, 2).at(1).AdjustedScore, 81);
    }
    RosterStore nine(env, *courses);
    // A 9-hole destination differs from the 18-hole source.
    createRoster(nine, "NINE", 9);
    nine.CloseRosterFiles();
    RosterTransfer t(*source, nine);
    ASSERT_TRUE(t.chooseSource("SRC", false));
    ScriptedAsker notices;
    ASSERT_TRUE(t.chooseDestination("NINE", notices));
    ASSERT_EQ(notices.shown.size(), 1u);
    EXPECT_EQ(notices.titles()[0], "Notice");
    EXPECT_EQ(notices.texts()[0], "Because source and destination are NOT both 18 hole rosters, "
                               "scores cannot be copied over.");
    // noScores is forced on and locked, so setNoScores(false) leaves it true.
    EXPECT_TRUE(t.noScores);
    EXPECT_TRUE(t.noScoresLocked());
    t.setNoScores(false);
    EXPECT_TRUE(t.noScores);
    ASSERT_EQ(t.transferOne(rowOfId(t, 13), false), RosterTransfer::Outcome::Transferred);
    // NINE is empty, so Cy goes to slot 1, arriving with all score counts zero and an empty
    // history.
    GolferRecord cy = golfer(nine, 1);
    EXPECT_EQ(cy.TotalScores, 0);
    EXPECT_EQ(cy.SeasonScores + cy.NewScores + cy.PreviousScores, 0);
    EXPECT_EQ(scores(nine, 1).at(1).AdjustedScore, 0);
}

TEST_F(RosterTransferTest, MarkedOnlySameRosterAndPrompts) {
    RosterTransfer marked(*source, *store);
    ASSERT_TRUE(marked.chooseSource("SRC", true));
    EXPECT_EQ(marked.sourceRows().size(), 2u); // Bo is not marked
    EXPECT_EQ(rowOfId(marked, 12), -1);
    ScriptedAsker notices;
    // "src" names the source roster despite the case, so it is refused as the same roster and the
    // transfer stays not ready.
    auto same = marked.chooseDestination("src", notices);
    EXPECT_FALSE(same.ok);
    EXPECT_EQ(same.message, Message::notice("Notice", kSameRosterText));
    EXPECT_FALSE(marked.ready());
    EXPECT_EQ(marked.transferOne(0, false), RosterTransfer::Outcome::NotReady);

    EXPECT_EQ(RosterTransfer::transferAllPrompt(false),
              "Type YES to COPY all golfers to destination roster");
    EXPECT_EQ(RosterTransfer::transferAllPrompt(true),
              "Type YES to MOVE all golfers to destination roster");
    EXPECT_TRUE(RosterTransfer::transferAllConfirmed("  yes "));
    EXPECT_FALSE(RosterTransfer::transferAllConfirmed("NO"));
}

} // namespace
} // namespace bw
