// The roster run over a small roster in a temporary folder: what each golfer's
// records hold afterwards, the header dates, and the three kinds of run.
#include "common/text.h"
#include "handicap/handicap_run.h"
#include "handicap/handicap_settings.h"
#include "handicap/whs_expected.h"
#include "common/files.h"
#include "store/store_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bw::test {
namespace {

const Date kRev = dateFromParts(2026, 6, 15);
const Date kPrev = kRev - 25;

struct Posted {
    int daysAgo; // negative: after the revision date
    int adjusted;
    int course = 1;
    int tee = 1;
    float rating = 70.0f; // what the score holds before the run
    int slope = 113;
    uint8_t flags = 0;
};

// Records start, step and stop in order, beside the golfer labels.
class EventProgress : public NoProgress {
  public:
    explicit EventProgress(std::vector<std::string>& events) : events_(events) {}
    void start(const std::string& title, long range, int) override {
        events_.push_back(title + " " + std::to_string(range));
    }
    void step(long n) override { events_.push_back("step " + std::to_string(n)); }
    void stop() override { events_.push_back("stop"); }

  private:
    std::vector<std::string>& events_;
};

class HandicapRunTest : public StoreFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        openNewRoster("CLUB", 18);
        ASSERT_TRUE(courses->OpenCourseFile());
        // Course 1: tee 1 men 70.0/113, ladies 72.0/120; tee 2 men 68.0/130, ladies 70.0/125.
        CourseRecord c;
        c.clearAsNewCourse("0123456789abcdef0123456789abcdef");
        c.CourseHoles = 18;
        c.setTeeActive(1, 1);
        c.setTeeActive(2, 1);
        c.setRating(1, 0, 70.0f);
        c.setSlope(1, 0, 113);
        c.setRating(1, 1, 72.0f);
        c.setSlope(1, 1, 120);
        c.setRating(2, 0, 68.0f);
        c.setSlope(2, 0, 130);
        c.setRating(2, 1, 70.0f);
        c.setSlope(2, 1, 125);
        ASSERT_EQ(courses->appendCourse(c), 1);

        RosterHeader& h = store->CurrentHeader;
        h.HomeCourse = 1;
        h.HomeTee = {2, 1}; // home slopes: men 130, ladies 120
        h.SeasonStartDate = kRev - 35;
        h.LastRevisionDate = kRev - 60;
        h.PreviousRevisionDate = kRev - 90;
        h.RecalcNeeded = 1;
        ASSERT_TRUE(store->writeHeader());
    }

    void putGolfer(int slot, const std::string& first, int sex, const std::vector<Posted>& scores,
                   float index = 0, const std::string& indexScreen = "", float handicap = 0,
                   const std::string& handicapScreen = "") {
        GolferRecord g;
        g.RecordNumber = static_cast<int16_t>(slot);
        g.IDNum = slot;
        g.FirstName = first;
        g.LastName = "Player";
        g.Sex = static_cast<uint8_t>(sex);
        g.Index = index;
        g.IndexScreen = indexScreen;
        g.Handicap = handicap;
        g.HandicapScreen = handicapScreen;
        g.TotalScores = static_cast<int16_t>(scores.size());
        g.SeasonScores = g.NewScores = g.PreviousScores = 77;
        ASSERT_TRUE(store->writeGolfer(slot, g));
        ScoreHistory s;
        for (size_t i = 0; i < scores.size(); ++i) {
            ScoreEntry& e = s.at(static_cast<int>(i) + 1);
            e.CourseNumber = static_cast<int16_t>(scores[i].course);
            e.TeeNumber = static_cast<uint8_t>(scores[i].tee);
            e.Rating = scores[i].rating;
            e.Slope = static_cast<uint8_t>(scores[i].slope);
            e.ScoreDate = kRev - scores[i].daysAgo;
            e.AdjustedScore = static_cast<uint8_t>(scores[i].adjusted);
            e.ScoreFlags = scores[i].flags;
        }
        ASSERT_TRUE(store->writeScores(slot, s));
    }

    void putFreeSlot(int slot) {
        GolferRecord g;
        g.FirstName = "Gone";
        ASSERT_TRUE(store->writeGolfer(slot, g));
    }

    GolferRecord golfer(int slot) {
        GolferRecord g;
        store->readGolfer(slot, g);
        return g;
    }
    ScoreHistory scores(int slot) {
        ScoreHistory s;
        store->readScores(slot, s);
        return s;
    }
    std::vector<int> flagsOf(int slot, int count) {
        ScoreHistory s = scores(slot);
        std::vector<int> out;
        for (int p = 1; p <= count; ++p)
            out.push_back(s.at(p).ScoreFlags);
        return out;
    }

    // The standard roster of most tests.
    void putRoster() {
        // Slot 1, a man: position 1 is after the revision date (and would be the lowest);
        // positions 2..6 give 12, 8, 15, 10, 20. Position 3 still holds an old rating
        // (69.0 would give 9.0 and an index of 8.6) and is brought up to date; position 5
        // was used in the last run; position 6 is a tournament score.
        putGolfer(1, "Al", 0,
                  {{-2, 71},
                   {10, 82},
                   {20, 78, 1, 1, 69.0f, 113, ScoreUsed},
                   {30, 85},
                   {40, 80, 1, 1, 70.0f, 113, ScoreUsed | ScoreConsidered},
                   {50, 90, 1, 1, 70.0f, 113, ScoreTournament}},
                  5.0f, " 5.0 ", 6, "    6 ");
        putFreeSlot(2);
        // Slot 3, a lady with four scores and an index of 12.3 from an earlier run.
        putGolfer(3, "Bea", 1,
                  {{5, 90, 1, 1, 72.0f, 120, ScoreUsed | ScoreConsidered},
                   {6, 91, 1, 1, 72.0f, 120, ScoreConsidered},
                   {7, 92, 1, 1, 72.0f, 120},
                   {8, 93, 1, 1, 72.0f, 120, ScoreTournament}},
                  12.3f, "12.3 ", 14, "  14 ");
        // Slot 4, a man who never had an index.
        putGolfer(4, "Cy", 0, {});
        // Slot 5, a man already marked stale by an earlier run.
        putGolfer(5, "Di", 0, {{3, 80}, {4, 81}}, 12.3f, "12.3*", 14, "   14*");
    }
};

