/*
 * Tests the delimited-text import. Each run parses text with parseDelimitedText, turns column keys
 * into field numbers through an ImportFieldList built from the store's current header, and passes
 * both to TransferRecords with a fixed clock and a scripted asker. The fixture's roster CLUB holds
 * John Smith (ID 101) in slot 1, Mary Jones (102) in slot 2 and Ann Lee (104) in slot 4, with slot
 * 3 free, and its files are closed before each test body. The checks follow a row from matching a
 * golfer by ID or by name, through field conversion and score posting, to the counts and error
 * lines gathered in the results text.
 */
#include "transfer/import_transfer.h"
#include "transfer_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bw {
namespace {

// Returned by opt.now in every run, so an undated score gets a known date that a test can compare
// exactly.
const Date kNow = dateFromParts(2025, 6, 1, 9, 30);

class ImportTransfer : public test::TransferFixture {
  protected:
    void SetUp() override {
        TransferFixture::SetUp();
        createRoster(*store, "CLUB");
        putGolfer(*store, 1, 101, "John", "Smith");
        // The trailing 1 given for Mary and Ann is the sex value the tests below treat as a woman:
        // Mary's scores land on tee 2 and her Sex stays 1.
        putGolfer(*store, 2, 102, "Mary", "Jones", 1);
        putGolfer(*store, 4, 104, "Ann", "Lee", 1);
        // A default record has RecordNumber 0, which marks slot 3 free; the first test checks that
        // new golfers are appended after slot 4 instead of filling it.
        GolferRecord free; // slot 3 is free
        ASSERT_TRUE(store->writeGolfer(3, free));
        // Closed here so each run starts from closed files; tests that touch the store directly
        // open and close them around their own writes.
        store->CloseRosterFiles();
    }

    // One key per column, in column order: list.find maps each key to its field number, so a
    // repeated key such as two "score" columns gives two columns the same field. allowDuplicates
    // is passed on so the run keeps scores already in a golfer's history.
    ImportResult run(const std::string& text, const std::vector<std::string>& keys,
                     bool allowDuplicates = false) {
        auto parsed = parseDelimitedText(text, DelimitedFormat{});
        ImportFieldList list(store->CurrentHeader);
        std::vector<int> fields;
        for (const auto& k : keys)
            fields.push_back(list.find(k));
        ImportRunOptions opt;
        opt.now = [] { return kNow; };
        opt.allowDuplicates = allowDuplicates;
        // Reset before each run, so asker.shown holds only this run's notices, not those of
        // earlier runs in the same test.
        asker = ScriptedAsker{};
        return TransferRecords(*store, "CLUB", parsed.table, fields, list, asker, noProgress(),
                               opt);
    }

    // Number of golfer slots in the store, used to tell whether a row was appended.
    int slots() { return store->GolferSlotCount(); }

    ScriptedAsker asker; // the notices of the last run
};

TEST_F(ImportTransfer, MatchesByNameAddsScoresAndAppendsNewGolfers) {
    // "smith,JOHN" still finds John Smith, so name matching ignores case, and the "*" after 85 is
    // dropped before the score is read.
    auto r = run("smith,JOHN,85*,71.5,128,4/2/2025\n"
                 "Brown,Pat,90,70.1,120,4/3/2025\n",
                 {"last", "first", "score", "rating", "slope", "date"});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.updated, 1);
    EXPECT_EQ(r.added, 1);
    // rfind with position 0 can only match at the start, so this checks that the results text
    // opens with the three counts.
    EXPECT_EQ(r.results.rfind("1 records updated\n1 golfers added\n2 records transfered\n", 0), 0u)
        << r.results;

