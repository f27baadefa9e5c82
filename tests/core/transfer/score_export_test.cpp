/*
 * Tests score export. selectScores walks the given golfer slots in order under a ScoreExportFilter
 * and builds a ScoreExportTable of rows, leaving out golfers not marked to print;
 * exportScoresToFile writes a table as CSV or tab-separated text chosen by the file's extension
 * and refuses other extensions; exportScores selects and writes in one pass. The fixture adds
 * course 1 and three golfers with scores set straight into their histories, and formerExportText
 * rebuilds the expected text from a table so streamed output can be compared byte for byte. A stop
 * or failure must leave an existing target unchanged and no new or temporary file behind.
 */
#include "transfer/score_export.h"
#include "transfer_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace bw {
namespace {

// Each value is narrowed to its field's type; slope, adjusted score, tee and flags are bytes, so
// an int above 255 wraps in the cast.
ScoreEntry score(int y, int m, int d, int course, int tee, float rating, int slope, int adjusted,
                 uint8_t flags = 0) {
    ScoreEntry s;
    s.ScoreDate = dateFromParts(y, m, d);
    s.CourseNumber = static_cast<int16_t>(course);
    s.TeeNumber = static_cast<uint8_t>(tee);
    s.Rating = rating;
    s.Slope = static_cast<uint8_t>(slope);
    s.AdjustedScore = static_cast<uint8_t>(adjusted);
    s.ScoreFlags = flags;
    return s;
}

class ScoreExport : public test::TransferFixture {
  protected:
    void SetUp() override {
        TransferFixture::SetUp();
        ASSERT_TRUE(courses->OpenCourseFile());
        CourseRecord c;
        c.CourseStatus = 9;
        c.CourseHoles = 18;
        // The comma in the name forces the CSV form to quote this cell.
        c.CourseName = padRight("Pine Valley, NJ", 30);
        // All six tees are active, each with a one-letter abbreviation padded to 3.
        for (int t = 0; t < 6; ++t) {
            c.TeeActive[static_cast<size_t>(t)] = 1;
            c.TeeAbbrev[static_cast<size_t>(t)] =
                padRight(std::string("BWRGYK").substr(static_cast<size_t>(t), 1), 3);
        }
        // appendCourse returns the new course number, 1, which the scores below use.
        ASSERT_EQ(courses->appendCourse(c), 1);
        createRoster(*store, "CLUB");

        putGolfer(*store, 1, 7, "Al", "Ames");
        // Al's hole-by-hole score: tee 2, tournament and internet flags, handicap -3, and hole 10
        // (index 9) set to 0 to test its blank cell.
        ScoreEntry hbh = score(2025, 5, 3, 1, 2, 71.2f, 128, 88, ScoreTournament | ScoreInternet);
        for (int h = 0; h < 18; ++h)
            hbh.HoleScores[static_cast<size_t>(h)] = static_cast<uint8_t>(4 + h % 3);
        hbh.HoleScores[9] = 0;
        hbh.GrossScore = 90;
        hbh.ScoreHandicap = -3;
        // Course 0 matches none of the course filters below, so this score drops out of them.
        ScoreEntry away = score(2025, 4, 1, 0, 1, 70.0f, 113, 95, ScoreAway | ScorePenalty);
        away.ScoreHandicap = 12;
        addScores(1, {hbh, away});

        putGolfer(*store, 2, 8, "Bea", "Bell", 1, 0); // not marked to print
        addScores(2, {score(2025, 5, 1, 1, 1, 72, 130, 99)});

        putGolfer(*store, 3, 9, "Cy", "Cole", 1);
        // Cy's two scores: tee 1 with the combined flag, and tee 3.
        addScores(3, {score(2025, 5, 2, 1, 1, 73.1f, 131, 101, ScoreCombined),
                      score(2025, 4, 15, 1, 3, 69.5f, 118, 92)});
    }