TEST_F(HandicapRunTest, AllGolfers) {
    putRoster();
    std::vector<std::string> events;
    EventProgress progress(events);

    HandicapRun run(*store, *courses);
    run.onGolfer([&](const std::string& name) { events.push_back(name); });
    HandicapRunResult r = run.calculateAll(kRev, kPrev, progress);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.message, Message::notice("Notice", "Calculation Finished"));
    EXPECT_FALSE(r.cancelled);
    EXPECT_EQ(r.golfers, 4);
    EXPECT_EQ(r.calculated, 1);
    EXPECT_EQ(r.tooFewScores, 3);
    const std::vector<std::string> expectedEvents = {
        "Calculating... 5", "Al Player", "step 1", "step 2", "step 3", "step 4", "step 5", "stop"};
    EXPECT_EQ(events, expectedEvents);

    // Lowest of 12, 8, 15, 10, 20 is 8: 7.68 -> 7.6; at the home slope 130: 8.74 -> 9.
    GolferRecord al = golfer(1);
    EXPECT_FLOAT_EQ(al.Index, 7.6f);
    EXPECT_EQ(al.IndexScreen, " 7.6 ");
    EXPECT_FLOAT_EQ(al.Handicap, 9);
    EXPECT_EQ(al.HandicapScreen, "    9 ");
    EXPECT_EQ(al.IndexChanged, 255);
    EXPECT_EQ(al.SeasonScores, 4);   // on or after kRev - 35
    EXPECT_EQ(al.NewScores, 1);      // after the new LastRevisionDate
    EXPECT_EQ(al.PreviousScores, 3); // after kRev - 25
    const std::vector<int> alFlags = {0, 0x80, 0x81, 0x80, 0x80, 0x82};
    EXPECT_EQ(flagsOf(1, 6), alFlags);
    EXPECT_FLOAT_EQ(scores(1).at(3).Rating, 70.0f);

    // Too few: the old index is kept and marked; the handicap is rebuilt from 12.3
    // at the ladies' home slope 120 (13.06 -> 13) and marked too.
    GolferRecord bea = golfer(3);
    EXPECT_EQ(bea.IndexScreen, "12.3*");
    EXPECT_FLOAT_EQ(bea.Index, 12.3f);
    EXPECT_FLOAT_EQ(bea.Handicap, 13);
    EXPECT_EQ(bea.HandicapScreen, "   13*");
    EXPECT_EQ(bea.SeasonScores, 4);
    const std::vector<int> beaFlags = {0x80, 0x80, 0, 0x02};
    EXPECT_EQ(flagsOf(3, 4), beaFlags);

    GolferRecord cy = golfer(4);
    EXPECT_EQ(cy.IndexScreen, "    *");
    EXPECT_EQ(cy.HandicapScreen, "     *");
    EXPECT_FLOAT_EQ(cy.Handicap, 40);
    EXPECT_EQ(cy.SeasonScores, 0);

    // A second stale run keeps a single mark; 12.3 at the men's 130: 14.15 -> 14.
    GolferRecord di = golfer(5);
    EXPECT_EQ(di.IndexScreen, "12.3*");
    EXPECT_EQ(di.HandicapScreen, "   14*");

    // The free slot is left as it was.
    GolferRecord gone = golfer(2);
    EXPECT_EQ(gone.RecordNumber, 0);
    EXPECT_EQ(trim(gone.FirstName), "Gone");

    ASSERT_TRUE(store->readHeader());
    EXPECT_EQ(store->CurrentHeader.LastRevisionDate, kRev);
    EXPECT_EQ(store->CurrentHeader.PreviousRevisionDate, kPrev);
    EXPECT_EQ(store->CurrentHeader.RecalcNeeded, 0);
}

