// A sample roster to try the program with: demo courses when the library lacks
// them, and golfers with a few seasons of scores. The same seed gives the same roster.
#pragma once
#include "common/dates.h"
#include "common/message.h"

#include <cstdint>
#include <string>

namespace bw {

class Program;

// Golfer slots carry 16-bit record numbers, so a roster holds at most this many.
constexpr int kMaxDemoGolfers = 32767;

struct DemoRosterOptions {
    std::string name = "DEMO"; // upper case, a valid new roster name
    int golfers = 60;          // 1 .. kMaxDemoGolfers
    int scores = 30;           // 0 .. 300 per golfer
    int holes = 18;            // 9 or 18
    uint64_t seed = 1;
    Date until = 0; // the newest score's date; 0: today
};

// Makes the roster (and demo courses when the library has no 9- or no 18-hole
// course). Refused, with nothing made, when the name is not a valid roster name, the
// roster exists already or a count or the holes are out of range; refused after a
// write that failed. When no roster was
// ever chosen (LastRoster blank or "None") the new roster becomes the one to open.
Outcome makeDemoRoster(Program& p, DemoRosterOptions o);

// The first free name of DEMO, DEMO2, DEMO3, ... (for the program's first-run offer).
std::string freeDemoRosterName(Program& p);

} // namespace bw
