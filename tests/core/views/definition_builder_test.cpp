// The choosers' and builders' rules: listing, new names, deleting, and what a saved
// definition holds.
#include "common/asker.h"
#include "common/files.h"
#include "views/definition_builder.h"
#include "views/definition_chooser.h"
#include "views_fixture.h"

using namespace bw;
using bw::test::ViewsFixture;

namespace {

// Adds helpers that write definition files into the data folder. It also holds one ScriptedAsker
// shared by every chooser and builder in a test, so its shown list keeps growing until a test
// clears it.
class Definitions : public ViewsFixture {
  protected:
    std::string data(const std::string& file) { return env.DataFolder + file; }
    // The default content is a lone first line claiming three columns, used for companion files
    // whose content does not matter. A failing ASSERT_TRUE here leaves only this helper, so the
    // calling test keeps running.
    void touch(const std::string& file, const std::string& content = "3,0,0\r\n") {
        ASSERT_TRUE(writeWholeFile(data(file), content));
    }
    // Returns the entry with this key from what the builder still offers in the group. On a miss
    // it records a non-fatal failure and returns a default item, so the test goes on and fails at
    // its later checks.
    BuilderItem item(DefinitionBuilder& b, int group, const std::string& key) {
        for (const BuilderItem& i : b.available(group))
            if (i.key == key) return i;
        ADD_FAILURE() << key << " not available";
        return {};
    }
    ScriptedAsker asker;
};

// Custom names come out sorted (Alpha before Zeta) and the parenthesised system name after them,
// whatever order the files were written in. The count text comes from the first field of the
// layout's first line.
TEST_F(Definitions, ChooserListsCustomBeforeSystemAndDropsAnInvalidLayoutOnYes) {
    touch("Zeta.lt1", "4,0,0\r\n");
    touch("(Default).lt1", "7,0,0\r\n");
    touch("Alpha.lt1", "2,1,0\r\n");
    DefinitionChooser views(*store, DefinitionKind::View, asker);
    auto rows = views.list();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "Alpha");
    EXPECT_EQ(rows[1].name, "Zeta");
    EXPECT_EQ(rows[2].name, "(Default)");
    EXPECT_EQ(rows[2].countText(), "7 cols");

    // Broken's first line has no number, so the report layout is invalid. Its .rt2 and .rt3 exist
    // so the Yes answer can be seen removing all three files.
    touch("Broken.rt1", "garbage\r\n");
    touch("Broken.rt2");
    touch("Broken.rt3");
    touch("~Temp.rt1", "1,1,0\r\n");
    DefinitionChooser reports(*store, DefinitionKind::Report, asker);
    asker.answers = {Answer::Yes};
    EXPECT_TRUE(reports.list().empty()); // "~" names are never listed
    ASSERT_EQ(asker.shown.size(), 1u);
    EXPECT_EQ(asker.shown[0].message.title, "Problem listing a report layout");
    EXPECT_EQ(asker.shown[0].message.text, "Report Layout 'Broken' is invalid, and cannot be "
                                           "loaded.  Click YES to remove it from the system.");
    for (const char* ext : {".rt1", ".rt2", ".rt3"})
        EXPECT_FALSE(FileExists(data(std::string("Broken") + ext))) << ext;
}

