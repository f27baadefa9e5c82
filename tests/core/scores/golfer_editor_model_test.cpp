// The golfer editor: IDs, names, e-mail, hand-typed index and handicap, dues,
// password and deleting, with the exact messages.
#include "scores/golfer_editor_model.h"

#include "common/text.h"
#include "score_models_fixture.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

// Each test starts from an 18-hole club with golfers holding IDs 1 to 5 and last names G1 to G5,
// and a new editor on the same store. Tests then drive the editor through load and ok, with a
// scripted asker standing in for the message boxes.
class GolferEditorModelTest : public test::ScoreModelsFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        openClub(18); // Ann Lee, ID 7, in slot 1
        // IDs 1 to 5 are taken along with Ann Lee's 7, so 6 is the lowest free ID, which the Add
        // test expects the editor to propose.
        for (int32_t id = 1; id <= 5; ++id)
            addGolfer(id, "G" + std::to_string(id));
        // The rebuild runs once, after every add and before the editor is created, so the editor
        // and the IdListContains checks see all six golfers.
        store->rebuildIdList();
        form = std::make_unique<GolferEditorModel>(*store);
    }
    // Adds one golfer with first name "F" through NewGolferRecord and saveNewGolfer. The save must
    // return a positive value. A fatal assertion inside this helper ends only the helper, so the
    // SetUp loop goes on.
    void addGolfer(int32_t id, const std::string& last) {
        store->NewGolferRecord();
        store->CurrentGolfer.IDNum = id;
        store->CurrentGolfer.FirstName = "F";
        store->CurrentGolfer.LastName = last;
        ASSERT_GT(store->saveNewGolfer(1), 0);
    }
    // Gives 0 when no slot holds the ID, which RequiredIdAndName relies on for ID 8.
    int slotOf(int32_t id) { return store->FindGolferById(id); }
    // Records every message shown in shown and replies from answers. DeleteAsksFirst relies on it
    // giving the default button when no answer is scripted.
    ScriptedAsker asker;
    std::unique_ptr<GolferEditorModel> form;
};

// The proposed ID is the lowest free one, 6. Typing the taken 3 is refused, and the message names
// 6 as free.
TEST_F(GolferEditorModelTest, AddProposesTheNextFreeIdAndRefusesATakenOne) {
    int slot = store->FindFreeSlot(1);
    ASSERT_TRUE(form->load(GolferAction::Add, slot, asker));
    EXPECT_EQ(form->idText, "6");
    form->golfer.FirstName = " Bo ";
    form->golfer.LastName = "Diaz";
    form->idText = "3";
    Outcome r = form->ok(asker);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message.title, "Invalid ID Number");
    EXPECT_EQ(r.message.text,
              "A golfer with ID number 3 already exist.  You need to assign a new ID number "
              "before this golfer's info can be saved. Note: The ID# 6 is available for use.");
    // A refused taken ID puts the proposed free ID back in the box, so the next ok saves with 6
    // without retyping.
    EXPECT_EQ(form->idText, "6");

    ASSERT_TRUE(form->ok(asker));
    EXPECT_EQ(form->action(), GolferAction::Add);
    GolferRecord g;
    ASSERT_TRUE(store->readGolfer(form->slot(), g));
    EXPECT_EQ(g.IDNum, 6);
    // The first name was typed as " Bo ", and the comparison trims it, so padding of the stored
    // field does not matter here.
    EXPECT_EQ(trim(g.FirstName), "Bo");
    // The untouched password marker becomes the last name.
    EXPECT_EQ(trimRight(g.Password), "Diaz");
    // The new ID joins the store's ID list as part of the save.
    EXPECT_TRUE(store->Ids.IdListContains(6));
}

// Ann Lee holds 7 in slot 1. Her own ID counts as free while she is being edited, so the refusal
// of the taken 4 names 7 and puts it back in the box.
TEST_F(GolferEditorModelTest, EditingTheIdSuggestsItsOwnAndReleasesIt) {
    ASSERT_TRUE(form->load(GolferAction::Edit, 1, asker));
    form->idText = "4";
    Outcome r = form->ok(asker);
    EXPECT_NE(r.message.text.find("Note: The ID# 7 is available for use."), std::string::npos);
    EXPECT_EQ(form->idText, "7");
    form->idText = "70";
    ASSERT_TRUE(form->ok(asker));
    // After the save the old ID leaves the list and the new one joins it, while the golfer stays
    // in slot 1.
    EXPECT_FALSE(store->Ids.IdListContains(7));
    EXPECT_TRUE(store->Ids.IdListContains(70));
    EXPECT_EQ(slotOf(70), 1);
}

