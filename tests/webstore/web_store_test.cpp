/*
 * Tests the SQLite web store and the password and token helpers. Each StoreTest gets a fresh
 * temporary folder and a store file opened with creation allowed. The tests check that put methods
 * report whether anything changed and that removing golfers or credentials ends their sessions.
 * They also check that sign-ups, pending scores, sessions and failure counts keep their rules. The
 * last tests cover the file's journal mode and permissions, the refusal of missing or non-database
 * files, and the Argon2id hashes, hex tokens, keyed digests and secret comparison.
 */
#include "support/temp_folder.h"
#include "webstore/web_secrets.h"
#include "webstore/web_store.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace bw::web {
namespace {

// Members initialise in declaration order, so the folder exists before the path is built from it
// and the store opened; true lets openSqliteWebStore create the file.
struct StoreTest : ::testing::Test {
    test::TempFolder folder{"webstore"};
    std::string path = webStorePath(folder.path());
    std::unique_ptr<WebStore> store = openSqliteWebStore(path, true);
};

// Builds the same golfer on every call, so two calls compare equal. Its name and index carry a
// quote, markup and a star, which must come back unchanged.
WebGolfer golfer(const std::string& id) {
    WebGolfer g;
    g.id = id;
    g.name = "Ann O'Neil <b>";
    g.index = "12.3*";
    g.handicaps = {{"Hcp on Pine (Blue / Red)", "14"}, {"Hcp on Oak (White / Red)", "+2"}};
    g.scores = {{"2026-05-02", "Pine - Blue", 84, "I", true}, {"2026-04-30", "Oak", 90, "", false}};
    g.explain = {"10 scores on file.", "Handicap index: 12.3."};
    return g;
}

TEST_F(StoreTest, GolferComesBackAsStoredAndAnEqualPutChangesNothing) {
    EXPECT_TRUE(store->putGolfer(golfer("17")));
    EXPECT_EQ(store->golfer("17"), golfer("17"));
    // putGolfer returns false when the stored golfer already equals the new one, so a caller can
    // tell whether anything was written.
    EXPECT_FALSE(store->putGolfer(golfer("17")));
    WebGolfer changed = golfer("17");
    changed.scores[1].used = true;
    EXPECT_TRUE(store->putGolfer(changed));
    EXPECT_EQ(store->golfer("17"), changed);
    // The lines are replaced, not added to.
    changed.scores.pop_back();
    // Clearing every handicap must also be stored, and must not keep the old lines.
    changed.handicaps.clear();
    EXPECT_TRUE(store->putGolfer(changed));
    EXPECT_EQ(store->golfer("17"), changed);
    // An unknown id gives no value.
    EXPECT_FALSE(store->golfer("18"));
}

TEST_F(StoreTest, HostileTextsAreStoredAsData) {
    // An id and a name holding SQL quotes, statements and comment marks come back byte for byte,
    // and golferIds lists just this one row.
    WebGolfer g = golfer("1'); DROP TABLE golfers; --");
    g.name = "Robert'); DELETE FROM credentials; --";
    EXPECT_TRUE(store->putGolfer(g));
    EXPECT_EQ(store->golfer(g.id), g);
    EXPECT_EQ(store->golferIds(), std::vector<std::string>{g.id});
}

TEST_F(StoreTest, RemovingGolfersTakesTheirCredentialsAndSessions) {
    store->putGolfer(golfer("1"));
    store->putGolfer(golfer("2"));
    // Golfer 2 gets a credential and a session; removeGolfersExcept keeps only the listed ids and
    // returns how many golfers it removed, here 1.
    store->putCredential("2", {"$argon2id$x", "f"});
    store->putSession("d", {"2", "c", 100});
    EXPECT_EQ(store->removeGolfersExcept({"1"}), 1);
    EXPECT_EQ(store->golferIds(), std::vector<std::string>{"1"});
    EXPECT_FALSE(store->credential("2"));
    // The lookup at time 50 is before the session's expiry of 100, so its failure shows the
    // session went with the golfer.
    EXPECT_FALSE(store->session("d", 50));
}

TEST_F(StoreTest, CredentialsReportWhetherTheyChanged) {
    EXPECT_FALSE(store->putCredential("5", {})); // nothing to clear
    EXPECT_TRUE(store->putCredential("5", {"h1", "f1"}));
    // Putting the same hash and second field again reports no change.
    EXPECT_FALSE(store->putCredential("5", {"h1", "f1"}));
    store->putSession("old", {"5", "c", 100});
    EXPECT_TRUE(store->putCredential("5", {"h2", "f2"}));
    EXPECT_EQ(store->credential("5")->hash, "h2");
    EXPECT_FALSE(store->session("old", 50)); // a new password signs the golfer out
    store->putSession("s", {"5", "c", 100});
    EXPECT_TRUE(store->putCredential("5", {})); // access ends: signed out too
    EXPECT_FALSE(store->credential("5"));
    EXPECT_FALSE(store->session("s", 50));
}

TEST_F(StoreTest, TeesArePutAsAWholeList) {
    // putTees compares the whole list without regard to order and replaces it, so a shorter list
    // drops the missing tee.
    std::vector<WebTee> tees{{2, 1, "Oak - White", 0}, {1, 3, "Pine - Blue", 18}};
    EXPECT_TRUE(store->putTees(tees));
    EXPECT_FALSE(store->putTees({tees[1], tees[0]})); // same list in another order
    EXPECT_EQ(store->tees().size(), 2u);
    EXPECT_TRUE(store->putTees({tees[0]}));
    EXPECT_EQ(store->tees(), std::vector<WebTee>{tees[0]});
}

TEST_F(StoreTest, PagesAreReplacedWholeAndRemovedWhenNoLongerSaved) {
    EXPECT_TRUE(store->putPage({"{A}", "Ladder", "Text", "<pre>1</pre>", 5}));
    // Only the last field differs and that alone is not a change; a different html on the next
    // line is.
    EXPECT_FALSE(store->putPage({"{A}", "Ladder", "Text", "<pre>1</pre>", 9}));
    EXPECT_TRUE(store->putPage({"{A}", "Ladder", "Text", "<pre>2</pre>", 9}));
    EXPECT_TRUE(store->putPage({"{B}", "Cup", "Report/View", "<table></table>", 9}));
    EXPECT_EQ(store->page("{A}")->html, "<pre>2</pre>");
    EXPECT_EQ(store->pages().size(), 2u);
    EXPECT_TRUE(store->pages()[0].html.empty()); // the index does not carry the bodies
    // removePagesExcept keeps the listed ids and returns how many pages it removed.
    EXPECT_EQ(store->removePagesExcept({"{B}"}), 1);
    EXPECT_FALSE(store->page("{A}"));
}

TEST_F(StoreTest, PendingScoresAreSettledOnce) {
    // The id is 0 here; addPendingScore returns the id it assigns, and the second field is the
    // golfer id that scoresOf matches.
    PendingScore s{0, "7", "2026-05-01", 1, 2, 88, "", PendingStatus::Pending, "", 1000};
    const int64_t a = store->addPendingScore(s);
    // A hole-by-hole entry with score 0 is stored as a second, separate pending score.
    s.holes = "4,5,3";
    s.score = 0;
    const int64_t b = store->addPendingScore(s);
    auto pending = store->pendingScores();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].id, a); // oldest first
    EXPECT_EQ(pending[1].holes, "4,5,3");
    // Settling takes a score off the pending list but keeps it, with its status and reason, in the
    // golfer's own list.
    store->settleScore(a, PendingStatus::Refused, "This score is already in the roster.");
    store->settleScore(b, PendingStatus::Accepted, "");
    EXPECT_TRUE(store->pendingScores().empty());
    auto mine = store->scoresOf("7");
    ASSERT_EQ(mine.size(), 2u);
    // Score a, the refused one, comes second in scoresOf, the reverse of the pending order.
    EXPECT_EQ(mine[1].status, PendingStatus::Refused);
    EXPECT_EQ(mine[1].reason, "This score is already in the roster.");
    EXPECT_TRUE(store->scoresOf("8").empty());
}