    // Scores given newest first.
    void addScores(int slot, const std::vector<ScoreEntry>& list) {
        // Entries go straight into positions 1 to n and TotalScores is set to n, without AddScore.
        ASSERT_TRUE(store->readGolfer(slot));
        ASSERT_TRUE(store->readScores(slot));
        for (size_t i = 0; i < list.size(); ++i)
            store->CurrentScores.at(static_cast<int>(i) + 1) = list[i];
        store->CurrentGolfer.TotalScores = static_cast<int16_t>(list.size());
        ASSERT_TRUE(store->writeScores(slot));
        ASSERT_TRUE(store->writeGolfer(slot));
    }

    // Reads an expected file from the test data folder; a missing file fails the check and
    // compares as empty.
    std::string golden(const std::string& name) {
        auto text = readWholeFile(std::string(BRACKWELL_TEST_DATA) + "/transfer/" + name);
        EXPECT_TRUE(text) << name;
        return text.value_or("");
    }

    // Slots default to 3, 2, 1, the order the rows come out in.
    ScoreExportTable select(const ScoreExportFilter& f, std::vector<int> slots = {3, 2, 1}) {
        return selectScores(*store, slots, f);
    }
};

TEST_F(ScoreExport, WritesTheGoldenCsvAndTabFiles) {
    ScoreExportFilter all;
    all.which = ScoreExportFilter::AllScores;
    ScoreExportTable t = select(all); // the grid's order: slot 3 first
    // Four rows: Cy's two and Al's two; Bea is not marked to print.
    ASSERT_EQ(t.rowCount(), 4);

    std::string csv = env.AppFolder + "GolfScores.CSV";
    auto done = exportScoresToFile(csv, t);
    EXPECT_TRUE(done.ok);
    EXPECT_EQ(done.message, Message::notice("Notice", kExportCompleteText));
    EXPECT_EQ(*readWholeFile(csv), golden("export_all.csv"));

    std::string txt = env.AppFolder + "GolfScores.txt";
    EXPECT_TRUE(exportScoresToFile(txt, t).ok);
    EXPECT_EQ(*readWholeFile(txt), golden("export_all.txt"));

    // An .xls name is refused and no file is made.
    auto refused = exportScoresToFile(env.AppFolder + "GolfScores.xls", t);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.message, Message::notice("Notice", kExportFailedText));
    EXPECT_FALSE(FileExists(env.AppFolder + "GolfScores.xls"));
}

TEST_F(ScoreExport, StoppedExportLeavesTheTargetAsItWas) {
    ScoreExportFilter all;
    all.which = ScoreExportFilter::AllScores;
    ScoreExportTable t = select(all);
    const Message stopped = Message::notice("Notice", kExportStoppedText);

    // Stopped while the text is built: an old file keeps its content, a new one never appears.
    const std::string old = env.AppFolder + "Old.csv";
    ASSERT_TRUE(writeWholeFile(old, "old content"));
    // ScriptedProgress(0) stops at the first check, under the title "Exporting...".
    ScriptedProgress stopAtOnce(0);
    auto r = exportScoresToFile(old, t, stopAtOnce);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, stopped);
    EXPECT_EQ(*readWholeFile(old), "old content");
    EXPECT_EQ(stopAtOnce.title, "Exporting...");
    EXPECT_EQ(stopAtOnce.stops, 1);
    ScriptedProgress stopTab(0);
    EXPECT_FALSE(exportScoresToFile(env.AppFolder + "New.txt", t, stopTab).ok);
    EXPECT_FALSE(FileExists(env.AppFolder + "New.txt"));

    // Stopped while golfers are selected: the part-filled table is never written.
    ScriptedProgress stopAfterFirst(1);
    // Stopping after one golfer leaves the table incomplete, so exportScoresToFile refuses it with
    // the stopped message.
    ScoreExportTable part = selectScores(*store, {3, 2, 1}, all, stopAfterFirst);
    EXPECT_FALSE(part.complete());
    EXPECT_EQ(stopAfterFirst.steps, 1);
    r = exportScoresToFile(env.AppFolder + "Part.csv", part);
    EXPECT_EQ(r.message, stopped);
    EXPECT_FALSE(FileExists(env.AppFolder + "Part.csv"));
    // The full table built earlier still reports complete.
    EXPECT_TRUE(t.complete());
}

