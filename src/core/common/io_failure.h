// What went wrong when a file could not be written: the low-level writers (record
// files, the file replacer, the journal, in-place writes, lock files) note the
// first failed system call of an action here, as errno holds the last one, and the
// caller that reports the action's failure turns it into words the user can act on.
// One per thread, like errno; an action clears it when it starts.
#pragma once
#include "common/message.h"

#include <cstdint>
#include <optional>
#include <string>

namespace bw {

struct IoFailure {
    std::string path;       // the file being written
    int error = 0;          // errno of the failed call
    uint64_t bytesNeeded = 0; // what the call tried to add (0 when unknown)
};

// Notes a failed write-side call on path with the current errno (the first one noted
// since clearIoFailure is kept: later failures are usually its consequences).
void noteIoFailure(const std::string& path, uint64_t bytesNeeded = 0);
void noteIoFailure(const std::string& path, int error, uint64_t bytesNeeded);
std::optional<IoFailure> lastIoFailure();
void clearIoFailure();

// "The disk is full (N MB free needed) to write FILE." for a full disk or quota,
// else "FILE: " + the system's error text.
std::string ioFailureText(const IoFailure& failure);
// The same text as a notice for a window (title "Notice").
Message ioFailureMessage(const IoFailure& failure);
// A refusal of an action that could not write its files, with the cause noted since
// clearIoFailure on a line of its own; unchanged when none was noted or the text
// holds it already.
Message withIoFailure(Message refusal);

} // namespace bw
