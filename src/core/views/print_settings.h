// The print settings of a view (".lt2") and of a custom report (".rt3"), read and
// written by the print windows.
//
// View print settings (".lt2"):
//   1  print title (0/1), title line 1 (trimmed), title line 2 (trimmed)
//   2  page numbers, report date, column headers, row headers, shadow headers, grid
//      lines, colour (0/1 each); standard printing (#TRUE#) or smart printing (#FALSE#)
//   3  left, right, top, bottom margin in inches; a margin above 3 is written as 0
//
// Report print settings (".rt3"):
//   1  standard printing (#TRUE#) or smart printing (#FALSE#)
//   2  left, right, top, bottom margin in inches; a margin above 3 is written as 0
//   3  header shading (0/1), border around the report (0/1)
#pragma once
#include <array>
#include <string>

namespace bw {

struct ViewPrintSettings {
    bool printTitle = true;
    std::string title1; // the view's name by default
    std::string title2;
    bool pageNumbers = true;
    bool reportDate = true;
    bool columnHeaders = true;
    bool rowHeaders = false;
    bool shadowHeaders = true;
    bool gridLines = true;
    bool color = true;
    bool standardPrinting = false;
    std::array<double, 4> margins{}; // left, right, top, bottom, inches
};

struct ReportPrintSettings {
    bool standardPrinting = true;
    std::array<double, 4> margins{};
    bool headerShading = true;
    bool border = false;
};

// A margin as stored: above 3 inches (or below 0, or not a number) becomes 0.
double storedMargin(double inches);

// Reading starts from the defaults (title1 = viewName) and keeps what was read before
// a missing or malformed line; false when the file is missing or incomplete.
bool loadViewPrintSettings(const std::string& path, const std::string& viewName,
                           ViewPrintSettings& settings);
bool saveViewPrintSettings(const std::string& path, const ViewPrintSettings& settings);
bool loadReportPrintSettings(const std::string& path, ReportPrintSettings& settings);
bool saveReportPrintSettings(const std::string& path, const ReportPrintSettings& settings);

} // namespace bw
