// The roster chooser's rules: listing, loading, creating and deleting rosters with
// the window's exact messages.
#include "program/roster_chooser_model.h"

#include "common/files.h"
#include "common/text.h"
#include "support/roster_fixture.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

// Each test gets a fresh RosterFixture built with "chooser", plus a scripted asker whose queued
// inputs and answers supply the user's replies and whose shown list records every prompt in order.
class RosterChooserTest : public test::RosterFixture {
  protected:
    RosterChooserTest() : RosterFixture("chooser") {}

    // A new RosterChooserModel is built on each call, so the rows reflect the roster files present
    // at that moment; each row becomes "holesText|name", for example "9 hole|OAKS".
    std::vector<std::string> listed() {
        std::vector<std::string> out;
        for (const RosterRow& r : RosterChooserModel(*store).rosters())
            out.push_back(r.holesText + "|" + r.name);
        return out;
    }

    // Reset with asker = {} between cases, so shown holds only the prompts of the case under test.
    ScriptedAsker asker;
};

TEST_F(RosterChooserTest, ListsEveryRosterWithItsHolesInUpperCase) {
    EXPECT_TRUE(listed().empty());
    ASSERT_TRUE(store->CreateRoster("OAKS", 9));
    ASSERT_TRUE(store->CreateRoster("Pines", 18));
    // A damaged header lists with 0 holes rather than being left out.
    ASSERT_TRUE(writeWholeFile(path("EMPTY.bw5"), ""));
    // The listing gives EMPTY, OAKS, PINES in that order, and the roster created as "Pines" lists
    // as PINES.
    EXPECT_EQ(listed(), (std::vector<std::string>{"0 hole|EMPTY", "9 hole|OAKS", "18 hole|PINES"}));
    // No space is put between "Rosters in:" and the data folder.
    EXPECT_EQ(RosterChooserModel(*store).folderText(), "Rosters in:" + env.DataFolder);
}

TEST_F(RosterChooserTest, CreatingTakesTheNameInUpperCaseAndTheKindFromTheInputBox) {
    RosterChooserModel model(*store);
    asker.inputs.push_back("9");
    // The typed name loses its outer spaces and is upper-cased while keeping its inner space ("
    // new club " becomes "NEW CLUB"); the queued "9" answers the kind box.
    ASSERT_TRUE(model.create("  new club ", asker));

    ASSERT_EQ(asker.shown.size(), 1u);
    EXPECT_EQ(asker.shown[0].message.title, "What kind of roster?");
    EXPECT_EQ(asker.shown[0].message.text,
              "Type '18' if you are using this roster to calculate 18 hole handicaps.\n\n"
              "Type '9' if you are using this roster to calculate 9 hole handicaps.");
    // The box offers "18" even though the reply here chose 9.
    EXPECT_EQ(asker.shown[0].defaultText, "18");
    // Creating leaves exactly one file, the upper-case name with the .bw5 extension.
    EXPECT_EQ(listFiles(env.DataFolder, "*"), (std::vector<std::string>{"NEW CLUB.bw5"}));
    EXPECT_EQ(listed(), (std::vector<std::string>{"9 hole|NEW CLUB"}));
}