TEST_F(HandicapRunTest, StoppedRunRevisesEarlierGolfersOnlyAndKeepsRecalcNeeded) {
    putRoster();
    ScriptedProgress progress(3); // the user stops while slot 3 is calculated
    HandicapRun run(*store, *courses);
    HandicapRunResult r = run.calculateAll(kRev, kPrev, progress);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(r.slotsDone, 3);
    EXPECT_EQ(r.slotCount, 5);
    EXPECT_EQ(r.message.text, "Calculation stopped: 3 of 5 golfer slots were calculated; the "
                              "others keep their old values.");
    EXPECT_EQ(progress.stops, 1);

    EXPECT_EQ(golfer(1).IndexScreen, " 7.6 ");
    EXPECT_NE(golfer(3).SeasonScores, 77);
    EXPECT_EQ(golfer(4).SeasonScores, 77);
    EXPECT_EQ(golfer(5).SeasonScores, 77);
    EXPECT_EQ(trim(golfer(4).HandicapScreen), ""); // not yet given "*"
    ASSERT_TRUE(store->readHeader());
    EXPECT_EQ(store->CurrentHeader.RecalcNeeded, 1);

    // Run again to the end: the roster is whole and no longer needs a run.
    r = run.calculateAll(kRev, kPrev);
    EXPECT_FALSE(r.cancelled);
    ASSERT_TRUE(store->readHeader());
    EXPECT_EQ(store->CurrentHeader.RecalcNeeded, 0);
    EXPECT_NE(golfer(5).SeasonScores, 77);
    EXPECT_EQ(trim(golfer(4).HandicapScreen), "*");
}

TEST_F(HandicapRunTest, UnchangedIndexClearsIndexChanged) {
    putRoster();
    HandicapRun run(*store, *courses);
    run.calculateAll(kRev, kPrev);
    run.calculateAll(kRev, kPrev);
    EXPECT_EQ(golfer(1).IndexChanged, 0);
}

TEST_F(HandicapRunTest, OneGolferChangesNoDatesOrCounts) {
    putRoster();
    const RosterHeader before = store->CurrentHeader;
    HandicapRun run(*store, *courses);
    HandicapRunResult r = run.calculateOne(1, kRev);
    EXPECT_TRUE(r.ok);
    GolferRecord al = golfer(1);
    EXPECT_EQ(al.IndexScreen, " 7.6 ");
    EXPECT_EQ(al.SeasonScores, 77);
    EXPECT_EQ(al.NewScores, 77);
    EXPECT_EQ(al.PreviousScores, 77);
    EXPECT_EQ(golfer(3).IndexScreen, "12.3 "); // other golfers untouched
    ASSERT_TRUE(store->readHeader());
    EXPECT_EQ(store->CurrentHeader.LastRevisionDate, before.LastRevisionDate);
    EXPECT_EQ(store->CurrentHeader.PreviousRevisionDate, before.PreviousRevisionDate);
    EXPECT_EQ(store->CurrentHeader.RecalcNeeded, 0);
    EXPECT_EQ(OneGolferButtonCaption(al), "Calculate Handicap for Al Player only");
}

