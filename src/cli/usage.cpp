/*
 * Derives a UsageShape from a command's usage string. readUsage splits the string into
 * alternatives, and readAlternative scans each one's tokens after the command's own words. Option
 * names become flags when command.flags lists them and value options otherwise; upper-case
 * placeholders count as required or optional positionals. Each count keeps the largest seen in any
 * alternative, so the shape admits every form the line shows.
 */
#include "usage.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace bw::cli {
namespace {

// "ROSTER" and "N" count as placeholders; "Roster" and "calc" do not.
bool isPlaceholder(const std::string& word) {
    if (word.empty() || !std::isupper(static_cast<unsigned char>(word[0]))) return false;
    return std::all_of(word.begin(), word.end(), [](char c) {
        return std::isupper(static_cast<unsigned char>(c)) ||
               std::isdigit(static_cast<unsigned char>(c)) || c == '_';
    });
}

void addOnce(std::vector<std::string>& list, const std::string& name) {
    if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

// One alternative of a usage line ("calc ROSTER --golfer ID" of "... | calc ...").
void readAlternative(const Command& command, const std::string& text, UsageShape& shape) {
    std::istringstream words(text);
    std::vector<std::string> tokens;
    for (std::string w; words >> w;)
        tokens.push_back(w);
    size_t required = 0, optional = 0;
    std::istringstream nameWords(command.name);
    // Counts the command name's words (two for "golfer add") so they are not read as arguments.
    size_t skip = 0;
    for (std::string w; nameWords >> w;)
        ++skip;
    for (size_t i = skip; i < tokens.size(); ++i) {
        std::string token = tokens[i];
        if (token.find("--") != std::string::npos) {
            // "[--truncate|--round]", "(--all", "--yes]": every --name in the token.
            std::string rest = token;
            bool lastTakesValue = false;
            std::string lastName;
            for (size_t at = rest.find("--"); at != std::string::npos; at = rest.find("--", at)) {
                size_t end = at + 2;
                while (end < rest.size() &&
                       (std::isalnum(static_cast<unsigned char>(rest[end])) || rest[end] == '-'))
                    ++end;
                std::string name = rest.substr(at + 2, end - at - 2);
                lastName = name;
                if (command.flags.count(name)) {
                    addOnce(shape.flagOptions, name);
                    lastTakesValue = false;
                } else {
                    addOnce(shape.valueOptions, name);
                    lastTakesValue = true;
                }
                at = end;
            }
            // Only an option that ends its token takes the next token as its value placeholder,
            // which is then consumed rather than counted as a positional: in "[--address LINE]..."
            // the token "[--address" takes "LINE]...", and the "..." marks address repeatable.
            if (lastTakesValue && token.back() != ']' && token.back() != ')' &&
                i + 1 < tokens.size()) {
                const std::string& value = tokens[++i];
                bool more = value.find("...") != std::string::npos ||
                            (i + 1 < tokens.size() && tokens[i + 1].rfind("...", 0) == 0);
                if (more) addOnce(shape.repeatable, lastName);
            }
            continue;
        }
        std::string word = token;
        bool inBrackets = !word.empty() && word.front() == '[';
        word.erase(std::remove_if(word.begin(), word.end(),
                                  [](char c) { return c == '[' || c == ']' || c == '.'; }),
                   word.end());
        // Brackets and dots are stripped first, so "[NAME]" counts as one optional and "NAME..."
        // as one required; only a leading '[' makes a word optional.
        if (!isPlaceholder(word)) continue;
        (inBrackets ? optional : required)++;
    }
    shape.required = std::max(shape.required, required);
    shape.optional = std::max(shape.optional, optional);
}

} // namespace

UsageShape readUsage(const Command& command) {
    UsageShape shape;
    std::string first = command.name.substr(0, command.name.find(' '));
    std::string separator = " | " + first + " ";
    size_t from = 0;
    for (;;) {
        // With separator " | calc ", "calc ROSTER | calc ROSTER --golfer ID" gives "calc ROSTER",
        // then "calc ROSTER --golfer ID". When at is npos, substr takes the rest of the string.
        size_t at = command.usage.find(separator, from);
        readAlternative(command, command.usage.substr(from, at - from), shape);
        if (at == std::string::npos) break;
        // Skips only " | ", leaving the command's first word at the start of the next alternative,
        // where readAlternative expects it.
        from = at + 3;
    }
    // A flag the usage line does not show (such as an answer to a question) is
    // still the command's own.
    for (const std::string& flag : command.flags)
        addOnce(shape.flagOptions, flag);
    return shape;
}

} // namespace bw::cli
