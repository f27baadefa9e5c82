// What a grid is printed with: the settings the print windows apply to a Sheet before
// printing, previewing or exporting it, its page header, and the grid handed between
// the windows (the Sheet, those settings and the tag text a print window leaves).
// Plain C++: the engine's Sheet plus values; the drawing is in sheet_printer.h.
#pragma once
#include "views/sheet.h"

#include <array>
#include <string>
#include <vector>

namespace bw::print {

// In a header text, this stands for the page number ("Page: {page}").
inline constexpr const char* kPageNumberField = "{page}";

// One line of the printed page header: a text at the left, one centred and one at
// the right. An empty text prints nothing.
struct PageHeaderLine {
    std::string left;
    std::string centre;
    std::string right;
    FontSpec sideFont{"Arial", 12, true};   // the left and right texts
    FontSpec centreFont{"Arial", 14, true}; // the centred text
};

struct SheetPrintSetup {
    std::array<int, 4> marginsTwips{}; // left, right, top, bottom
    std::string jobName = "Zavu Radadezoza";
    bool columnHeaders = true; // row 0
    bool rowHeaders = false;   // column 0
    bool shadowHeaders = true; // headings on a grey ground
    bool gridLines = true;
    bool color = true; // else every colour is printed as its grey
    bool border = false;
    bool smart = false;                 // shrink so that every column fits one page width
    bool wholeGrid = false;             // every row and column, not only up to the last data cell
    std::vector<PageHeaderLine> header; // none: no page header
    // The sheet of paper in twips (US Letter portrait until a printer set-up says else).
    int paperWidth = 12240;
    int paperHeight = 15840;
};

// The stand-in for the grid control the print windows are given: the sheet shown
// (not owned), its print settings and page header, and the tag text a print window
// sets when it closes ("PRINTED", "SAVED", "CLOSE", "REBUILD").
struct PrintGrid {
    Sheet* sheet = nullptr;
    SheetPrintSetup setup;
    std::string tag;
};

} // namespace bw::print
