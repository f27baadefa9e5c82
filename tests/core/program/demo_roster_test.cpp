// The sample roster and the roster to open next: a program that never had a roster
// chosen opens the sample roster; a user's choice is kept.
#include "program/demo_roster.h"
#include "program/program.h"

#include "common/text.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace bw {
namespace {

// Each test gets its own new folder under the system temp directory, and TearDown deletes it with
// everything the Program wrote there.
class DemoRosterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        home = std::filesystem::temp_directory_path().string() + "/bw-demo-XXXXXX";
        // mkdtemp rewrites the XXXXXX in home's own buffer, so home then names the folder it made;
        // a null result stops the test before a Program is built on a path that does not exist.
        ASSERT_NE(::mkdtemp(home.data()), nullptr);
    }
    void TearDown() override { std::filesystem::remove_all(home); }
    std::string home;
    // quiet has no scripted inputs and is passed to every start.
    ScriptedAsker quiet;
};

TEST_F(DemoRosterTest, NamesItselfTheRosterToOpenOnlyWhenNoneWasChosen) {
    struct Case {
        const char* lastBefore; // nullptr: no system file yet
        const char* lastAfter;
    };
    // Three cases where no real roster was chosen (no system file, "None", empty) must end on
    // DEMO, while a named choice stays whether or not its roster exists: CLUB is made below, GONE
    // never is.
    for (Case c : {Case{nullptr, "DEMO"}, Case{"None", "DEMO"}, Case{"", "DEMO"},
                   Case{"CLUB", "CLUB"}, Case{"GONE", "GONE"}}) {
        SCOPED_TRACE(c.lastBefore ? c.lastBefore : "(no system file)");
        // Each case starts from an empty folder, so the system file from the case before cannot
        // leak into this one.
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        {
            // p lives only in this block, so it is gone before next is built on the same folder; a
            // second Program over a folder in use is refused.
            Program p(home);
            ASSERT_TRUE(p.start(quiet, noProgress(), false));
            // CLUB is made in every case so that the CLUB case names a roster file that really
            // exists.
            ASSERT_TRUE(p.store.CreateRoster("CLUB", 18));
            if (c.lastBefore) {
                // The chosen name goes into the system record before makeDemoRoster runs, so the
                // demo sees it.
                ASSERT_TRUE(p.store.OpenSystemFile());
                p.store.CurrentSystem.LastRoster = c.lastBefore;
                ASSERT_TRUE(p.store.SaveSystemRecord());
            }
            DemoRosterOptions o;
            // Three golfers with two scores each are well inside the ranges tested below (1 to
            // 32767 golfers, 0 to 300 scores).
            o.golfers = 3;
            o.scores = 2;
            ASSERT_TRUE(makeDemoRoster(p, o).ok);
            p.exit();
        }
        // What the next start reads and opens.
        Program next(home);
        ASSERT_TRUE(next.start(quiet, noProgress(), false));
        // DEMO and CLUB both have roster files and open, but GONE has none, so OpenLastRoster is
        // expected to fail only for that case.
        EXPECT_EQ(next.store.OpenLastRoster(), std::string(c.lastAfter) != "GONE");
        // trim removes any spaces around the stored name before it is compared.
        EXPECT_EQ(trim(next.store.CurrentSystem.LastRoster), c.lastAfter);
        next.exit();
    }
}

// Each case sits one step outside a limit: 0 and 32768 golfers, -1 and 301 scores, and 10 holes
// where only 9 or 18 are allowed.
TEST_F(DemoRosterTest, RefusesCountsBeyondTheFormatAndMakesNothing) {
    struct Case {
        int golfers, scores, holes;
        const char* text;
    };
    // One started Program serves every case, since a refused count must write nothing.
    Program p(home);
    ASSERT_TRUE(p.start(quiet, noProgress(), false));
    for (Case c : {Case{0, 2, 18, "A sample roster holds 1 to 32767 golfers."},
                   Case{32768, 2, 18, "A sample roster holds 1 to 32767 golfers."},
                   Case{3, -1, 18, "A golfer holds 0 to 300 scores."},
                   Case{3, 301, 18, "A golfer holds 0 to 300 scores."},
                   Case{3, 2, 10, "A roster is for 9 or 18 holes."}}) {
        SCOPED_TRACE(c.text);
        DemoRosterOptions o;
        o.golfers = c.golfers;
        o.scores = c.scores;
        o.holes = c.holes;
        Outcome made = makeDemoRoster(p, o);
        EXPECT_FALSE(made.ok);
        EXPECT_EQ(made.message.text, c.text);
        // No DEMO.bw5 may exist, so the refusal has to come before any roster file is made.
        EXPECT_FALSE(std::filesystem::exists(p.store.rosterFilePath("DEMO", ".bw5")));
    }
    p.exit();
}

} // namespace
} // namespace bw
