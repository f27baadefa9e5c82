// The list of saved pages in a pages folder, saving a page under a name the user
// gives, and deleting a page with its website files.
#pragma once
#include "common/asker.h"
#include "web/page_files.h"

#include <functional>
#include <string>
#include <vector>

namespace bw {

struct SavedPage {
    std::string identifier; // the base name (file name less ".webs")
    std::string name;       // column 1
    std::string date;       // column 2: the file's last change
    std::string type;       // column 3, in proper case
    std::string comments;   // column 4
    std::string program;    // column 5
};

// Each blank-separated word with a capital first letter and the rest small.
std::string properCase(const std::string& text);

// The pages of folder ("*}.webs" descriptions of a known type whose file name has
// at least 43 characters), sorted by program, then type (descending, ascending when
// reportType is "REPORT/VIEW"), then name. Unreadable files are passed over.
std::vector<SavedPage> listSavedPages(const std::string& folder, const std::string& reportType,
                                      const std::string& dateFormat = "mm/dd/yy");

// The first page whose name equals name without regard to case; -1 when none.
int findSavedPage(const std::vector<SavedPage>& pages, const std::string& name);

// Message texts of the save window.
std::string noNameMessage(const std::string& reportType);
std::string noNameTitle(const std::string& reportType);
std::string replaceQuestion(const SavedPage& page);
std::string replaceTitle(const std::string& reportType);
std::string deleteQuestion(const SavedPage& page);
std::string deleteTitle(const SavedPage& page);
std::string selectToDeleteMessage(const std::string& reportType);

struct SaveByNameResult {
    // Stopped: the user stopped the save; the earlier page (if any) is as it was.
    enum Status { Saved, NoName, NotReplaced, Failed, Stopped } status = Failed;
    std::string baseName;
    Message message; // for NoName and Failed
};
// Save: the trimmed name; a page already listed under it is replaced when the user
// answers Yes to replaceQuestion (title replaceTitle, No the default), keeping its
// identifier; else a new braced identifier is used. properties.ReportName becomes
// the name. progress: see FileSave.
SaveByNameResult savePageByName(PageProperties properties, const std::string& name, Asker& asker,
                                Progress& progress = noProgress());

// Deletes every file of folder beginning with identifier (taken literally), and
// those in its "website/" folder. True only when the page's description is gone and
// every deletion succeeded; an identifier holding a folder step deletes nothing.
bool deleteSavedPage(const std::string& folder, const std::string& identifier);

} // namespace bw
