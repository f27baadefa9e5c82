// The texts the main window shows about the open roster: its caption, the status
// labels of the bottom bar and the home course. Texts are UTF-8, ready to show.
#pragma once
#include "common/dates.h"

#include <string>

namespace bw {

class RosterStore;

struct RosterInfo {
    std::string caption;     // "Brackwell 2009          Roster: " + OrgName as stored
    std::string rosterName;  // CurrentRosterName + " "
    std::string calcMode;    // e.g. "USGA(tm) Handicap 18 holes"
    std::string currentDate; // "Current date: mm/dd/yy"
    std::string lastRevision;
    std::string seasonStart;
    std::string homeCourse;
    std::string indexLabel; // "Index", or "Factor" for an RCGA roster
};

// From the open roster's CurrentHeader; today is the date shown as the current date.
// Sets env().IndexLabel as a side effect of refreshing the roster information.
RosterInfo UpdateRosterInfo(RosterStore& store, Date today);

// The lines of the notice the grid shows when no roster is open, by grid row.
struct NoticeLine {
    int row;
    const char* text;
};
inline constexpr NoticeLine kNoRosterNotice[] = {
    {2, "A roster is not currently opened."},
    {4, "To create a new roster:"},
    {5, "   Select 'Create New Roster' on the ROSTER menu."},
    {7, "To open an existing roster:"},
    {8, "   Select 'Open Existing Roster' on the ROSTER menu."},
    {10, "To restore a backup:"},
    {11, "   Select 'Restore Data' on the ROSTER menu."},
};

} // namespace bw
