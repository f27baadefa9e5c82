// The end of every floor program: what the command would print goes to stdout, a
// failure to stderr with exit code 1.
#pragma once
#include "floor_commands.h"

#include <cstdio>

namespace bw::floors {

inline int finishFloor(const FloorRun& run) {
    if (!run.printed) {
        std::fprintf(stderr, "%s\n", run.error.c_str());
        return 1;
    }
    std::fwrite(run.printed->data(), 1, run.printed->size(), stdout);
    return 0;
}

inline int usage(const char* text) {
    std::fprintf(stderr, "usage: %s\n", text);
    return 2;
}

} // namespace bw::floors
