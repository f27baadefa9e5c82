/*
 * Tests that synchronize moves pending scores from a SQLite web store into a demo roster and sends
 * golfers' public data back up. The fixture builds a seeded four-golfer roster, marks it as on the
 * web in its header, and gives three golfers web flags and passwords. It then opens a fresh store
 * in the test's temporary folder. The tests cover refusal reasons for bad scores, one-time upload
 * of data and credentials, a roster that is not on the web, and write failures injected through
 * WriteFaults at each step.
 */
#include "common/asker.h"
#include "program/demo_roster.h"
#include "program/program.h"
#include "support/temp_folder.h"
#include "support/write_faults.h"
#include "webstore/web_secrets.h"
#include "webstore/web_store.h"
#include "websync/web_sync.h"

#include <gtest/gtest.h>

namespace bw::web {
namespace {

// Each test gets its own temporary folder, program, roster and store, so no state carries over
// between tests.
class SyncTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The program has to start before makeDemoRoster can build a roster in its data folder.
        ASSERT_TRUE(program.start(asker, noProgress(), false));
        DemoRosterOptions o;
        o.golfers = 4;
        o.scores = 8;
        o.seed = 3;
        // A fixed seed makes the generated golfers and scores the same on every run, so the tests
        // can rely on them.
        o.until = dateFromParts(2026, 6, 1);
        ASSERT_TRUE(makeDemoRoster(program, o).ok);
        ASSERT_TRUE(program.store.openRoster("DEMO"));
        // synchronize refuses a roster whose header has this flag at 0 (see the third test), so it
        // is set and written to disk here.
        program.store.CurrentHeader.InternetFlag = 1;
        ASSERT_TRUE(program.store.writeHeader());
        setGolfer(1001, 1, "birdie7");
        setGolfer(1002, 0, "eagle99");
        // The tests expect 1003 to have web access but no credential. Golfer 1004 is not changed
        // here, yet it still goes up on the first sync.
        setGolfer(1003, 1, "QBlankPwdQ");
        store = openSqliteWebStore(webStorePath(folder.path()), true);
    }
    void setGolfer(int id, int webFlags, const std::string& password) {
        // Slots are numbered from 1, so a slot of 0 or less means the ID was not found.
        const int slot = program.store.FindGolferById(id);
        ASSERT_GT(slot, 0);
        GolferRecord g;
        ASSERT_TRUE(program.store.readGolfer(slot, g));
        g.WebFlags = static_cast<int16_t>(webFlags);
        g.Password = password;
        ASSERT_TRUE(program.store.writeGolfer(slot, g));
    }
    ScoreHistory scoresOf(int id) {
        ScoreHistory h;
        program.store.readScores(program.store.FindGolferById(id), h);
        return h;
    }

    test::TempFolder folder{"websync"};
    ScriptedAsker asker;
    Program program{folder.path()};
    std::unique_ptr<WebStore> store;
};