TEST_F(RosterChooserTest, CreatingIsRefusedWithTheseMessages) {
    ASSERT_TRUE(store->CreateRoster("OAKS", 18));
    // The kind is the reply to the input box, where nullopt means the box was cancelled; title and
    // text are the message expected last.
    struct Case {
        const char* typed;
        std::optional<std::string> kind;
        const char* title;
        const char* text;
    };
    // A blank name, an existing name typed in another case, a kind with a leading space, an
    // unknown kind, a cancelled box and a name with path characters must each be refused.
    const Case cases[] = {
        {"   ", "18", "Notice", "You did not enter a name for your roster."},
        {"oaks", "18", "Can't Replace Roster",
         "First DELETE roster OAKS\nif you what to replace it."},
        {"Elms", " 18", "Message", "Invalid type roster.  Cannot create."},
        {"Elms", "27", "Message", "Invalid type roster.  Cannot create."},
        {"Elms", std::nullopt, "Message", "Invalid type roster.  Cannot create."},
        {"../x", "18", "Notice", "A roster name may hold only letters, digits and spaces."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        asker = {};
        asker.inputs.push_back(c.kind);
        EXPECT_FALSE(RosterChooserModel(*store).create(c.typed, asker));
        // The last message is checked because the kind box may have been shown before the refusal.
        ASSERT_FALSE(asker.shown.empty());
        EXPECT_EQ(asker.shown.back().message.title, c.title);
        EXPECT_EQ(asker.shown.back().message.text, c.text);
    }
    // None of the refused cases left a file behind; OAKS is still the only roster.
    EXPECT_EQ(listed(), (std::vector<std::string>{"18 hole|OAKS"}));
}

TEST_F(RosterChooserTest, LoadingNamesTheRosterInTheSystemFile) {
    ASSERT_TRUE(store->CreateRoster("OAKS", 18));
    RosterChooserModel model(*store);
    // Nothing selected and a blank selection give the same title but different texts.
    EXPECT_FALSE(model.load(std::nullopt, asker));
    EXPECT_FALSE(model.load("  ", asker));
    EXPECT_EQ(asker.titles(), (std::vector<std::string>{"Load Roster", "Load Roster"}));
    EXPECT_EQ(asker.texts(),
              (std::vector<std::string>{"Select Roster to Load.", "Select a roster to load"}));

    ASSERT_TRUE(model.load("oaks", asker));
    EXPECT_EQ(env.CurrentRosterName, "OAKS");
    // A second store reads the system file back, which shows the last roster was written out and
    // not only set in env; the stored name is compared after trimming.
    RosterStore again(env, *courses);
    ASSERT_TRUE(again.OpenSystemFile());
    EXPECT_EQ(trim(again.CurrentSystem.LastRoster), "OAKS");
}

TEST_F(RosterChooserTest, DeletingNeedsAnAnswerStartingWithY) {
    struct Case {
        std::optional<std::string> answer;
        bool deleted;
    };
    // Any answer starting with y in either case deletes; "NO", an empty answer and a cancelled box
    // keep the roster.
    for (const Case& c : {Case{"y", true}, Case{"Yes", true}, Case{"NO", false}, Case{"", false},
                          Case{std::nullopt, false}}) {
        SCOPED_TRACE(c.answer.value_or("(cancelled)"));
        // OAKS is recreated only after an earlier case deleted it.
        if (!FileExists(path("OAKS.bw5"))) {
            ASSERT_TRUE(store->CreateRoster("OAKS", 18));
        }
        // The current roster is set to a different name, so the extra "currently viewing" question
        // is never asked and exactly one prompt is expected.
        env.CurrentRosterName = "PINES";
        asker = {};
        asker.inputs.push_back(c.answer);
        auto result = RosterChooserModel(*store).remove("OAKS", asker);
        EXPECT_EQ(result, c.deleted ? RosterChooserModel::DeleteResult::Deleted
                                    : RosterChooserModel::DeleteResult::Kept);
        EXPECT_EQ(FileExists(path("OAKS.bw5")), !c.deleted);
        ASSERT_EQ(asker.shown.size(), 1u);
        EXPECT_EQ(asker.shown[0].message.title, "DELETE Roster?");
        EXPECT_EQ(asker.shown[0].message.text, "Type 'YES' to DELETE roster - 'OAKS'.");
        EXPECT_EQ(asker.shown[0].defaultText, "NO");
    }
    asker = {};
    // Removing with nothing selected shows only the selection message.
    RosterChooserModel(*store).remove(std::nullopt, asker);
    EXPECT_EQ(asker.texts(), (std::vector<std::string>{"Select roster to delete."}));
}

TEST_F(RosterChooserTest, DeletingTheOpenRosterAsksAgainAndLeavesNoRosterChosen) {
    openNewRoster("OAKS");
    // The open roster is named "Oaks" while the delete targets "OAKS", so matching the open roster
    // ignores case.
    env.CurrentRosterName = "Oaks";
    // This extra OAKS file checks that deleting the open roster removes every OAKS.* file, not
    // only the .bw5.
    ASSERT_TRUE(writeWholeFile(path("OAKS.bwx"), "x"));
    // No runs first so OAKS still exists for the Yes run; each run queues "YES" for the first
    // question and the loop value for the second.
    for (Answer second : {Answer::No, Answer::Yes}) {
        asker = {};
        asker.inputs.push_back("YES");
        asker.answers.push_back(second);
        auto result = RosterChooserModel(*store).remove("OAKS", asker);
        ASSERT_EQ(asker.shown.size(), 2u);
        EXPECT_EQ(asker.shown[1].message.title, "Delete roster?");
        EXPECT_EQ(asker.shown[1].message.text,
                  "Your are currently viewing this roster.  Are you sure you want to delete it?");
        EXPECT_EQ(asker.shown[1].message.defaultButton, Answer::No);
        if (second == Answer::No) {
            EXPECT_EQ(result, RosterChooserModel::DeleteResult::Kept);
            EXPECT_TRUE(FileExists(path("OAKS.bw5")));
        } else {
            EXPECT_EQ(result, RosterChooserModel::DeleteResult::DeletedOpenRoster);
            EXPECT_EQ(listFiles(env.DataFolder, "OAKS.*"), std::vector<std::string>{});
            EXPECT_EQ(env.CurrentRosterName, "");
        }
    }
}

TEST_F(RosterChooserTest, CreatingKeepsTheOpenRosterRecognisedForDeleting) {
    // The current name is set both before and after CreateRoster, so the test starts from OAKS
    // being open whatever CreateRoster does to it.
    env.CurrentRosterName = "OAKS";
    ASSERT_TRUE(store->CreateRoster("OAKS", 18));
    env.CurrentRosterName = "OAKS";
    RosterChooserModel model(*store);
    // "18" answers the kind box for ELMS and "YES" answers the first delete question.
    asker.inputs = {"18", "YES"};
    ASSERT_TRUE(model.create("ELMS", asker));
    EXPECT_EQ(env.CurrentRosterName, "OAKS");
    model.remove("OAKS", asker);
    // The open-roster question is still asked, so creating ELMS did not change which roster counts
    // as open.
    EXPECT_EQ(asker.titles().back(), "Delete roster?");
}

} // namespace
} // namespace bw
