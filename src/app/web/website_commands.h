// The website and e-mail commands of the main window's "&Internet " menu and of
// the navigator's links, and the navigator's life beside the main window.
#pragma once
#include <QString>

class QMainWindow;
class QWidget;

namespace bw::app {

struct AppContext;
class MainWindow;
class NavigatorWindow;

// The navigator of the main window, loaded on its start page when it is not
// (nullptr when main is not a MainWindow).
NavigatorWindow* navigatorOf(AppContext& ctx, QWidget* main);
// Unloads it; the next load reads the start page again.
void unloadNavigator(QWidget* main);
// Start-up: shows the navigator, which closes itself again when hidden at start-up.
void showNavigatorAtStartUp(AppContext& ctx, QWidget* main);
// The navigator button and menu item: shown even when hidden at start-up.
void forceShowNavigator(AppContext& ctx, QWidget* main);
// What the main window does with a navigator link's keyword.
void handleNavigatorLink(AppContext& ctx, MainWindow& main, const QString& keyword);

// OpenWebsiteTool: argument "", "%n", "%n%v" or "FR+".
void OpenWebsiteTool(AppContext& ctx, QWidget* main, const QString& argument);
// The website setup window; then the sign-up items are shown or hidden.
void runWebsiteSetup(AppContext& ctx, QWidget* main);
// Ties the "&Internet " menu to the stored tool: the website tool item's caption is
// set each time the menu opens, and the sign-up items are shown or hidden now.
void wireInternetMenu(AppContext& ctx, QMainWindow* main);
void applySignUpItems(AppContext& ctx, QMainWindow* main);
// The stored "websitetool" choice.
QString websiteTool(AppContext& ctx);

void websiteEntry(AppContext& ctx, QWidget* main);
void importSignups(AppContext& ctx, MainWindow& main);
void entrydesk(AppContext& ctx, QWidget* main);
// EmailPlayers: the web companion, or else a mailto: message to the marked golfers
// (selected) or the golfer of currentSlot, opened in the desktop's mail program.
void EmailPlayers(AppContext& ctx, QWidget* parent, bool selected, int currentSlot);

} // namespace bw::app