TEST_F(ScoreExport, CellFormats) {
    ScoreExportFilter all;
    all.which = ScoreExportFilter::AllScores;
    ScoreExportTable t = select(all, {1});
    ASSERT_EQ(t.rowCount(), 2);
    // Column 2 is the date as MM/DD/YY, 5 the rating with one decimal, 6 the slope and 8 the type
    // letters.
    EXPECT_EQ(t.cell(0, 2), "05/03/25");
    EXPECT_EQ(t.cell(0, 5), "71.2");
    EXPECT_EQ(t.cell(0, 6), "128");
    EXPECT_EQ(t.cell(0, 8), "TI");
    // Hole columns start at 9, so hole 10 is column 18.
    EXPECT_EQ(t.cell(0, 18), " "); // hole 10 played as 0
    // Column 28 shows the handicap -3 as "+3", while 12 stays "12".
    EXPECT_EQ(t.cell(0, 28), "+3");
    EXPECT_EQ(t.cell(1, 8), "P"); // away and penalty: the last set wins
    EXPECT_EQ(t.cell(1, 28), "12");
    // Each set flag adds its letter, combined and internet giving "CI"; no flags give an empty
    // string.
    EXPECT_EQ(exportTypeLetters(ScoreCombined | ScoreInternet), "CI");
    EXPECT_EQ(exportTypeLetters(0), "");
}

TEST_F(ScoreExport, Filters) {
    struct Case {
        const char* name;
        ScoreExportFilter filter;
        std::vector<int> adjusted; // in grid order
    };
    ScoreExportFilter since;
    since.which = ScoreExportFilter::Since;
    since.since = dateFromParts(2025, 5, 2); // a score on that very day is included
    ScoreExportFilter courseAllTees;
    courseAllTees.which = ScoreExportFilter::AllScores;
    courseAllTees.onlyCourse = true;
    courseAllTees.course = 1;
    ScoreExportFilter menTee = courseAllTees;
    menTee.menTee = 2; // Cy is a woman: her scores follow the ladies' tee list (all)
    ScoreExportFilter ladiesTee = courseAllTees;
    ladiesTee.ladiesTee = 3;
    ScoreExportFilter hbh;
    hbh.which = ScoreExportFilter::AllScores;
    hbh.holeByHoleOnly = true;
    // Since 5/2 keeps Cy's 101 and Al's 88; course 1 drops Al's course-0 score 95; men's tee 2
    // keeps Al's tee-2 88 and all of Cy's; ladies' tee 3 keeps Cy's tee-3 92 and Al's course-1
    // score; hole-by-hole keeps only 88.
    const Case cases[] = {
        {"since", since, {101, 88}},
        {"course_all_tees", courseAllTees, {101, 92, 88}},
        {"mens_tee", menTee, {101, 92, 88}},
        {"ladies_tee", ladiesTee, {92, 88}}, // Al is a man: all his tees
        {"hole_by_hole", hbh, {88}},
    };
    for (const auto& c : cases) {
        ScoreExportTable t = select(c.filter);
        std::vector<int> got;
        for (const auto& r : t.rows())
            got.push_back(r.score.AdjustedScore);
        EXPECT_EQ(got, c.adjusted) << c.name;
    }
}

