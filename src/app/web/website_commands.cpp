/*
 * Carries out the Internet menu's and the navigator's website commands, choosing the path from the
 * global "websitetool" setting. Most commands first let the club's own companion handle them when
 * it is set up, and return if it does. Otherwise they open a login page in the browser, start
 * Framewright or the web companion, or run the website setup window. Several commands end this
 * program once a companion starts. The navigator is kept as one child window of the main window,
 * found by object name, and its link keywords are sent to handleNavigatorLink. Menu items are
 * found by their exact captions, including trailing spaces, and the sign-up items are shown or
 * hidden to match the tool.
 */
#include "web/website_commands.h"

#include "program/program.h"
#include "shell/app_context.h"
#include "shell/companions.h"
#include "shell/main_window.h"
#include "web/mail_list.h"
#include "web/navigator_window.h"
#include "web/own_companion.h"
#include "web/website_setup_window.h"
#include "web/website_tools.h"
#include "widgets/launcher.h"
#include "widgets/prompter.h"
#include "widgets/qt_text.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>

namespace bw::app {
namespace {

// The object name under which the single navigator is found among the main window's direct
// children; unloadNavigator clears it.
const char* const kNavigatorName = "navigator";
// Marks the website tool item, because its caption changes after the first rename and can no
// longer be found by "Website tool".
const char* const kToolItemName = "websiteToolItem";

// The caption must match exactly, trailing space included. Callers give up when no such menu
// exists.
QMenu* internetMenu(QMainWindow* main) {
    for (QAction* a : main->menuBar()->actions())
        if (a->menu() && a->text() == "&Internet ") return a->menu();
    return nullptr;
}

QAction* itemOf(QMenu* menu, const QString& caption) {
    for (QAction* a : menu->actions())
        if (a->text() == caption) return a;
    return nullptr;
}

std::string trimmed(const std::string& text) {
    return bw::trim(text);
}

} // namespace

// An empty string when there are no global settings, and otherwise the stored value, whose empty
// case makes no tool chosen.
QString websiteTool(AppContext& ctx) {
    auto& settings = ctx.program.settings.GlobalSettings;
    return settings ? toQt(settings->data("*", "websitetool")) : QString();
}

NavigatorWindow* navigatorOf(AppContext& ctx, QWidget* main) {
    auto* mainWindow = qobject_cast<MainWindow*>(main);
    // Only a MainWindow has a navigator; for any other widget this returns null and the callers do
    // nothing.
    if (!mainWindow) return nullptr;
    auto* nav = main->findChild<NavigatorWindow*>(kNavigatorName, Qt::FindDirectChildrenOnly);
    if (nav) return nav;
    // A new navigator gets its start page and its LinkClicked connection only here, once, when it
    // is created.
    nav = new NavigatorWindow(ctx, main);
    nav->setInitialWebSite(toQtUtf8(ctx.program.navigatorStartPage()));
    QObject::connect(nav, &NavigatorWindow::LinkClicked, mainWindow,
                     [&ctx, mainWindow](const QString& keyword) {
                         handleNavigatorLink(ctx, *mainWindow, keyword);
                     });
    return nav;
}

void unloadNavigator(QWidget* main) {
    auto* nav = main->findChild<NavigatorWindow*>(kNavigatorName, Qt::FindDirectChildrenOnly);
    if (!nav) return;
    // deleteLater acts later, so until then findChild would still return this closing window.
    // Clearing the name makes the next navigatorOf build a fresh one.
    nav->setObjectName(QString()); // the next look-up loads a new one
    nav->close();
    nav->deleteLater();
}

void showNavigatorAtStartUp(AppContext& ctx, QWidget* main) {
    if (NavigatorWindow* nav = navigatorOf(ctx, main)) nav->show();
}

void forceShowNavigator(AppContext& ctx, QWidget* main) {
    NavigatorWindow* nav = navigatorOf(ctx, main);
    if (!nav) return;
    nav->setForceShow(true);
    nav->show();
    // Show, raise and activate bring the navigator to the front even when it is already open.
    nav->raise();
    nav->activateWindow();
}

void handleNavigatorLink(AppContext& ctx, MainWindow& main, const QString& keyword) {
    // A minimized main window is brought back maximized, so the command's result can be seen.
    if (main.isMinimized()) main.showMaximized();
    const bw::NavigatorLink link = bw::navigatorLink(fromQtUtf8(keyword));
    // Hides an existing navigator only; none is created for this.
    if (link.hidesNavigator)
        if (auto* nav =
                main.findChild<NavigatorWindow*>(kNavigatorName, Qt::FindDirectChildrenOnly))
            nav->hide();
    switch (link.action) {
    case bw::NavigatorAction::OpenRoster:
        main.openExistingRoster();
        break;
    case bw::NavigatorAction::SetupMenu:
        // Alt+S: the "&Setup " menu opens.
        main.activateWindow();
        for (QAction* a : main.menuBar()->actions())
            if (a->text() == "&Setup ") main.menuBar()->setActiveAction(a);
        break;
    case bw::NavigatorAction::WebsiteTool:
        OpenWebsiteTool(ctx, &main, toQtUtf8(link.toolArgument));
        break;
    case bw::NavigatorAction::LiveUpdate:
        main.liveUpdate();
        break;
    case bw::NavigatorAction::WebsiteEntry:
        main.websiteEntry();
        break;
    case bw::NavigatorAction::OnlineSite:
        ctx.launcher.openUrl(bw::kOnlineHandicapsAddress);
        break;
    case bw::NavigatorAction::HideNavigator:
    case bw::NavigatorAction::None:
        break;
    }
}

void OpenWebsiteTool(AppContext& ctx, QWidget* main, const QString& argument) {
    // The club's own companion, once set up, builds, publishes and shows the website.
    if (ownCompanionSetUp(ctx) && ownWebsiteTool(ctx, main, argument)) return;
    const std::string tool = fromQt(websiteTool(ctx));
    // The step depends on both the chosen tool and the argument.
    const bw::WebsiteToolStep step = bw::websiteToolStep(tool, fromQt(argument));
    switch (step) {
    case bw::WebsiteToolStep::PagesmithLogin:
    case bw::WebsiteToolStep::EntrydeskLogin:
        // The online services' login pages open in the desktop's browser.
        ctx.launcher.openUrl(
            toQtUtf8(bw::loginPageAddress(step, ctx.program.env.CustomerNumber)));
        break;
    case bw::WebsiteToolStep::StartFramewright:
        // An empty argument still ends the command line in ":" (a null one would not).
        if (startCompanion(ctx, bw::kSiteDesigner, argument.isNull() ? QString("") : argument))
            ExitProgram(false);
        else
            ctx.prompter.show(bw::Message::notice("Notice", "Framewright is not available."));
        break;
    case bw::WebsiteToolStep::WebsiteSetup:
        runWebsiteSetup(ctx, main);
        break;
    }
}

void runWebsiteSetup(AppContext& ctx, QWidget* main) {
    {
        // The block ends the window's life before the sign-up items are checked again against the
        // website tool setting.
        WebsiteSetupWindow window(ctx, main);
        window.exec();
    }
    if (auto* mainWindow = qobject_cast<QMainWindow*>(main)) applySignUpItems(ctx, mainWindow);
}

void wireInternetMenu(AppContext& ctx, QMainWindow* main) {
    QMenu* menu = internetMenu(main);
    if (!menu) return;
    if (QAction* tool = itemOf(menu, "Website tool")) {
        tool->setObjectName(kToolItemName);
        // The caption names the tool now chosen.
        tool->setText(toQt(bw::websiteToolCaption(fromQt(websiteTool(ctx)))));
    }
    // The caption is refreshed each time the menu opens, since the setting can change between
    // openings.
    QObject::connect(menu, &QMenu::aboutToShow, main, [&ctx, menu] {
        for (QAction* a : menu->actions())
            if (a->objectName() == kToolItemName)
                a->setText(toQt(bw::websiteToolCaption(fromQt(websiteTool(ctx)))));
    });
    applySignUpItems(ctx, main);
}

void applySignUpItems(AppContext& ctx, QMainWindow* main) {
    QMenu* menu = internetMenu(main);
    if (!menu) return;
    // The sign-up items are shown when the tool uses them or when the club's own companion is set
    // up.
    const bool shown = bw::signUpItemsShown(fromQt(websiteTool(ctx))) || ownCompanionSetUp(ctx);
    const QList<QAction*> items = menu->actions();
    for (int i = 0; i < items.size(); ++i) {
        const QString text = items[i]->text();
        if (text == "&Entrydesk (Administer online signup sheets)") {
            items[i]->setVisible(shown);
            // A separator just above the Entrydesk item is shown or hidden along with it.
            if (i > 0 && items[i - 1]->isSeparator()) items[i - 1]->setVisible(shown);
        } else if (text == "&Import Signups") {
            items[i]->setVisible(shown);
        }
    }
}

void websiteEntry(AppContext& ctx, QWidget* main) {
    if (ownCompanionSetUp(ctx)) {
        // The pointer is null when main is not a MainWindow.
        ownWebsiteEntry(ctx, qobject_cast<MainWindow*>(main));
        return;
    }
    // A running companion cannot be found by its window here; it is started. When it
    // is not there at all the user is told, rather than nothing happening.
    if (startCompanion(ctx, bw::kWebCompanion, "synch"))
        ExitProgram(false);
    else if (!companionInstalled(ctx, bw::kWebCompanion))
        ctx.prompter.show(bw::webCompanionMissing("Website Entry"));
}

void importSignups(AppContext& ctx, MainWindow& main) {
    if (ownCompanionSetUp(ctx)) {
        ownImportSignups(ctx, main);
        return;
    }
    // A message appears only when the companion is not installed at all.
    if (!startCompanion(ctx, bw::kWebCompanion, "importsignups")) {
        if (!companionInstalled(ctx, bw::kWebCompanion))
            ctx.prompter.show(bw::webCompanionMissing("Import Signups"));
        return;
    }
    // The companion works on the roster: the program ends without its exit steps.
    main.CloseRoster();
    ctx.program.store.closeRoster();
    // Exit code 0 ends the event loop once the roster has been closed in both the window and the
    // store.
    QApplication::exit(0);
}

void entrydesk(AppContext& ctx, QWidget* main) {
    // The club's own companion keeps its sign-up sheets on its secretary's page.
    if (ownCompanionSetUp(ctx) && ownWebsiteTool(ctx, main, "")) return;
    // Otherwise Entrydesk goes through OpenWebsiteTool with an argument derived from the tool.
    OpenWebsiteTool(ctx, main, toQt(bw::entrydeskArgument(fromQt(websiteTool(ctx)))));
}

void EmailPlayers(AppContext& ctx, QWidget*, bool selected, int currentSlot) {
    bw::RosterStore& store = ctx.program.store;
    const std::string rosterGuid = trimmed(store.CurrentHeader.RosterGuid);
    std::string golferGuid;
    bw::GolferRecord golfer;
    // A golfer's GUID is sent only for a single golfer whose slot is above 0 and can be read. With
    // selected set, or when the read fails, it stays empty.
    if (!selected && currentSlot > 0 && store.readGolfer(currentSlot, golfer))
        golferGuid = trimmed(golfer.GolferGuid);
    const std::string command = bw::emailCommand(selected, golferGuid, rosterGuid);
    // When the companion starts, it does the mailing and nothing more is done here.
    if (startCompanion(ctx, bw::kWebCompanion, toQtUtf8(command))) return;

    // Without the companion: one message from the desktop's mail program, the
    // golfers as blind copies.
    const bw::MailList list = bw::mailList(store, selected, currentSlot);
    // Golfers without an address are listed one per line. The wording depends on whether anyone is
    // left to write to, and when someone is, the email still opens for them.
    if (!list.withoutAddress.empty()) {
        std::string names;
        for (const std::string& n : list.withoutAddress)
            names += "\n" + n;
        ctx.prompter.show(bw::Message::notice(
            "Email Players",
            (list.addresses.empty() ? std::string("None of these golfers has a valid email "
                                                  "address, so no email was started:")
                                    : std::string("These golfers have no valid email address "
                                                  "and are left out of the email:")) +
                names,
            bw::Icon::Information));
    } else if (list.addresses.empty()) {
        ctx.prompter.show(bw::Message::notice(
            "Email Players",
            selected ? "No golfers are marked to print. Mark the golfers to write to first."
                     : "Select a golfer first.",
            bw::Icon::Information));
    }
    if (list.addresses.empty()) return;
    // One mailto address for every remaining golfer; the prompt appears only when it cannot be
    // opened.
    if (!ctx.launcher.openUrl(toQtUtf8(bw::mailtoAddress(list.addresses))))
        ctx.prompter.show(bw::Message::notice("Email Players",
                                              "No email program could be started on this "
                                              "computer.",
                                              bw::Icon::Exclamation));
}

} // namespace bw::app