    GolferRecord john = golfer(*store, 1);
    EXPECT_EQ(trim(john.LastName), "smith"); // the file's spelling is copied over
    EXPECT_EQ(john.TotalScores, 1);
    // at(1) is the newest score; with no course column it gets course 0, and John, a man, gets tee
    // 1.
    ScoreEntry s = scores(*store, 1).at(1);
    EXPECT_EQ(s.AdjustedScore, 85);
    EXPECT_FLOAT_EQ(s.Rating, 71.5f);
    EXPECT_EQ(s.Slope, 128);
    EXPECT_EQ(s.CourseNumber, 0);
    EXPECT_EQ(s.TeeNumber, 1);
    EXPECT_DOUBLE_EQ(s.ScoreDate, dateFromParts(2025, 4, 2));

    // The new golfer goes after the last slot (the free slot 3 is not reused),
    // marked to print, with the next free ID.
    EXPECT_EQ(slots(), 5);
    GolferRecord pat = golfer(*store, 5);
    EXPECT_EQ(pat.RecordNumber, 5);
    EXPECT_EQ(trim(pat.FirstName), "Pat");
    EXPECT_EQ(pat.PrintFlag, 255);
    // IDs 101, 102 and 104 are in use, so 103 is the lowest free one.
    EXPECT_EQ(pat.IDNum, 103);
    EXPECT_EQ(golfer(*store, 3).RecordNumber, 0);
    // The run leaves RecalcNeeded set in the store's header after changing the roster.
    EXPECT_EQ(store->CurrentHeader.RecalcNeeded, 1);
}

TEST_F(ImportTransfer, ScoresAlreadyInTheHistoryAreSkipped) {
    const std::vector<std::string> keys = {"id", "score", "rating", "slope", "date", "tournament"};
    const std::string row = "101,85,71.5,128,4/2/2025,T\n";
    // "T" in the tournament column sets the score's type, the fifth value compared for duplicates
    // below.
    ASSERT_TRUE(run(row, keys).ok);
    ASSERT_EQ(golfer(*store, 1).TotalScores, 1);

    // The same file again posts nothing and says so.
    auto again = run(row, keys);
    ASSERT_TRUE(again.ok);
    // The second run's row equals the posted score in date, score, rating, slope and type, so it
    // lands in scoresSkipped rather than being posted.
    EXPECT_EQ(again.scoresAdded, 0);
    EXPECT_EQ(again.scoresSkipped, 1);
    EXPECT_NE(again.results.find("1 scores already in the history skipped\n"), std::string::npos)
        << again.results;
    EXPECT_EQ(golfer(*store, 1).TotalScores, 1);

    // A score that differs in any one of the five values is a new score.
    struct Case {
        const char* name;
        std::string row;
    } differ[] = {
        {"day", "101,85,71.5,128,4/3/2025,T"},    {"score", "101,86,71.5,128,4/2/2025,T"},
        {"rating", "101,85,71.6,128,4/2/2025,T"}, {"slope", "101,85,71.5,127,4/2/2025,T"},
        {"type", "101,85,71.5,128,4/2/2025,"},
    };
    // John's score count so far; each row below differs in one value and adds one score, ending at
    // 6.
    int total = 1;
    for (const auto& c : differ) {
        SCOPED_TRACE(c.name);
        auto r = run(c.row + "\n", keys);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.scoresSkipped, 0);
        EXPECT_EQ(golfer(*store, 1).TotalScores, ++total);
    }

    // Asked to, the import keeps every row's scores.
    auto kept = run(row, keys, true);
    // With allowDuplicates the identical row is posted again, giving total + 1 scores.
    EXPECT_EQ(kept.scoresAdded, 1);
    EXPECT_EQ(kept.scoresSkipped, 0);
    EXPECT_EQ(golfer(*store, 1).TotalScores, total + 1);
}

