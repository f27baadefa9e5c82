// The World Handicap System's values as a window or the command line types them:
// the allowance box, a score's PCC, nine and official differential, a golfer's
// starting index and date, and the score list's columns from a golfer's replay.
// Both front ends read them here, so they accept and refuse the same things.
#pragma once
#include "common/dates.h"
#include "handicap/handicap_settings.h"
#include "handicap/whs_replay.h"
#include "store/records.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// The playing-handicap allowance box: a whole percent from 1 to 100; a blank or a
// text that is no number reads as 100.
BoxReading ReadWhsAllowance(std::string_view text);

// A score's World Handicap System values as typed; a value left out keeps what the
// score holds.
struct WhsScoreFields {
    std::optional<std::string> pcc;      // "-1" .. "+3"
    std::optional<bool> nine;            // a nine on an 18-hole roster
    std::optional<std::string> official; // the association's 18-hole differential; blank clears
};

enum class WhsScoreProblem {
    None,
    NotWhsRoster,        // the roster uses another method
    BadPcc,              // not a whole number from -1 to +3
    NineOnNineRoster,    // every score of a nine-hole roster is a nine already
    OfficialWithoutNine, // an official differential belongs to a nine
    BadOfficial          // not a differential from -10.0 to 80.0
};

// Stores the typed values into score, all or nothing: on a problem the score is
// left as it was. Clearing the nine mark also clears an official differential.
WhsScoreProblem ApplyWhsScoreFields(const RosterHeader& header, const WhsScoreFields& fields,
                                    ScoreEntry& score);
// The message a window shows for a problem ("" for None).
std::string WhsScoreProblemText(WhsScoreProblem problem);

// "+2", "-1", "0".
std::string WhsPccText(int pcc);
// The official differential as its box shows it ("" when the score has none).
std::string WhsOfficialText(const ScoreEntry& score);

// A golfer's starting index field (six characters, right-aligned) from a typed index;
// a blank clears it. Nothing when the text is not an index from +10.0 to 54.0.
std::optional<std::string> WhsStartIndexField(std::string_view typed);
// The starting date field: "YYYYMMDD", or blanks for no date (0).
std::string WhsStartDateField(Date date);
inline constexpr const char* kWhsStartIndexText =
    "The starting index is a Handicap Index from +10.0 to 54.0, or blank for none.";

// The replay of a golfer's whole stored history, the expected nine-hole scores read
// from the program folder; nothing (and error set) when that table cannot be read.
std::optional<whs::Result> WhsReplayHistory(const std::string& appFolder,
                                            const RosterHeader& header, const GolferRecord& golfer,
                                            const ScoreHistory& scores, std::string& error);
// The round of each stored position 1..count (index 0 unused; null where the replay
// has none).
std::vector<const whs::RoundResult*> WhsRoundsByPosition(const whs::Result& result, int count);

// The score list's World Handicap System columns of one score.
struct WhsScoreColumns {
    std::string differential; // with PCC, before reductions; "wait" for a nine still unpaired
    std::string pcc;          // "+2", blank for 0
    std::string reduction;    // "-1.0" when a reduction applies to it, else blank
    std::string nineMark;     // a nine: "O" official, "E" estimated with the expected score,
                              // "9" paired with another nine
};
WhsScoreColumns WhsScoreColumnTexts(const ScoreEntry& score, const whs::RoundResult* round);

// The message where nines would be combined by hand.
// The message where nines would be combined by hand; each front end adds how a nine
// is posted there.
inline constexpr const char* kWhsNoCombineText =
    "On a World Handicap System roster each nine is a score of its own and the handicap "
    "run pairs the nines.";

} // namespace bw
