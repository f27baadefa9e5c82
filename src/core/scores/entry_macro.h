// The text the main window, score entry, the score list and the combining window
// share to run repeated score entry (ProgramEnv::EntryMacro), and what each value
// tells the next window to do.
#pragma once
#include <string>
#include <string_view>

namespace bw::EntryMacros {

inline const std::string AddStar = "Add Score*";       // loop from the main window, course box
inline const std::string AddPlus = "Add Score+";       // loop from the main window, score box
inline const std::string AddStarStar = "Add Score**";  // loop continued or from the list
inline const std::string AddPlusPlus = "Add Score++";  // loop continued or from the list
inline const std::string GolferTable = "Golfer Table"; // loop from the main window ended
inline const std::string NoMacro = "No macro";         // loop ended, the list stays open
inline const std::string Combine9 = "Combine9";        // open the combining window
inline const std::string None = "None";                // idle

// The main window's add loop goes on while the text begins with "Add".
inline bool continuesLoop(std::string_view macro) {
    return macro.substr(0, 3) == "Add";
}
// A new score entry window starts in the score box (else in the course list).
inline bool startsInScoreBox(std::string_view macro) {
    return macro == AddPlus || macro == AddPlusPlus;
}

} // namespace bw::EntryMacros