TEST_F(ImportTransfer, MatchesByIdAndRefusesRowsWithoutOne) {
    // ID 102 updates Mary; 777 matches no one and is added; 0, an empty cell and 1234567890 are
    // refused, and the last also fails conversion, giving its own error line as well.
    auto r = run("102,Comment for Mary\n"
                 "777,New by ID\n"
                 "0,zero\n"
                 ",empty\n"
                 "1234567890,too long\n",
                 {"id", "comments"});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.updated, 1);
    EXPECT_EQ(r.added, 1);
    EXPECT_EQ(trim(golfer(*store, 2).Comments), "Comment for Mary");
    GolferRecord added = golfer(*store, 5);
    EXPECT_EQ(added.IDNum, 777); // a new golfer by ID, even without names
    EXPECT_EQ(trim(added.LastName), "");
    // Rows 3, 4 and 5 are the refused ones; record numbers in the messages count data rows from 1.
    for (int rec : {3, 4, 5})
        EXPECT_NE(r.results.find("Cannot import record #" + std::to_string(rec) +
                                 ". ID Number required.\n"),
                  std::string::npos)
            << rec;
    EXPECT_NE(r.results.find(
                  "Error importing 'ID# - Player's ID number' for record #5. Data->1234567890"),
              std::string::npos);
    // Only the 777 row was appended after slot 4.
    EXPECT_EQ(slots(), 5);
}

TEST_F(ImportTransfer, EmptyNameCellsNeverBlankAName) {
    // Empty name cells leave the stored names as they were, while a filled cell (Maria) replaces
    // the first name.
    auto r = run("101,,\n102,Maria,\n", {"id", "first", "last"});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.updated, 2);
    EXPECT_EQ(trim(golfer(*store, 1).FirstName), "John");
    EXPECT_EQ(trim(golfer(*store, 1).LastName), "Smith");
    EXPECT_EQ(trim(golfer(*store, 2).FirstName), "Maria");
    EXPECT_EQ(trim(golfer(*store, 2).LastName), "Jones");
}

TEST_F(ImportTransfer, NamesAreRequiredWithoutAnIdColumn) {
    // Without an ID column a row needs both names: "Doe," has only a last name, ",Poe" only a
    // first name, and only "Lin,Amy" is added.
    auto r = run("Doe,\n,Poe\nLin,Amy\n", {"last", "first"});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.added, 1);
    // The refusal shows the names padded, first to 11 characters and last to 16, the same widths
    // used for the name fields at the end of this file.
    EXPECT_NE(r.results.find(
                  "Cannot import record #1. First name and last name required.  First:           "
                  "  Last:Doe             \n"),
              std::string::npos)
        << r.results;
    EXPECT_NE(r.results.find(
                  "Cannot import record #2. First name and last name required.  First:Poe        "
                  "  Last:                \n"),
              std::string::npos);
    EXPECT_EQ(slots(), 5);
    // The refused rows took the next free IDs (103, 105) before they were refused.
    EXPECT_EQ(golfer(*store, 5).IDNum, 106);

    // With neither an ID column nor a last-name column the run is refused as a whole: ok is false
    // and the message carries the cannot-import title and text.
    auto none = run("x,y\n", {"first", "comments"});
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.message.title, kCannotImportTitle);
    EXPECT_EQ(none.message.text, kNeedNamesText);
}

