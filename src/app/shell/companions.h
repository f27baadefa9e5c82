// Companion programs of the program folder, started with one argument of the form
// "BW:" + CustomerNumber + ":" + command, not waited for.
#pragma once
#include <QString>

namespace bw::app {

struct AppContext;

// Starts AppFolder + exeName with "BW:<customer>:<command>" (or "BW" alone when
// command is null, as TRANSFER.EXE and LIVEUPDATES.EXE take it). False when it is
// not there or cannot start; the caller shows its own message.
bool startCompanion(AppContext& ctx, const QString& exeName, const QString& command);

// True when AppFolder + exeName is there to be started.
bool companionInstalled(AppContext& ctx, const QString& exeName);

// RunEditor: the report and view editor; "Editor is not available." when it
// cannot be started.
void RunEditor(AppContext& ctx);

} // namespace bw::app
