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

} // namespace bw::app