TEST_F(ImportTransfer, FieldConversionsAndTheirErrorLines) {
    // John's due date is read first, because an impossible dues date must leave it unchanged.
    store->OpenRosterFiles("CLUB");
    const Date dueBefore = golfer(*store, 1).DueDate;
    store->CloseRosterFiles();
    // Two "handicap" columns: John's first handicap cell is empty and reports an error, then the
    // second, "+2.1", is stored; Mary's row checks the empty-cell and lower-bound cases.
    auto r = run("101,F,150,,Springfield,IL,62704,300,2/30/2024,$12,+2.1\n"
                 "102,,-12,+3,,,,7,12/25/2024,25.5,4\n",
                 {"id", "sex", "index", "handicap", "city", "state", "zip", "group", "dues-date",
                  "dues-amount", "handicap"});
    ASSERT_TRUE(r.ok);
    GolferRecord john = golfer(*store, 1);
    EXPECT_EQ(john.Sex, 1);
    EXPECT_FLOAT_EQ(john.Index, 99); // 150 is stored as 99
    EXPECT_EQ(trim(john.IndexScreen), "150");
    // City, state and zip are joined into the third address line as "City, ST zip".
    EXPECT_EQ(trim(john.HomeAddress[2]), "Springfield, IL 62704");
    EXPECT_EQ(john.GroupNumber, 0);        // 300 is refused
    EXPECT_EQ(john.DueDate, dueBefore);    // no such day: unchanged
    EXPECT_EQ(john.DueAmount, 0);          // "$12" has no leading number
    EXPECT_FLOAT_EQ(john.Handicap, -2.1f); // the later Handicap column wins; plus is negative
    EXPECT_EQ(trim(john.HandicapScreen), "+2.1");

    GolferRecord mary = golfer(*store, 2);
    EXPECT_EQ(mary.Sex, 1);                   // an empty cell keeps her sex
    EXPECT_FLOAT_EQ(mary.Index, 0);           // -12 is stored as 0
    EXPECT_EQ(trim(mary.HomeAddress[2]), ""); // empty city and state leave the line empty
    EXPECT_EQ(mary.GroupNumber, 7);
    EXPECT_DOUBLE_EQ(mary.DueDate, dateFromParts(2024, 12, 25));
    // 25.5 is stored as 255000, an integer carrying four decimal places.
    EXPECT_EQ(mary.DueAmount, 255000);
    EXPECT_FLOAT_EQ(mary.HandicapHistory, 4);

    // Each error line names the field's heading, the record number and the raw cell text.
    for (const char* line : {"Error importing 'Handicap' for record #1. Data->\n",
                             "Error importing 'Group' for record #1. Data->300\n",
                             "Error importing 'Dues Date' for record #1. Data->2/30/2024\n"})
        EXPECT_NE(r.results.find(line), std::string::npos) << line;
    EXPECT_EQ(r.updated, 2);
}

TEST_F(ImportTransfer, ScoreRulesAndColumnPairing) {
    // Each case is one row against John (ID 101); an empty scores list means the row posted
    // nothing.
    struct Case {
        const char* name;
        std::string row;
        std::vector<std::string> keys;
        std::vector<int> scores;    // adjusted scores added, newest first
        std::vector<uint8_t> flags; // their flags
    } cases[] = {
        {"star_removed", "101,85*,70,113", {"id", "score", "rating", "slope"}, {85}, {0}},
        {"too_low", "101,15,70,113", {"id", "score", "rating", "slope"}, {}, {}},
        {"too_high", "101,200,70,113", {"id", "score", "rating", "slope"}, {}, {}},
        {"no_rating_column", "101,85,113", {"id", "score", "slope"}, {}, {}},
        {"low_slope", "101,85,70,54", {"id", "score", "rating", "slope"}, {}, {}},
        {"huge_negative_slope",
         "101,85,70,-99999999999999999999999",
         {"id", "score", "rating", "slope"},
         {},
         {}},
        {"tournament_t",
         "101,85,70,t",
         {"id", "score", "rating", "tournament"},
         {85},
         {ScoreTournament}},
        {"tournament_1",
         "101,85,70,1",
         {"id", "score", "rating", "tournament"},
         {85},
         {ScoreTournament}},
        {"tournament_y", "101,85,70,Y", {"id", "score", "rating", "tournament"}, {85}, {0}},
        {"pairs_kth",
         "101,80,90,70,72,1/2/2025,1/5/2025",
         {"id", "score", "score", "rating", "rating", "date", "date"},
         {90, 80},
         {0, 0}},
    };
    // Scores of 15 and 200 are out of range, a row without a rating column posts nothing, and
    // slopes of 54 or too large to convert are refused; "t" and "1" set the tournament flag while
    // "Y" does not, and in pairs_kth the k-th score column pairs with the k-th rating and date
    // columns.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = run(c.row + "\n", c.keys);
        ASSERT_TRUE(r.ok);
        GolferRecord g = golfer(*store, 1);
        ScoreHistory h = scores(*store, 1);
        ASSERT_EQ(g.TotalScores, static_cast<int>(c.scores.size()));
        for (size_t i = 0; i < c.scores.size(); ++i) {
            EXPECT_EQ(h.at(static_cast<int>(i) + 1).AdjustedScore, c.scores[i]);
            EXPECT_EQ(h.at(static_cast<int>(i) + 1).ScoreFlags, c.flags[i]);
        }
        // Start the next case from an empty history.
        store->OpenRosterFiles("CLUB");
        // Clearing TotalScores and writing John back empties his history, so each case counts only
        // its own scores.
        store->readGolfer(1);
        store->CurrentGolfer.TotalScores = 0;
        store->writeGolfer(1);
    }
    // The pairing case: 90 is dated 1/5/2025 (second date column) with rating 72.
    auto r = run("101,80,90,70,72,1/2/2025,1/5/2025\n",
                 {"id", "score", "score", "rating", "rating", "date", "date"});
    // pairs_kth is run again to check what each score got: newest first, so at(1) is 90 with the
    // second column's date 1/5/2025 and rating 72.
    ScoreHistory h = scores(*store, 1);
    EXPECT_DOUBLE_EQ(h.at(1).ScoreDate, dateFromParts(2025, 1, 5));
    EXPECT_FLOAT_EQ(h.at(1).Rating, 72);
    EXPECT_DOUBLE_EQ(h.at(2).ScoreDate, dateFromParts(2025, 1, 2));
}

