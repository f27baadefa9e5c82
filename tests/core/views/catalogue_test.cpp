/*
 * Checks the grid column catalogue: how the view (0) and report (1) catalogues are built and
 * grouped, how roster names and the index label change their wording, and what text each key
 * yields for a golfer. Most tests write golfers with the fixture's put, load one into
 * CurrentGolfer with current, build a catalogue over the store and read cells through cell. The
 * last test instead points the catalogue at decoded records with setGolfer, comparing a full
 * decode with one limited to the texts a key names.
 */
#include "views/grid_column.h"
#include "views_fixture.h"

#include <map>

using namespace bw;
using bw::test::ViewsFixture;

namespace {

class CatalogueTest : public ViewsFixture {
  protected:
    // Returns only the text of the cell the catalogue gives for key, from the golfer it currently
    // reads.
    std::string cell(GridColumnClass& cat, const std::string& key) {
        return cat.RetrieveDataforGrid(key).text;
    }
    // Reads slot into CurrentGolfer as a grid fill does.
    void current(int slot) { ASSERT_TRUE(store->readGolfer(slot)); }
};

} // namespace

TEST_F(CatalogueTest, ViewAndReportCataloguesAndTheirGroups) {
    GridColumnClass view(*store), report(*store);
    view.AssignColumnProperties(0);
    report.AssignColumnProperties(1);
    // The report catalogue has ten more entries and one more group than the view catalogue; its
    // group counts 49 + 9 + 20 + 27 + 10 add up to the 115 entries.
    EXPECT_EQ(view.GridColumns.size(), 105u);
    EXPECT_EQ(report.GridColumns.size(), 115u);
    EXPECT_EQ(view.groupnum, 4);
    EXPECT_EQ(report.groupnum, 5);

    std::map<int, int> perGroup;
    for (const GridColumn& e : report.GridColumns)
        ++perGroup[e.groupnum];
    EXPECT_EQ(perGroup, (std::map<int, int>{{1, 49}, {2, 9}, {3, 20}, {4, 27}, {5, 10}}));

    const GridColumn* hole = view.find("hole#07"); // looked up without regard to case
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->DataFieldName, "Hole#07");
    EXPECT_EQ(hole->ColumnHeaderName, "Hole<L>#7");
    EXPECT_EQ(hole->ColumnDescription, "Most recent score - Hole #7");
    EXPECT_EQ(hole->Width, 500);
    const GridColumn* s = view.find("SCORE#12");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->ColumnHeaderName, "#12");
    EXPECT_EQ(s->ColumnFlag, kFlagScoreLike);
    // Verticallines1 is not in the view catalogue, and BlankColumn5 in the report catalogue
    // carries the layout flag.
    EXPECT_EQ(view.find("Verticallines1"), nullptr);
    EXPECT_EQ(report.find("BlankColumn5")->ColumnFlag, kFlagLayout);

    // A second build on the same catalogue stops at once and keeps what it had.
    report.GridColumns[0].Width = 1234;
    report.AssignColumnProperties(1);
    EXPECT_EQ(report.GridColumns.size(), 115u);
    EXPECT_EQ(report.GridColumns[0].Width, 1234);

    EXPECT_EQ(GridColumnClass::GetGroupNames(4), "Golfer's Most Recent Score");
    // Group 6 is past the report's five groups, so its name is empty; the header call replaces
    // each <L> with a carriage return.
    EXPECT_EQ(GridColumnClass::GetGroupNames(6), "");
    EXPECT_EQ(GridColumnClass::SetWildCardsForHeader("Season<L>High<L>"), "Season\rHigh\r");
}

TEST_F(CatalogueTest, RosterNamesAndFactorWording) {
    // Header names are padded to 12 characters and come back padded as header and description; the
    // Factor label replaces the index wording.
    store->CurrentHeader.MiscTextName[0] = padRight("Locker", 12);
    store->CurrentHeader.MiscDateName[1] = padRight("Joined", 12);
    env.IndexLabel = "Factor";
    GridColumnClass cat(*store);
    cat.AssignColumnProperties(0);
    EXPECT_EQ(cat.find("MiscT1")->ColumnHeaderName, "Locker      ");
    EXPECT_EQ(cat.find("MiscD2")->ColumnDescription, "Joined      ");
    EXPECT_EQ(cat.find("IndexScreen")->ColumnHeaderName, "Factor");
    EXPECT_EQ(cat.find("IndexHistory")->ColumnDescription, "History Factor");
}

