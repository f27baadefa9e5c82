// The engine every standard report runs on: page counter, blank page, header, the
// walk over the golfers marked to print, and the writing of page files (and label
// positioning files) into the program folder.
#pragma once
#include "common/message.h"
#include "common/progress.h"
#include "common/staged_files.h"
#include "handicap/whs_expected.h"
#include "reports/page_file_writer.h"
#include "reports/report_page.h"
#include "reports/report_setup.h"
#include "reports/report_source.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bw {

// The current golfer's fields as the reports print them.
struct ReportGolferLine {
    std::string IdText;                 // IDNum right-aligned in 6
    std::string LastName13;             // first 13 characters of LastName
    std::string FirstName10;            // first 10 characters of FirstName
    std::string IndexText;              // IndexScreen, 5
    std::string HandicapText;           // HandicapScreen, 6
    int SexCode = 1;                    // 1 male, 2 female
    std::array<std::string, 3> Address; // home address lines 1..3, 30 each
    std::string PhoneText;              // first 14 characters of HomePhone
    std::string GroupText30;
    std::string ChangedMark;    // "*" or " "
    std::string DuesAmountText; // "0.00" right-aligned in 10
    std::string DuesDateText;
    std::string DuesNotesText;
    int TotalScores = 0, SeasonScores = 0, PreviousScores = 0;
};

struct ReportScoreLine {
    bool Used = false;
    std::string DateText;
    int Score = 0;
    int Slope = 0;
    float Rating = 0;
    char TypeLetter = ' ';
    bool LibraryCourse = false;
    std::string CourseShort;
    std::string CourseLong;
    std::string TeeLetter;
    // World Handicap System rosters: the differential the replay gives the round
    // (PCC, nines and reductions applied), in tenths; none for a waiting nine.
    bool whs = false;
    std::optional<int> WhsDiffTenths;
    bool WhsEstimated = false;
};

// "PAGE0001.TXT" / "FRMT0001.TXT" for page n.
std::string reportPageFileName(int page);
std::string reportFormatFileName(int page);

// The positioning record marker: the character 200 as a one-character text.
constexpr char kPositionMarker = static_cast<char>(200);

class ReportEngine {
  public:
    // gridOrder: the golfer slot of every row of the main roster grid, in row order.
    ReportEngine(std::string appFolder, ReportSource& source, ReportSetupRecord& setup,
                 std::vector<int> gridOrder);

    // ---- the cycle
    void ReportXControl(int report);
    void ReportXBlankPage(ReportPage& page) const;
    void ReportXHeader(int report, ReportPage& page, int& headerLength);
    // record: grid row (1-based), advanced past golfers not marked to print; pageLine
    // becomes the golfer's line, 0 when the page is full (same golfer next time) or
    // -1 at the end of the grid.
    void ReportXData(int& record, int& pageLine, int lastLine, bool readScores);
    void ReportXOutput(int report, ReportPage& page);
    // The number the next page header gets. The setup entry's 16-bit PageCounter
    // follows it but stops at 32767; a long build counts on here.
    int pageCounter() const { return pageCounter_; }
    // Ends the build: waits until every page file is on disk.
    void ReportXClose();
    // Waits for the page files queued so far (their writing runs beside the build).
    void finishWriting();
    // After finishWriting: puts the build's page files in place of the old ones, all
    // of them or (false) none. undoPages puts the old ones back after that; a build
    // ended without commitPages leaves the old files as they were.
    bool commitPages();
    bool undoPages();
    // Records the message shown when no golfer was marked to print.
    void NoNamesMarked();
    std::string BuildCourseName(int n) const;
    // The home course label of the roster; the same for the whole build, so asked
    // of the source once per form.
    const std::string& homeCourseLabel(int which, int width);

    // ---- state the report routines read
    int report() const { return report_; }
    ReportSetupEntry& entry() { return setup_.entry(report_); }
    ReportSetupRecord& setup() { return setup_; }
    ReportSource& source() { return source_; }
    const RosterHeader& header() const { return source_.header(); }
    // No rows once the build was stopped: every golfer walk ends at its next golfer.
    int gridRows() const { return stopped_ ? 0 : static_cast<int>(grid_.size()); }
    int gridSlot(int row) const;

    GolferRecord golfer;                 // the current golfer's record
    ReportGolferLine line;               // its printed fields
    std::vector<ReportScoreLine> scores; // score lines 1..n at index 0..n-1
    int scoresToRead = 20;               // scores asked for by the report
    int printMode = 0;
    std::string teeName = "White"; // report 10

    int pagesOutput() const { return pagesOutput_; }
    // Whether a page file could not be written; complete after finishWriting().
    bool writeFailed() const { return writeFailed_; }
    const std::vector<Message>& messages() const { return messages_; }
    void addMessage(Message m) { messages_.push_back(std::move(m)); }
    // The program beeps (a layout it had to replace).
    void beep() { ++beeps_; }
    int beeps() const { return beeps_; }
    // Stepped after each page is written with the number of pages finished; once
    // cancelled, the build stops after that page (stopped()).
    void setProgress(Progress& progress) { progress_ = &progress; }
    bool stopped() const { return stopped_; }

    // Fills line (and scores) from a golfer record and its history.
    void fillGolferLine(const GolferRecord& g);
    void fillScoreLines(const ScoreHistory& history, int count);
    // The World Handicap System's differentials of the current golfer's score lines.
    void fillWhsDifferentials();

    // One page line as it goes to the page file: quotes to apostrophes, cut to
    // width, "INDEX " / "INDEX:" worded as a factor in a roster of method 2.
    std::string outputLine(const std::string& pageLine, int width) const;
    void appendOutputLine(std::string& out, const std::string& pageLine, int width) const;

  private:
    // A library course's texts as score lines print them, found once per report.
    struct CourseTexts {
        bool known = false;
        std::string name, shortName;
        std::array<std::string, kTeeSlots> tees;
    };
    const CourseTexts& courseTexts(int number);

    void writePositions(int report, const ReportPage& page);
    void save(const std::string& name, std::string content);

    std::string appFolder_;
    ReportSource& source_;
    ReportSetupRecord& setup_;
    std::vector<int> grid_;
    // The golfer last read by ReportXData and how many of its scores (-1: none): one
    // that did not fit on a page comes first on the next without being read again.
    int heldSlot_ = 0;
    int heldScores_ = -1;
    ScoreHistory heldHistory_;
    std::optional<whs::ExpectedNine> expectedNine_;
    int report_ = 0;
    int openPage_ = 0; // the page number ReportXHeader opened
    int pageCounter_ = 1;
    int pagesOutput_ = 0;
    bool writeFailed_ = false;
    int beeps_ = 0;
    Progress* progress_ = &noProgress();
    bool stopped_ = false;
    std::vector<Message> messages_;
    std::map<std::pair<int, int>, std::string> homeLabels_;
    std::vector<CourseTexts> courseTexts_; // by course number
    // The build's page files go under temporary names until the build is through;
    // the writer is stopped before the staged files are removed (declared later).
    StagedFiles pages_;
    PageFileWriter writer_;
};

inline const Message kNoNamesMarkedMessage{"NO NAMES ARE MARKED to PRINT",
                                           "You must mark names to print in the PRINT column"};

// Whether a report lays out labels (no header, positioning files).
bool isLabelReport(int report);

} // namespace bw
