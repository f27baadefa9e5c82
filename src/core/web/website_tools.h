// The website tool choice ("websitetool": "PS", "FR+", "FR" or empty) and what it
// decides: menu captions, which items are shown, the navigator's start page and
// links, where OpenWebsiteTool goes, the web companion's commands, and the
// navigator's show-at-start-up file.
#pragma once
#include "common/message.h"
#include "common/program_env.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace bw {

struct WebsitePackage {
    const char* caption; // option text of the website setup window
    const char* code;    // stored in "websitetool"
    const char* page;    // navigator start page, after the program code
};
// Gold, Silver and Bronze, in the order the setup window lists them.
const std::array<WebsitePackage, 3>& websitePackages();
// The package whose code equals tool exactly; -1 when none.
int websitePackageIndex(std::string_view tool);

// True when tool begins with "FR" without regard to case (the site designer).
bool usesFramewright(std::string_view tool);
// The caption of the "&Internet " menu's website tool item.
std::string websiteToolCaption(std::string_view tool);
// The Entrydesk and sign-up items (and their separator) are shown for "PS" and "FR+".
bool signUpItemsShown(std::string_view tool);
// AppFolder + "navigator/" + program code in small letters + the package's page.
std::string navigatorPage(const ProgramEnv& env, const WebsitePackage& package);

// OpenWebsiteTool(argument): where it goes for the stored tool.
enum class WebsiteToolStep { PagesmithLogin, StartFramewright, WebsiteSetup, EntrydeskLogin };
WebsiteToolStep websiteToolStep(std::string_view tool, std::string_view argument);
// The Entrydesk item's argument: "FR+" for the Silver package, else empty.
std::string entrydeskArgument(std::string_view tool);
// The maker's customer login pages, with i = customer number and the fixed p.
std::string loginPageAddress(WebsiteToolStep step, std::string_view customerNumber);
inline constexpr const char* kComparisonPageAddress = "https://www.brackwell.example/website-tools";
inline constexpr const char* kOnlineHandicapsAddress = "https://www.brackwell.example/handicaps";
inline constexpr const char* kSiteDesignerHelpAddress =
    "https://www.brackwell.example/help/framewright";

// Navigator links: an address holding "#" carries the keyword after the first "#".
std::optional<std::string> linkKeyword(std::string_view address);
enum class NavigatorAction {
    None,
    OpenRoster,    // "active"
    SetupMenu,     // "parameters"
    HideNavigator, // "sheet"
    WebsiteTool,   // "build", "publish", "view": OpenWebsiteTool(toolArgument)
    LiveUpdate,    // "liveupdate"
    WebsiteEntry,  // "synchronize"
    OnlineSite     // "viewentry"
};
struct NavigatorLink {
    NavigatorAction action = NavigatorAction::None;
    bool hidesNavigator = false;
    std::string toolArgument; // "", "%n" or "%n%v"
};
// The keyword compared without regard to case; unknown keywords do nothing.
NavigatorLink navigatorLink(std::string_view keyword);

// navigator.ini in folder: its first line "x" hides the navigator at start-up.
inline constexpr const char* kNavigatorIni = "navigator.ini";
bool navigatorHiddenAtStart(const std::string& folder);
// Rewrites the file with "x" (hide) or an empty line (show); false when it failed.
bool setNavigatorHiddenAtStart(const std::string& folder, bool hide);

// The web companion and its commands (after "BW:" + customer number + ":").
inline constexpr const char* kWebCompanion = "VIVERADUVIRA.EXE";
inline constexpr const char* kSiteDesigner = "REVIZARI.EXE";
inline constexpr const char* kEditorCompanion = "EDITOR.EXE";
// "pagesmithupload:View:" + the view name as stored: blank-padded to 60 characters.
std::string pagesmithUploadCommand(std::string_view mainView);
// "pagesmithupload:Report:" + a custom report's name.
std::string pagesmithReportUploadCommand(std::string_view reportName);
// Said when a command that only the web companion can carry out ("Website Entry",
// "Import Signups") finds it missing, so that the menu item does not seem dead.
Message webCompanionMissing(std::string_view command);
// "email:selected:" + roster GUID, or "email:" + golfer GUID + ":" + roster GUID.
std::string emailCommand(bool selected, std::string_view golferGuid, std::string_view rosterGuid);

} // namespace bw
