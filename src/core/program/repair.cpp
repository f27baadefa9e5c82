#include "program/repair.h"

#include "common/files.h"

#include <sys/stat.h>
#include <vector>

namespace bw {

std::string repairMarkerPath(const std::string& folder, const std::string& code) {
    return folder + code + "repair.dat";
}

bool CheckRepairNeeded(const std::string& folder, Progress& progress, const std::string& code) {
    std::string marker = repairMarkerPath(folder, code);
    if (!FileExists(marker)) {
        writeWholeFile(marker, "");
        return false;
    }
    const std::vector<std::string> names = listFiles(folder, "*");
    long done = 0;
    for (const auto& name : names) {
        std::string path = folder + name;
        progress.start(path, static_cast<long>(names.size()), 0);
        progress.step(++done);
        struct stat st {};
        // Links are left alone: their targets may lie outside the folder.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        ::chmod(path.c_str(), (st.st_mode & 07777) | S_IRUSR | S_IWUSR);
    }
    if (!names.empty()) progress.stop();
    // The marker stays for this run, so that a crash now is caught at the next start.
    writeWholeFile(marker, "");
    return true;
}

void ClearRepairMarker(const std::string& folder, const std::string& code) {
    DeleteFiles(repairMarkerPath(folder, code), 1);
}

} // namespace bw
