/*
 * Builds the main window's texts about the open roster from its CurrentHeader and the program
 * environment. Stored text is converted from cp1252 to UTF-8, and dates are formatted with
 * env.DateFormat. The handicap mode also sets env.IndexLabel, which other code reads after this
 * call.
 */
#include "program/roster_info.h"

#include "common/text.h"
#include "store/roster_store.h"

namespace bw {

RosterInfo UpdateRosterInfo(RosterStore& store, Date today) {
    const RosterHeader& h = store.CurrentHeader;
    ProgramEnv& env = store.env();
    RosterInfo info;
    info.caption = "Brackwell 2009          Roster: " + cp1252ToUtf8(padRight(h.OrgName, 40));
    info.currentDate = "Current date: " + formatDate(today, env.DateFormat);
    info.lastRevision = "Last revision: " + formatDate(h.LastRevisionDate, env.DateFormat);
    info.seasonStart = "Season start: " + formatDate(h.SeasonStartDate, env.DateFormat);
    info.rosterName = cp1252ToUtf8(env.CurrentRosterName) + " ";

    // Reset first, so a roster that is not mode 2 does not keep "Factor" from an RCGA roster
    // opened earlier.
    env.IndexLabel = "Index";
    std::string mode;
    if (h.HandicapMode == 1) {
        mode = "USGA(tm)";
    } else if (h.HandicapMode == 2) {
        mode = "RCGA(tm)";
        env.IndexLabel = "Factor";
    } else if (h.HandicapMode >= 100) {
        // Any other mode leaves mode empty, so calcMode then starts with " Handicap".
        mode = "Custom";
    }
    info.calcMode = mode + " Handicap " + std::to_string(h.NumberHolesMode) + " holes";
    info.indexLabel = env.IndexLabel;
    info.homeCourse =
        cp1252ToUtf8(store.CourseTeeLabel(2, 50, h.HomeCourse, h.HomeTee[0], h.HomeTee[1]));
    return info;
}

} // namespace bw
