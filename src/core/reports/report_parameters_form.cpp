/*
 * Moves one report's settings between the stored setup entry and the parameters window, whose
 * boxes hold text. showReportParameters fills the form from the entry, or from the report's
 * defaults when it was never set up. checkReportLayout pulls the five layout boxes into the
 * report's range. closeReportParameters refuses to store while a box had to be corrected, so the
 * user sees the corrected values before a second close saves them.
 */
#include "reports/report_parameters_form.h"

#include "common/numbers.h"
#include "common/text.h"
#include "reports/report_catalogue.h"

#include <cmath>
#include <cstdlib>

namespace bw {

namespace {

int boxValue(const std::string& text) {
    // The text is parsed and then rounded half to even, so "2.5" gives 2 and "3.5" gives 4.
    return static_cast<int>(roundHalfEven(static_cast<double>(ParseNumber(trim(text)))));
}

} // namespace

void resetReportDefaults(ReportParametersForm& form, Date today) {
    ReportSetupEntry e;
    // The defaults come from a fresh entry that the catalogue fills for this report, with today's
    // date written as mm/dd/yy.
    applyReportDefaults(e, form.report, formatDate(today, "mm/dd/yy"));
    form.alignX = 0;
    form.alignY = 0;
    for (size_t i = 0; i < 10; ++i)
        form.header[i] = e.HeaderLines[i + 1] != 0;
    form.title = e.Title;
    form.dateText = e.ReportDate;
    form.landscape = e.Landscape != 0;
    for (size_t i = 0; i < 5; ++i)
        form.layout[i] = std::to_string(e.Layout[i + 1]);
    form.fontName = e.FontName;
    form.fontStyle = e.FontStyle;
    form.fontSize = std::to_string(e.FontSize);
    form.doubleSpace = false;
}

ReportParametersForm showReportParameters(ReportSetupRecord& record, int report, Date today,
                                          Asker* asker) {
    ReportParametersForm f;
    f.report = report;
    // A stored 10 means extended margins are off; any other stored value shows the box as on.
    f.extendedMargins = record.ExtendedMarginsOff != 10;
    ReportSetupEntry& e = record.entry(report);
    if (e.isSetUp()) {
        for (size_t i = 0; i < 10; ++i)
            f.header[i] = e.HeaderLines[i + 1] != 0;
        f.title = trimRight(storedText(e.Title));
        f.dateText = trim(storedText(e.ReportDate));
        for (size_t i = 0; i < 5; ++i)
            f.layout[i] = std::to_string(e.Layout[i + 1]);
        f.landscape = e.Landscape != 0;
        // The reset is written into the record itself, so the caller's record changes as soon as
        // the window is shown, whether or not it is later saved.
        if (e.AlignX < -99 || e.AlignX > 99) e.AlignX = 0;
        if (e.AlignY < -99 || e.AlignY > 99) e.AlignY = 0;
        f.alignX = e.AlignX;
        f.alignY = e.AlignY;
        f.fontName = trim(storedText(e.FontName));
        f.fontStyle = trim(storedText(e.FontStyle));
        f.fontSize = std::to_string(e.FontSize);
        f.doubleSpace = e.StyleFlags[1] != 0;
    } else {
        resetReportDefaults(f, today);
    }
    // The check also runs on stored values, so a stored layout outside the report's range shows up
    // already corrected when the window opens.
    if (checkReportLayout(f) && asker) asker->show(kLayoutInvalidMessage);
    return f;
}

bool checkReportLayout(ReportParametersForm& form) {
    const LayoutRange* range = layoutRange(form.report);
    if (!range) return false;
    bool changed = false;
    for (size_t i = 0; i < 5; ++i) {
        int v = boxValue(form.layout[i]);
        // After a raise, v takes the low bound so the high test sees the corrected number. With
        // low 10 and high 60, "5" becomes "10" and "75" becomes "60".
        if (v < range->low[i]) {
            form.layout[i] = std::to_string(range->low[i]);
            changed = true;
            v = range->low[i];
        }
        if (v > range->high[i]) {
            form.layout[i] = std::to_string(range->high[i]);
            changed = true;
        }
    }
    return changed;
}

bool closeReportParameters(ReportSetupRecord& record, ReportParametersForm& form, Asker& asker) {
    if (checkReportLayout(form)) {
        asker.show(kLayoutInvalidMessage);
        return false;
    }
    record.ExtendedMarginsOff = form.extendedMargins ? 0 : 10;
    ReportSetupEntry& e = record.entry(form.report);
    for (size_t i = 0; i < 10; ++i)
        e.HeaderLines[i + 1] = form.header[i] ? -1 : 0;
    e.Title = form.title.substr(0, 30);
    // A date that does not parse leaves the stored date as it was.
    if (auto d = parseDate(trim(form.dateText))) e.ReportDate = formatDate(*d, "mm/dd/yy");
    for (size_t i = 0; i < 5; ++i) {
        int v = boxValue(form.layout[i]);
        // Each box is stored within 0..132, the page's size in lines and columns.
        e.Layout[i + 1] = static_cast<int16_t>(v < 0 ? 0 : v > 132 ? 132 : v);
    }
    e.Landscape = form.landscape ? -1 : 0;
    e.FontName = trim(form.fontName);
    e.FontStyle = trim(form.fontStyle);
    e.FontSize = static_cast<int16_t>(boxValue(form.fontSize));
    e.StyleFlags[1] = form.doubleSpace ? 1 : 0;
    e.AlignX = static_cast<int16_t>(form.alignX);
    e.AlignY = static_cast<int16_t>(form.alignY);
    e.SetupDone = 1;
    return true;
}

std::string alignmentCaption(int value, bool horizontal) {
    if (value == 0) return "No adjustment";
    // Example: alignmentCaption(-25, false) gives "0.25 inches up".
    std::string amount = FormatNumber(std::abs(value) / 100.0, "0.00 ");
    if (horizontal) return amount + (value > 0 ? "inches right" : "inches left");
    return amount + (value > 0 ? "inches down" : "inches up");
}

} // namespace bw
