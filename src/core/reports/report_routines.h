// The report routines of the catalogue, each running the engine cycle for one
// report, and the small pieces they share.
#pragma once
#include "reports/report_engine.h"

#include <functional>
#include <string>

namespace bw {

void runDirectoryReport(ReportEngine& x);           // 1
void runGroupHandicapSheet(ReportEngine& x);        // 2
void runPostingSheetWide(ReportEngine& x);          // 3
void runIndividualHandicapSheet(ReportEngine& x);   // 4
void runPostingSheet1(ReportEngine& x);             // 5
void runMailingLabels(ReportEngine& x, bool laser); // 6 (laser) and 8
void runHandicapCards(ReportEngine& x);             // 7
void runCourseDetail(ReportEngine& x);              // 9
void runCourseByTee(ReportEngine& x);               // 10
void runTwoColumnDirectory(ReportEngine& x);        // 11
void runAlignmentReport(ReportEngine& x);           // 12
void runThreeColumnDirectory(ReportEngine& x);      // 13
void runPostingSheetDetailed(ReportEngine& x);      // 14
void runMostImproved(ReportEngine& x);              // 15
void runDotMatrixLabels(ReportEngine& x);           // 18
void runLaserLabels(ReportEngine& x);               // 19

// Runs the report routine of a report number; false when there is none.
bool runReportRoutine(ReportEngine& x, int report);

// Shared by the routines.
namespace reportkit {

inline const Message kNoRoomMessage{
    "Notice",
    "The page layout leaves no room for a golfer: make the page longer or the margins smaller."};

// Writes at a column relative to the left margin.
void put(ReportEngine& x, ReportPage& page, int line, int column, const std::string& text);
int leftMargin(ReportEngine& x);
int lineWidth(ReportEngine& x);  // PageWidth - LeftMargin
int lastUsable(ReportEngine& x); // PageLength - BottomMargin
// The last line on which a block of blockLines lines may begin: within the last
// usable line, and low enough that the whole block stays on the page (the bottom
// margin may take its last lines, lines past the page length would be lost).
int lastBlockStart(ReportEngine& x, int blockLines);
bool option(ReportEngine& x, int i);
std::string rule(ReportEngine& x, char c = '='); // W characters
// Trimmed last name, ", ", first name (trimmed when trimFirst).
std::string nameWithComma(const ReportGolferLine& l, bool trimFirst);
// ItoSt(Score, code), the type letter when it is one of T, C, A, I, P, "*" when used.
std::string scorePart(const ReportScoreLine& s, int code);

// The usual cycle over the golfers marked to print: per page a blank page, the
// header and start (which writes the page's headings and returns the line after
// which golfers follow); each golfer is handed to row with its line, and row
// returns the last line it took. A golfer is begun only when its line is within
// last. finish runs on every page before it is output (page number given).
// Ends with NoNamesMarked when no golfer was printed.
void golferPages(ReportEngine& x, bool readScores, int last,
                 const std::function<int(ReportPage&, int)>& start,
                 const std::function<int(ReportPage&, int)>& row,
                 const std::function<void(ReportPage&, int)>& finish = nullptr);

} // namespace reportkit
} // namespace bw
