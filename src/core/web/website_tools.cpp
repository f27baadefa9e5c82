/*
 * Maps the stored website tool code to several things: menu captions, which items are shown, where
 * the website tool command goes, and what each navigator link does. It also builds the login
 * address, the navigator's start-up file and the web companion's command strings. Only the package
 * table keeps state; it is built once, on first use.
 */
#include "web/website_tools.h"

#include "common/files.h"
#include "common/text.h"

namespace bw {

// A function-local static, so the table is built once. Its positions are the indexes that
// websitePackageIndex returns.
const std::array<WebsitePackage, 3>& websitePackages() {
    static const std::array<WebsitePackage, 3> packages = {{
        {"Gold Package - Pagesmith and Entrydesk", "PS", "navigatorps.htm"},
        {"Silver Package - Framewright and Entrydesk", "FR+", "navigator.htm"},
        {"Bronze Package - Framewright only", "FR", "navigator.htm"},
    }};
    return packages;
}

// The comparison is case-sensitive, unlike usesFramewright and the caption checks, so "fr+" gives
// -1.
int websitePackageIndex(std::string_view tool) {
    const auto& packages = websitePackages();
    for (size_t i = 0; i < packages.size(); ++i)
        if (tool == packages[i].code) return static_cast<int>(i);
    return -1;
}

bool usesFramewright(std::string_view tool) {
    return tool.size() >= 2 && equalsNoCase(tool.substr(0, 2), "FR");
}

std::string websiteToolCaption(std::string_view tool) {
    // "PS" is tested before usesFramewright. Any other code, including an empty one, gets the
    // combined caption.
    if (equalsNoCase(tool, "PS")) return "&Pagesmith (Build your website)";
    if (usesFramewright(tool)) return "&Framewright (Design your website)";
    return "&Pagesmith / Designer";
}

bool signUpItemsShown(std::string_view tool) {
    return equalsNoCase(tool, "PS") || equalsNoCase(tool, "FR+");
}

std::string navigatorPage(const ProgramEnv& env, const WebsitePackage& package) {
    return env.AppFolder + "navigator/" + toLower(env.ProgramCode) + package.page;
}

// An "FR+" argument always leads to the login step, whatever the tool. After that, tool is
// compared exactly, so "ps" goes on to the usesFramewright check and then to setup.
WebsiteToolStep websiteToolStep(std::string_view tool, std::string_view argument) {
    if (argument == "FR+") return WebsiteToolStep::EntrydeskLogin;
    if (tool == "PS") return WebsiteToolStep::PagesmithLogin;
    if (usesFramewright(tool)) return WebsiteToolStep::StartFramewright;
    return WebsiteToolStep::WebsiteSetup;
}

std::string entrydeskArgument(std::string_view tool) {
    return equalsNoCase(tool, "FR+") ? "FR+" : "";
}

std::string loginPageAddress(WebsiteToolStep step, std::string_view customerNumber) {
    // The customer number is digits; anything else is left out of the address.
    std::string customer;
    // For example, "12-34 " gives "1234"; a value with no digits leaves i empty.
    for (char c : customerNumber)
        if (c >= '0' && c <= '9') customer += c;
    const char* service = step == WebsiteToolStep::EntrydeskLogin ? "entrydesk" : "pagesmith";
    return std::string("https://www.brackwell.example/") + service + "/login?i=" + customer +
           "&p=customer";
}

std::optional<std::string> linkKeyword(std::string_view address) {
    // Only the first "#" counts. "a.htm#build#x" gives "build#x", and a trailing "#" gives an
    // empty keyword rather than none.
    const size_t hash = address.find('#');
    if (hash == std::string_view::npos) return std::nullopt;
    return std::string(address.substr(hash + 1));
}

NavigatorLink navigatorLink(std::string_view keyword) {
    const std::string k = toLower(keyword);
    // Only these first three actions hide the navigator. The three website tool links differ only
    // in the argument passed on.
    if (k == "active") return {NavigatorAction::OpenRoster, true, ""};
    if (k == "parameters") return {NavigatorAction::SetupMenu, true, ""};
    if (k == "sheet") return {NavigatorAction::HideNavigator, true, ""};
    if (k == "build") return {NavigatorAction::WebsiteTool, false, ""};
    if (k == "publish") return {NavigatorAction::WebsiteTool, false, "%n"};
    if (k == "view") return {NavigatorAction::WebsiteTool, false, "%n%v"};
    if (k == "liveupdate") return {NavigatorAction::LiveUpdate, false, ""};
    if (k == "synchronize") return {NavigatorAction::WebsiteEntry, false, ""};
    if (k == "viewentry") return {NavigatorAction::OnlineSite, false, ""};
    return {};
}

bool navigatorHiddenAtStart(const std::string& folder) {
    auto text = readWholeFile(folder + kNavigatorIni);
    if (!text) return false;
    // The first line ends at CR or LF; with neither, the whole text is compared. It must be
    // exactly "x": "X", " x" or a missing file all leave the navigator shown.
    const size_t end = text->find_first_of("\r\n");
    return text->substr(0, end) == "x";
}

bool setNavigatorHiddenAtStart(const std::string& folder, bool hide) {
    return writeWholeFile(folder + kNavigatorIni, hide ? "x\r\n" : "\r\n");
}

std::string pagesmithUploadCommand(std::string_view mainView) {
    return "pagesmithupload:View:" + padRight(mainView, 60);
}

std::string pagesmithReportUploadCommand(std::string_view reportName) {
    return "pagesmithupload:Report:" + std::string(reportName);
}

Message webCompanionMissing(std::string_view command) {
    return Message::notice(
        "Notice", std::string(command) + " is done by the web companion, which is not installed.",
        Icon::Information);
}

std::string emailCommand(bool selected, std::string_view golferGuid, std::string_view rosterGuid) {
    if (selected) return "email:selected:" + std::string(rosterGuid);
    return "email:" + std::string(golferGuid) + ":" + std::string(rosterGuid);
}

} // namespace bw