TEST_F(SyncTest, EachPendingScoreIsAcceptedOrRefusedWithItsReason) {
    // A round like one the golfer played (so not an unusual score), on a library course.
    const ScoreHistory before = scoresOf(1001);
    // Takes the first of positions 1 to 8 that has a library course. Copying its course, tee and
    // score gives a round that the score check does not flag as unusual.
    ScoreEntry like;
    for (int p = 1; p <= 8 && like.CourseNumber <= 0; ++p)
        like = before.at(p);
    ASSERT_GT(like.CourseNumber, 0);
    const int c = like.CourseNumber, t = like.TeeNumber, s = like.AdjustedScore;
    std::string card; // strokes adding up to the round's total
    for (int h = 0; h < 18; ++h)
        card += (h ? "," : "") + std::to_string(s / 18 + (h < s % 18 ? 1 : 0));
    // A score 60 above a played round triggers the unusual-score question, and that question text
    // becomes the refusal reason.
    const std::string unusual = "You have entered an Adjusted Gross Score of " +
                                std::to_string(s + 60) + ".  Is this correct?";
    struct Case {
        const char* golfer;
        const char* date;
        int course, tee, score;
        std::string holes;
        const char* refusal; // nullptr: accepted
    } cases[] = {
        {"1001", "2026-05-20", c, t, s, "", nullptr},
        {"1001", "2026-05-20", c, t, s, "", "This score is already in the roster."},
        {"999", "2026-05-20", c, t, s, "", "No golfer with ID 999 is in the roster."},
        {"10x1", "2026-05-20", c, t, s, "", "No golfer with ID 10x1 is in the roster."},
        {"1002", "2026-05-20", c, t, s, "", "The golfer has no website access."},
        {"1001", "2026-02-30", c, t, s, "", "The date 2026-02-30 cannot be read."},
        {"1001", "2079-01-01", c, t, s, "", "The date is in the future."},
        {"1001", "2026-05-21", 99, 1, s, "",
         "The course and tee are not in the roster's course list."},
        {"1001", "2026-05-21", c, t, 250, "",
         "You have NOT entered a correct Adjusted Gross Score. Score cannot be saved."},
        {"1001", "2026-05-21", c, t, s + 60, "", unusual.c_str()},
        {"1001", "2026-05-21", c, t, 0, "4,4", "The card needs strokes for 18 holes."},
        {"1001", "2026-05-21", c, t, 0, "4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,x",
         "Hole 18: not a number of strokes."},
        {"1001", "2026-05-22", c, t, 0, card, nullptr},
    };
    // The check below pairs settled rows with cases after sorting by id, so it relies on the store
    // giving ids in the order they were added. Case 2 repeats case 1 and is refused as a
    // duplicate.
    for (const Case& c : cases)
        store->addPendingScore({0, c.golfer, c.date, c.course, c.tee, c.score, c.holes,
                                PendingStatus::Pending, "", 1});
    // One sync settles every pending row. Only case 1 and the card-only round on 2026-05-22 (score
    // 0, strokes from the card) are accepted.
    const SyncResult r = synchronize(program, *store);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.accepted, 2);
    EXPECT_EQ(r.refused, static_cast<int>(std::size(cases)) - 2);
    // Refused scores also leave the pending list; they stay in the store with their status and
    // reason.
    EXPECT_TRUE(store->pendingScores().empty());

    std::vector<PendingScore> settled;
    // The store is searched under every golfer ID the cases use, including IDs that are not in the
    // roster.
    for (const char* id : {"1001", "999", "10x1", "1002"})
        for (const auto& s : store->scoresOf(id))
            settled.push_back(s);
    std::sort(settled.begin(), settled.end(),
              [](const PendingScore& a, const PendingScore& b) { return a.id < b.id; });
    ASSERT_EQ(settled.size(), std::size(cases));
    for (size_t i = 0; i < settled.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::string(c.golfer) + " " + c.date);
        EXPECT_EQ(settled[i].status, c.refusal ? PendingStatus::Refused : PendingStatus::Accepted);
        EXPECT_EQ(settled[i].reason, c.refusal ? c.refusal : "");
    }

    // Both accepted rounds are internet scores of the golfer, at their dates.
    const ScoreHistory h = scoresOf(1001);
    std::vector<std::string> internet;
    // Only the accepted rounds fall between 2026-05-20 and 2026-05-22 with the internet flag, so
    // the newer round comes first in the history.
    for (int p = 1; p <= 10; ++p)
        if (h.at(p).ScoreFlags & ScoreInternet && h.at(p).ScoreDate >= dateFromParts(2026, 5, 20) &&
            h.at(p).ScoreDate <= dateFromParts(2026, 5, 22)) {
            EXPECT_EQ(scoreTypeLetters(h.at(p).ScoreFlags), "I");
            EXPECT_EQ(h.at(p).CourseNumber, c);
            internet.push_back(formatDate(h.at(p).ScoreDate, "YYYY-MM-DD"));
        }
    EXPECT_EQ(internet, (std::vector<std::string>{"2026-05-22", "2026-05-20"}));
}

