#include "web/web_saving.h"

#include "common/files.h"
#include "program/program.h"
#include "shell/app_context.h"
#include "shell/companions.h"
#include "shell/main_window.h"
#include "views/custom_report.h"
#include "views/sheet_export.h"
#include "web/save_web_reports_window.h"
#include "web/website_commands.h"
#include "web/website_tools.h"
#include "widgets/launcher.h"
#include "widgets/prompter.h"
#include "widgets/qt_text.h"

#include <QUrl>

#include <functional>

namespace bw::app {
namespace {

std::string pagesFolder(AppContext& ctx) {
    return ctx.program.env.AppFolder + "FRData/";
}

// The main view's detail line: trimmed view name + "   Roster: " + last roster.
std::string viewDetail(AppContext& ctx) {
    const auto& system = ctx.program.store.CurrentSystem;
    return bw::trim(system.MainView) + "   Roster: " + bw::trim(system.LastRoster);
}

bool writePage(AppContext& ctx, const bw::PageProperties& properties, const std::string& base) {
    const size_t slash = base.rfind('/');
    makeFolder(base.substr(0, slash + 1));
    bw::PageSaveResult r = bw::FileSave(properties, base);
    if (!r.ok)
        ctx.prompter.show(bw::Message::notice("Notice", "The page could not be saved: " + r.error,
                                              bw::Icon::Exclamation));
    return r.ok;
}

} // namespace

bw::PageProperties webPageProperties(AppContext& ctx, const std::string& type,
                                     const std::string& name, const std::string& detail) {
    bw::PageProperties p;
    p.DataPath = pagesFolder(ctx);
    p.ReportFromProgram = ctx.program.env.ProgramCode;
    p.ReportType = bw::trim(type);
    p.ReportName = bw::trim(name);
    p.ReportTypeDetail = bw::trim(detail);
    return p;
}

bool saveForWebsite(AppContext& ctx, QWidget* parent, const bw::PageProperties& properties) {
    OpenSaveWebReports window(ctx, properties, parent);
    return window.exec() == QDialog::Accepted;
}

void sendToEditor(AppContext& ctx, QWidget*, bw::PageProperties properties) {
    properties.ReportName = bw::kWorkingPageName;
    const std::string base = properties.DataPath + bw::kWorkingPageName;
    if (!writePage(ctx, properties, base)) return;
    if (startCompanion(ctx, bw::kEditorCompanion, bw::kWorkingPageName)) return;

    // No editor: the page opens in the desktop's own program.
    std::string shown;
    if (bw::equalsNoCase(properties.ReportType, bw::kTextPageType)) {
        shown = base + ".txt";
    } else if (properties.WorkingBodyGrid) {
        std::string error;
        bw::ExportOptions options;
        options.title = properties.ReportTypeDetail;
        if (bw::exportHtml(bw::pageBodySheet(*properties.WorkingBodyGrid), base + ".htm", error,
                           options))
            shown = base + ".htm";
    }
    if (shown.empty() ||
        !ctx.launcher.openUrl(QUrl::fromLocalFile(toQtUtf8(shown)).toString()))
        ctx.prompter.show(bw::Message::notice("Notice", "Editor is not available."));
}

void sendViewToEditor(AppContext& ctx, MainWindow& main) {
    // Column 1 (the print mark) is left out of the editor's copy of the grid.
    bw::Sheet body = main.mainGrid().grid;
    if (body.colCount() >= 1) body.setColHidden(1, true);
    bw::PageProperties p =
        webPageProperties(ctx, bw::kReportViewType, bw::kWorkingPageName, viewDetail(ctx));
    p.WorkingBodyGrid = &body;
    sendToEditor(ctx, &main, p);
    main.grid()->setFocus();
}

namespace {

// What a grid page for the website is made of. Pagesmith gets the body as
// pagesmithBody makes it, the site designer as designerBody makes it.
struct WebGridPage {
    const bw::Sheet* title = nullptr; // the default title sheet when null
    std::function<bw::Sheet()> pagesmithBody;
    std::function<bw::Sheet()> designerBody;
    std::string name;          // the page's name in the save window
    std::string detail;        // the detail line
    std::string uploadCommand; // the web companion's Pagesmith command
    std::string what;          // "view" or "report", for the notice
};

// Saves a grid page for the website tool in use: for Pagesmith the page "working"
// in XML/ and the web companion started on it; for Framewright the save window;
// with no tool chosen the website setup window. False for the last.
bool saveGridForWebsite(AppContext& ctx, QWidget* parent, const WebGridPage& page) {
    const std::string tool = fromQt(websiteTool(ctx));
    if (bw::equalsNoCase(tool, "PS")) {
        const bw::Sheet body = page.pagesmithBody();
        bw::PageProperties p =
            webPageProperties(ctx, bw::kReportViewType, bw::kWorkingPageName, page.detail);
        p.WorkingTitleGrid = page.title;
        p.WorkingBodyGrid = &body;
        const std::string base = ctx.program.env.AppFolder + "XML/" + bw::kWorkingPageName;
        if (!writePage(ctx, p, base)) return true;
        if (!startCompanion(ctx, bw::kWebCompanion, toQt(page.uploadCommand)))
            ctx.prompter.show(bw::Message::notice(
                "Notice",
                "The web companion that uploads pages to Pagesmith is not installed. The " +
                    page.what + " was saved as " + base + ".webs for it.",
                bw::Icon::Information));
        return true;
    }
    if (bw::usesFramewright(tool)) {
        const bw::Sheet body = page.designerBody();
        bw::PageProperties p = webPageProperties(ctx, bw::kReportViewType, page.name, page.detail);
        p.WorkingTitleGrid = page.title;
        p.WorkingBodyGrid = &body;
        saveForWebsite(ctx, parent, p);
        return true;
    }
    runWebsiteSetup(ctx, parent);
    return false;
}

// A copy of a sheet that shows its grid lines, as the site designer wants them.
bw::Sheet withGridLines(bw::Sheet body) {
    body.showHGrid = true;
    body.showVGrid = true;
    return body;
}

// A custom report's detail line: report name + "   Roster: " + last roster.
std::string reportDetail(AppContext& ctx, const bw::CustomReport& report) {
    return bw::trim(report.name) +
           "   Roster: " + bw::trim(ctx.program.store.CurrentSystem.LastRoster);
}

// The report grid as handed over: without its own row and column headings.
bw::Sheet reportBody(const bw::CustomReport& report) {
    bw::Sheet body = report.grid;
    body.showRowHeaders = false;
    body.showColHeaders = false;
    return body;
}

} // namespace

void saveViewForWebsite(AppContext& ctx, MainWindow& main) {
    const std::string mainView = ctx.program.store.CurrentSystem.MainView;
    WebGridPage page;
    page.pagesmithBody = [&main] {
        bw::Sheet body = main.mainGrid().grid;
        if (body.colCount() >= 1) body.setColHidden(1, true);
        return body;
    };
    // The site designer's copy keeps column 1.
    page.designerBody = [&main] { return withGridLines(main.mainGrid().grid); };
    page.name = mainView;
    page.detail = viewDetail(ctx);
    page.uploadCommand = bw::pagesmithUploadCommand(mainView);
    page.what = "view";
    if (saveGridForWebsite(ctx, &main, page)) main.grid()->setFocus();
}

void sendCustomReportToEditor(AppContext& ctx, QWidget* parent, const bw::CustomReport& report) {
    const bw::Sheet title = report.titleSheet();
    const bw::Sheet body = reportBody(report);
    bw::PageProperties p = webPageProperties(ctx, bw::kReportViewType, bw::kWorkingPageName,
                                             reportDetail(ctx, report));
    p.WorkingTitleGrid = &title;
    p.WorkingBodyGrid = &body;
    sendToEditor(ctx, parent, p);
}

void saveCustomReportForWebsite(AppContext& ctx, QWidget* parent, const bw::CustomReport& report) {
    const bw::Sheet title = report.titleSheet();
    WebGridPage page;
    page.title = &title;
    page.pagesmithBody = [&report] { return reportBody(report); };
    page.designerBody = [&report] { return withGridLines(reportBody(report)); };
    page.name = bw::trim(report.name);
    page.detail = reportDetail(ctx, report);
    page.uploadCommand = bw::pagesmithReportUploadCommand(bw::trim(report.name));
    page.what = "report";
    saveGridForWebsite(ctx, parent, page);
}

} // namespace bw::app
