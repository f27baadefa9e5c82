// The record transfer of the import: matches each parsed row to a golfer of the
// destination roster (by ID number or by name), creates golfers that do not exist,
// copies the assigned columns and adds the row's scores.
#pragma once
#include "common/dates.h"
#include "store/roster_store.h"
#include "transfer/delimited_reader.h"
#include "transfer/import_fields.h"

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
    std::function<Date()> now;              // date of undated scores; nowDate() when empty
    std::function<void(long row)> progress; // "Import" and the row number from 0
};

struct ImportResult {
    bool ran = false; // false: nothing was changed; see title and message
    std::string title, message;
    std::string results; // the results box: three summary lines, then the log
    int updated = 0, added = 0;
    int scoresAdded = 0;
    std::vector<std::string> log;     // every log line, without the results limit
    std::vector<std::string> notices; // repeated-name notices (at most two)
};

// Splits a combined name cell: entry 9 "Last, First", entry 10 "First Last".
void splitCombinedName(int field, std::string_view cell, std::string& first, std::string& last);

// Transfers the rows of table into the roster rosterName (opened in store, which
// stays open afterwards). columnFields[c] is the field list entry chosen for data
// column c (missing entries count as "(None)").
ImportResult TransferRecords(RosterStore& store, const std::string& rosterName,
                             const DelimitedTable& table, const std::vector<int>& columnFields,
                             const ImportFieldList& fields, const ImportRunOptions& options = {});

} // namespace bw