// Zero and empty IDs get the same ID message. A blank first name or an empty last name gets the
// same name message. ID 8 is otherwise free, so only these checks can refuse it.
TEST_F(GolferEditorModelTest, RequiredIdAndName) {
    struct Case {
        std::string id, first, last, title, text;
    } cases[] = {
        {"0", "A", "B", "Golfer needs a ID#.", "ID Number required."},
        {"", "A", "B", "Golfer needs a ID#.", "ID Number required."},
        {"8", " ", "B", "Golfer needs a name.", "Full name required."},
        {"8", "A", "", "Golfer needs a name.", "Full name required."},
    };
    for (const auto& c : cases) {
        // Each case reloads an Add, so values typed in the previous case do not carry over.
        ASSERT_TRUE(form->load(GolferAction::Add, store->FindFreeSlot(1), asker));
        form->idText = c.id;
        form->golfer.FirstName = c.first;
        form->golfer.LastName = c.last;
        Outcome r = form->ok(asker);
        // The streamed values name the failing case in the output.
        EXPECT_EQ(r.message.title, c.title) << c.id << "/" << c.first << "/" << c.last;
        EXPECT_EQ(r.message.text, c.text);
    }
    // No case was saved, so ID 8 has no slot.
    EXPECT_EQ(store->FindGolferById(8), 0);
}

// A valid address is kept. Blanks are stored as empty with no notice. "ann.lee" gets a notice and
// is dropped, yet ok still succeeds and the rest is saved.
TEST_F(GolferEditorModelTest, InvalidEmailIsRemovedAndTheSaveGoesOn) {
    struct Case {
        std::string email, stored;
        bool notice;
    } cases[] = {{"ann@lee.org", "ann@lee.org", false}, {"  ", "", false}, {"ann.lee", "", true}};
    for (const auto& c : cases) {
        // Cleared per case so the notice count below belongs to this case only.
        asker.shown.clear();
        ASSERT_TRUE(form->load(GolferAction::Edit, 1, asker));
        form->golfer.Email = c.email;
        ASSERT_TRUE(form->ok(asker));
        GolferRecord g;
        store->readGolfer(1, g);
        EXPECT_EQ(trim(g.Email), c.stored);
        ASSERT_EQ(asker.shown.size(), c.notice ? 1u : 0u);
        if (c.notice) {
            EXPECT_EQ(asker.shown[0].message.title, "Invalid Email");
            EXPECT_EQ(asker.shown[0].message.text,
                      "ann.lee is not a valid email, it will be removed.");
        }
    }
}

TEST_F(GolferEditorModelTest, HandTypedIndexAndHandicap) {
    ASSERT_TRUE(form->load(GolferAction::Edit, 1, asker));
    form->indexText = "12.3";
    ASSERT_TRUE(form->ok(asker));
    GolferRecord g;
    store->readGolfer(1, g);
    // The trailing '*' marks the typed value in the screen text, while the numeric Index holds the
    // plain 12.3.
    EXPECT_EQ(trim(g.IndexScreen), "12.3*");
    EXPECT_FLOAT_EQ(g.Index, 12.3f);
    // 12.3 on the home course's White tee (slope 125) is 13.6: 14, typed.
    EXPECT_EQ(trim(g.HandicapScreen), "14*");
    EXPECT_FLOAT_EQ(g.Handicap, 14.0f);

    // Unchanged boxes keep the stored texts; a typed plus handicap is negative.
    ASSERT_TRUE(form->load(GolferAction::Edit, 1, asker));
    // For a '*' index the info line is the bare marker, while the handicap line carries the
    // explanation.
    EXPECT_EQ(form->indexInfo(), "*");
    EXPECT_EQ(form->handicapInfo(),
              "*   This Handicap was either typed in or can no longer be calculated.");
    // Saving with no box touched writes the same screen texts back, keeping the marker.
    ASSERT_TRUE(form->ok(asker));
    store->readGolfer(1, g);
    EXPECT_EQ(trim(g.IndexScreen), "12.3*");
    ASSERT_TRUE(form->load(GolferAction::Edit, 1, asker));
    // A typed plus handicap keeps "+2" in the screen text but is stored as the negative number -2.
    form->handicapText = "+2";
    ASSERT_TRUE(form->ok(asker));
    store->readGolfer(1, g);
    EXPECT_EQ(trim(g.HandicapScreen), "+2*");
    EXPECT_FLOAT_EQ(g.Handicap, -2.0f);
}