// The beep callback is a lambda with no capture, so it reaches the local count through a static
// pointer aimed at it just before.
TEST_F(Definitions, NewNamesAreCheckedAndChoosingNeedsARow) {
    touch("Dues.lt1");
    DefinitionChooser views(*store, DefinitionKind::View, asker);
    int beeps = 0;
    static int* counter = nullptr;
    counter = &beeps;
    views.beep = [] { ++*counter; };
    // Three checks give one beep. A blank name and a name that trims to the existing Dues are each
    // refused with a message, while a 45-character name is accepted cut to 40.
    EXPECT_FALSE(views.checkNewName("   "));
    EXPECT_FALSE(views.checkNewName(" Dues "));
    EXPECT_EQ(views.checkNewName(std::string(45, 'a')), std::string(40, 'a'));
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(asker.texts(),
              (std::vector<std::string>{"You did not enter a name for your View.",
                                        "First DELETE View Dues\rif you what to replace it."}));
    EXPECT_EQ(asker.titles()[1], "Can't replace View");

    // Cleared so the texts compared below come only from the two refused choose calls. Rows are
    // numbered from 1, so row 0 selects nothing.
    asker.shown.clear();
    auto rows = views.list();
    EXPECT_FALSE(views.choose(rows, 0));
    EXPECT_FALSE(views.choose(rows, 1, true));
    EXPECT_EQ(views.choose(rows, 1), "Dues");
    EXPECT_EQ(asker.texts(),
              (std::vector<std::string>{"Select View to load.", "Select a View to load"}));
    for (char c : std::string("aZ9 \b"))
        EXPECT_TRUE(DefinitionChooser::nameCharAccepted(c));
    for (char c : std::string(".,/\\\"'("))
        EXPECT_FALSE(DefinitionChooser::nameCharAccepted(c));
}

// Each case rewrites Phone's files, so every iteration starts with the view present. Only yes
// deletes; NO, an empty answer and no answer (nullopt) keep it. The .lt2 file survives even a
// delete.
TEST_F(Definitions, DeleteNeedsAnAnswerBeginningWithYAndKeepsTheViewPrintSettings) {
    struct Case {
        std::optional<std::string> answer;
        bool deleted;
    };
    for (const Case& c :
         {Case{"NO", false}, Case{std::nullopt, false}, Case{"", false}, Case{"yes", true}}) {
        touch("Phone.lt1");
        touch("Phone.lt2");
        DefinitionChooser views(*store, DefinitionKind::View, asker);
        auto rows = views.list();
        asker.inputs = {c.answer};
        EXPECT_EQ(views.remove(rows, 1), c.deleted);
        EXPECT_EQ(FileExists(data("Phone.lt1")), !c.deleted);
        EXPECT_TRUE(FileExists(data("Phone.lt2")));
    }
    EXPECT_EQ(asker.shown.back().message.text, "Type 'YES' to DELETE view - 'Phone'.");
    EXPECT_EQ(asker.shown.back().defaultText, "NO");

    // (System) lists after Board, so row 2 is the permanent layout and removing it is refused with
    // a message. The single answer Y then deletes Board's three files.
    touch("(System).rt1", "1,1,0\r\n");
    touch("Board.rt1", "1,1,0\r\n");
    touch("Board.rt2");
    touch("Board.rt3");
    DefinitionChooser reports(*store, DefinitionKind::Report, asker);
    auto rows = reports.list();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FALSE(reports.remove(rows, 2));
    EXPECT_EQ(asker.shown.back().message.text,
              "This is a permanent system report layout and cannot be deleted.");
    asker.inputs = {"Y"};
    EXPECT_TRUE(reports.remove(rows, 1));
    for (const char* ext : {".rt1", ".rt2", ".rt3"})
        EXPECT_FALSE(FileExists(data(std::string("Board") + ext))) << ext;
}

