// What a command accepts, read from its usage line, so that the parser and the
// help a user reads can never disagree. In "golfer add ROSTER --first X [--id N]
// [--address LINE]... [--yes]", upper-case words are positional arguments ([NAME]
// an optional one), "--name" tokens are options, and an option that is not one of
// the command's flags takes the next token as its value's placeholder.
#pragma once
#include "command.h"

#include <string>
#include <vector>

namespace bw::cli {

struct UsageShape {
    std::vector<std::string> valueOptions; // without the leading "--"
    std::vector<std::string> flagOptions;
    std::vector<std::string> repeatable; // value options shown with "..." after them
    size_t required = 0;                 // positional arguments that must be given
    size_t optional = 0;                 // further positional arguments that may be given
};

UsageShape readUsage(const Command& command);

} // namespace bw::cli
