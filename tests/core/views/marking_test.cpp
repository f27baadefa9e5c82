/*
 * These tests cover how golfers are marked for printing by typed criteria, by the date of the
 * latest score and all at once. The fixture puts four golfers and one free slot into the store.
 * Each test then reads the print mark back from every slot, so it sees both the marks that were
 * set and the marks that were cleared. A typed criterion is parsed into a form and then matched
 * against one field.
 */
#include "views/marking.h"
#include "views_fixture.h"

using namespace bw;
using bw::test::ViewsFixture;

// The form depends only on where ".." pairs stand: at the end, at both ends, alone, or at the
// start with no closing pair.
TEST(TypedCriterion, FormsDecidedByWhereTheDotsStand) {
    struct Case {
        const char* typed;
        const char* field;
        bool match;
    } cases[] = {
        {"smith", "  SMITH ", true}, // exact, trimmed, any case
        {"smith", "smithers", false},
        {"smi..", "Smithers@x.org", true}, // starts with
        {"smi..", "asmith@x.org", false},
        {"..smi..", "asmith@x.org", true}, // contains
        {"..smi..", "a.s.m.i", false},
        {"..", "x", true}, // filled
        {"..", "   ", false},
        {"..smi", "anything", true}, // ".." at the start with no closing "..": filled
        {"...", "", false},
        {"a..b..", "abc", true}, // starts with "a"
    };
    // Each case is parsed and matched on its own, so no case depends on the one before it.
    for (const Case& c : cases)
        EXPECT_EQ(typedMatches(parseTypedCriterion(c.typed), c.field), c.match)
            << c.typed << " vs " << c.field;
    // Text that is blank after trimming gives a criterion that is not used.
    EXPECT_EQ(parseTypedCriterion("   ").form, MatchForm::NotUsed);
}

namespace {

// For each golfer, the slot number is also the ID.
class Marking : public ViewsFixture {
  protected:
    void SetUp() override {
        ViewsFixture::SetUp();
        // slot, id, sex, group, e-mail, latest score date, marked
        struct G {
            int sex, group;
            const char* email;
            Date latest;
            uint8_t mark;
        } golfers[] = {
            {0, 3, "smith@a.org", 40000, 0},    // 1
            {1, 3, "SMIley@b.org", 39000, 255}, // 2
            {0, 2, "jo@smi.net", 0, 255},       // 3: no scores
            {0, 0, "", 40500, 0},               // 4
        };
        int slot = 0;
        for (const G& x : golfers) {
            ++slot;
            GolferRecord g = golfer(slot, slot, "L", "F", x.sex);
            g.GroupNumber = static_cast<uint8_t>(x.group);
            g.Email = padRight(x.email, 60);
            g.PrintFlag = x.mark;
            ScoreHistory h;
            // A latest date of zero leaves the golfer with no scores. Otherwise the golfer gets
            // one score of 80 on that date.
            if (x.latest != 0) {
                g.TotalScores = 1;
                h.at(1) = score(80, 0, x.latest);
            }
            put(slot, g, h);
        }
        put(5, GolferRecord{}); // a free slot
    }
    // This covers every slot, the free one too, so the tests can check that the free slot is never
    // marked.
    std::vector<int> marks() {
        std::vector<int> out;
        for (int slot = 1; slot <= 5; ++slot) {
            GolferRecord g;
            store->readGolfer(slot, g);
            out.push_back(g.PrintFlag);
        }
        return out;
    }
};

} // namespace