// Positions passed to add and setHeader count from 1. Adding LFName at 1 pushes IDNum to 2, so the
// header Member lands on IDNum's entry after saving and loading back. Each added item leaves the
// available list.
TEST_F(Definitions, ViewSavedByTheBuilderLoadsBackWithItsHeadersAndFrozenColumns) {
    DefinitionBuilder b(*store, DefinitionKind::View, asker);
    b.startNew();
    b.add(item(b, 1, "IDNum"), 1);
    b.add(item(b, 1, "LFName"), 1); // inserted before the first row
    auto left = b.available(1);
    EXPECT_TRUE(std::none_of(left.begin(), left.end(),
                             [](const BuilderItem& i) { return i.key == "IDNum"; }));
    b.setHeader(2, "Member");
    b.frozen = 1;
    EXPECT_FALSE(b.save(""));
    EXPECT_TRUE(b.save("Short"));

    GridClass back(*store);
    ASSERT_EQ(back.LoadGridList("Short"), 2);
    EXPECT_EQ(back.ColumnOrder(1), "LFName");
    EXPECT_EQ(back.ColumnOrder(2), "IDNum");
    EXPECT_EQ(back.entryAt(2)->ColumnHeaderName, "Member");
    EXPECT_EQ(back.ListNumberofColsFrozen, 1);

    // Saving another builder under that name asks; Cancel keeps the builder open.
    DefinitionBuilder other(*store, DefinitionKind::View, asker);
    other.startNew();
    other.add(item(other, 1, "IDNum"), 1);
    asker.answers = {Answer::Cancel};
    EXPECT_FALSE(other.save("Short"));
    EXPECT_EQ(asker.shown.back().message.title, "Replace existing view with this view?");
    EXPECT_EQ(asker.shown.back().message.buttons, Buttons::YesNoCancel);

    // A permanent view is edited as a copy: the name box comes back empty.
    ASSERT_TRUE(back.SaveGridList("(Std)"));
    DefinitionBuilder copy(*store, DefinitionKind::View, asker);
    EXPECT_EQ(copy.startEdit("(Std)"), "");
    EXPECT_EQ(copy.chosen.size(), 2u);
    EXPECT_FALSE(copy.save(""));
    EXPECT_EQ(asker.shown.back().message.text, "You did not enter a name for your View.");
}

TEST_F(Definitions, ReportRepeatsItsBlockPerGolferAndNumbersTheColumns) {
    DefinitionBuilder b(*store, DefinitionKind::Report, asker);
    b.startNew();
    b.add(item(b, 1, "IDNum"), 1);
    // Positions go IDNum, BlankColumn1, LFName, BlankColumn1. setHeader at position 2 also reaches
    // the copy at position 4, which is chosen index 3 because chosen counts from 0. removeAt(4)
    // then drops that copy, leaving three columns.
    b.add(item(b, 5, "BlankColumn1"), 2);
    b.add(item(b, 1, "LFName"), 3);
    b.add(item(b, 5, "BlankColumn1"), 4); // a special column stays available
    b.setHeader(2, "Notes");
    EXPECT_EQ(b.chosen[3].header, "Notes"); // copies share one header
    b.removeAt(4);
    // With two golfers per row the saved report holds the three-column block twice: six entries
    // numbered 1 to 3 each time, with entry 4 repeating IDNum. The report number and first title
    // take their defaults because none was set.
    b.definition.ReportGolferPerRow = 2;
    b.definition.ReportShowHGrid = true; // horizontal grid lines replace the separator
    ASSERT_TRUE(b.save("Board"));

    GridClass back(*store);
    ASSERT_EQ(back.LoadGridReport("Board"), 6);
    std::vector<std::string> numbers;
    for (int i = 1; i <= 6; ++i)
        numbers.push_back(back.entryAt(i)->ColumnNumber);
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3", "1", "2", "3"}));
    EXPECT_EQ(back.ColumnOrder(4), "IDNum");
    EXPECT_EQ(back.entryAt(2)->ColumnHeaderName, "Notes");
    EXPECT_EQ(back.ReportSeparatorLine, 0);
    EXPECT_EQ(back.reportnum, "CST");
    EXPECT_EQ(back.ReportTitle[1], "(Organization Name)");

    DefinitionBuilder edit(*store, DefinitionKind::Report, asker);
    EXPECT_EQ(edit.startEdit("Board"), "Board");
    EXPECT_EQ(edit.chosen.size(), 3u); // one golfer's block
    EXPECT_EQ(edit.definition.ReportGolferPerRow, 2);
    EXPECT_TRUE(edit.editing());
}

} // namespace
