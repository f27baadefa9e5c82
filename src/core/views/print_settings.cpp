/*
 * Reads and writes the view and report print-settings files as three CRLF-terminated lines of
 * values, built with LineWriter and read back with parseLine. Each load resets the settings to
 * their defaults, fills fields line by line and returns false at the first missing or short line,
 * keeping what it read before that line. Margins pass through storedMargin on saving and on
 * loading, so an out-of-range margin found in a file loads as 0.
 */
#include "views/print_settings.h"

#include "common/files.h"
#include "common/lineformat.h"
#include "common/text.h"
#include "views/grid_class.h"

#include <cmath>

namespace bw {

namespace {

// A flag may be stored as a boolean or as a number, and any non-zero number counts as true, so
// both the 0/1 form and the boolean form written by the save functions read back.
bool flagOf(const LineValue& v) {
    return v.kind == LineValue::Boolean ? v.flag() : v.number() != 0;
}

std::string marginsLine(const std::array<double, 4>& m) {
    LineWriter w;
    for (double v : m)
        w.number(storedMargin(v));
    return w.str() + "\r\n";
}

// At least four values are needed and any extra ones are ignored; each margin is limited by
// storedMargin, so 4.5 reads as 0.
bool readMargins(const std::vector<LineValue>& v, std::array<double, 4>& m) {
    if (v.size() < 4) return false;
    for (size_t i = 0; i < 4; ++i)
        m[i] = storedMargin(v[i].number());
    return true;
}

} // namespace

double storedMargin(double inches) {
    // NaN and infinities fail isfinite and become 0. Exactly 3 is kept, while 3.01 becomes 0.
    if (!std::isfinite(inches) || inches > 3 || inches < 0) return 0;
    return inches;
}

bool loadViewPrintSettings(const std::string& path, const std::string& viewName,
                           ViewPrintSettings& s) {
    s = ViewPrintSettings{};
    s.title1 = trim(viewName);
    auto content = readWholeFile(path);
    if (!content) return false;
    std::vector<std::string> lines = splitLines(*content);
    if (lines.size() < 1) return false;
    std::vector<LineValue> v = parseLine(lines[0]);
    if (v.size() < 3) return false;
    s.printTitle = flagOf(v[0]);
    s.title1 = trim(v[1].text);
    s.title2 = trim(v[2].text);
    if (lines.size() < 2) return false;
    v = parseLine(lines[1]);
    if (v.size() < 8) return false;
    // The seven 0/1 flags are taken in the file's order; the eighth value, v[7], is the
    // standard-or-smart printing flag.
    bool* flags[7] = {&s.pageNumbers,   &s.reportDate, &s.columnHeaders, &s.rowHeaders,
                      &s.shadowHeaders, &s.gridLines,  &s.color};
    for (size_t i = 0; i < 7; ++i)
        *flags[i] = flagOf(v[i]);
    s.standardPrinting = flagOf(v[7]);
    if (lines.size() < 3) return false;
    return readMargins(parseLine(lines[2]), s.margins);
}

bool saveViewPrintSettings(const std::string& path, const ViewPrintSettings& s) {
    std::string out = LineWriter()
                          .number(s.printTitle ? 1LL : 0LL)
                          .text(definitionText(trim(s.title1)))
                          .text(definitionText(trim(s.title2)))
                          .str() +
                      "\r\n";
    LineWriter w;
    for (bool f : {s.pageNumbers, s.reportDate, s.columnHeaders, s.rowHeaders, s.shadowHeaders,
                   s.gridLines, s.color})
        w.number(f ? 1LL : 0LL);
    w.flag(s.standardPrinting);
    out += w.str() + "\r\n";
    out += marginsLine(s.margins);
    return writeWholeFile(path, out);
}

bool loadReportPrintSettings(const std::string& path, ReportPrintSettings& s) {
    s = ReportPrintSettings{};
    auto content = readWholeFile(path);
    if (!content) return false;
    std::vector<std::string> lines = splitLines(*content);
    if (lines.size() < 1) return false;
    std::vector<LineValue> v = parseLine(lines[0]);
    // A first value with empty text is treated like a missing line.
    if (v.empty() || v[0].text.empty()) return false;
    s.standardPrinting = flagOf(v[0]);
    if (lines.size() < 2 || !readMargins(parseLine(lines[1]), s.margins)) return false;
    if (lines.size() < 3) return false;
    v = parseLine(lines[2]);
    if (v.size() < 2) return false;
    s.headerShading = flagOf(v[0]);
    s.border = flagOf(v[1]);
    return true;
}

bool saveReportPrintSettings(const std::string& path, const ReportPrintSettings& s) {
    // Standard printing is written as a boolean, while shading and border are written as 0/1
    // numbers; flagOf reads either form back.
    std::string out = LineWriter().flag(s.standardPrinting).str() + "\r\n";
    out += marginsLine(s.margins);
    out += LineWriter().number(s.headerShading ? 1LL : 0LL).number(s.border ? 1LL : 0LL).str() +
           "\r\n";
    return writeWholeFile(path, out);
}

} // namespace bw
