// Drawing a grid's pages (sheet_layout.h decides what each holds) with QPainter, for
// a printer, a PDF file or the preview: page header, headings, shading, grid lines,
// cell borders, border around the table, colour or grey, smart-printing scale.
#pragma once
#include "report_printer.h"
#include "sheet_layout.h"

#include <QString>

class QPainter;
class QPrinter;

namespace bw::print {

// The grid's pages on its paper.
SheetPageLayout layoutGrid(const PrintGrid& grid);

// Draws page `page` (0-based) of layout. The painter's units are twips with the origin
// at the paper's top left corner.
void drawGridPage(QPainter& painter, const PrintGrid& grid, const SheetPageLayout& layout,
                  int page);

// Prints pages first..last (1-based, clamped to the page count; last 0 = the last
// page) once on printer, with the grid's paper and job name.
PrintOutcome printGrid(const PrintGrid& grid, QPrinter& printer, int first = 1, int last = 0);

// The same into a PDF file, which is replaced whole or left alone.
PrintOutcome printGridToPdf(const PrintGrid& grid, const QString& path, int first = 1,
                            int last = 0);

} // namespace bw::print
