// Page file sets handed to the website companions and the report editor: a small
// XML description (".webs") with the page's header, title, body and footer sheets
// (".ssh", ".sst", ".ssb", ".ssf") or a text body (".txt").
#pragma once
#include "common/progress.h"
#include "views/sheet.h"

#include <string>
#include <string_view>

namespace bw {

inline constexpr const char* kWorkingPageName = "working";
inline constexpr const char* kReportViewType = "REPORT/VIEW";
inline constexpr const char* kTextPageType = "Text";

// What a page is saved from. Every use starts from a fresh object.
struct PageProperties {
    std::string DataPath;                    // folder of the pages, ending in "/"
    std::string ReportFromProgram;           // "fromprogram"
    std::string ReportName;                  // "name"
    std::string ReportType;                  // "type": "REPORT/VIEW" or "Text"
    std::string ReportTypeDetail;            // "comments"
    const Sheet* WorkingTitleGrid = nullptr; // default title sheet when not given
    const Sheet* WorkingBodyGrid = nullptr;  // no body sheet when not given
    std::string WorkingText;                 // body of a "Text" page
};

// True when a base name can name a page's files: "working" or an identifier of
// letters, digits, "{", "}", "-" and "_" (no path separators, no "..", no wildcards).
bool isSafePageBaseName(std::string_view baseName);

// The default header and footer sheet, and the default title sheet.
Sheet defaultHeaderSheet();
Sheet defaultTitleSheet();
// The body as saved: hidden and zero-width columns removed, the column headings
// as a bold frozen first row when the grid shows them, " " in the last cell when the
// data fill only part of the sheet, and no row or column headings.
Sheet pageBodySheet(const Sheet& given);

struct PageSaveResult {
    bool ok = false;
    bool stopped = false; // the user stopped the save; nothing was changed
    std::string error;    // the first failure
};

// Writes the page file set for the base path reportFile (folder + base name, no
// extension). A base name that is not safe, or a path with a ".." step, writes nothing.
// The whole set is written beside its final names first and put in place only when
// every file was written and the user did not stop (progress is polled after each
// file): a failed or stopped save leaves the earlier set as it was, or no set.
PageSaveResult FileSave(const PageProperties& properties, const std::string& reportFile,
                        Progress& progress = noProgress());

} // namespace bw