TEST_F(HandicapRunTest, HistoryRun) {
    putRoster();
    const RosterHeader before = store->CurrentHeader;
    HandicapRun run(*store, *courses);
    // As of 15 days back, Al's scores at positions 3..6 remain: too few.
    // As of kRev - 5 Bea's four scores are all there but still too few.
    HandicapRunResult r = run.calculateHistory(kRev - 15);
    EXPECT_TRUE(r.ok);
    GolferRecord al = golfer(1);
    EXPECT_FLOAT_EQ(al.IndexHistory, 0);
    EXPECT_FLOAT_EQ(al.HandicapHistory, 0);
    EXPECT_FLOAT_EQ(al.Index, 5.0f); // current values stay
    EXPECT_EQ(al.IndexScreen, " 5.0 ");
    const std::vector<int> alFlags = {0, 0, 0, 0, 0x80, 0x02}; // only the used marks are cleared
    EXPECT_EQ(flagsOf(1, 6), alFlags);
    EXPECT_EQ(al.SeasonScores, 4); // counts are recounted in all-golfer runs

    r = run.calculateHistory(kRev);
    al = golfer(1);
    EXPECT_FLOAT_EQ(al.IndexHistory, 7.6f);
    EXPECT_FLOAT_EQ(al.HandicapHistory, 9);
    EXPECT_FLOAT_EQ(al.Index, 5.0f);
    EXPECT_EQ(flagsOf(1, 6), alFlags); // a history run writes no marks

    ASSERT_TRUE(store->readHeader());
    EXPECT_EQ(store->CurrentHeader.HistoryDate, kRev);
    EXPECT_EQ(store->CurrentHeader.LastRevisionDate, before.LastRevisionDate);
    EXPECT_EQ(store->CurrentHeader.PreviousRevisionDate, before.PreviousRevisionDate);
}

TEST_F(HandicapRunTest, EditedCourseReachesEveryScoreOnItsTee) {
    putGolfer(
        1, "Al", 0,
        {{1, 80}, {2, 81, 1, 2, 68.0f, 130}, {3, 82, 0, 1, 71.5f, 121}, {4, 83, 1, 0}, {5, 84}});
    CourseRecord c = courses->peekCourse(1);
    c.setRating(1, 0, 71.0f);
    c.setSlope(1, 0, 125);
    ASSERT_TRUE(courses->writeCourse(1, c));
    HandicapRun run(*store, *courses);
    // A history run writes no marks: the refreshed scores are written on their own.
    run.calculateHistory(kRev);
    EXPECT_NE(golfer(1).IndexHistory, 0.0f);
    ScoreHistory s = scores(1);
    EXPECT_FLOAT_EQ(s.at(1).Rating, 71.0f);
    EXPECT_EQ(s.at(1).Slope, 125);
    EXPECT_FLOAT_EQ(s.at(2).Rating, 68.0f); // tee 2 unchanged
    EXPECT_EQ(s.at(2).Slope, 130);
    EXPECT_FLOAT_EQ(s.at(3).Rating, 71.5f); // away course: its own values
    EXPECT_EQ(s.at(3).Slope, 121);
    EXPECT_FLOAT_EQ(s.at(4).Rating, 71.0f); // tee 0 is read as tee 1
    EXPECT_EQ(s.at(4).Slope, 125);
}

TEST_F(HandicapRunTest, CustomMethod) {
    RosterHeader& h = store->CurrentHeader;
    h.HandicapMode = 100;
    h.HandicapPercent = 100;
    h.HandicapNumScores = 3;
    h.HandicapMinScores = 2;
    h.HandicapDropHigh[0] = 1; // one score: no handicap
    h.HandicapDecimalStyle = 1;
    h.HandicapNoSlopeInFinalCalc = -1;
    // Differentials 10, 12, 8 (on tee 1, 70.0/113): average 10.0.
    putGolfer(1, "Al", 0, {{1, 80}, {2, 82}, {3, 78}, {4, 60}}, 0, "", 10.0f, "  10.0 ");
    putGolfer(3, "Bea", 1, {{1, 90, 1, 1, 72.0f, 120}}, 0, "", 9.5f, "  9.5 ");
    HandicapRun run(*store, *courses);
    run.calculateAll(kRev, kPrev);
    GolferRecord al = golfer(1);
    EXPECT_FLOAT_EQ(al.Handicap, 10.0f);
    EXPECT_EQ(al.HandicapScreen, " 10.0 ");
    EXPECT_EQ(al.IndexScreen, "     ");
    EXPECT_EQ(al.IndexChanged, 0); // the handicap is what it was
    const std::vector<int> alFlags = {0x81, 0x81, 0x81, 0};
    EXPECT_EQ(flagsOf(1, 4), alFlags);
    // One score drops itself: the stale marks only, no handicap of 40.
    GolferRecord bea = golfer(3);
    EXPECT_EQ(bea.IndexScreen, "    *");
    EXPECT_EQ(bea.HandicapScreen, "  9.5*");
    EXPECT_FLOAT_EQ(bea.Handicap, 9.5f);

    h.HandicapPercent = 90; // 9.0 now
    run.calculateAll(kRev, kPrev);
    EXPECT_EQ(golfer(1).IndexChanged, 255);
    EXPECT_EQ(golfer(1).HandicapScreen, "  9.0 ");
}

