/*
 * Offers and builds the sample roster. After a yes, the engine makes a demo roster of 40 golfers
 * and 20 scores under a free name, and the roster files are closed. The name is then saved as the
 * system record's last roster, so the next opening picks it. The result is shown and its ok flag
 * returned.
 */
#include "shell/sample_roster.h"

#include "program/demo_roster.h"
#include "program/program.h"
#include "shell/app_context.h"
#include "widgets/prompter.h"

#include <QApplication>
#include <QCursor>

namespace bw::app {

bool offerSampleRoster(AppContext& ctx) {
    Program& p = ctx.program;
    const std::string name = freeDemoRosterName(p);
    if (!ctx.prompter.yes(bw::Message::yesNo(
            "Sample Roster",
            "Would you like a sample roster to try Brackwell with?  It holds made-up golfers "
            "with scores on a few demo courses, and is named " +
                name + "; delete it when you no longer need it.",
            bw::Answer::Yes)))
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bw::DemoRosterOptions o;
    o.name = name;
    o.golfers = 40;
    o.scores = 20;
    bw::Outcome made = bw::makeDemoRoster(p, o);
    // Closed whether or not the making succeeded, before the system record is touched.
    p.store.CloseRosterFiles();
    if (made) {
        p.store.CurrentSystem.LastRoster = name;
        // A failed save keeps the roster but turns the outcome into a refusal, so the caller gets
        // false and the user sees why.
        made = p.store.SaveSystemRecord()
                   ? bw::Outcome::done()
                   : bw::Outcome::refused("Notice", "The sample roster was made but could not "
                                                    "be chosen as the roster to open.");
    }
    // Restored before the message, so the wait cursor does not stay over the dialog.
    QApplication::restoreOverrideCursor();
    ctx.prompter.show(made.message);
    return made.ok;
}

bool offerSampleRosterWhenNone(AppContext& ctx) {
    if (!ctx.program.store.rosterNames().empty()) return false;
    return offerSampleRoster(ctx);
}

} // namespace bw::app