TEST_F(ImportTransfer, LadiesScoresUseTeeTwoAndBadScoreDatesAreReported) {
    // Mary's row has an empty date cell; John's row has a date with no such month or day.
    auto r = run("102,88,70.2,119,\n101,90,70,120,31/31/2024\n",
                 {"id", "score", "rating", "slope", "date"});
    ASSERT_TRUE(r.ok);
    ScoreEntry s = scores(*store, 2).at(1);
    // Mary is a woman, so her score uses tee 2.
    EXPECT_EQ(s.TeeNumber, 2);
    EXPECT_DOUBLE_EQ(s.ScoreDate, kNow); // undated: the current date and time
    // A bad score date refuses John's score rather than posting it with the current date.
    EXPECT_EQ(golfer(*store, 1).TotalScores, 0);
    EXPECT_NE(r.results.find("Error importing '*Date of Score' for record #2. Data->31/31/2024"),
              std::string::npos);
}

TEST_F(ImportTransfer, RepeatedNamesPairWithGolfersOfThatNameInOrder) {
    // Two Ann Lees in the roster (slots 4 and 5) and three rows naming her.
    store->OpenRosterFiles("CLUB");
    // Slot 5 gets a second Ann Lee (ID 105), so two roster golfers share the name.
    putGolfer(*store, 5, 105, "Ann", "Lee", 1);
    store->CloseRosterFiles();
    auto r = run("Ann,Lee,first\nAnn,Lee,second\nAnn,Lee,third\n", {"first", "last", "comments"});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.updated, 3);
    EXPECT_EQ(r.added, 0);
    // Rows with a repeated name pair with the roster's golfers of that name in slot order, and
    // once those run out pairing starts again from the first, so row 3 overwrites slot 4's
    // comment.
    EXPECT_EQ(trim(golfer(*store, 4).Comments), "third"); // the first Ann Lee again
    EXPECT_EQ(trim(golfer(*store, 5).Comments), "second");
    // The repeat is reported once for the name, as a Notice, not once per row.
    ASSERT_EQ(asker.shown.size(), 1u);
    EXPECT_EQ(asker.titles()[0], "Notice");
    EXPECT_EQ(
        asker.texts()[0].rfind(
            "More than one golfer with the name Ann Lee exist in the data being imported.", 0),
        0u);

    // A name repeated for a golfer new to the roster updates the golfer just added.
    auto n = run("Zed,Ng,85,70\nZed,Ng,86,70\nZed,Ng,87,70\nZed,Ng,88,70\n",
                 {"first", "last", "score", "rating"});
    // Zed Ng is not in the roster: the first row appends him at slot 6 and the next three rows
    // match that new golfer, each adding one score.
    EXPECT_EQ(n.added, 1);
    EXPECT_EQ(n.updated, 3);
    EXPECT_EQ(golfer(*store, 6).TotalScores, 4);
    EXPECT_EQ(asker.shown.size(), 2u); // shown at most twice
}