TEST_F(ScoreExport, LastTwentyAndTheSexFilter) {
    // 35 scores with adjusted values 60 to 94, given newest first.
    std::vector<ScoreEntry> many;
    for (int i = 0; i < 35; ++i)
        many.push_back(score(2025, 3, 31 - i % 28, 1, 1, 70, 120, 60 + i));
    addScores(1, many);
    ScoreExportTable t = select(ScoreExportFilter{}, {1});
    // The default filter keeps the 20 newest, positions 1 to 20, adjusted 60 to 79.
    ASSERT_EQ(t.rowCount(), 20);
    EXPECT_EQ(t.rows().back().score.AdjustedScore, 79); // the 20 newest

    env.ShowFilter = 0; // men only: Cy is hidden even though she is marked
    ScoreExportTable men = select(ScoreExportFilter{}, {3, 1});
    EXPECT_EQ(men.rowCount(), 20);
    // With Cy hidden, Al (ID 7) is the first row.
    EXPECT_EQ(men.rows().front().id, 7);
}

// The export's text as it was made before the file was streamed: every row's cells
// from the selected table, trimmed, joined and quoted. Kept here as the reference the
// streamed forms must match byte for byte.
std::string formerExportText(const ScoreExportTable& table, bool csv) {
    // Quotes a value only when it holds a comma or a quote, doubling each quote: a"b becomes
    // "a""b".
    auto csvValue = [](const std::string& v) {
        if (v.find_first_of(",\"") == std::string::npos) return v;
        std::string out = "\"";
        for (char c : v) {
            if (c == '"') out += '"';
            out += c;
        }
        return out + "\"";
    };
    // Tab, CR and LF become spaces so a cell cannot break the row or column layout.
    auto tabValue = [](std::string v) {
        for (char& c : v)
            if (c == '\t' || c == '\r' || c == '\n') c = ' ';
        return v;
    };
    std::string out;
    const char separator = csv ? ',' : '\t';
    // Only the tab form starts with a heading row.
    if (!csv) {
        for (int c = 1; c <= kExportColumns; ++c) {
            if (c > 1) out += separator;
            out += exportHeading(c);
        }
        out += "\r\n";
    }
    for (int r = 0; r < table.rowCount(); ++r) {
        for (int c = 1; c <= kExportColumns; ++c) {
            if (c > 1) out += separator;
            // Cells are trimmed, so padded names lose their trailing spaces.
            const std::string v = trim(table.cell(r, c));
            out += csv ? csvValue(v) : tabValue(v);
        }
        out += "\r\n";
    }
    return out;
}

// A second course whose name and tees need quoting and carry a Windows-1252 letter,
// and golfers with hole-by-hole scores, plus handicaps and odd ratings on it.
class StreamedExport : public ScoreExport {
  protected:
    void SetUp() override {
        ScoreExport::SetUp();
        CourseRecord c;
        c.CourseStatus = 9;
        c.CourseHoles = 18;
        // The name holds quotes and a tab beside a single Windows-1252 byte, testing quoting, tab
        // replacement and encoding at once.
        c.CourseName = padRight("Caf\xE9 \"Links\"\tEast", 30);
        for (int t = 0; t < 6; ++t) {
            c.TeeActive[static_cast<size_t>(t)] = 1;
            // Tee 2's abbreviation is a comma and the others are a quote, so every tee cell needs
            // CSV quoting.
            c.TeeAbbrev[static_cast<size_t>(t)] = padRight(t == 1 ? "," : "\"", 3);
        }
        ASSERT_EQ(courses->appendCourse(c), 2);
        // A six-digit ID and a surname with a Windows-1252 byte.
        putGolfer(*store, 4, 123456, "Dee", "D\xF6rr", 1);
        std::vector<ScoreEntry> list;
        // 27 scores on courses 1 to 3 with varied tees, ratings from 60.05 in steps of 0.35,
        // slopes 55 to 237 and flag bytes from i * 37 wrapping at 256; even i get hole scores and
        // a gross score.
        for (int i = 0; i < 27; ++i) {
            ScoreEntry s = score(2025, 6, 28 - i, 1 + i % 3, 1 + i % 7, 60.05f + 0.35f * i,
                                 55 + 7 * i, 70 + i, static_cast<uint8_t>(i * 37));
            if (i % 2 == 0) {
                for (int h = 0; h < 18; ++h)
                    s.HoleScores[static_cast<size_t>(h)] = static_cast<uint8_t>((h * i) % 11);
                s.GrossScore = static_cast<uint8_t>(80 + i);
            }
            // Handicaps run from -20 to 58, covering both signs.
            s.ScoreHandicap = static_cast<int16_t>(i * 3 - 20);
            list.push_back(s);
        }
        addScores(4, list);
    }

