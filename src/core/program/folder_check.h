// Whether the program can keep its files in its folder: on the first start the folder
// may sit on a read-only or full disk, where every later write would fail one by one.
#pragma once
#include <optional>
#include <string>

namespace bw {

// Creates appFolder and its bwdata folder when absent, then writes, syncs and removes
// a small probe file in each. A message for the user when any step fails (why, and
// what to do); nothing when the program can write there. A folder found writable once
// is not probed again by the same process.
std::optional<std::string> programFolderProblem(const std::string& appFolder);

// The user's words for an errno from creating or writing a file.
std::string writeFailureReason(int error);

} // namespace bw
