// The score list: rows, type letters, used marks, the 20-row limit and what its
// buttons and the repeated-entry text open next.
#include "scores/score_list_model.h"

#include "score_models_fixture.h"
#include "scores/entry_macro.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

// Each case pairs a flag set with the letters shown after the score. When several type bits are
// set only one type letter appears: Tournament plus Combined gives "C", and Combined plus Away
// gives "A". Internet adds "I" after that letter, and Used and Considered add nothing.
TEST(ScoreListLetters, LastTypeWinsThenInternet) {
    struct Case {
        uint8_t flags;
        const char* letters;
    } cases[] = {
        {0, ""},
        {ScoreTournament, "T"},
        {ScoreTournament | ScoreInternet, "TI"},
        {ScoreCombined, "C"},
        {ScoreAway | ScoreInternet, "AI"},
        {ScoreTournament | ScoreCombined, "C"},
        {ScoreCombined | ScoreAway, "A"}, // score entry would call this combined
        {ScoreTournament | ScorePenalty | ScoreInternet, "PI"},
        {ScoreUsed | ScoreConsidered, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scoreListLetters(c.flags), c.letters) << int(c.flags);
}

class ScoreListModelTest : public test::ScoreModelsFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // Opens an 18-hole roster with the fixture's courses, and loads Ann Lee as the current
        // golfer.
        openClub(18);
        list = std::make_unique<ScoreListModel>(*store);
        list->load();
        // Each test starts with no repeated-entry text, so any test that wants one sets it itself.
        env.EntryMacro = EntryMacros::None;
    }
    std::unique_ptr<ScoreListModel> list;
};

TEST_F(ScoreListModelTest, RowsShowTheScoreAndItsMarks) {
    setScores({{78, ScoreTournament | ScoreInternet | ScoreUsed}, {86, ScoreCombined}});
    // Stored as -2, shown as "+2" in the handicap column.
    store->CurrentScores.at(1).ScoreHandicap = -2;
    // Course number 0 shows as "(Away course)" instead of a course name.
    store->CurrentScores.at(2).CourseNumber = 0;
    // With this option a row is highlighted only when its score is used, so row 1 is highlighted
    // and row 2 is not.
    store->CurrentHeader.OptionFlags |= OptHighlightUsedScores;
    list->activate();
    EXPECT_EQ(list->caption(), "Ann Lee");
    ASSERT_EQ(list->rows().size(), 2u);
    const ScoreListRow& r = list->rows()[0];
    EXPECT_EQ(r.position, 1);
    // setScores dates entry p to June (30 - p), so entry 1 falls on June 29.
    EXPECT_EQ(r.date, "06/29/26");
    EXPECT_EQ(r.course, "Lakeside");
    EXPECT_EQ(r.tee, "White");
    EXPECT_EQ(r.rating, "70.5");
    EXPECT_EQ(r.slope, "125");
    EXPECT_EQ(r.score, "78TI");
    EXPECT_EQ(r.used, "Yes");
    EXPECT_EQ(r.handicap, "+2");
    EXPECT_TRUE(r.highlighted);
    EXPECT_EQ(list->rows()[1].score, "86C");
    EXPECT_EQ(list->rows()[1].course, "(Away course)");
    EXPECT_EQ(list->rows()[1].used, "");
    EXPECT_FALSE(list->rows()[1].highlighted);
    // Counter 6 is the label and counter 7 its value, here TotalScores = 2.
    EXPECT_EQ(list->counters()[6], "Total Scores in database:");
    EXPECT_EQ(list->counters()[7], "2");
}

TEST_F(ScoreListModelTest, TwentyRowsUntilShowAll) {
    // The history is empty but the count says 35: the number of rows follows TotalScores, not the
    // entries.
    store->ClearScoreHistory();
    store->CurrentGolfer.TotalScores = 35;
    list->activate();
    EXPECT_EQ(list->rows().size(), 20u);
    list->showAll();
    EXPECT_EQ(list->rows().size(), 35u);
    // Closing drops the show-all state, so the next activate is back to 20 rows.
    EXPECT_EQ(list->close().kind, ScoreListModel::Next::Close);
    list->activate();
    EXPECT_EQ(list->rows().size(), 20u);

    // With no scores there are no rows, edit and delete are hidden, and editing row 0 opens
    // nothing.
    store->CurrentGolfer.TotalScores = 0;
    list->activate();
    EXPECT_TRUE(list->rows().empty());
    EXPECT_FALSE(list->editDeleteShown());
    EXPECT_EQ(list->edit(0).kind, ScoreListModel::Next::Nothing);
}

TEST_F(ScoreListModelTest, ActionsAndTheRepeatedEntryText) {
    setScores({{90, 0}, {91, 0}});
    using N = ScoreListModel::Next;
    struct Case {
        std::string macro;
        N::Kind kind;
    } cases[] = {
        {EntryMacros::AddStar, N::ScoreEntry},     {EntryMacros::AddPlus, N::ScoreEntry},
        {EntryMacros::AddStarStar, N::ScoreEntry}, {EntryMacros::AddPlusPlus, N::ScoreEntry},
        {EntryMacros::GolferTable, N::Close},      {EntryMacros::Combine9, N::Combine},
        {EntryMacros::NoMacro, N::Nothing}};
    for (const auto& c : cases) {
        env.EntryMacro = c.macro;
        EXPECT_EQ(list->activate().kind, c.kind) << c.macro;
    }
    env.EntryMacro = EntryMacros::NoMacro;
    list->activate();
    // Rows are indexed from 0 and positions from 1, so row 1 is score position 2.
    N edit = list->edit(1);
    EXPECT_EQ(edit.action, ScoreAction::Edit);
    EXPECT_EQ(edit.position, 2);
    EXPECT_EQ(list->remove(0).action, ScoreAction::Delete);
    // The star key sets the repeated-entry text to AddStarStar and opens score entry. The plus key
    // then sets AddPlusPlus, and close clears it to NoMacro.
    EXPECT_EQ(list->starKey().kind, N::ScoreEntry);
    EXPECT_EQ(env.EntryMacro, EntryMacros::AddStarStar);
    list->plusKey();
    EXPECT_EQ(env.EntryMacro, EntryMacros::AddPlusPlus);
    list->close();
    EXPECT_EQ(env.EntryMacro, EntryMacros::NoMacro);

    // The waiting label and the combine button belong to 18-hole rosters.
    store->CurrentGolfer.PendingNineScore = 41;
    list->activate();
    EXPECT_TRUE(list->waitingForSecondNine());
    // PendingNineScore is still 41, yet in 9-hole mode the waiting label and the combine button
    // are both hidden, and combine opens nothing.
    store->CurrentHeader.NumberHolesMode = 9;
    list->activate();
    EXPECT_FALSE(list->waitingForSecondNine());
    EXPECT_FALSE(list->combineShown());
    EXPECT_EQ(list->combine().kind, N::Nothing);
}

} // namespace
} // namespace bw
