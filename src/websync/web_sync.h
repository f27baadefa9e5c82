// Moves data between the open roster and the club's web store: scores posted
// online enter the roster as internet scores through score entry's own rules, and
// the roster's public data (names, indexes, course handicaps, last scores, the
// calculation's steps, the courses and tees offered for posting and the password
// hashes of golfers with web access) goes up. The caller holds the roster lock.
#pragma once
#include "common/dates.h"
#include "program/program.h"
#include "webstore/web_store.h"

#include <string>
#include <vector>

namespace bw::web {

inline constexpr const char* kNotOnWebText =
    "The roster is not put on the web: tick \"Put roster on web for internet access\" in the "
    "roster options first.";

struct SyncResult {
    bool ok = true;
    std::string error; // why the synchronization stopped (ok false)
    int accepted = 0, refused = 0;
    int golfersChanged = 0, golfersRemoved = 0, credentialsChanged = 0;
    bool teesChanged = false;
    std::vector<std::string> refusals; // "ID 1001, 2026-05-02: why" (UTF-8)
    static SyncResult failed(std::string why) {
        SyncResult r;
        r.ok = false;
        r.error = std::move(why);
        return r;
    }
    int changes() const {
        return accepted + refused + golfersChanged + golfersRemoved + credentialsChanged +
               (teesChanged ? 1 : 0);
    }
};

// The key of the password fingerprints, kept beside the rosters (made on first use,
// readable by its owner only). Empty when it cannot be read or made.
std::string fingerprintKey(const std::string& dataFolder);

// Posts the pending scores, then uploads the public data. The roster must be open.
SyncResult synchronize(Program& program, WebStore& store);

// What a synchronization did, in a few lines for the secretary (UTF-8).
std::string syncReport(const SyncResult& result);

// The companion's address as it last started ("address" in its store), else the default.
std::string companionAddress(WebStore& store);

// The score type letters of a score's flags ("", "T", "I", "CI", ...).
std::string scoreTypeLetters(uint8_t flags);

} // namespace bw::web
