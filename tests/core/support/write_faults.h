// Test support for crash safety: the bytes of a roster's files, and running an
// action in a child process that the write fault hook ends at a given write step.
#pragma once
#include "common/files.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace bw::test {

// The header, golfer and score files of roster name in dataFolder, and whether a
// rollback journal is beside them.
struct RosterBytes {
    std::string header, golfers, scores;
    bool journal = false;
    bool operator==(const RosterBytes&) const = default;
};

// Sizes and the first differing offsets are what a failure needs to show.
inline void PrintTo(const RosterBytes& b, std::ostream* os) {
    auto sum = [](const std::string& s) {
        size_t h = 0;
        for (char c : s)
            h = h * 131 + static_cast<unsigned char>(c);
        return h % 100000;
    };
    *os << "{header " << b.header.size() << "#" << sum(b.header) << ", golfers "
        << b.golfers.size() << "#" << sum(b.golfers) << ", scores " << b.scores.size() << "#"
        << sum(b.scores) << (b.journal ? ", journal}" : "}");
}

inline RosterBytes rosterBytes(const std::string& dataFolder, const std::string& name) {
    auto read = [&](const char* ext) {
        return readWholeFile(dataFolder + name + ext).value_or("");
    };
    return {read(".bw5"), read(".bwg"), read(".bws"), FileExists(dataFolder + name + ".bwj")};
}

// Puts the roster's three files back to bytes (no journal).
inline void restoreRosterBytes(const std::string& dataFolder, const std::string& name,
                               const RosterBytes& bytes) {
    ASSERT_TRUE(writeWholeFile(dataFolder + name + ".bw5", bytes.header));
    ASSERT_TRUE(writeWholeFile(dataFolder + name + ".bwg", bytes.golfers));
    ASSERT_TRUE(writeWholeFile(dataFolder + name + ".bws", bytes.scores));
    DeleteFiles(dataFolder + name + ".bwj", 1);
}

inline constexpr int kKilledExitCode = 86;

// Runs action in a child process that ends (as if killed) at its write step n.
// True when the child was ended there; false when the action finished first.
inline bool killedAtWrite(long n, const std::function<void()>& action) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        WriteFaults::exitAt(n, kKilledExitCode);
        action();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    return WIFEXITED(status) && WEXITSTATUS(status) == kKilledExitCode;
}

// Runs action with its write step n failing; true when the fault was reached.
inline bool failedAtWrite(long n, const std::function<void()>& action) {
    WriteFaults::failAt(n);
    action();
    const bool fired = WriteFaults::fired();
    WriteFaults::clear();
    return fired;
}

} // namespace bw::test
