#include "web/web_saving.h"

#include "common/files.h"
#include "program/program.h"
#include "shell/app_context.h"
#include "shell/companions.h"
#include "shell/main_window.h"
#include "views/sheet_export.h"
#include "web/save_web_reports_window.h"
#include "web/website_commands.h"
#include "web/website_tools.h"
#include "widgets/launcher.h"
#include "widgets/prompter.h"
#include "widgets/qt_text.h"

#include <QUrl>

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
        !ctx.launcher.openUrl(QUrl::fromLocalFile(QString::fromStdString(shown)).toString()))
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

void saveViewForWebsite(AppContext& ctx, MainWindow& main) {
    const std::string tool = fromQt(websiteTool(ctx));
    const std::string mainView = ctx.program.store.CurrentSystem.MainView;
    if (bw::equalsNoCase(tool, "PS")) {
        bw::Sheet body = main.mainGrid().grid;
        if (body.colCount() >= 1) body.setColHidden(1, true);
        bw::PageProperties p =
            webPageProperties(ctx, bw::kReportViewType, bw::kWorkingPageName, viewDetail(ctx));
        p.WorkingBodyGrid = &body;
        const std::string base = ctx.program.env.AppFolder + "XML/" + bw::kWorkingPageName;
        if (!writePage(ctx, p, base)) return;
        if (!startCompanion(ctx, bw::kWebCompanion, toQt(bw::pagesmithUploadCommand(mainView))))
            ctx.prompter.show(bw::Message::notice(
                "Notice",
                "The web companion that uploads pages to Pagesmith is not installed. The view "
                "was saved as " +
                    base + ".webs for it.",
                bw::Icon::Information));
    } else if (bw::usesFramewright(tool)) {
        // The site designer's copy shows grid lines, and keeps column 1.
        bw::Sheet body = main.mainGrid().grid;
        body.showHGrid = true;
        body.showVGrid = true;
        bw::PageProperties p =
            webPageProperties(ctx, bw::kReportViewType, mainView, viewDetail(ctx));
        p.WorkingBodyGrid = &body;
        saveForWebsite(ctx, &main, p);
    } else {
        runWebsiteSetup(ctx, &main);
        return;
    }
    main.grid()->setFocus();
}

} // namespace bw::app
