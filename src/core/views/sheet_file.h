// Saving and loading a whole Sheet, texts and formatting, in the program's own
// text format. Page file sets for the website companions hold sheets in it.
//
// Format, version 1 (UTF-8, lines ended by LF; a CR before the LF is ignored):
//
//   BRACKWELL-SHEET<TAB>1
//   size<TAB>rows<TAB>cols
//   frozen<TAB>rows<TAB>cols
//   grid<TAB>hgrid<TAB>vgrid<TAB>colour<TAB>style
//   headings<TAB>rowHeaders<TAB>colHeaders
//   defaults<TAB>colWidth<TAB>rowHeight
//   format<TAB>id<TAB>kind<TAB>halign<TAB>valign<TAB>font name<TAB>size<TAB>bold<TAB>italic
//         <TAB>underline<TAB>fore<TAB>back<TAB>locked<TAB>multiline<TAB>maxlength<TAB>decimals
//         <TAB>then for left, right, top, bottom: border style<TAB>border colour
//   col<TAB>c<TAB>width<TAB>hidden<TAB>item<TAB>format id
//   row<TAB>r<TAB>height<TAB>hidden<TAB>pagebreak
//   cell<TAB>r<TAB>c<TAB>format id<TAB>text
//   end
//
// Flags are 0 or 1; colours six hexadecimal digits RRGGBB; kind 0 text, 1 decimal,
// 2 whole, 3 date, 4 check box; halign 0 left, 1 right, 2 centre; valign 0 top,
// 1 centre, 2 bottom; border style 0 none, 1 solid, 2 dashed, 3 dotted. Widths and
// heights are twips, -1 for the sheet's default. Format id 0 is the sheet's default
// format and is always written first; -1 means "no format of its own". Only columns,
// rows and cells that differ from the defaults are written. In texts (font names and
// cell texts) a backslash, tab, line feed and carriage return are written as \\, \t,
// \n and \r. Lines whose first field is unknown are skipped, so a later version may
// add lines; a file of a higher version is refused.
#pragma once
#include "views/sheet.h"

#include <string>

namespace bw {

constexpr int kSheetFileVersion = 1;

std::string sheetToText(const Sheet& sheet);
// Reads text into sheet. On any error sheet is left unchanged and error holds a
// message naming the line.
bool sheetFromText(const std::string& text, Sheet& sheet, std::string& error);

// Whole-file forms (the file is replaced in one step, never left half written).
bool saveSheet(const Sheet& sheet, const std::string& path, std::string& error);
bool loadSheet(Sheet& sheet, const std::string& path, std::string& error);

} // namespace bw
