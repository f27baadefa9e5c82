/*
 * Runs the page cycle of the standard reports. ReportXControl resets the counters for a report,
 * and ReportXHeader numbers and heads each page. ReportXData walks the grid rows to the next
 * golfer marked to print and fills `line` and `scores`, and ReportXOutput turns the page into a
 * page file, plus a positioning file for label reports. Files are staged through `save`, waited
 * for by finishWriting and put in place all-or-none by commitPages. `pageCounter_` and `openPage_`
 * tie a header to the output of the same page, and `heldSlot_` and `heldScores_` let a golfer who
 * did not fit come back without being read again.
 */
#include "reports/report_engine.h"

#include "handicap/handicap_settings.h"
#include "handicap/whs_golfer.h"
#include "handicap/whs_replay.h"

#include "common/numbers.h"
#include "common/routines.h"
#include "common/text.h"

#include <algorithm>

namespace bw {

namespace {

// Zero-pads through the "0000" format, so 7 gives "0007".
std::string fourDigits(int n) {
    return FormatNumber(n, "0000");
}

// The stored text padded by padRight to the given width.
std::string field(const std::string& stored, size_t width) {
    return padRight(storedText(stored), width);
}

// The first flag found in this order wins: a score flagged both Away and Tournament shows 'A'.
// With none of these flags the letter is a space.
char typeLetter(uint8_t flags) {
    if (flags & ScorePenalty) return 'P';
    if (flags & ScoreAway) return 'A';
    if (flags & ScoreCombined) return 'C';
    if (flags & ScoreTournament) return 'T';
    if (flags & ScoreInternet) return 'I';
    return ' ';
}

} // namespace

// Page 12 gives "PAGE0012.TXT".
std::string reportPageFileName(int page) {
    return "PAGE" + fourDigits(page) + ".TXT";
}
std::string reportFormatFileName(int page) {
    return "FRMT" + fourDigits(page) + ".TXT";
}

// These reports get no page header and also write a positioning file per page.
bool isLabelReport(int report) {
    return report == 6 || report == 7 || report == 8 || report == 18 || report == 19;
}

ReportEngine::ReportEngine(std::string appFolder, ReportSource& source, ReportSetupRecord& setup,
                           std::vector<int> gridOrder)
    : appFolder_(std::move(appFolder)), source_(source), setup_(setup),
      grid_(std::move(gridOrder)) {}

// Rows are 1-based. A row out of range, or any row once the build is stopped (gridRows is 0),
// gives slot 0, which ReportXData skips.
int ReportEngine::gridSlot(int row) const {
    return row >= 1 && row <= gridRows() ? grid_[static_cast<size_t>(row - 1)] : 0;
}

// Clearing `heldSlot_` keeps a golfer held from the previous report from being taken as already
// read. The setup entry's PageCounter restarts at 1 along with the engine's own counter.
void ReportEngine::ReportXControl(int report) {
    report_ = report;
    heldSlot_ = 0;
    heldScores_ = -1;
    pageCounter_ = 1;
    entry().Layout[kPageCounter] = 1;
    pagesOutput_ = 0;
}

void ReportEngine::ReportXBlankPage(ReportPage& page) const {
    page.clear();
}

// The counter is advanced before the label check, so label pages are numbered and their files
// named too. The stored copy is capped because it is 16-bit.
void ReportEngine::ReportXHeader(int report, ReportPage& page, int& headerLength) {
    report_ = report;
    ReportSetupEntry& e = entry();
    const int P = pageCounter_;
    openPage_ = P;
    ++pageCounter_;
    e.Layout[kPageCounter] = static_cast<int16_t>(std::min(pageCounter_, 32767));
    if (isLabelReport(report)) return;
    const int left = e.Layout[kLeftMargin];
    // W is the printable width from the left margin to the page width.
    const int W = e.Layout[kPageWidth] - left;
    const RosterHeader& h = header();
    auto on = [&](int element) { return e.HeaderLines[static_cast<size_t>(element)] != 0; };
    // L starts at the top margin and is incremented before each write, so the first element
    // printed lands on the line below the top margin.
    int L = e.Layout[kTopMargin];
    // An element switched off takes no line.
    auto centred = [&](int element, const std::string& text, size_t width) {
        if (!on(element)) return;
        ++L;
        page.write(L, left + 1, CenterText(W, field(text, width)));
    };
    centred(HeaderName, h.OrgName, 40);
    centred(HeaderAddress1, h.OrgAddress1, 30);
    centred(HeaderAddress2, h.OrgAddress2, 30);
    centred(HeaderAddress3, h.OrgAddress3, 30);
    centred(HeaderPhone, h.OrgPhone, 20);
    if (on(HeaderBlankLine)) ++L;
    centred(HeaderTitle, e.Title, 30);
    if (on(HeaderDottedLine)) {
        ++L;
        // std::max keeps a left margin past the page width from turning into a huge size_t; the
        // rule is simply empty then.
        page.write(L, left + 1, std::string(static_cast<size_t>(std::max(W, 0)), '='));
    }
    // The last line the header used; with every element off it equals the top margin.
    headerLength = L;
    // Page number and date share the first header line. The date starts 14 columns before the page
    // width, the length of "Date: " plus the 8-character date.
    const int first = e.Layout[kTopMargin] + 1;
    if (on(HeaderPageNumber)) page.write(first, left + 1, "PAGE " + std::to_string(P));
    if (on(HeaderReportDate))
        page.write(first, e.Layout[kPageWidth] - 14, "Date: " + field(e.ReportDate, 8));
}

// Each pass skips a row whose slot is 0, cannot be read, or whose PrintFlag is 0. `record` stops
// at the row found, and past the last row pageLine becomes -1.
void ReportEngine::ReportXData(int& record, int& pageLine, int lastLine, bool readScores) {
    int slot = 0;
    for (;;) {
        // A record below 1 starts at row 1.
        if (record < 1) record = 1;
        if (gridRows() < record) {
            pageLine = -1;
            return;
        }
        slot = gridSlot(record);
        if (slot > 0 && slot == heldSlot_) break; // read for the page before
        // The held state is cleared before the read, so a failed read leaves nothing counted as
        // held for the new slot.
        heldSlot_ = 0;
        heldScores_ = -1;
        if (slot > 0 && source_.readGolfer(slot, golfer) && golfer.PrintFlag != 0) {
            heldSlot_ = slot;
            break;
        }
        ++record;
    }
    fillGolferLine(golfer);
    scores.clear();
    if (readScores) {
        // Only the scores the report prints are read.
        const int count = std::clamp(std::min(scoresToRead, line.TotalScores), 0, kMaxScores);
        // On a World Handicap System roster the differentials come from a replay of the
        // golfer's whole history, so all of it is read.
        const bool whs = isWhsMethod(source_.header().HandicapMode);
        // With 20 scores asked for and a golfer with 45, a World Handicap System roster reads all
        // 45 and other methods read 20.
        const int needed = whs ? std::max(count, golfer.scoreCount()) : count;
        // A held golfer that already has enough scores read is not read again.
        if (heldScores_ < needed) {
            heldScores_ = -1;
            // Entries past what is read are never looked at: a history reused from the
            // golfer before needs no clearing.
            if (source_.readScores(slot, needed, heldHistory_)) heldScores_ = needed;
        }
        // If the read failed, `scores` stays empty for this golfer.
        if (heldScores_ >= needed) {
            fillScoreLines(heldHistory_, count);
            if (whs) fillWhsDifferentials();
        }
    }
    // When the golfer does not fit, pageLine becomes 0 and `record` is not advanced. The next call
    // lands on the same row, finds `heldSlot_` and reuses the record.
    ++pageLine;
    if (pageLine > lastLine) {
        pageLine = 0;
        return;
    }
    ++record;
}

// Any nonzero Sex gives code 2. DueAmount is divided by 10000, so 1250000 prints as "125.00"
// right-aligned in 10.
void ReportEngine::fillGolferLine(const GolferRecord& g) {
    ReportGolferLine& l = line;
    l.IdText = padLeft(std::to_string(g.IDNum), 6);
    l.LastName13 = field(g.LastName, 13);
    l.FirstName10 = field(g.FirstName, 10);
    l.IndexText = field(g.IndexScreen, 5);
    l.HandicapText = field(g.HandicapScreen, 6);
    l.SexCode = g.Sex != 0 ? 2 : 1;
    for (size_t i = 0; i < 3; ++i)
        l.Address[i] = field(g.HomeAddress[i], 30);
    l.PhoneText = field(g.HomePhone, 14);
    l.GroupText30 = field(g.GroupText, 30);
    l.ChangedMark = g.IndexChanged != 0 ? "*" : " ";
    l.DuesAmountText =
        padLeft(FormatNumber(static_cast<double>(g.DueAmount) / 10000.0, "0.00"), 10);
    l.DuesDateText = formatDate(g.DueDate, "mm/dd/yy");
    l.DuesNotesText = trim(storedText(g.DueNotes));
    l.TotalScores = g.scoreCount();
    l.SeasonScores = g.SeasonScores;
    l.PreviousScores = g.PreviousScores;
}

// The table is loaded once per engine. On a failed load an empty table is kept so the replay still
// runs; the error text is not used here.
void ReportEngine::fillWhsDifferentials() {
    // A nine's differential depends on the index in effect when it was played, so the
    // golfer's whole history is replayed.
    if (!expectedNine_) {
        std::string error;
        expectedNine_ = whs::ExpectedNine::load(appFolder_ + whs::kExpectedNineFile, error);
        if (!expectedNine_) expectedNine_ = whs::ExpectedNine{}; // the run reports a bad table
    }
    const whs::Result r = whs::replay(WhsInput(source_.header(), golfer, heldHistory_,
                                               golfer.scoreCount(), dateFromParts(2079, 12, 31)),
                                      *expectedNine_);
    // Round positions are 1-based and map onto score lines. Rounds past the lines printed only
    // feed the replay: with 45 read and 20 lines, positions 21 to 45 are skipped. A round without
    // a differential leaves the value fillScoreLines reset to none.
    for (const whs::RoundResult& round : r.rounds) {
        const size_t i = static_cast<size_t>(round.position - 1);
        if (round.position < 1 || i >= scores.size()) continue;
        scores[i].whs = true;
        if (round.hasDifferential) scores[i].WhsDiffTenths = round.differential;
        scores[i].WhsEstimated = round.estimated;
    }
}

// The cache grows to `number`+1 on demand, and a course's texts are built from the source on its
// first request. shortName is the first 13 characters of the padded 30-character name.
const ReportEngine::CourseTexts& ReportEngine::courseTexts(int number) {
    if (number >= static_cast<int>(courseTexts_.size()))
        courseTexts_.resize(static_cast<size_t>(number) + 1);
    CourseTexts& t = courseTexts_[static_cast<size_t>(number)];
    if (!t.known) {
        const CourseRecord& c = source_.course(number);
        t.name = field(c.CourseName, 30);
        t.shortName = t.name.substr(0, 13);
        for (int tee = 1; tee <= kTeeSlots; ++tee)
            t.tees[static_cast<size_t>(tee - 1)] =
                field(c.TeeAbbrev[static_cast<size_t>(tee - 1)], 1);
        t.known = true;
    }
    return t;
}

// The count is cut to the golfer's TotalScores and kept within 0..kMaxScores.
void ReportEngine::fillScoreLines(const ScoreHistory& history, int count) {
    const int n = std::clamp(std::min(count, line.TotalScores), 0, kMaxScores);
    // The lines of the golfer before are rewritten in place: their texts keep their
    // room, so a report of thousands of golfers does not allocate for every score.
    scores.resize(static_cast<size_t>(n));
    for (int j = 1; j <= n; ++j) {
        const ScoreEntry& s = history.at(j);
        ReportScoreLine& sl = scores[static_cast<size_t>(j - 1)];
        // Lines are reused from the golfer before, so the WHS fields are reset; only
        // fillWhsDifferentials sets them again.
        sl.whs = false;
        sl.WhsDiffTenths.reset();
        sl.WhsEstimated = false;
        sl.Used = (s.ScoreFlags & ScoreUsed) != 0;
        sl.DateText = formatDate(s.ScoreDate, "mm/dd/yy");
        sl.Score = s.AdjustedScore;
        sl.Slope = s.Slope;
        sl.Rating = s.Rating;
        sl.TypeLetter = typeLetter(s.ScoreFlags);
        sl.LibraryCourse = s.CourseNumber != 0;
        // A positive course number uses the cache. A negative nonzero number is read from the
        // source on every score, since the cache is indexed by nonnegative numbers. Zero is an
        // away course.
        if (sl.LibraryCourse && s.CourseNumber > 0) {
            const CourseTexts& c = courseTexts(s.CourseNumber);
            sl.CourseShort = c.shortName;
            sl.CourseLong = c.name;
            const int tee = s.TeeNumber;
            // Only tees 1..kTeeSlots have a letter; any other tee number shows a space.
            sl.TeeLetter = tee >= 1 && tee <= kTeeSlots ? c.tees[static_cast<size_t>(tee - 1)] : " ";
        } else if (sl.LibraryCourse) {
            const CourseRecord& c = source_.course(s.CourseNumber);
            sl.CourseLong = field(c.CourseName, 30);
            sl.CourseShort = sl.CourseLong.substr(0, 13);
            const int tee = s.TeeNumber;
            sl.TeeLetter = tee >= 1 && tee <= kTeeSlots
                               ? field(c.TeeAbbrev[static_cast<size_t>(tee - 1)], 1)
                               : " ";
        } else {
            // A rating of 71.3 and a slope of 125 give "71.3/125".
            const std::string rs =
                FormatNumber(s.Rating, "00.0") + "/" + FormatNumber(s.Slope, "000");
            sl.CourseShort = rs;
            sl.CourseLong = "(Away course) " + rs;
            sl.TeeLetter = " ";
        }
    }
}

// n is 1-based; out of range gives an empty text.
std::string ReportEngine::BuildCourseName(int n) const {
    return n >= 1 && n <= static_cast<int>(scores.size())
               ? scores[static_cast<size_t>(n - 1)].CourseShort
               : std::string();
}

// Cached per (which, width) pair, so each combination is asked of the source once.
const std::string& ReportEngine::homeCourseLabel(int which, int width) {
    auto key = std::make_pair(which, width);
    auto it = homeLabels_.find(key);
    if (it == homeLabels_.end())
        it = homeLabels_.emplace(key, source_.homeCourseLabel(which, width)).first;
    return it->second;
}

void ReportEngine::NoNamesMarked() {
    ++beeps_;
    messages_.push_back(kNoNamesMarkedMessage);
}

std::string ReportEngine::outputLine(const std::string& pageLine, int width) const {
    std::string l;
    appendOutputLine(l, pageLine, width);
    return l;
}

// `from` marks where the new line starts, so the quote and wording changes touch only that line
// and not text already in `out`. The width is kept within 0..kWidth. "INDEX " and "FACTOR" have
// the same length, so columns stay put; "INDEX:" grows by one character.
void ReportEngine::appendOutputLine(std::string& out, const std::string& pageLine,
                                    int width) const {
    const size_t from = out.size();
    out.append(pageLine, 0, static_cast<size_t>(std::clamp(width, 0, ReportPage::kWidth)));
    for (size_t q = out.find('"', from); q != std::string::npos; q = out.find('"', q + 1))
        out[q] = '\'';
    if (header().HandicapMode == 2) {
        std::string l = out.substr(from);
        l = ReplaceText(l, "INDEX ", "FACTOR", 2);
        l = ReplaceText(l, "INDEX:", "FACTOR:", 2);
        out.replace(from, std::string::npos, l);
    }
}

// The file goes under the temporary name pages_.stage returns, and its writing is queued on
// `writer_`.
void ReportEngine::save(const std::string& name, std::string content) {
    writer_.write(pages_.stage(appFolder_ + name), std::move(content));
}

// Once set, the failure flag stays set for the rest of the build.
void ReportEngine::finishWriting() {
    if (!writer_.finish()) writeFailed_ = true;
}

// A failed write discards every staged file. A failed commit also sets the flag, so the result
// reports either failure.
bool ReportEngine::commitPages() {
    finishWriting();
    if (writeFailed_) {
        pages_.discard();
        return false;
    }
    if (!pages_.commit()) writeFailed_ = true;
    return !writeFailed_;
}

bool ReportEngine::undoPages() {
    return pages_.undo();
}

// The header has already advanced the counter, so after the header of page 3 the counter is 4 and
// 3 pages are counted as output.
void ReportEngine::ReportXOutput(int report, ReportPage& page) {
    report_ = report;
    ReportSetupEntry& e = entry();
    pagesOutput_ = std::max(0, pageCounter_ - 1);
    // The page length is kept within 0..kLastLine. Each line is cut to the page width and ends in
    // CRLF.
    const int length = std::clamp<int>(e.Layout[kPageLength], 0, ReportPage::kLastLine);
    std::string content;
    content.reserve(static_cast<size_t>(length) * (ReportPage::kWidth + 2));
    for (int n = 1; n <= length; ++n) {
        appendOutputLine(content, page.line(n), e.Layout[kPageWidth]);
        content += "\r\n";
    }
    save(reportPageFileName(openPage_), std::move(content));
    if (isLabelReport(report)) writePositions(report, page);
    // Progress is stepped after the file is queued. A cancel sets `stopped_`, which empties
    // gridRows, so the walk ends at its next golfer.
    progress_->step(pagesOutput_);
    if (progress_->cancelled()) stopped_ = true;
}

// Each label block is a marker record with x, y and pitch, followed by its text lines in quotes.
// Quotes inside a line become apostrophes through outputLine, so a quoted record cannot be broken.
void ReportEngine::writePositions(int report, const ReportPage& page) {
    const ReportSetupEntry& e = entry();
    std::string out;
    auto position = [&](int x, int y, int pitch) {
        out += std::string("\"") + kPositionMarker + "\"," + std::to_string(x) + "," +
               std::to_string(y) + "," + std::to_string(pitch) + "\r\n";
    };
    auto text = [&](const std::string& t) {
        out += "\"" + trimRight(outputLine(t, ReportPage::kWidth)) + "\"\r\n";
    };
    const int width = std::clamp<int>(e.Layout[kPageWidth], 0, ReportPage::kWidth);
    // Reports 7 and 8 take the whole page length; report 18 takes only its first 12 lines. All of
    // them use one position at 0,0, pitch 12.
    if (report == 7 || report == 8 || report == 18) {
        position(0, 0, 12);
        const int last =
            report == 18 ? 12 : std::clamp<int>(e.Layout[kPageLength], 0, ReportPage::kLastLine);
        for (int n = 1; n <= last; ++n)
            text(page.line(n).substr(0, static_cast<size_t>(width)));
    } else if (report == 6) {
        static const int cols[3] = {1, 34, 67};
        static const int xs[3] = {0, 286, 563};
        for (int r = 0; r < 10; ++r)
            for (int k = 0; k < 3; ++k) {
                position(e.AlignX + xs[k], 100 * r + e.AlignY + 25, 167);
                for (int n = 8 * r + 2; n <= 8 * r + 8; ++n)
                    text(page.line(n).substr(static_cast<size_t>(cols[k] - 1), 31));
            }
    } else if (report == 19) {
        static const int cols[2] = {12, 44};
        static const int xs[2] = {112, 437};
        for (int r = 0; r < 5; ++r)
            for (int k = 0; k < 2; ++k) {
                position(e.AlignX + xs[k], 183 * r + e.AlignY + 54, 167);
                for (int n = 11 * r + 2; n <= 11 * r + 11; ++n)
                    text(page.line(n).substr(static_cast<size_t>(cols[k] - 1), 31));
            }
    }
    // Named after the same page number as its page file.
    save(reportFormatFileName(openPage_), std::move(out));
}

// Waits for the queued writes but does not commit them; commitPages does that.
void ReportEngine::ReportXClose() {
    openPage_ = 0;
    finishWriting();
}

} // namespace bw
