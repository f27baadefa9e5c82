// The record transfer of the import: matches each parsed row to a golfer of the
// destination roster (by ID number or by name), creates golfers that do not exist,
// copies the assigned columns and adds the row's scores.
#pragma once
#include "common/asker.h"
#include "common/dates.h"
#include "common/progress.h"
#include "store/roster_store.h"
#include "transfer/delimited_reader.h"
#include "transfer/import_fields.h"
#include "transfer/import_settings.h"

#include <functional>
#include <string>
#include <vector>

namespace bw {

constexpr size_t kResultsLimit = 27000;
constexpr int kMaxGolferSlots = 32767; // slots carry 16-bit record numbers

inline constexpr const char* kCannotImportTitle = "Cannot import";
inline constexpr const char* kNeedNamesText =
    "You must import the player's first and last name. Select the appropriate columns for "
    "player's first and last name.";

struct ImportRunOptions {
    std::function<Date()> now; // date of undated scores; nowDate() when empty
    // Keep a row's score even when the golfer's history already holds one with the
    // same day, adjusted score, rating, slope and type (by default such a score is
    // skipped, so that importing a file twice posts nothing twice).
    bool allowDuplicates = false;
    // The import type's settings file, saved with the transfer as one action: when
    // either cannot be written, neither changes (a settings folder made for it is
    // removed again). Nothing is saved when the path is empty.
    std::string settingsPath;
    ImportSettings settings;
};

// Refused (nothing changed) with the reason; otherwise done. A run the user
// stopped is done with a notice saying how many records were transferred.
struct ImportResult : Outcome {
    std::string results; // the results box: three summary lines, then the log
    int updated = 0, added = 0;
    int scoresAdded = 0;
    int scoresSkipped = 0;        // equal to a score already in the golfer's history
    std::vector<std::string> log; // every log line, without the results limit
    bool cancelled = false;       // stopped by the user after `rowsDone` of `rows`
    int rowsDone = 0, rows = 0;
};

// Splits a combined name cell: entry 9 "Last, First", entry 10 "First Last".
void splitCombinedName(int field, std::string_view cell, std::string& first, std::string& last);

// Transfers the rows of table into the roster rosterName (opened in store, which
// stays open afterwards). columnFields[c] is the field list entry chosen for data
// column c (missing entries count as "(None)"). The repeated-name notices (at most
// two) are shown through asker. Progress "Import" runs over the rows; cancelled, the
// import stops after the row in hand, every record written so far whole.
ImportResult TransferRecords(RosterStore& store, const std::string& rosterName,
                             const DelimitedTable& table, const std::vector<int>& columnFields,
                             const ImportFieldList& fields, Asker& asker,
                             Progress& progress = noProgress(),
                             const ImportRunOptions& options = {});

} // namespace bw
