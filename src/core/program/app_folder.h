// Where the program keeps its files: AppFolder and DataFolder = AppFolder + "bwdata/".
#pragma once
#include <string>

namespace bw {

// AppFolder, always ending in "/": the --home folder when given, else
// $BRACKWELL_HOME, else $XDG_DATA_HOME/brackwell/, else ~/.local/share/brackwell/.
// A relative XDG_DATA_HOME is ignored, as the base-directory rules say.
std::string resolveAppFolder(const std::string& homeOption);
// The same from explicit values (null or empty = not set), for tests.
std::string resolveAppFolder(const std::string& homeOption, const char* brackwellHome,
                             const char* xdgDataHome, const char* home);

} // namespace bw