TEST_F(CatalogueTest, ScoreTextsSeasonHighLowAndMostRecentScore) {
    // SeasonScores 2 puts scores 1 and 2 (84 and 79) in season high and low, leaving 95 out.
    // TotalScores 3 leaves score 4 and every later score empty.
    GolferRecord g = golfer(1, 7, "Smith", "Jo");
    g.TotalScores = 3;
    g.SeasonScores = 2;
    g.Handicap = -2;
    ScoreHistory h;
    h.at(1) = score(84, ScoreTournament | ScoreInternet | ScoreUsed, 39000);
    h.at(1).GrossScore = 72;
    h.at(1).ScoreHandicap = -2;
    h.at(1).Rating = 7.25f;
    h.at(1).Slope = 131;
    h.at(1).HoleScores[0] = 5;
    h.at(2) = score(79, ScoreTournament | ScorePenalty);
    h.at(3) = score(95, ScoreUsed); // older than the season: not in high/low
    h.at(4) = score(99);            // beyond TotalScores
    put(1, g, h);
    current(1);
    GridColumnClass cat(*store);
    cat.AssignColumnProperties(0);

    struct Case {
        const char* key;
        const char* value;
    } cases[] = {
        {"SCORE#01", "84TI*"},  {"SCORE#02", "79P"},        {"SCORE#03", "95*"},
        {"SCORE#04", ""},       {"SCORE#20", ""},           {"SeasonHigh", "84"},
        {"SeasonLow", "79"},    {"RecentAdj", "84TI*"},     {"RecentGross", "72"},
        {"RecentHcp", "+2"},    {"RecentNet", "74"},        {"RecentRating", "07.3"},
        {"RecentSlope", "131"}, {"RecentDate", "10/10/06"}, {"Hole#01", "5"},
        {"Hole#02", ""},        {"PointQuota36", "38"},     {"PointQuota39", "41"},
        {"score#01", ""},       {"NoSuchKey", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cell(cat, c.key), c.value) << c.key;
    // Every score-based cell of the row came from one read of the history.
    EXPECT_EQ(cat.scoreReads(), 1);

    // A golfer with older scores but none this season, and one with no scores at all.
    GolferRecord none = golfer(2, 8, "Doe", "Al");
    // Slot 2 shares the history but has no season scores, so high and low are empty while its
    // older scores still show.
    none.TotalScores = 2;
    none.SeasonScores = 0;
    put(2, none, h);
    current(2);
    EXPECT_EQ(cell(cat, "SeasonHigh"), "");
    EXPECT_EQ(cell(cat, "SeasonLow"), "");
    EXPECT_EQ(cell(cat, "SCORE#02"), "79P");
    GolferRecord empty = golfer(3, 9, "Roe", "Bo");
    put(3, empty, h);
    current(3);
    for (const char* key : {"RecentDate", "RecentCourse", "RecentTee", "RecentAdj", "RecentNet",
                            "Hole#01", "SCORE#01"})
        EXPECT_EQ(cell(cat, key), "") << key;
    // The count grows by only one over the two later golfers, so one of them added no history
    // read.
    EXPECT_EQ(cat.scoreReads(), 2);
}

TEST_F(CatalogueTest, GeneralFieldsAddressesAndConversionToUtf8) {
    env.CustomerNumber = "12345";
    GolferRecord g = golfer(1, 42, padRight("M\xFCller", 16), padRight("Ann", 11), 1);
    g.PrintFlag = 255;
    // Both addresses are set alike, but the home text skips the blank second line while the work
    // text keeps it as "; ;".
    g.HomeAddress = {padRight("X", 30), padRight("", 30), padRight("Y", 30), ""};
    g.WorkAddress = {padRight("X", 30), padRight("", 30), padRight("Y", 30), ""};
    // Amounts show at 10000 to a unit: 125000 is 12.50 and -123400 is -12.34.
    g.DueAmount = 125000;
    g.MiscC2 = -123400;
    g.WebFlags = 3;
    // With HandicapDecimalStyle 1, the index history of -1.25 shows as +1.3, a negative value
    // getting a plus sign and one decimal.
    g.IndexHistory = -1.25f;
    g.HandicapHistory = 12.5f;
    g.GroupNumber = 3;
    put(1, g);
    current(1);
    store->CurrentHeader.HandicapDecimalStyle = 1;
    GridColumnClass cat(*store);
    cat.AssignColumnProperties(0);

    struct Case {
        const char* key;
        const char* value;
    } cases[] = {
        {"PrintFlag", "1"},
        {"IDNum", "42"},
        {"MDIDNum", "12345-42"},
        {"LFName", "Müller, Ann"},
        {"FLName", "Ann Müller"},
        {"FirstName", "Ann        "},
        {"Sex", "F"},
        {"HomeAddress", "X; Y"},
        {"WorkAddress", "X; ; Y"},
        {"HomeAddress1", "X                             "},
        {"DueAmount", "12.50"},
        {"MiscC2", "-12.34"},
        {"DueDate", ""},
        {"Internet", "Yes"},
        {"IndexHistory", "+1.3"},
        {"HandicapHistory", "12.5"},
        {"GroupNumber", "3"},
        {"Verticallines1", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cell(cat, c.key), c.value) << c.key;

    // A golfer with no addresses, print flag or web flags gives empty addresses, "0" and "No".
    GolferRecord blank = golfer(2, 43, "B", "C");
    put(2, blank);
    current(2);
    EXPECT_EQ(cell(cat, "HomeAddress"), "");
    EXPECT_EQ(cell(cat, "WorkAddress"), "");
    EXPECT_EQ(cell(cat, "PrintFlag"), "0");
    EXPECT_EQ(cell(cat, "Internet"), "No");
}

TEST_F(CatalogueTest, ExtraCourseHandicapsAndMostRecentCourse) {
    ASSERT_TRUE(courses->OpenCourseFile());
    CourseRecord c;
    c.CourseStatus = 9;
    c.CourseHoles = 18;
    c.CourseName = padRight("Pine Valley", 30);
    c.TeeName[0] = padRight("Blue", 7);
    c.TeeName[1] = padRight("Red", 7);
    c.TeeActive[0] = c.TeeActive[1] = 1;
    // Tee 1 has a men's slope of 130 and tee 2 a ladies' slope of 113. The header makes this
    // course the first extra handicap course, with those tees for men and ladies.
    c.setSlope(1, kMen, 130);
    c.setSlope(2, kLadies, 113);
    int number = courses->appendCourse(c);
    ASSERT_GT(number, 0);
    RosterHeader& h = store->CurrentHeader;
    h.HandicapCourse[0] = static_cast<int16_t>(number);
    h.setHandicapTee(1, kMen, 1);
    h.setHandicapTee(1, kLadies, 2);
    h.NumberHolesMode = 18;
    h.HandicapMode = 1;

    GolferRecord man = golfer(1, 1, "A", "B");
    man.Index = 12.0f;
    man.TotalScores = 1;
    ScoreHistory hist;
    hist.at(1) = score(80);
    hist.at(1).CourseNumber = static_cast<int16_t>(number);
    hist.at(1).TeeNumber = 2;
    put(1, man, hist);
    GolferRecord lady = golfer(2, 2, "C", "D", 1);
    lady.Index = 41.0f;
    put(2, lady);

    GridColumnClass cat(*store);
    cat.AssignColumnProperties(0);
    EXPECT_EQ(cat.find("Hcp1")->ColumnDescription, "Hcp on Pine Valley (Blue / Red)");
    current(1);
    EXPECT_EQ(cell(cat, "Hcp1"), "14"); // 12.0 x 130 / 113 = 13.8
    // The course name keeps its padding to 30, while the tee comes from the score's tee 2 and is
    // shown trimmed.
    EXPECT_EQ(cell(cat, "RecentCourse"), "Pine Valley                   ");
    EXPECT_EQ(cell(cat, "RecentTee"), "Red");
    current(2);
    // The lady uses tee 2, slope 113, so 41 x 113 / 113 leaves her index of 41.
    EXPECT_EQ(cell(cat, "Hcp1"), "41L");

    // In a custom method the golfer's handicap stands in for the index.
    h.HandicapMode = 100;
    store->CurrentGolfer.Handicap = 10.0f;
    EXPECT_EQ(cell(cat, "Hcp1"), "10");
}

// A fill decodes of each golfer only the texts its columns name: every column must
// show from such a golfer what it shows from the whole record.
TEST_F(CatalogueTest, EveryColumnShowsTheSameFromTheTextsItNames) {
    GolferRecord g = golfer(1, 42, padRight("M\xFCller", 16), padRight("Ann", 11), 1);
    g.HomeAddress = {padRight("1 High St", 30), padRight("Flat 2", 30), padRight("Leeds", 30),
                     padRight("UK", 30)};
    g.WorkAddress = {padRight("Mill Lane", 30), "", padRight("York", 30), ""};
    g.HomePhone = "555-0100";
    g.WorkPhone = "555-0200";
    g.Fax = "555-0300";
    g.Email = "ann@example.org";
    g.GroupText = "Weekend";
    g.Flight = "B";
    g.IndexScreen = " 12.4";
    g.HandicapScreen = "  14";
    g.MiscT1 = "one";
    g.MiscT2 = "two";
    g.MiscT3 = "three";
    g.MiscT4 = "four";
    g.MiscT5 = "five";
    g.DueNotes = "paid late";
    g.Comments = "left-handed";
    g.Password = "secret";
    g.WebFlags = 1;
    put(1, g);
    // The record is encoded straight from g, so both decodes below start from the same bytes,
    // whatever the store holds.
    Bytes record = g.encode();

    GridColumnClass cat(*store);
    cat.AssignColumnProperties(1);
    GolferRecord whole, partial;
    whole.decodeFrom(record.data(), record.size());
    for (const GridColumn& column : cat.GridColumns) {
        const std::string& key = column.DataFieldName;
        // The partial decode fills only the texts textsUsedBy names for this key. Each cell is
        // asked for by the key and by its resolved form, and both must match the full decode.
        partial.decodeFrom(record.data(), record.size(), GridColumnClass::textsUsedBy(key));
        cat.setGolfer(&whole);
        std::string full = cat.RetrieveDataforGrid(key).text;
        cat.setGolfer(&partial);
        EXPECT_EQ(cat.RetrieveDataforGrid(key).text, full) << key;
        EXPECT_EQ(cat.RetrieveDataforGrid(GridColumnClass::resolve(key)).text, full) << key;
    }
    // whole and partial are locals, so the catalogue is left holding no pointer to them.
    cat.setGolfer(nullptr);
}
