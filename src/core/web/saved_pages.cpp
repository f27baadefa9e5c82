/*
 * Builds the list of saved pages from a folder's "*}.webs" description files, saves a page under a
 * name the user gives, and deletes a page's files. listSavedPages reads each description's type,
 * name, comments and program, takes the date from the file's change time, and sorts the entries.
 * savePageByName looks the name up in that list without regard to case. On a match it asks before
 * reusing that page's identifier; otherwise it makes a new braced identifier, and then it calls
 * FileSave. deleteSavedPage removes the files that carry the identifier, both in the folder and in
 * its "website/" subfolder.
 */
#include "web/saved_pages.h"

#include "common/dates.h"
#include "common/files.h"
#include "common/routines.h"
#include "common/text.h"
#include "store/settings.h"

#include <algorithm>
#include <ctime>
#include <sys/stat.h>

namespace bw {

namespace {

// listSavedPages skips file names shorter than this before it opens their description.
constexpr size_t kMinPageFileName = 43;

std::string withSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// Returns the file's last change time as local time, formatted with format. It returns an empty
// string when stat fails or the time can't be converted.
std::string fileDate(const std::string& path, const std::string& format) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    std::tm local{};
    time_t t = st.st_mtime;
    if (!localtime_r(&t, &local)) return {};
    Date d = dateFromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                           local.tm_min, local.tm_sec);
    return formatDate(d, format);
}

