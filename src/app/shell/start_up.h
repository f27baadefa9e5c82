// Start-up and shut-down of the windowed program around the engine's Program.
#pragma once

namespace bw::app {

struct AppContext;

// Refuses a second copy on the same program folder ("You are already running the
// Brackwell", and the running copy is asked to come to the front), then runs the
// engine's start-up: repair window after a run that did not end normally, settings
// documents loaded or rebuilt with their notice, system file opened. False when the
// program must end at once.
bool startProgram(AppContext& ctx);

// The shut-down after the main window has closed its roster and the windows are
// gone: repair markers removed, settings released, the folder's lock given up,
// then, when asked, the automatic backup companion started (errors ignored). Without
// the companion, the program's own backup is written first when its setting is on.
void shutDownProgram(AppContext& ctx, bool withBackup);

// Whether the shut-down starts the automatic backup: what the last ExitProgram asked
// for, and true when the program ends by its main window being closed.
bool ExitWithBackupAsked();
// A run starts with no choice made: closing the main window then asks for the backup.
void ClearExitChoice();

} // namespace bw::app
