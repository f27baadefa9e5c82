// The program-wide values every subsystem reads. One instance lives in Program and
// is handed by reference; tests build their own.
#pragma once
#include <cstdint>
#include <string>

namespace bw {

struct ProgramEnv {
    std::string ProgramCode = "BW";
    std::string AppFolder;  // always ends in "/"
    std::string DataFolder; // AppFolder + "bwdata/"
    std::string CustomerNumber = "00000";
    std::string DateFormat = "mm/dd/yy";
    std::string CurrentRosterName;
    std::string IndexLabel = "Index"; // "Factor" when the open roster's HandicapMode is 2
    int16_t ShowFilter = -1;          // -1 both, 0 men only, 1 ladies only
    int CurrentSlot = 0;
    int ScorePosition = 0;
    std::string EntryMacro;

    // Sets AppFolder (adding a final "/" when missing) and DataFolder from it.
    void setFolders(std::string appFolder) {
        if (appFolder.empty() || appFolder.back() != '/') appFolder += '/';
        AppFolder = appFolder;
        DataFolder = appFolder + "bwdata/";
    }
};

} // namespace bw
