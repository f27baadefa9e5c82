// The questions and notices of the main roster window.
#pragma once
#include "common/message.h"

namespace bw::mainwin {

// Select all (select) or unselect all golfers to print; OK and Cancel, Cancel the
// default.
inline Message selectAllQuestion(bool select) {
    // Unselecting puts "UN" in front, giving the title "UNSelect".
    std::string un = select ? "" : "UN";
    return Message::okCancel(un + "Select", un + "Select all golfers to print?", Answer::Cancel,
                             Icon::Question);
}

inline Message showDefaultViewForPrint() {
    // Yes is the default answer.
    return Message::yesNo("Display Default List View?",
                          "Your list does not display the 'PRINT?' column, which indicates a "
                          "golfer is selected to print.  Would you like to view the default list "
                          "view so you can see which golfers are selected to print?",
                          Answer::Yes);
}

inline Message viewCannotBeLoaded() {
    // The notice has no icon argument, unlike companionMissing.
    return Message::notice("Notice", "This List View cannot be loaded, you may want to delete "
                                     "it and create a new one.");
}

inline Message useDefaultView() {
    // Yes is the default answer.
    return Message::yesNo("Use default?", "Do you want to use the default view?", Answer::Yes);
}

inline Message resetColumnWidths() {
    // Yes is the default answer.
    return Message::yesNo("Reset column widths?", "Reset column widths for your view?",
                          Answer::Yes);
}

inline Message companionMissing(const std::string& text) {
    // The caller's text is shown exactly as given, with the information icon.
    return Message::notice("Notice", text, Icon::Information);
}

} // namespace bw::mainwin