TEST_F(ImportTransfer, CombinedNamesSplit) {
    std::string first, last;
    // Last-comma-first splits at the comma and trims both parts; first-space-last splits at the
    // first space, so "Mary Ann Jones" gives last name "Ann Jones".
    splitCombinedName(FieldLastCommaFirst, " Smith , John Q ", first, last);
    EXPECT_EQ(last, "Smith");
    EXPECT_EQ(first, "John Q");
    splitCombinedName(FieldFirstSpaceLast, "Mary Ann Jones", first, last);
    EXPECT_EQ(first, "Mary");
    EXPECT_EQ(last, "Ann Jones");
    // Without a comma both names come back empty.
    splitCombinedName(FieldLastCommaFirst, "NoComma", first, last);
    EXPECT_EQ(first + last, "");

    // The quoted first cell keeps its comma, so "Jones, Mary" splits into Mary Jones and updates
    // slot 2.
    auto r = run("\"Jones, Mary\",x\nMary Jones,y\n", {"last-first", "comments"});
    EXPECT_EQ(r.updated, 1);
    EXPECT_EQ(r.added, 0); // the second row has no comma: empty names, not written
    EXPECT_NE(r.results.find("Cannot import record #2. First name and last name required."),
              std::string::npos);
}

TEST_F(ImportTransfer, ResultsTextStopsGrowingAtTheLimit) {
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += "0,x\n";
    // Every "0,x" row is refused for its ID of 0.
    auto r = run(text, {"id", "comments"});
    ASSERT_TRUE(r.ok);
    // r.log keeps every line even though the results text is cut short.
    EXPECT_EQ(r.log.size(), 4000u); // an error line and a "Cannot import" line per row
    // r.results stops growing near kResultsLimit, with a note counting the lines left out, and
    // still opens with the counts.
    EXPECT_LT(r.results.size(), kResultsLimit + 200);
    EXPECT_NE(r.results.find("more lines not shown."), std::string::npos);
    EXPECT_EQ(r.results.rfind("0 records updated\n0 golfers added\n0 records transfered\n", 0), 0u);
}

TEST_F(ImportTransfer, FullRosterRefusesNewGolfersAndKeepsTheRest) {
    // Make the golfer file 32767 slots long by writing the last slot.
    store->OpenRosterFiles("CLUB");
    // kMaxGolferSlots is 32767, the limit quoted in the refusal below; writing that slot makes
    // GolferSlotCount reach it.
    GolferRecord last;
    last.RecordNumber = kMaxGolferSlots;
    last.IDNum = 55555;
    last.FirstName = padRight("Last", 11);
    last.LastName = padRight("Slot", 16);
    ASSERT_TRUE(store->writeGolfer(kMaxGolferSlots, last));
    store->CloseRosterFiles();
    // ID 101 matches John and is updated; 9999 would need a new slot and is refused.
    auto r = run("101,kept\n9999,refused\n", {"id", "comments"});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.updated, 1);
    EXPECT_EQ(r.added, 0);
    EXPECT_NE(r.results.find("Cannot import record #2. The roster already holds 32767 golfers."),
              std::string::npos);
    EXPECT_EQ(slots(), kMaxGolferSlots);
}

} // namespace
} // namespace bw