// The info lines depend on the flag after the number in each screen text. On an index, R gives the
// reduced-index line and a plain number gives an empty line. On a handicap, NL and a lowercase l
// each give a local-handicap line with their own marker.
TEST_F(GolferEditorModelTest, InfoLinesAndRosterWording) {
    struct Case {
        std::string index, handicap, indexLine, handicapLine;
    } cases[] = {
        {"12.3R", "15NL", "R   This Index has been reduced based on Exceptional Tournament Scores.",
         "NL   Indicates that the Handicap is a 'local' Handicap. This golfer's Handicap exceeds "
         "the 'Standard Ceiling' set in CALCULATION OPTIONS on the SETUP menu."},
        {"12.3", "15l", "",
         "L   Indicates that the Handicap is a 'local' Handicap. This golfer's "
         "Handicap exceeds the 'Standard Ceiling' set in CALCULATION OPTIONS "
         "on the SETUP menu."},
    };
    for (const auto& c : cases) {
        // The flagged texts are written straight into slot 1 through the store's current golfer,
        // then loaded so the editor reads them back.
        store->readGolfer(1);
        store->CurrentGolfer.IndexScreen = c.index;
        store->CurrentGolfer.HandicapScreen = c.handicap;
        store->writeGolfer(1);
        ASSERT_TRUE(form->load(GolferAction::Edit, 1, asker));
        EXPECT_EQ(form->indexInfo(), c.indexLine);
        EXPECT_EQ(form->handicapInfo(), c.handicapLine);
    }
    // The mode is changed after load with no reload, so caption, indexEnabled and indexInfo read
    // the header each time they are called.
    store->CurrentHeader.HandicapMode = 2;
    EXPECT_EQ(form->caption("History Index"), "History Factor");
    store->CurrentHeader.HandicapMode = 100;
    // With mode 100 the index box is disabled, and the info line gives the reason instead of a
    // flag meaning.
    EXPECT_FALSE(form->indexEnabled());
    EXPECT_EQ(form->indexInfo(), "Index can only be used when calculating a USGA(tm) handicap.");
}

TEST_F(GolferEditorModelTest, PaymentComesOffTheAmountDue) {
    ASSERT_TRUE(form->load(GolferAction::Edit, 1, asker));
    // Amounts are whole numbers in ten-thousandths, so 500000 is 50.00.
    form->golfer.DueAmount = 500000; // 50.00
    form->payment = 200000;          // 20.00
    // Leaving the payment box subtracts the payment from the amount due and zeroes the payment:
    // 500000 - 200000 = 300000.
    form->leavePayment();
    EXPECT_EQ(form->golfer.DueAmount, 300000);
    EXPECT_EQ(form->payment, 0);
    // ok persists the reduced amount due, and the reread record shows it.
    ASSERT_TRUE(form->ok(asker));
    GolferRecord g;
    store->readGolfer(1, g);
    EXPECT_EQ(g.DueAmount, 300000);
}

// Deleting asks first, with No as the default. No turns the action into Cancel and keeps the
// golfer. Yes frees both the slot and the ID.
TEST_F(GolferEditorModelTest, DeleteAsksFirst) {
    EXPECT_FALSE(form->load(GolferAction::Delete, 1, asker)); // No, the default
    ASSERT_EQ(asker.shown.size(), 1u);
    EXPECT_EQ(asker.shown[0].message.title, "Delete Ann Lee?");
    EXPECT_EQ(asker.shown[0].message.text, "Click 'YES' to delete Ann Lee from the roster.");
    EXPECT_EQ(asker.shown[0].message.defaultButton, Answer::No);
    EXPECT_EQ(form->action(), GolferAction::Cancel);
    EXPECT_EQ(golferActionText(form->action()), "Cancel");
    EXPECT_EQ(slotOf(7), 1);

    // The scripted Yes is consumed by the next confirmation.
    asker.answers = {Answer::Yes};
    ASSERT_TRUE(form->load(GolferAction::Delete, 1, asker));
    GolferRecord g;
    store->readGolfer(1, g);
    EXPECT_FALSE(g.inUse());
    EXPECT_FALSE(store->Ids.IdListContains(7));
    // The freed slot cannot be loaded for Edit.
    EXPECT_FALSE(form->load(GolferAction::Edit, 1, asker)); // a free slot
}

} // namespace
} // namespace bw