TEST_F(StoreTest, SignUpsKeepTheLimitAndTheClosingTime) {
    // Going by the cases below, the sheet closes at time 1000 and takes at most 2 entries.
    const int64_t id = store->addSheet({0, "Cup", "2026-06-01", 1000, 2, 0});
    struct Case {
        const char* what;
        std::string golfer;
        int64_t now;
        bool withdraw;
        SignupResult expected;
    } cases[] = {
        {"first", "1", 10, false, SignupResult::Done},
        {"twice", "1", 11, false, SignupResult::Already},
        {"second", "2", 12, false, SignupResult::Done},
        {"over the limit", "3", 13, false, SignupResult::Full},
        {"withdraw", "1", 14, true, SignupResult::Done},
        {"withdraw again", "1", 15, true, SignupResult::NotSignedUp},
        {"room again", "3", 16, false, SignupResult::Done},
        {"closed", "4", 1000, false, SignupResult::Closed},
        {"closed withdraw", "3", 1001, true, SignupResult::Closed},
    };
    // Cases run in order on one sheet, so each expects the state the earlier ones left. The
    // withdrawal at 14 frees a place for golfer 3 at 16, and from time 1000 on both sign-up and
    // withdrawal give Closed.
    for (const Case& c : cases) {
        SignupResult r = c.withdraw ? store->withdraw(id, c.golfer, c.now)
                                    : store->signUp(id, {c.golfer, "G" + c.golfer, 0}, c.now);
        EXPECT_EQ(r, c.expected) << c.what;
    }
    EXPECT_EQ(store->signUp(id + 1, {"1", "", 0}, 0), SignupResult::NoSheet);
    auto entries = store->entries(id);
    // Entries keep the order of signing up, and the sheet's entry count matches them.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].golferId, "2");
    EXPECT_EQ(entries[1].golferId, "3");
    EXPECT_EQ(store->sheet(id)->entries, 2);
}

