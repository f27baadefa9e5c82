// What every window of the program is handed: the running engine, the one way to
// talk to the user, the companion launcher and the help window. Built once in
// runProgram (or by a test) and passed by reference; nothing here is global.
#pragma once

class QWidget;

namespace bw {
class Program;
}

namespace bw::app {

class Prompter;
class Launcher;

struct AppContext {
    Program& program;
    Prompter& prompter;
    Launcher& launcher;
};

// Opens the help window at the page for a help context number (the window is
// shared and raised when already open).
void showHelp(QWidget* parent, int contextNumber);

// Ends the program: every window is closed (the main window's close writes its
// roster back) and the shut-down steps follow once the event loop has ended.
// withBackup starts the automatic backup companion after them. Closing the main
// window by hand counts as ExitProgram(true).
void ExitProgram(bool withBackup);

} // namespace bw::app
