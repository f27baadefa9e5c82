/*
 * Records the first failed file-writing system call of an action per thread and turns it into a
 * user-facing line. Writers call noteIoFailure, the reporting caller reads lastIoFailure or passes
 * its refusal through withIoFailure, and clearIoFailure starts the next action fresh.
 */
#include "common/io_failure.h"

#include "common/files.h"

#include <cerrno>
#include <cstring>

namespace bw {
namespace {

// thread_local, so each thread keeps its own first failure, the way errno is per thread.
thread_local std::optional<IoFailure> noted;

} // namespace

void noteIoFailure(const std::string& path, int error, uint64_t bytesNeeded) {
    // The first failure noted stays until clearIoFailure; an error of 0 means no failure and is
    // ignored.
    if (noted || error == 0) return;
    noted = IoFailure{path, error, bytesNeeded};
}

// Reads errno, so it must be called right after the failed call, before anything else can change
// errno.
void noteIoFailure(const std::string& path, uint64_t bytesNeeded) {
    noteIoFailure(path, errno, bytesNeeded);
}

std::optional<IoFailure> lastIoFailure() {
    return noted;
}

void clearIoFailure() {
    noted.reset();
}

std::string ioFailureText(const IoFailure& failure) {
    std::string name = FileNamePart(failure.path);
    if (name.empty()) name = failure.path;
    if (failure.error == ENOSPC || failure.error == EDQUOT) {
        constexpr uint64_t kMB = 1024 * 1024;
        // Rounds up to whole MB, at least 1: 1,500,000 bytes gives (1500000 + 1048575) / 1048576 =
        // 2, and 0 (unknown) gives 1.
        const uint64_t mb = failure.bytesNeeded == 0 ? 1 : (failure.bytesNeeded + kMB - 1) / kMB;
        return "The disk is full (" + std::to_string(mb) + " MB free needed) to write " + name +
               ".";
    }
    return name + ": " + std::strerror(failure.error);
}

Message ioFailureMessage(const IoFailure& failure) {
    return Message::notice("Notice", ioFailureText(failure), Icon::Exclamation);
}

Message withIoFailure(Message refusal) {
    const auto why = lastIoFailure();
    if (!why) return refusal;
    const std::string cause = ioFailureText(*why);
    // Keeps the cause from being appended twice when the refusal already mentions it.
    if (refusal.text.find(cause) != std::string::npos) return refusal;
    refusal.text += (refusal.text.empty() ? "" : "\n") + cause;
    // Only a missing or informational icon is raised to Exclamation; Question and Critical are
    // kept.
    if (refusal.icon == Icon::None || refusal.icon == Icon::Information)
        refusal.icon = Icon::Exclamation;
    return refusal;
}

} // namespace bw
