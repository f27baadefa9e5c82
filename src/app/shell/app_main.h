// Start-up of the Qt program: command line, single copy, settings, main window.
#pragma once

namespace bw::app {

int runProgram(int argc, char** argv);

} // namespace bw::app
