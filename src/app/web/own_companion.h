// The club's own web companion (brackwell-web) from the desktop: once the program
// folder holds its store, Website Entry synchronizes the open roster with it, the
// navigator's build, publish and view links open its secretary's page, publish the
// saved pages and open its page index, and Import Signups brings a sheet in through
// the import wizard's sign-up mode.
#pragma once
#include <QString>

class QWidget;

namespace bw::app {

struct AppContext;
class MainWindow;

// True when the program folder holds the companion's store.
bool ownCompanionSetUp(AppContext& ctx);
void ownWebsiteEntry(AppContext& ctx, MainWindow* main);
// OpenWebsiteTool's argument: "" build, "%n" publish, "%n%v" view; false for others.
bool ownWebsiteTool(AppContext& ctx, QWidget* main, const QString& argument);
void ownImportSignups(AppContext& ctx, MainWindow& main);

} // namespace bw::app
