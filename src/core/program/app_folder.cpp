/*
 * Works out the program folder from an option or the environment, falling back through each source
 * in turn, and always ends the path in '/'.
 */
#include "program/app_folder.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace bw {
namespace {

std::string withSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

bool isSet(const char* v) {
    return v != nullptr && *v != '\0';
}

} // namespace

std::string resolveAppFolder(const std::string& homeOption, const char* brackwellHome,
                             const char* xdgDataHome, const char* home) {
    if (!homeOption.empty()) return withSlash(homeOption);
    if (isSet(brackwellHome)) return withSlash(brackwellHome);
    // Only an absolute XDG_DATA_HOME counts; a relative one falls through to HOME.
    if (isSet(xdgDataHome) && xdgDataHome[0] == '/') return withSlash(xdgDataHome) + "brackwell/";
    std::string h = isSet(home) ? home : "";
    if (h.empty()) {
        // With HOME unset or empty, the user's password-database entry supplies the home folder.
        if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) h = pw->pw_dir;
    }
    // Last resort: the current folder, giving ./.local/share/brackwell/.
    if (h.empty()) h = ".";
    return withSlash(h) + ".local/share/brackwell/";
}

std::string resolveAppFolder(const std::string& homeOption) {
    return resolveAppFolder(homeOption, std::getenv("BRACKWELL_HOME"), std::getenv("XDG_DATA_HOME"),
                            std::getenv("HOME"));
}

} // namespace bw
