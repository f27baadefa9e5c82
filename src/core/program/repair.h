// Repair markers: a marker file lives in a folder while the program runs. Finding
// one at start means the last run did not end normally; every file of the folder
// is then made readable and writable by its owner again.
#pragma once
#include "common/progress.h"

#include <string>

namespace bw {

// folder ends in "/". The marker is folder + code + "repair.dat".
std::string repairMarkerPath(const std::string& folder, const std::string& code = "BW");
// No marker: creates it and returns false. A marker: gives every file of folder
// owner read and write permission (errors on single files are ignored), leaves a
// fresh marker for this run and returns true. Each file restarts progress with
// folder + name as its line (the repair window shows it) and steps it by the
// files done; the repair is not stopped.
bool CheckRepairNeeded(const std::string& folder, Progress& progress = noProgress(),
                       const std::string& code = "BW");
void ClearRepairMarker(const std::string& folder, const std::string& code = "BW");

} // namespace bw
