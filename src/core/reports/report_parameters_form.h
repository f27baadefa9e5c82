// The report parameters window without its widgets: header elements, layout,
// orientation, font, double spacing and label alignment of one report.
#pragma once
#include "common/asker.h"
#include "common/message.h"
#include "reports/report_setup.h"

#include <array>
#include <optional>
#include <string>

namespace bw {

inline const Message kLayoutInvalidMessage{"Page Layout Invalid",
                                           "Invalid parameter has been set to max/min allowed."};

struct ReportParametersForm {
    int report = 0;
    std::array<bool, 10> header{}; // box i is HeaderLines[i + 1]
    std::string title;
    std::string dateText;              // "mm/dd/yy"
    std::array<std::string, 5> layout; // Page Length, Page Width, Top, Bottom, Left Margin
    bool landscape = false;
    std::string fontName, fontStyle, fontSize;
    bool doubleSpace = false;
    int alignX = 0, alignY = 0;
    bool extendedMargins = true;
};

// Showing the window: the stored values of a report that was set up (an alignment
// outside -99..99 is first reset to 0 in the entry), otherwise its defaults; then
// the layout check, whose message asker shows when it changed a value (no asker:
// the check runs without a message).
ReportParametersForm showReportParameters(ReportSetupRecord& record, int report, Date today,
                                          Asker* asker = nullptr);
// "Reset Defaults": alignment 0, the report's default header, title, today's date,
// orientation, layout, font and no double spacing.
void resetReportDefaults(ReportParametersForm& form, Date today);
// Limits the five layout boxes to the report's accepted range; true when a box changed.
bool checkReportLayout(ReportParametersForm& form);
// Close: runs the layout check; when a value was changed asker shows its message,
// nothing is stored and the result is false (the window stays open). Otherwise
// stores everything into the entry with SetupDone = 1 (the caller writes the record).
bool closeReportParameters(ReportSetupRecord& record, ReportParametersForm& form, Asker& asker);

// The caption of an alignment scroll bar: "No adjustment" or "0.25 inches right".
std::string alignmentCaption(int value, bool horizontal);

} // namespace bw
