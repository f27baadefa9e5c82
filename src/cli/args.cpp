/*
 * Keeps the command table and help-detail map as function-local statics built on first use, and
 * reads a parsed command line (options by name, positionals by index, bounded whole numbers),
 * reporting each failure as a CliError; it also converts text between the terminal's UTF-8 and
 * stored Windows-1252.
 */
#include "command.h"

#include "common/text.h"

#include <cerrno>
#include <cstdlib>

namespace bw::cli {

std::vector<Command>& commandTable() {
    static std::vector<Command> table;
    return table;
}

std::map<std::string, std::function<std::string()>>& helpDetails() {
    static std::map<std::string, std::function<std::string()>> details;
    return details;
}

std::optional<std::string> CliArgs::get(const std::string& name) const {
    auto it = options.find(name);
    if (it == options.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> CliArgs::all(const std::string& name) const {
    std::vector<std::string> out;
    // equal_range gathers every value stored under the name; a name never given yields an empty
    // vector.
    auto [a, b] = options.equal_range(name);
    for (auto it = a; it != b; ++it)
        out.push_back(it->second);
    return out;
}

const std::string& CliArgs::at(size_t n, const std::string& what) const {
    if (n >= positional.size()) throw CliError("missing " + what);
    return positional[n];
}

long long CliArgs::intValue(const std::string& text, const std::string& what, long long low,
                            long long high) const {
    // errno is cleared first because strtoll sets it only on overflow; end must reach the
    // terminator so "12x" is refused, and empty text is refused before any range check. Example:
    // intValue("19", "holes", 9, 18) throws "holes must be from 9 to 18: 19".
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno == ERANGE)
        throw CliError(what + " must be a whole number: " + text);
    if (v < low || v > high)
        throw CliError(what + " must be from " + std::to_string(low) + " to " +
                       std::to_string(high) + ": " + text);
    return v;
}

std::string toTerminal(const std::string& cp1252) {
    return cp1252ToUtf8(cp1252);
}
std::string fromTerminal(const std::string& utf8) {
    return utf8ToCp1252(utf8);
}

} // namespace bw::cli
