// Exporting a Sheet as HTML, tab-delimited text or an .xlsx workbook.
//
// What is written: the visible columns (hidden and zero-width columns are left out),
// the column-heading row (row 0) first when the sheet shows its column headings, then
// data rows 1..rowCount that are not hidden. The row-heading column 0 is written only
// when the sheet shows row headings and column 0 is not hidden. Texts are UTF-8.
// A check box cell is written as "Yes" when checked and empty otherwise (in a workbook
// as TRUE/FALSE).
#pragma once
#include "views/sheet.h"

#include <string>

namespace bw {

struct ExportOptions {
    // Overrides the sheet's own heading settings when set.
    int columnHeadings = -1; // -1 as the sheet shows them, 0 never, 1 always
    int rowHeadings = -1;
    std::string title; // HTML page title and worksheet name
};

// Tab-delimited text: cells of a row joined by tabs, rows ended by CR LF. Tabs and
// line breaks inside a cell become single spaces.
std::string sheetToTabText(const Sheet& sheet, const ExportOptions& options = {});
// A whole HTML page holding one table with the sheet's widths, fonts, colours,
// alignment and borders.
std::string sheetToHtml(const Sheet& sheet, const ExportOptions& options = {});

// Whole-file forms; false with a message on failure (the target is never left half
// written).
bool exportTabText(const Sheet& sheet, const std::string& path, std::string& error,
                   const ExportOptions& options = {});
bool exportHtml(const Sheet& sheet, const std::string& path, std::string& error,
                const ExportOptions& options = {});
bool exportXlsx(const Sheet& sheet, const std::string& path, std::string& error,
                const ExportOptions& options = {});

// The same choice the print window makes: by the file name's last three letters
// ("htm", "xls" or "txt", without regard to case; "html" and "xlsx" count too).
// Returns false, with error set, when the ending names none of them.
bool exportSheetByName(const Sheet& sheet, const std::string& path, std::string& error,
                       const ExportOptions& options = {});

} // namespace bw
