// One golfer's Handicap Index by the World Handicap System, replayed from the
// stored scores oldest to newest: each round sees the index in effect before its
// day (for exceptional score reductions and the expected score of a nine), the
// index is revised after each day, and the Low Handicap Index and the caps follow
// from that history. Every figure is kept for the explanation and the score list.
#pragma once
#include "common/dates.h"
#include "handicap/whs_expected.h"
#include "handicap/whs_rules.h"

#include <optional>
#include <vector>

namespace bw::whs {

struct RoundInput {
    int position = 0; // 1-based place in the stored history (newest first)
    Date date = 0;
    int adjusted = 0;
    double rating = 0;
    int slope = 113;
    int pcc = 0;
    bool nine = false;
    std::optional<int> officialTenths; // the association's 18-hole differential
};

struct GolferInput {
    std::vector<RoundInput> rounds; // any order
    Date asOf = 0;                  // rounds after this date are not looked at
    std::optional<int> startIndexTenths;
    Date startDate = 0;
};

// What became of one round, oldest first.
struct RoundResult {
    int position = 0;
    Date date = 0;
    int pcc = 0;
    bool nine = false;
    std::optional<int> inEffect; // the index before the round's day
    // Set when the round gave a differential (a first nine waiting for a second one
    // before the golfer has an index gives none).
    bool hasDifferential = false;
    Exact exact;            // unrounded differential, tenths (an official one: exact)
    int differential = 0;   // rounded, tenths, as the record holds it
    bool estimated = false; // built with the expected nine-hole score
    bool official = false;
    int expectedThousandths = 0; // the expected score added to a nine
    int pairedWith = 0;          // a nine combined with this one (position), 0 none
    bool waiting = false;        // a nine still waiting for its partner
    int exceptional = 0;         // reduction this round triggered, tenths (10, 20)
    int reduction = 0;           // reductions applied to this differential, tenths
    bool considered = false;     // among the most recent 20 at the last revision
    bool used = false;           // among the lowest counted at the last revision
    int value() const { return differential - reduction; }
};

struct Result {
    bool hasIndex = false;
    int index = 0;             // tenths; plus indexes negative
    bool fromStart = false;    // the typed starting index, too few rounds of its own
    int differentials = 0;     // in the record at the last revision
    TableRow row;              // the table's count and adjustment
    int64_t usedSum = 0;       // of the counted values, tenths
    int average = 0;           // rounded average, tenths, before the adjustment
    int beforeCaps = 0;        // average + adjustment
    std::optional<int> low;    // Low Handicap Index used for the caps
    Cap cap = Cap::None;
    bool maximumApplied = false; // above 54.0
    bool reduced = false;        // a counted differential carries a reduction
    std::vector<RoundResult> rounds;
    // The index after each day with rounds, oldest first (the starting index first
    // when there is one).
    std::vector<std::pair<Date, int>> history;
};

Result replay(const GolferInput& input, const ExpectedNine& expected);
// The same into `out`, whose lists keep their room from one golfer to the next.
void replay(const GolferInput& input, const ExpectedNine& expected, Result& out);

} // namespace bw::whs
