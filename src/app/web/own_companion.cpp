/*
 * Runs the website features against a local SQLite web store in the program folder: synchronizing
 * entries, publishing pages or opening the site's address, and importing a sign-up sheet into the
 * open roster. Each entry point opens the store through openStore, which shows a WebStoreError as
 * a notice and returns null, so callers only have to return. Text from the store and the web code
 * is converted from UTF-8 to Windows-1252 before it is shown.
 */
#include "web/own_companion.h"

#include "common/text.h"
#include "program/program.h"
#include "shell/app_context.h"
#include "shell/main_window.h"
#include "shell/sign_up_import.h"
#include "webstore/web_store.h"
#include "websync/web_publish.h"
#include "websync/web_signups.h"
#include "websync/web_sync.h"
#include "widgets/launcher.h"
#include "widgets/prompter.h"
#include "widgets/qt_text.h"

#include <QFileInfo>

namespace bw::app {
namespace {

constexpr const char* kTitle = "Website Entry";

std::unique_ptr<bw::web::WebStore> openStore(AppContext& ctx, const char* title) {
    try {
        return bw::web::openSqliteWebStore(bw::web::webStorePath(ctx.program.env.AppFolder), false);
    } catch (const bw::web::WebStoreError& e) {
        ctx.prompter.show(
            bw::Message::notice(title, utf8ToCp1252(e.message), bw::Icon::Exclamation));
        return nullptr;
    }
}

} // namespace

// Counts as set up as soon as the store file exists; the file is not opened here.
bool ownCompanionSetUp(AppContext& ctx) {
    return QFileInfo::exists(toQtUtf8(bw::web::webStorePath(ctx.program.env.AppFolder)));
}

void ownWebsiteEntry(AppContext& ctx, MainWindow* main) {
    if (!ctx.program.store.isOpen()) {
        ctx.prompter.show(bw::Message::notice(kTitle, "Open the roster to synchronize first."));
        return;
    }
    auto store = openStore(ctx, kTitle);
    if (!store) return;
    // A WebStoreError during synchronizing becomes a failed result, so it is reported like any
    // other failure.
    bw::web::SyncResult r;
    try {
        r = bw::web::synchronize(ctx.program, *store);
    } catch (const bw::web::WebStoreError& e) {
        r = bw::web::SyncResult::failed(e.message);
    }
    // Rows are refreshed before the result is checked, so they are refreshed after a failed
    // synchronize too.
    if (main) main->RefreshRows();
    if (!r.ok) {
        ctx.prompter.show(
            bw::Message::notice(kTitle, utf8ToCp1252(r.error), bw::Icon::Exclamation));
        return;
    }
    ctx.prompter.show(
        bw::Message::notice(kTitle, utf8ToCp1252(bw::web::syncReport(r)), bw::Icon::Information));
}

// Returns false only for arguments this function does not handle; otherwise true, even when the
// store could not be opened, since that was already reported. "%n" publishes the pages under
// FRData/, "" opens the address with "admin" added, and "%n%v" opens the address itself.
bool ownWebsiteTool(AppContext& ctx, QWidget*, const QString& argument) {
    if (argument != "" && argument != "%n" && argument != "%n%v") return false;
    auto store = openStore(ctx, "Website");
    if (!store) return true;
    const std::string address = bw::web::companionAddress(*store);
    if (argument == "%n") {
        const bw::web::PublishResult r =
            bw::web::publishPages(ctx.program.env.AppFolder + "FRData/", *store);
        std::string text = std::to_string(r.published) + " pages published, " +
                           std::to_string(r.removed) + " taken off the website.";
        for (const auto& name : r.unreadable)
            text += "\nThe page " + name + " cannot be read; it is left as it was.";
        ctx.prompter.show(
            bw::Message::notice("Publish", utf8ToCp1252(text), bw::Icon::Information));
    } else {
        ctx.launcher.openUrl(toQtUtf8(argument.isEmpty() ? address + "admin" : address));
    }
    return true;
}

void ownImportSignups(AppContext& ctx, MainWindow& main) {
    const char* title = "Import Signups";
    if (!ctx.program.store.isOpen()) {
        ctx.prompter.show(bw::Message::notice(title, "Open the roster the sign-ups go to first."));
        return;
    }
    auto store = openStore(ctx, title);
    if (!store) return;
    const auto sheets = store->sheets();
    if (sheets.empty()) {
        ctx.prompter.show(bw::Message::notice(title, "The website has no sign-up sheets."));
        return;
    }
    // Each sheet is listed by id, event, date and count, and the last sheet's id is offered as the
    // default answer.
    std::string list = "Number of the sign-up sheet to import:";
    for (const auto& s : sheets)
        list += "\n" + std::to_string(s.id) + "  " + utf8ToCp1252(s.event) + " (" + s.date + ", " +
                std::to_string(s.entries) + " signed up)";
    auto answer =
        ctx.prompter.input(bw::Message::okCancel(title, list), std::to_string(sheets.back().id));
    if (!answer) return;
    // The trimmed answer is matched as a string against the ids: " 12 " picks sheet 12, while
    // "012" matches nothing and leaves id at zero, which means no sheet was found.
    const std::string typed = bw::trim(*answer);
    int64_t id = 0;
    for (const auto& s : sheets)
        if (std::to_string(s.id) == typed) id = s.id;
    if (!id) {
        ctx.prompter.show(bw::Message::notice(title, "There is no sign-up sheet " + typed + "."));
        return;
    }
    const bw::web::SignupExport r = bw::web::exportSignups(ctx.program, *store, id);
    if (!r.ok) {
        ctx.prompter.show(bw::Message::notice(title, utf8ToCp1252(r.error), bw::Icon::Exclamation));
        return;
    }
    // The export's type tells runSignUpImport what to import, and the rows are then refreshed.
    runSignUpImport(ctx, &main, toQtUtf8(r.type));
    main.RefreshRows();
}

} // namespace bw::app
