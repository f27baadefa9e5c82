/*
 * Runs one standard report build. It stores the form in the setup record, stops at once for a
 * report that was never set up, and runs the report routine through a ReportEngine. The new pages
 * and REPORTS.CFG are then committed together, or both are rolled back.
 */
#include "reports/report_build.h"

#include "common/text.h"
#include "reports/report_catalogue.h"
#include "reports/report_routines.h"

namespace bw {

ReportBuildResult BuildReport(ReportBuildRequest& request, Progress& progress) {
    ReportBuildResult result;
    const int report = request.form.report;
    ReportSetupRecord& setup = request.setup;
    // Stored before the set-up check, so a report that was never set up still gets its form values
    // written below.
    SaveReportSetup(setup, request.form);

    const ReportSetupEntry& e = setup.entry(report);
    // A number missing from the catalogue is treated like a report never set up, and built stays
    // false.
    if (!e.isSetUp() || !findReport(report)) {
        if (!writeReportSetup(request.reportsFile, setup)) result.writeFailed = true;
        result.messages.push_back(kNeverSetUpMessage);
        result.openParameters = true;
        return result;
    }
    result.fontName = trim(storedText(e.FontName));
    result.fontStyle = trim(storedText(e.FontStyle));
    result.fontSize = std::to_string(e.FontSize);
    result.orientation = e.Landscape != 0 ? "Landscape" : "Portrait";

    ReportEngine engine(request.appFolder, request.source, setup, request.gridOrder);
    engine.teeName = request.form.teeName;
    engine.setProgress(progress);
    engine.printMode = PrintPlain;
    progress.start("Printing page...", 0, 0);
    runReportRoutine(engine, report);
    engine.finishWriting();
    progress.stop();
    // The new pages replace the old ones together, and the stored setup follows
    // them: a build that cannot be saved whole leaves the last one as it was.
    RecordFile& file = request.reportsFile;
    // Captured before anything is committed, so a failure after the setup is written can restore
    // the old record 1 and file length.
    const long long oldLength = file.byteLength();
    const Bytes oldSetup = file.read(1);
    bool saved = engine.commitPages();
    bool setupWritten = false;
    // Each step runs only when the one before succeeded: the setup after the pages, and finishing
    // after both.
    if (saved) saved = setupWritten = writeReportSetup(file, setup);
    if (saved && request.finishing && !request.finishing(engine.pagesOutput())) saved = false;
    if (!saved) {
        if (setupWritten) {
            file.write(1, oldSetup);
            // Truncation happens only when the file was shorter than one record before, which
            // means this build's setup write created record 1. A negative length skips it.
            if (oldLength >= 0 && oldLength < static_cast<long long>(file.recordLength()))
                file.truncate(oldLength);
        }
        engine.undoPages();
    }

    // Set even when saving failed; writeFailed reports that case.
    result.built = true;
    result.pageCount = engine.pagesOutput();
    result.printMode = engine.printMode;
    result.messages = engine.messages();
    result.stopped = engine.stopped();
    if (result.stopped)
        result.messages.push_back(Message::notice(
            "Notice", "Report stopped: " + std::to_string(result.pageCount) + " pages were built."));
    result.beeps = engine.beeps();
    if (!saved) result.writeFailed = true;
    return result;
}

} // namespace bw
