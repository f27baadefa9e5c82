// The print step of the standard reports: saving the page files to one file, and
// turning the page files (and label positioning files) into placed lines that a
// printer only has to draw.
#pragma once
#include "common/file_replacer.h"
#include "common/message.h"
#include "common/progress.h"

#include <optional>
#include <string>
#include <vector>

namespace bw {

inline const Message kReportSavedMessage{"Message", "Report saved to disk"};

// "Printing page 2  Copy 1" / "Saving page 2  Copy 1".
std::string printProgressText(bool saving, int page, int copy);

struct SaveToFileResult {
    bool ok = false;
    int pagesSaved = 0;
    std::optional<Message> message; // "Report saved to disk" on success
};

// Writes pages first..last, each page's text followed by a form feed and no line
// end, to path (replacing it; never left half written). A page file that cannot be
// read is an error and the file is left as it was.
// Each page restarts progress with its own line ("Saving page 2  Copy 1") and
// steps it by the pages done; a stop seen after a page ends the loop there and
// the pages saved so far make the file.
// encode, when given, turns each page into the file's encoding. Pages go to the file
// one by one: the report is never held whole.
SaveToFileResult saveReportToFile(const std::string& appFolder, int first, int last,
                                  const std::string& path, Progress& progress = noProgress(),
                                  const TextEncoder& encode = {});

// One thing the printer does, in order.
struct PrintStep {
    enum Kind { Page, Text, NewSheet } kind = Text;
    int page = 0, copy = 0; // Page: which page and copy begins (progress, stop check)
    double x = 0, y = 0;    // Text: position in the job's unit from the printable area's top left
    std::string text;
};

struct PrintJob {
    std::string unit;  // "inch" or "point"
    std::string paper; // "letter" or "legal"
    bool landscape = false;
    std::string fontName;
    bool bold = false, italic = false;
    double fontSize = 0;
    std::vector<PrintStep> steps;
};

struct PrintRequest {
    std::string appFolder;
    int printMode = 0;
    int first = 1, last = 1, copies = 1;
    int extendedMarginsOff = 0;
    // The viewer's labels.
    std::string fontName, fontStyle, fontSize, orientation;
    // Height of one printed text line in the job's unit (from the printer's font).
    double lineHeight = 0;
};

// The placed lines of a print run. Mode 0 prints each page's lines from the top,
// one line height apart; mode 1 places labels by the positioning files with y = 0
// a quarter inch below the top; mode 2 prints continuous 66-line sheets in points.
// std::nullopt when a page or positioning file cannot be read.
std::optional<PrintJob> layoutReportPrint(const PrintRequest& request);

} // namespace bw