TEST_F(HandicapRunTest, NineHoleMarkCutToTheIndexField) {
    RosterHeader& h = store->CurrentHeader;
    h.NumberHolesMode = 9;
    h.IndexCeiling = {18.2f, 25.0f};
    // Away scores rated 70.1 at 113: differentials 21.9 and 29.9; 21.9 x 0.96 = 21.02.
    std::vector<Posted> posted = {{1, 92, 0, 1, 70.1f, 113}};
    for (int d = 2; d <= 5; ++d)
        posted.push_back({d, 100, 0, 1, 70.1f, 113});
    putGolfer(1, "Bea", 1, posted);
    HandicapRun run(*store, *courses);
    run.calculateAll(kRev, kPrev);
    GolferRecord bea = golfer(1);
    EXPECT_FLOAT_EQ(bea.Index, 21.0f);
    EXPECT_EQ(bea.IndexScreen, "21.0N");     // 21.0NL keeps its first five characters
    EXPECT_EQ(bea.HandicapScreen, "  22NL"); // 21.0 at the ladies' home slope 120: 22.3
}

} // namespace
} // namespace bw::test

namespace bw::test {
namespace {

// The World Handicap System run over the same roster: each golfer replayed by date.
TEST_F(HandicapRunTest, WorldHandicapSystemRun) {
    store->CurrentHeader.HandicapMode = kMethodWhs;
    putRoster();
    HandicapRun run(*store, *courses);
    HandicapRunResult r = run.calculateAll(kRev, kPrev);
    ASSERT_TRUE(r.ok) << r.message.text;
    EXPECT_EQ(r.calculated, 2);

    // A score keeps the rating of its day: position 3 (69.0) gives 9.0, the lowest of
    // 12, 9, 15, 10, 20 with five differentials and no adjustment. At the men's home
    // tee (68.0/130, no pars) 9.0 x 130 / 113 = 10.35 -> 10.
    GolferRecord al = golfer(1);
    EXPECT_FLOAT_EQ(al.Index, 9.0f);
    EXPECT_EQ(al.IndexScreen, " 9.0 ");
    EXPECT_FLOAT_EQ(al.Handicap, 10);
    EXPECT_EQ(al.HandicapScreen, "   10 ");
    EXPECT_EQ(al.WhsLowIndex, "      "); // no low index below 20 scores
    EXPECT_EQ(al.WhsCap, " ");
    EXPECT_FLOAT_EQ(scores(1).at(3).Rating, 69.0f);
    const std::vector<int> alFlags = {0, 0x80, 0x81, 0x80, 0x80, 0x82};
    EXPECT_EQ(flagsOf(1, 6), alFlags);

    // Ladies' scores at 72.0/120: 17.0 (16.95 rounded up), 17.9, 18.8, 19.8; four
    // differentials: the lowest less 1.0. At the ladies' home tee (72.0/120): 16.99 -> 17.
    GolferRecord bea = golfer(3);
    EXPECT_EQ(bea.IndexScreen, "16.0 ");
    EXPECT_FLOAT_EQ(bea.Handicap, 17);

    // Cy has no scores and no index of his own.
    EXPECT_EQ(golfer(4).IndexScreen, "    *");
    EXPECT_EQ(golfer(4).HandicapScreen, "     *");

    // The history run as of 25 days before: Al's three rounds, the lowest (10.0) less 2.0.
    HandicapRunResult h = run.calculateHistory(kRev - 25);
    ASSERT_TRUE(h.ok);
    EXPECT_FLOAT_EQ(golfer(1).IndexHistory, 8.0f);
}

TEST_F(HandicapRunTest, WorldHandicapSystemRunRefusesABadExpectedNineTable) {
    store->CurrentHeader.HandicapMode = kMethodWhs;
    putRoster();
    ASSERT_TRUE(writeWholeFile(env.AppFolder + whs::kExpectedNineFile, "14.0,x\n"));
    const auto before = readWholeFile(store->rosterFilePath("CLUB", ".bwg"));
    HandicapRun run(*store, *courses);
    HandicapRunResult r = run.calculateAll(kRev, kPrev);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.text.find("line 1"), std::string::npos) << r.message.text;
    EXPECT_EQ(readWholeFile(store->rosterFilePath("CLUB", ".bwg")), before);
}

} // namespace
} // namespace bw::test