int compareNoCase(const std::string& a, const std::string& b) {
    std::string x = toLower(a), y = toLower(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

} // namespace

// Lower-cases everything, then raises the first letter of the text and each letter that follows a
// blank. Only a blank starts a word, so "REPORT/VIEW" becomes "Report/view".
std::string properCase(const std::string& text) {
    std::string out = toLower(text);
    bool start = true;
    for (char& c : out) {
        if (c == ' ')
            start = true;
        else if (start) {
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            start = false;
        }
    }
    return out;
}

std::vector<SavedPage> listSavedPages(const std::string& folderIn, const std::string& reportType,
                                      const std::string& dateFormat) {
    const std::string folder = withSlash(folderIn);
    std::vector<SavedPage> pages;
    for (const std::string& file : listFiles(folder, "*}.webs")) {
        if (file.size() < kMinPageFileName) continue;
        XMLClass description;
        if (!description.OpenFile(folder + file)) continue;
        std::string type = trim(description.data("*", "type"));
        // Only these three types, compared without regard to case, are listed; descriptions of any
        // other type are passed over.
        if (!equalsNoCase(type, "REPORT/VIEW") && !equalsNoCase(type, "SPREADSHEET") &&
            !equalsNoCase(type, "TEXT"))
            continue;
        SavedPage p;
        // Drops the five characters of ".webs", which leaves the base name that savePageByName and
        // deleteSavedPage work with.
        p.identifier = file.substr(0, file.size() - 5);
        p.name = description.data("*", "name");
        p.date = fileDate(folder + file, dateFormat);
        p.type = properCase(type);
        p.comments = description.data("*", "comments");
        p.program = description.data("*", "fromprogram");
        pages.push_back(std::move(p));
    }
    // Programs and names always sort ascending. Types sort ascending only when the trimmed
    // reportType matches kReportViewType without regard to case; otherwise they sort descending.
    // stable_sort keeps the listing order for ties.
    const bool typeAscending = equalsNoCase(trim(reportType), kReportViewType);
    std::stable_sort(pages.begin(), pages.end(), [&](const SavedPage& a, const SavedPage& b) {
        if (int c = compareNoCase(a.program, b.program)) return c < 0;
        if (int c = compareNoCase(a.type, b.type)) return typeAscending ? c < 0 : c > 0;
        return compareNoCase(a.name, b.name) < 0;
    });
    return pages;
}

// A linear scan, so when names repeat, the one earliest in the sorted list wins.
int findSavedPage(const std::vector<SavedPage>& pages, const std::string& name) {
    for (size_t i = 0; i < pages.size(); ++i)
        if (equalsNoCase(pages[i].name, name)) return static_cast<int>(i);
    return -1;
}

std::string noNameMessage(const std::string& reportType) {
    return "You must give the " + reportType + " you are saving a name";
}
std::string noNameTitle(const std::string& reportType) {
    return "No " + reportType + " name";
}
std::string replaceQuestion(const SavedPage& page) {
    return "A " + page.type + " with this name has already been saved. Do you wish to replace it?";
}
std::string replaceTitle(const std::string& reportType) {
    return "Replace " + reportType;
}
std::string deleteQuestion(const SavedPage& page) {
    return "DELETE '" + toUpper(page.name) + "'.";
}
std::string deleteTitle(const SavedPage& page) {
    return "DELETE " + page.type + "?";
}
std::string selectToDeleteMessage(const std::string& reportType) {
    return "Select " + reportType + " to delete.";
}

// properties is taken by value, so DataPath and ReportName can change without touching the
// caller's copy. status stays Failed unless a branch sets it, which covers both a missing
// identifier and a failed FileSave.
SaveByNameResult savePageByName(PageProperties properties, const std::string& nameIn, Asker& asker,
                                Progress& progress) {
    SaveByNameResult r;
    const std::string name = trim(nameIn);
    const std::string type = trim(properties.ReportType);
    if (name.empty()) {
        r.status = SaveByNameResult::NoName;
        r.message = Message::notice(noNameTitle(type), noNameMessage(type));
        return r;
    }
    properties.DataPath = withSlash(properties.DataPath);
    auto pages = listSavedPages(properties.DataPath, type);
    int found = findSavedPage(pages, name);
    if (found >= 0) {
        const SavedPage& page = pages[static_cast<size_t>(found)];
        if (!asker.yes(Message::yesNo(replaceTitle(type), replaceQuestion(page)))) {
            r.status = SaveByNameResult::NotReplaced;
            return r;
        }
        // Reusing the listed identifier sends the save to that page's existing base path.
        r.baseName = page.identifier;
    } else {
        r.baseName = NewGuidBraced();
        if (r.baseName.empty()) {
            r.message = Message::notice("Notice", "No identifier could be made for the page.");
            return r;
        }
    }
    properties.ReportName = name;
    PageSaveResult saved = FileSave(properties, properties.DataPath + r.baseName, progress);
    // Stopped is checked before ok, so a stopped save returns no message.
    if (saved.stopped) {
        r.status = SaveByNameResult::Stopped;
        return r;
    }
    if (!saved.ok) {
        r.message = Message::notice("Notice", saved.error);
        return r;
    }
    r.status = SaveByNameResult::Saved;
    return r;
}

namespace {

// Deletes the files of folder whose names begin with prefix (no case), the prefix
// taken literally: a listed page's name may hold any character, "*" and "?" too.
// Identifiers end in "}", so a name with another "}" after the prefix belongs to a
// different page ("A}" must not take "A}.B}.webs"). False when a deletion failed.
bool deleteFilesStartingWith(const std::string& folder, const std::string& prefix) {
    bool ok = true;
    for (const std::string& file : listFiles(folder, "*"))
        if (file.size() >= prefix.size() && equalsNoCase(file.substr(0, prefix.size()), prefix) &&
            file.find('}', prefix.size()) == std::string::npos)
            ok = DeleteFiles(folder + file, 1) == 0 && ok;
    return ok;
}

} // namespace

// Refuses "", ".", ".." and anything holding "/", so the prefix stays a plain file name. Nothing
// is deleted unless the description file exists.
bool deleteSavedPage(const std::string& folderIn, const std::string& identifier) {
    if (identifier.empty() || identifier == "." || identifier == ".." ||
        identifier.find('/') != std::string::npos)
        return false;
    const std::string folder = withSlash(folderIn);
    const std::string description = folder + identifier + ".webs";
    if (!FileExists(description)) return false;
    bool ok = deleteFilesStartingWith(folder, identifier);
    // The website subfolder is cleaned even after a failure in the main folder. Success needs both
    // passes to succeed and the description to be gone afterwards.
    ok = deleteFilesStartingWith(folder + "website/", identifier) && ok;
    return ok && !FileExists(description);
}

} // namespace bw
