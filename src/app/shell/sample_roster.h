// The first-run offer: with no roster in the data folder, the main window may offer
// to make a sample roster (demo courses and golfers with scores) to try things on.
#pragma once

namespace bw::app {

struct AppContext;

// Asks whether to make a sample roster; on Yes makes it and names it the last
// roster, so that the main window's opening opens it. True when one was made.
// The main window closes its roster state first and re-runs its opening after.
bool offerSampleRoster(AppContext& ctx);
// The start-up's offer: made only when the data folder holds no roster at all.
bool offerSampleRosterWhenNone(AppContext& ctx);

} // namespace bw::app
