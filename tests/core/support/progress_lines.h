// A scripted progress that also keeps the line of every start, for loops that
// restart the progress with a line per item ("Saving page 2  Copy 1", a file's path).
#pragma once
#include "common/progress.h"

#include <string>
#include <vector>

namespace bw {

struct ProgressLines : ScriptedProgress {
    using ScriptedProgress::ScriptedProgress;
    std::vector<std::string> lines;
    void start(const std::string& t, long r, int d) override {
        lines.push_back(t);
        ScriptedProgress::start(t, r, d);
    }
};

} // namespace bw