TEST_F(StoreTest, SessionsExpire) {
    // A session is valid only while now is before its expiry: at 499 it is found, at 500 it is
    // gone.
    store->putSession("digest", {"12", "csrf", 500});
    EXPECT_EQ(store->session("digest", 499)->who, "12");
    EXPECT_FALSE(store->session("digest", 500));
    EXPECT_FALSE(store->session("other", 0));
    store->putSession("digest2", {"admin", "c", 900});
    store->removeSession("digest2");
    EXPECT_FALSE(store->session("digest2", 0));
}

TEST_F(StoreTest, FailuresCountWithinTheirWindow) {
    // noteFailure returns the count for its key within the window, this failure included; keys
    // count separately.
    EXPECT_EQ(store->noteFailure("golfer:1", 100, 60), 1);
    EXPECT_EQ(store->noteFailure("golfer:1", 130, 60), 2);
    EXPECT_EQ(store->noteFailure("golfer:2", 130, 60), 1);
    // At 165 with a 60-second window, the failure at 100 falls out and the one at 130 stays.
    EXPECT_EQ(store->failures("golfer:1", 165, 60), 1); // the first one is out of the window
    store->clearFailures("golfer:1");
    EXPECT_EQ(store->failures("golfer:1", 165, 60), 0);
}

TEST_F(StoreTest, ARolledBackBatchLeavesNothing) {
    // Both the golfer and the setting written between begin and rollback are undone.
    store->begin();
    store->putGolfer(golfer("1"));
    store->putSetting("club", "Oak");
    store->rollback();
    EXPECT_FALSE(store->golfer("1"));
    EXPECT_FALSE(store->setting("club"));
}

TEST_F(StoreTest, TheFileIsInWriteAheadLogModeAndASecondConnectionSeesCommits) {
    store->putSetting("club", "Oak");
    // false opens the existing file without creating it, and this second connection reads what the
    // first committed.
    auto second = openSqliteWebStore(path, false);
    EXPECT_EQ(second->setting("club"), "Oak");
    std::ifstream f(path, std::ios::binary);
    std::string head(100, '\0');
    f.read(head.data(), 100);
    // In the SQLite header, byte 18 holds the file format write version.
    EXPECT_EQ(head[18], 2); // file format write version 2: WAL
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // Only the owner may read or write the store file.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(WebStoreOpen, AMissingStoreIsNotCreatedUnlessAskedAndAnUnreadableOneIsRefused) {
    test::TempFolder folder{"webstore"};
    // A missing file opened without creation throws WebStoreError. A file of 4096 'x' bytes is no
    // database and throws even with creation allowed.
    EXPECT_THROW(openSqliteWebStore(folder.path() + "none.db", false), WebStoreError);
    { std::ofstream(folder.path() + "junk.db") << std::string(4096, 'x'); }
    EXPECT_THROW(openSqliteWebStore(folder.path() + "junk.db", true), WebStoreError);
}

TEST(WebSecrets, PasswordHashesAreSaltedArgon2idAndVerify) {
    // secretsReady must hold before any hash or token below can be made.
    ASSERT_TRUE(secretsReady());
    const std::string a = hashPassword("birdie7"), b = hashPassword("birdie7");
    // Every hash carries the PHC-format Argon2id prefix: version 19, 19456 KiB of memory, 2
    // passes, 1 lane.
    EXPECT_EQ(a.rfind("$argon2id$v=19$m=19456,t=2,p=1$", 0), 0u) << a;
    EXPECT_NE(a, b); // each hash has its own salt
    EXPECT_TRUE(verifyPassword(a, "birdie7"));
    EXPECT_FALSE(verifyPassword(a, "birdie8"));
    // An empty or malformed stored hash verifies nothing instead of throwing.
    EXPECT_FALSE(verifyPassword("", "birdie7"));
    EXPECT_FALSE(verifyPassword("$argon2id$garbage", "birdie7"));
}

TEST(WebSecrets, TokensAndDigests) {
    // randomHex takes a byte count and gives two hex digits per byte, so 32 bytes make 64
    // characters.
    const std::string t = randomHex(32);
    EXPECT_EQ(t.size(), 64u);
    EXPECT_NE(t, randomHex(32));
    EXPECT_EQ(digestHex("x"), digestHex("x"));
    // digestHex takes an optional key, and different keys give different digests of the same text.
    EXPECT_NE(digestHex("x", "key1"), digestHex("x", "key2"));
    EXPECT_TRUE(sameSecret("abc", "abc"));
    EXPECT_FALSE(sameSecret("abc", "abd"));
    // Texts of different length never count as the same secret.
    EXPECT_FALSE(sameSecret("abc", "abcd"));
}

} // namespace
} // namespace bw::web