TEST_F(Marking, ByCriteriaDoAndNotWithAndWithoutUnselect) {
    SelectionCriteria c;
    c.cell[1] = "Men";
    c.cell[3] = "3";
    // The third argument picks DO (true) or NOT (false). The fourth clears the marks of golfers
    // who don't match, which is why the fixture's marks on slots 2 and 3 are gone.
    MarkResult r = MarkByCriteria(*store, c, true, true);
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(r.message, Message::notice("Selection Finished", "1 golfers selected to print"));
    EXPECT_EQ(marks(), (std::vector<int>{255, 0, 0, 0, 0}));

    // Without un-selecting, marks are only added.
    SelectionCriteria mail;
    mail.cell[10] = "..smi..";
    r = MarkByCriteria(*store, mail, true, false);
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(marks(), (std::vector<int>{255, 255, 255, 0, 0}));

    // NOT meet: golfers without a filled e-mail address.
    SelectionCriteria filled;
    filled.cell[10] = "..";
    r = MarkByCriteria(*store, filled, false, true);
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(marks(), (std::vector<int>{0, 0, 0, 255, 0}));

    // No criterion in use: DO marks nobody, NOT marks every golfer (not free slots).
    SelectionCriteria none;
    none.cell[1] = "Not used";
    EXPECT_EQ(MarkByCriteria(*store, none, true, true).count, 0);
    EXPECT_EQ(marks(), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(MarkByCriteria(*store, none, false, false).count, 4);
    EXPECT_EQ(marks(), (std::vector<int>{255, 255, 255, 255, 0}));
}

TEST_F(Marking, GroupZeroAndTextRowsByName) {
    SelectionCriteria c;
    c.cell[3] = "0";
    EXPECT_EQ(MarkByCriteria(*store, c, true, true).count, 1);
    EXPECT_EQ(marks(), (std::vector<int>{0, 0, 0, 255, 0}));

    // Renaming the third misc text gives that row a second name. Spaces and case are ignored in
    // the match, and the old "misc3" still finds the row.
    store->CurrentHeader.MiscTextName[2] = padRight("Locker No", 12);
    EXPECT_EQ(criterionRow("Group #", store->CurrentHeader), 3);
    EXPECT_EQ(criterionRow("lockerno", store->CurrentHeader), 7);
    EXPECT_EQ(criterionRow("misc3", store->CurrentHeader), 7);
    EXPECT_EQ(criterionRow("HOME ADDRESS", store->CurrentHeader), 14);
    EXPECT_EQ(criterionRow("shoe size", store->CurrentHeader), 0);

    GolferRecord g;
    g.HomeAddress = {padRight("12 Elm", 30), padRight("Apt 4", 30), padRight("", 30), ""};
    // The four address lines are joined, and only the trailing blanks of the whole text are
    // dropped.
    EXPECT_EQ(criterionFieldValue(14, g), padRight("12 Elm", 30) + "Apt 4");
}

TEST_F(Marking, ByDateOfTheLatestScore) {
    // Golfers 1 and 4 are marked because their latest dates, 40000 and 40500, are not before
    // 40000. Slot 3 has no score, so no date can select it.
    MarkResult r = MarkByDate(*store, 40000, true);
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(marks(), (std::vector<int>{255, 0, 0, 255, 0}));

    // When no golfer matches and nothing is cleared, the marks stay as they were.
    r = MarkByDate(*store, 50000, false);
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(marks(), (std::vector<int>{255, 0, 0, 255, 0}));
    r = MarkByDate(*store, 50000, true);
    EXPECT_EQ(r.message.text, "0 golfers selected to print");
    EXPECT_EQ(marks(), (std::vector<int>{0, 0, 0, 0, 0}));
}

TEST_F(Marking, StoppedSelectAllLeavesLaterGolfersAsTheyWere) {
    ScriptedProgress progress(2); // stopped while slot 2 is looked at
    MarkResult r = MarkAll(*store, false, progress);
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(r.slotsDone, 2);
    EXPECT_EQ(r.slotCount, 5);
    // Slots 1 and 2 were cleared before the stop. Slot 3 keeps its mark from the fixture.
    EXPECT_EQ(marks(), (std::vector<int>{0, 0, 255, 0, 0}));
    EXPECT_EQ(r.message.text, "0 golfers selected to print (stopped after 2 of 5 golfer slots)");
    EXPECT_EQ(progress.title, "Selecting...");
    EXPECT_EQ(progress.delay, 1);
    EXPECT_EQ(progress.stops, 1);
}

TEST_F(Marking, SelectAllFollowsTheShowFilter) {
    env.ShowFilter = 1; // ladies only
    EXPECT_EQ(MarkAll(*store, true).count, 1);
    // Slot 3 is a man, so the ladies filter skips him and he keeps his earlier mark. Only slot 2
    // counts as selected.
    EXPECT_EQ(marks(), (std::vector<int>{0, 255, 255, 0, 0}));
    env.ShowFilter = -1;
    MarkAll(*store, false);
    EXPECT_EQ(marks(), (std::vector<int>{0, 0, 0, 0, 0}));
}
