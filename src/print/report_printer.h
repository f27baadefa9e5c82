// Printing the standard reports: the engine places every line (report_print.h);
// this draws them with QPainter on a QPrinter, which is a real printer or a PDF file.
#pragma once
#include "common/progress.h"
#include "reports/report_print.h"

#include <QFont>
#include <QString>

class QPrinter;

namespace bw::print {

struct PrintOutcome {
    bool ok = false;      // every page asked for was drawn
    bool stopped = false; // the progress was cancelled; the pages begun were finished
    int pagesPrinted = 0; // report pages drawn, copies counted
    QString error;        // why printing failed, when it did
};

// The font a report prints in: the named face when the system has it, else the
// system's fixed-pitch face, at the size and style given.
QFont reportPrintFont(const PrintJob& job);

// Sets paper, orientation and the engine's layout for request on printer, then
// draws pages request.first..last request.copies times. Each report page restarts
// progress with "Printing page 2  Copy 1"; a cancel seen there ends the document
// after the page before it (the document stays valid).
PrintOutcome printReport(const PrintRequest& request, QPrinter& printer,
                         Progress& progress = noProgress());

// A report to a PDF file (replaced whole; a failed run leaves no half file).
PrintOutcome printReportToPdf(const PrintRequest& request, const QString& path,
                              Progress& progress = noProgress());

} // namespace bw::print