    // Exports slots 4, 3, 2, 1 straight to a file with no progress and an optional encoder, checks
    // it completed, and returns the file's text, or "(no file)" so a missing file fails the
    // comparison.
    std::string streamed(const ScoreExportFilter& f, const std::string& name,
                         const TextEncoder& encode = {}) {
        const std::string path = env.AppFolder + name;
        ScoreExportRun run = exportScores(*store, {4, 3, 2, 1}, f, path, noProgress(), encode);
        EXPECT_TRUE(run.outcome.ok) << name;
        EXPECT_EQ(run.outcome.message, Message::notice("Notice", kExportCompleteText));
        return readWholeFile(path).value_or("(no file)");
    }
};

TEST_F(StreamedExport, EqualsTheFormerTextOfTheSelectedTable) {
    ScoreExportFilter all;
    all.which = ScoreExportFilter::AllScores;
    ScoreExportFilter since;
    since.which = ScoreExportFilter::Since;
    since.since = dateFromParts(2025, 6, 10);
    ScoreExportFilter course2 = all;
    course2.onlyCourse = true;
    course2.course = 2;
    course2.ladiesTee = 2;
    ScoreExportFilter hbh = all;
    hbh.holeByHoleOnly = true;
    const std::pair<const char*, ScoreExportFilter> filters[] = {{"all", all},
                                                                 {"last20", ScoreExportFilter{}},
                                                                 {"since", since},
                                                                 {"course2", course2},
                                                                 {"hbh", hbh}};
    // For each filter the streamed CSV and tab files, the in-memory texts and the file written
    // from the table must all equal the reference text.
    for (const auto& [name, filter] : filters) {
        ScoreExportTable table = selectScores(*store, {4, 3, 2, 1}, filter);
        ASSERT_GT(table.rowCount(), 0) << name;
        const std::string csv = formerExportText(table, true);
        const std::string tab = formerExportText(table, false);
        EXPECT_EQ(streamed(filter, "S.csv"), csv) << name;
        EXPECT_EQ(streamed(filter, "S.TXT"), tab) << name;
        EXPECT_EQ(scoresCsvText(table), csv) << name;
        EXPECT_EQ(scoresTabText(table), tab) << name;
        EXPECT_TRUE(exportScoresToFile(env.AppFolder + "T.csv", table).ok);
        EXPECT_EQ(*readWholeFile(env.AppFolder + "T.csv"), csv) << name;
        // Turned into UTF-8 piece by piece, the file is the whole text turned at once.
        EXPECT_EQ(streamed(filter, "U.csv", [](std::string_view t) { return cp1252ToUtf8(t); }),
                  cp1252ToUtf8(csv))
            << name;
    }
    // The quoting the course above needs, spelled out once.
    ScoreExportFilter only2 = course2;
    only2.ladiesTee = 0;
    const std::string text = streamed(only2, "Q.csv");
    // In CSV the course name is quoted with each quote doubled and its tab kept, and the comma tee
    // becomes ",".
    EXPECT_NE(text.find(",\"Caf\xE9 \"\"Links\"\"\tEast\",\",\","), std::string::npos);
    const std::string tab = streamed(only2, "Q.txt");
    // In the tab form the name's tab becomes a space and its quotes stay as they are.
    EXPECT_NE(tab.find("\tCaf\xE9 \"Links\" East\t,\t"), std::string::npos);
}