TEST_F(SyncTest, PublicDataGoesUpOnceAndOnlyForGolfersWithWebAccess) {
    SyncResult first = synchronize(program, *store);
    ASSERT_TRUE(first.ok) << first.error;
    // 1002 has no web access, so it is left out.
    EXPECT_EQ(store->golferIds(), (std::vector<std::string>{"1001", "1003", "1004"}));
    auto g = store->golfer("1001");
    ASSERT_TRUE(g);
    EXPECT_FALSE(g->scores.empty());
    // No more than 20 scores go up per golfer.
    EXPECT_LE(g->scores.size(), 20u);
    EXPECT_FALSE(g->explain.empty());
    EXPECT_FALSE(store->tees().empty());
    // Only a chosen password gives a credential, and only as a hash.
    ASSERT_TRUE(store->credential("1001"));
    // The stored value is a hash that verifies against the password; the password itself is not
    // stored.
    EXPECT_TRUE(verifyPassword(store->credential("1001")->hash, "birdie7"));
    EXPECT_FALSE(store->credential("1003"));
    EXPECT_FALSE(store->credential("1002"));

    const std::string hash = store->credential("1001")->hash;
    SyncResult second = synchronize(program, *store);
    ASSERT_TRUE(second.ok);
    // With nothing changed in the roster, the second run changes nothing, and the hash is not
    // recomputed.
    EXPECT_EQ(second.changes(), 0);
    EXPECT_EQ(syncReport(second), "The website was up to date: nothing changed.");
    EXPECT_EQ(store->credential("1001")->hash, hash); // not hashed again

    setGolfer(1001, 1, "albatross1");
    // Taking away 1004's access removes it from the website on the next sync, while 1001's new
    // password replaces its credential.
    setGolfer(1004, 0, "x");
    SyncResult third = synchronize(program, *store);
    EXPECT_EQ(third.credentialsChanged, 1);
    EXPECT_EQ(third.golfersRemoved, 1);
    EXPECT_TRUE(verifyPassword(store->credential("1001")->hash, "albatross1"));
    EXPECT_FALSE(verifyPassword(store->credential("1001")->hash, "birdie7"));
}

TEST_F(SyncTest, ARosterNotOnTheWebIsRefusedAndNothingMoves) {
    // The flag is changed only in memory and never written, yet synchronize still refuses before
    // moving anything either way.
    program.store.CurrentHeader.InternetFlag = 0;
    store->addPendingScore({0, "1001", "2026-05-20", 1, 1, 88, "", PendingStatus::Pending, "", 1});
    SyncResult r = synchronize(program, *store);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, kNotOnWebText);
    EXPECT_EQ(store->pendingScores().size(), 1u);
    EXPECT_TRUE(store->golferIds().empty());
}

// A write that fails at any step leaves either the roster as it was with every score
// pending, or (a failure the roster recovers from) both scores in and accepted.
TEST_F(SyncTest, AFailedWriteLeavesTheScoresPendingOrAllIn) {
    const ScoreHistory h = scoresOf(1001);
    ScoreEntry like;
    for (int p = 1; p <= 8 && like.CourseNumber <= 0; ++p)
        like = h.at(p);
    // Two rounds on different dates, so neither is refused as a duplicate.
    for (const char* date : {"2026-05-20", "2026-05-21"})
        store->addPendingScore({0, "1001", date, like.CourseNumber, like.TeeNumber,
                                like.AdjustedScore, "", PendingStatus::Pending, "", 1});
    // The roster's bytes are saved so each run can be compared against, and restored to, the
    // starting state.
    const test::RosterBytes before = test::rosterBytes(program.env.DataFolder, "DEMO");
    int refusedRuns = 0;
    // Step n makes the n-th write fail. The loop ends at the first step with no fault fired,
    // meaning the sync finished without reaching step n.
    for (long step = 1; step < 200; ++step) {
        SCOPED_TRACE("write step " + std::to_string(step));
        WriteFaults::failAt(step);
        const SyncResult r = synchronize(program, *store);
        // fired is read before clear resets the fault state.
        const bool fired = WriteFaults::fired();
        WriteFaults::clear();
        if (r.ok) {
            EXPECT_EQ(r.accepted, 2);
            EXPECT_TRUE(store->pendingScores().empty());
            EXPECT_NE(test::rosterBytes(program.env.DataFolder, "DEMO"), before);
            // A successful run where the fault fired is one the roster recovered from. The roster
            // bytes and the store's statuses are reset so the next step starts from the same
            // state.
            if (!fired) break;
            // Start again from the roster and store as they were.
            ASSERT_TRUE(program.store.closeRoster());
            test::restoreRosterBytes(program.env.DataFolder, "DEMO", before);
            ASSERT_TRUE(program.store.openRoster("DEMO"));
            for (const auto& s : store->scoresOf("1001"))
                store->settleScore(s.id, PendingStatus::Pending, "");
            continue;
        }
        ++refusedRuns;
        EXPECT_EQ(store->pendingScores().size(), 2u);
        ASSERT_TRUE(program.store.closeRoster());
        // Reopening must give back exactly the saved bytes, and both scores must still be pending.
        ASSERT_TRUE(program.store.openRoster("DEMO")); // applies a journal left behind
        EXPECT_EQ(test::rosterBytes(program.env.DataFolder, "DEMO"), before);
    }
    // At least one injected fault must cause the sync to be refused, so the refused path is
    // actually tested.
    EXPECT_GT(refusedRuns, 0);
}

} // namespace
} // namespace bw::web
