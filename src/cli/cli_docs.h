// The tool's manual page and its bash completion, both written from the command
// table and the commands' usage lines, so they list exactly what the parser takes.
#pragma once
#include "command.h"

#include <string>
#include <vector>

namespace bw::cli {

// The commands sorted by name, as --help lists them.
std::vector<Command> sortedCommands();

// The paragraph --help prints under its usage lines.
std::string overviewText();

std::string cliManPage();
std::string cliBashCompletion();

} // namespace bw::cli