TEST_F(StreamedExport, LargeExportsGoOutInPiecesAndStillMatch) {
    // Enough rows for several pieces of the file.
    for (int slot = 10; slot < 40; ++slot) {
        // Thirty golfers with 300 scores each give over 9000 rows; slot % 2 alternates the sex
        // value.
        putGolfer(*store, slot, 1000 + slot, "G", "Many", slot % 2);
        std::vector<ScoreEntry> list;
        for (int i = 0; i < 300; ++i)
            list.push_back(score(2024, 12, 28 - i % 28, 1 + i % 2, 2, 70.1f, 120, 80 + i % 30));
        addScores(slot, list);
    }
    // Slots 39 down to 1, including slots 5 to 9, which hold no golfer.
    std::vector<int> slots;
    for (int slot = 39; slot >= 1; --slot)
        slots.push_back(slot);
    ScoreExportFilter all;
    all.which = ScoreExportFilter::AllScores;
    ScoreExportTable table = selectScores(*store, slots, all);
    ASSERT_GT(table.rowCount(), 9000);
    ScoreExportRun run = exportScores(*store, slots, all, env.AppFolder + "Big.csv");
    // run.rows counts the rows written, matching the table built separately.
    EXPECT_EQ(run.rows, table.rowCount());
    EXPECT_EQ(*readWholeFile(env.AppFolder + "Big.csv"), formerExportText(table, true));
}

TEST_F(StreamedExport, StoppedOrFailedLeavesTheTargetAndNoTemporaryFile) {
    ScoreExportFilter all;
    all.which = ScoreExportFilter::AllScores;
    // writeFile returns the full path of the file it made.
    const std::string old = writeFile("Old.csv", "old content");
    const Message stopped = Message::notice("Notice", kExportStoppedText);
    const Message failed = Message::notice("Notice", kExportFailedText);

    // Stops after two steps, partway through writing.
    ScriptedProgress stopAfterTwo(2);
    ScoreExportRun run = exportScores(*store, {4, 3, 2, 1}, all, old, stopAfterTwo);
    EXPECT_FALSE(run.outcome.ok);
    EXPECT_EQ(run.outcome.message, stopped);
    EXPECT_EQ(stopAfterTwo.title, "Exporting...");
    EXPECT_EQ(stopAfterTwo.stops, 1);
    EXPECT_EQ(*readWholeFile(old), "old content");

    ScriptedProgress stopAtOnce(0);
    EXPECT_EQ(exportScores(*store, {1}, all, env.AppFolder + "New.txt", stopAtOnce).outcome.message,
              stopped);
    EXPECT_FALSE(FileExists(env.AppFolder + "New.txt"));

    EXPECT_EQ(exportScores(*store, {1}, all, env.AppFolder + "Old.xls").outcome.message, failed);
    EXPECT_EQ(exportScores(*store, {1}, all, env.AppFolder + "no/such/folder.csv").outcome.message,
              failed);
    // No file matching "*tmp~" remains in the folder after these stops and failures.
    EXPECT_TRUE(listFiles(env.AppFolder, "*tmp~").empty());
}

TEST_F(StreamedExport, LeavesTheStoresCurrentRecordsAlone) {
    ASSERT_TRUE(store->readGolfer(2));
    ASSERT_TRUE(store->readScores(2));
    ScoreExportFilter all;
    all.which = ScoreExportFilter::AllScores;
    EXPECT_TRUE(exportScores(*store, {4, 3, 1}, all, env.AppFolder + "A.csv").outcome.ok);
    // exportScores reads other golfers, yet the store's current golfer (Bea, ID 8) and her scores
    // stay loaded.
    EXPECT_EQ(store->CurrentGolfer.IDNum, 8);
    EXPECT_EQ(store->CurrentScores.at(1).AdjustedScore, 99);
}

} // namespace
} // namespace bw
