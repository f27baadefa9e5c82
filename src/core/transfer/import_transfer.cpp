/*
 * Imports a parsed table into a roster as one action. TransferRecords checks that the column
 * mapping can find a golfer, opens the roster, and has the Importer index each in-use slot by ID
 * and by name key. It then stages the settings file and runs the rows under a RosterWriteGuard,
 * and it finishes in a fixed order: guard.prepare, settings commit, guard.finish, where a failing
 * step reverses the earlier ones. For each row the Importer finds or creates a golfer in the
 * store's CurrentGolfer, applies every column, adds scores through WorkScore and writes the
 * records back. Because those store buffers are shared working state, rows are handled strictly
 * one after another.
 */
#include "transfer/import_transfer.h"

#include "common/file_replacer.h"
#include "common/files.h"
#include "common/text.h"
#include "store/golfer_fields.h"
#include "store/roster_write_guard.h"
#include "transfer/import_messages.h"
#include "transfer/import_values.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unistd.h>
#include <unordered_map>

namespace bw {

namespace {

// Import fields whose cell goes into one golfer text field unchanged, by the key of
// that field in the golfer-field table.
const GolferField* plainTextField(int field) {
    // Built once, on the first call; a field not in the map gives nullptr so applyColumn falls
    // through to its switch.
    static const std::unordered_map<int, const GolferField*> fields = [] {
        const std::pair<int, const char*> keys[] = {
            {FieldHome1, "HomeAddress1"},
            {FieldHome2, "HomeAddress2"},
            {FieldHome3, "HomeAddress3"},
            {FieldWork1, "WorkAddress1"},
            {FieldWork2, "WorkAddress2"},
            {FieldWork3, "WorkAddress3"},
            {FieldHomePhone, "HomePhone"},
            {FieldWorkPhone, "WorkPhone"},
            {FieldFax, "Fax"},
            {FieldEmail, "Email"},
            {FieldGroupText, "GroupText"},
            {FieldDuesNotes, "DueNotes"},
            {FieldComments, "Comments"},
            {FieldFlight, "Flight"},
            {FieldMiscText1, "MiscT1"},
            {FieldMiscText1 + 1, "MiscT2"},
            {FieldMiscText1 + 2, "MiscT3"},
            {FieldMiscText1 + 3, "MiscT4"},
            {FieldMiscText1 + 4, "MiscT5"},
        };
        std::unordered_map<int, const GolferField*> m;
        for (const auto& [f, key] : keys)
            m.emplace(f, golferField(key));
        return m;
    }();
    auto it = fields.find(field);
    return it == fields.end() ? nullptr : it->second;
}

} // namespace

namespace {

constexpr int32_t kNextFreeLimit = 99999;
constexpr int kMaxNameNotices = 2;

// Proposes the next free ID number the way IdListNextFree does (the first number
// after the smallest ID in use that the sorted list skips), but keeps the list
// sorted and resumes its scan, so that handing out thousands of numbers stays fast.
class IdAllocator {
  public:
    void add(int32_t id) {
        // Non-positive and already known IDs are ignored; the rest are inserted in sorted order.
        if (id <= 0 || std::binary_search(ids_.begin(), ids_.end(), id)) return;
        auto pos = std::upper_bound(ids_.begin(), ids_.end(), id);
        // A new smallest ID moves the base, so the gap scan starts again from position 1.
        if (!ids_.empty() && id < ids_.front()) cursor_ = 1;
        ids_.insert(pos, id);
    }
    // With no gap, position k holds base + k, so the first position whose ID exceeds base + k
    // marks a free number. Example: IDs {5, 6, 8} give 7; {5, 6, 7} give 8; a result above limit,
    // or an empty list, gives 1. The number is not recorded here; callers add it.
    int32_t next(int32_t limit) {
        if (ids_.empty()) return 1;
        const int64_t base = ids_.front();
        if (cursor_ < 1) cursor_ = 1;
        for (; cursor_ < ids_.size(); ++cursor_) {
            int64_t candidate = base + static_cast<int64_t>(cursor_);
            if (candidate < ids_[cursor_])
                return candidate > limit ? 1 : static_cast<int32_t>(candidate);
        }
        int64_t answer = static_cast<int64_t>(ids_.back()) + 1;
        return answer > limit ? 1 : static_cast<int32_t>(answer);
    }

  private:
    std::vector<int32_t> ids_;
    size_t cursor_ = 1;
};

// Last name before first, uppercased and trimmed, joined by \x01 so that "AB"+"C" and "A"+"BC"
// give different keys.
std::string nameKey(std::string_view first, std::string_view last) {
    return toUpper(trim(last)) + '\x01' + toUpper(trim(first));
}

// Cut to the width before trimming, the same way names are stored, so lookups and stored keys
// agree.
std::string cutTrim(std::string_view text, size_t width) {
    return trim(text.substr(0, std::min(width, text.size())));
}

// Clamped to plus or minus one million before narrowing to float.
float toFloat(double v) {
    return static_cast<float>(std::clamp(v, -1.0e6, 1.0e6));
}

void removeSlot(std::vector<int>& slots, int slot) {
    auto it = std::find(slots.begin(), slots.end(), slot);
    if (it != slots.end()) slots.erase(it);
}

// Keeps each list sorted, so front() is always the lowest slot.
void insertSlot(std::vector<int>& slots, int slot) {
    slots.insert(std::upper_bound(slots.begin(), slots.end(), slot), slot);
}

// What the import knows about each golfer slot of the destination roster.
struct SlotTables {
    struct Slot {
        bool inUse = false;
        int32_t id = 0;
        std::string key;
        bool matched = false; // matched by an earlier row of this import
    };
    // Starts with one entry so slot numbers can index it directly.
    std::vector<Slot> slots{1}; // index = slot number; 0 unused
    std::unordered_map<int32_t, std::vector<int>> byId;
    std::unordered_map<std::string, std::vector<int>> byName;

    void set(int slot, int32_t id, const std::string& key) {
        if (static_cast<size_t>(slot) >= slots.size()) slots.resize(static_cast<size_t>(slot) + 1);
        Slot& s = slots[static_cast<size_t>(slot)];
        // A slot set again leaves its old ID and name lists first, so a golfer whose ID or name
        // changed is no longer found under the old ones; emptied lists stay in the maps.
        if (s.inUse) {
            removeSlot(byId[s.id], slot);
            removeSlot(byName[s.key], slot);
        }
        s.inUse = true;
        s.id = id;
        s.key = key;
        insertSlot(byId[id], slot);
        insertSlot(byName[key], slot);
    }
    int findById(int32_t id) const {
        auto it = byId.find(id);
        // The lowest slot holding that ID; 0 when none does.
        return it == byId.end() || it->second.empty() ? 0 : it->second.front();
    }
};

class Importer {
  public:
    Importer(RosterStore& store, const DelimitedTable& table, const std::vector<int>& columnFields,
             const ImportFieldList& fields, const ImportRunOptions& options, Asker& asker,
             ImportResult& result)
        : store_(store), table_(table), fields_(fields), options_(options), asker_(asker),
          result_(result) {
        // The width comes from the table's column count after shrink; mapped fields outside 1 to
        // 45, and columns with no mapping, become FieldNone.
        columns_ = table.columnCount();
        colField_.assign(static_cast<size_t>(columns_), FieldNone);
        for (int c = 0; c < columns_ && c < static_cast<int>(columnFields.size()); ++c) {
            int f = columnFields[static_cast<size_t>(c)];
            colField_[static_cast<size_t>(c)] = f > FieldNone && f < FieldEnd ? f : FieldNone;
        }
        // Only the rightmost ID column is used. Score-related columns are collected left to right,
        // so the k-th score column pairs with the k-th rating, slope, date and tournament column.
        for (int c = 0; c < columns_; ++c) {
            switch (colField_[static_cast<size_t>(c)]) {
            case FieldId:
                idColumn_ = c;
                break;
            case FieldScore:
                scoreCols_.push_back(c);
                break;
            case FieldRating:
                ratingCols_.push_back(c);
                break;
            case FieldSlope:
                slopeCols_.push_back(c);
                break;
            case FieldScoreDate:
                dateCols_.push_back(c);
                break;
            case FieldTournament:
                tournamentCols_.push_back(c);
                break;
            default:
                break;
            }
        }
    }

    bool canImport() const { return columnsFindGolfer(colField_); }

    void loadRoster() {
        // Slots past kMaxGolferSlots are not indexed, but slotCount_ keeps the store's full count
        // so new golfers go after it.
        int count = std::min(store_.GolferSlotCount(), kMaxGolferSlots);
        slotCount_ = store_.GolferSlotCount();
        GolferRecord g;
        for (int slot = 1; slot <= count; ++slot) {
            if (!store_.readGolfer(slot, g) || !g.inUse()) continue;
            tables_.set(slot, g.IDNum, nameKey(g.FirstName, g.LastName));
            ids_.add(g.IDNum);
        }
    }

    void run(Progress& progress) {
        const int rows = table_.rowCount();
        result_.rows = rows;
        progress.start(kImportStatus, rows, 0);
        for (int row = 0; row < rows; ++row) {
            progress.step(row);
            if (!importRow(row)) {
                // Rows are numbered from 1 in messages, so the row after this one is record row +
                // 2.
                if (row + 1 < rows)
                    log("Import stopped: records #" + std::to_string(row + 2) + " to #" +
                        std::to_string(rows) + " were not imported.");
                break;
            }
            result_.rowsDone = row + 1;
            // Each row's records are written whole before the next row is read.
            if (progress.cancelled() && row + 1 < rows) {
                result_.cancelled = true;
                log("Import stopped: records #" + std::to_string(row + 2) + " to #" +
                    std::to_string(rows) + " were not imported.");
                break;
            }
        }
        progress.stop();
        // The header is marked for recalculation only when at least one score was added.
        if (result_.scoresAdded > 0) {
            store_.CurrentHeader.RecalcNeeded = 1;
            store_.writeHeader();
        }
    }

  private:
    std::string_view cell(int row, int column) const { return table_.cell(row, column); }

    void log(const std::string& line) {
        result_.log.push_back(line);
        // The results text stops growing at kResultsLimit characters; every line still goes to
        // log, and dropped_ counts the lines left out.
        if (result_.results.size() < kResultsLimit) {
            result_.results += line;
            result_.results += '\n';
        } else {
            ++dropped_;
        }
    }
    void logError(int field, int record, std::string_view value) {
        log("Error importing '" + fields_.FieldName(field) + "' for record #" +
            std::to_string(record) + ". Data->" + std::string(value));
    }

    // The row's first and last name as its name columns give them (later columns win).
    void rowNames(int row, std::string& first, std::string& last) const {
        // Later name columns overwrite earlier ones; names are cut to 11 and 16 characters like
        // the stored ones.
        for (int c = 0; c < columns_; ++c) {
            int f = colField_[static_cast<size_t>(c)];
            std::string v = trim(cell(row, c));
            if (f == FieldFirstName)
                first = cutTrim(v, 11);
            else if (f == FieldLastName)
                last = cutTrim(v, 16);
            else if (f == FieldLastCommaFirst || f == FieldFirstSpaceLast) {
                splitCombinedName(f, v, first, last);
                first = cutTrim(first, 11);
                last = cutTrim(last, 16);
            }
        }
    }

    // The slot of the golfer a row names; 0 when it is not in the roster.
    int findGolfer(int row) {
        // With an ID column, names are never used for matching; an unreadable or non-positive ID
        // gives 0.
        if (idColumn_ >= 0) {
            auto id = leadingWholeNumber(trim(cell(row, idColumn_)), 9);
            if (!id || *id < 1) return 0;
            int slot = tables_.findById(static_cast<int32_t>(*id));
            if (slot > 0) tables_.slots[static_cast<size_t>(slot)].matched = true;
            return slot;
        }
        std::string first, last;
        rowNames(row, first, last);
        auto it = tables_.byName.find(nameKey(first, last));
        if (it == tables_.byName.end() || it->second.empty()) return 0;
        // A name met again: prefer a golfer of that name no earlier row has matched,
        // else update the first one again and tell the user that names repeat.
        int chosen = 0;
        // Slots are tried in ascending order, so the lowest unmatched slot with that name wins.
        for (int slot : it->second)
            if (!tables_.slots[static_cast<size_t>(slot)].matched) {
                chosen = slot;
                break;
            }
        if (chosen == 0) {
            chosen = it->second.front();
            // The repeated-name notice is shown at most twice per import.
            if (nameNotices_ < kMaxNameNotices) {
                ++nameNotices_;
                asker_.show(Message::notice(
                    "Notice",
                    "More than one golfer with the name " + first + " " + last +
                        " exist in the data being imported.  Since names are being used to match "
                        "golfers, "
                        "you may want to rename one of these in the software you are EXPORTING "
                        "INFORMATION from."));
            }
        }
        tables_.slots[static_cast<size_t>(chosen)].matched = true;
        return chosen;
    }

    void setText(std::string& field, std::string_view v, size_t width) {
        // Unlike setName, an empty cell blanks the field.
        field = padRight(v, width);
    }
    void setName(std::string& field, std::string_view v, size_t width) {
        std::string name = cutTrim(v, width);
        if (!name.empty()) field = padRight(name, width);
    }

    bool setDate(Date& target, int field, int record, std::string_view v) {
        auto d = parseImportDate(v);
        if (!d) {
            logError(field, record, v);
            return false;
        }
        target = *d;
        return true;
    }

    void setAmount(int64_t& target, int field, int record, std::string_view v) {
        double n = leadingNumber(v);
        // Values above 9e14 in size are refused; the rest are stored scaled by 10000, so "12.5"
        // becomes 125000.
        if (std::fabs(n) > 9.0e14) {
            logError(field, record, v);
            return;
        }
        target = std::llround(n * 10000.0);
    }

    void applyColumn(int row, int column, GolferRecord& g) {
        // The 1-based record number used in messages.
        const int record = row + 1;
        const int field = colField_[static_cast<size_t>(column)];
        const std::string v = trim(cell(row, column));
        // A cell for a plain text field is stored as it stands, cut to the field's width.
        if (const GolferField* plain = plainTextField(field)) {
            plain->set(g, v);
            clearLoneComma(g);
            return;
        }
        switch (field) {
        case FieldScore:
            addScore(row, column, v, g);
            break;
        case FieldId: {
            auto id = leadingWholeNumber(v, 9);
            if (id && *id > 0)
                g.IDNum = static_cast<int32_t>(*id);
            else
                logError(field, record, v);
            break;
        }
        // An empty name cell never blanks a golfer's name.
        case FieldFirstName:
            setName(g.FirstName, v, 11);
            break;
        case FieldLastName:
            setName(g.LastName, v, 16);
            break;
        case FieldLastCommaFirst:
        case FieldFirstSpaceLast: {
            std::string first, last;
            splitCombinedName(field, v, first, last);
            setName(g.FirstName, first, 11);
            setName(g.LastName, last, 16);
            break;
        }
        case FieldSex: {
            // An empty cell keeps the golfer's sex (a blank must not turn a man into a woman).
            if (v.empty()) break;
            char c = static_cast<char>(std::toupper(static_cast<unsigned char>(v[0])));
            // A first letter F, W or L, or the digit 1, gives 1 and any other first character
            // gives 0; "Male" gives 0 and "woman" gives 1.
            g.Sex = (c == 'F' || c == 'W' || c == 'L' || c == '1') ? 1 : 0;
            break;
        }
        case FieldIndex:
            setText(g.IndexScreen, v, 5);
            // The typed text is kept as the screen text while both Index values take its number.
            g.Index = g.IndexHistory = toFloat(leadingNumber(v, true));
            break;
        case FieldHandicap:
            setText(g.HandicapScreen, v, 6);
            g.Handicap = toFloat(leadingNumber(v, true));
            // Handicap always takes the leading number, but HandicapHistory is set only when the
            // whole cell is a number; otherwise an error is logged.
            if (isWholeTextNumber(v))
                g.HandicapHistory = toFloat(leadingNumber(v, true));
            else
                logError(field, record, v);
            break;
        case FieldCity:
            // City, state and zip share HomeAddress[2], so column order matters: City "Reno", then
            // State "NV", then Zip "89501" give "Reno, NV 89501", while a later City column
            // overwrites the whole line.
            setText(g.HomeAddress[2], v, 30);
            break;
        case FieldState:
            setText(g.HomeAddress[2], trim(g.HomeAddress[2]) + ", " + v, 30);
            break;
        case FieldZip:
            setText(g.HomeAddress[2], trim(g.HomeAddress[2]) + " " + v, 30);
            break;
        case FieldDuesDate:
            setDate(g.DueDate, field, record, v);
            break;
        case FieldDuesAmount:
            setAmount(g.DueAmount, field, record, v);
            break;
        case FieldGroup: {
            auto n = leadingWholeNumber(v, 3);
            // Only digits with an optional leading plus count as a group number, within 0 to 255;
            // "1a" or "-1" log an error and leave the group.
            bool whole = n && !v.empty() &&
                         std::all_of(v.begin() + (v[0] == '+'), v.end(),
                                     [](char c) { return c >= '0' && c <= '9'; });
            if (whole && *n >= 0 && *n <= 255)
                g.GroupNumber = static_cast<uint8_t>(*n);
            else
                logError(field, record, v);
            break;
        }
        case FieldMiscDate1:
            setDate(g.MiscD1, field, record, v);
            break;
        case FieldMiscDate1 + 1:
            setDate(g.MiscD2, field, record, v);
            break;
        case FieldMiscNumber1:
            setAmount(g.MiscC1, field, record, v);
            break;
        case FieldMiscNumber1 + 1:
            setAmount(g.MiscC2, field, record, v);
            break;
        case FieldMiscNumber1 + 2:
            setAmount(g.MiscC3, field, record, v);
            break;
        case FieldMiscNumber1 + 3:
            setAmount(g.MiscC4, field, record, v);
            break;
        case FieldMiscNumber1 + 4:
            setAmount(g.MiscC5, field, record, v);
            break;
        default:
            break;
        }
        clearLoneComma(g);
    }

    // City, state and zip joined with nothing but the separator leave a bare comma.
    static void clearLoneComma(GolferRecord& g) {
        // Example: empty city and state cells leave ", ", which trims to "," and is blanked. It
        // runs after each column, so a later state or zip column builds on a blank line.
        if (trim(g.HomeAddress[2]) == ",") g.HomeAddress[2] = padRight("", 30);
    }

    // The k-th column of a kind, or -1.
    static int kth(const std::vector<int>& columns, size_t k) {
        return k < columns.size() ? columns[k] : -1;
    }

    void addScore(int row, int column, const std::string& v, GolferRecord& g) {
        const int record = row + 1;
        std::string digits;
        // Asterisks are removed first, so "85*" reads as 85.
        for (char c : v)
            if (c != '*') digits += c;
        auto s = leadingWholeNumber(digits, 9);
        // Scores that cannot be read or fall outside 21 to 199 are dropped without a log line.
        if (!s || *s < 21 || *s > 199) return;
        // k is this column's place among the score columns and picks the matching rating, slope,
        // date and tournament columns.
        size_t k = static_cast<size_t>(std::find(scoreCols_.begin(), scoreCols_.end(), column) -
                                       scoreCols_.begin());
        double rating = 0;
        long slope = 113;
        Date date = options_.now ? options_.now() : nowDate();
        bool tournament = false;
        if (int c = kth(ratingCols_, k); c >= 0) rating = leadingNumber(trim(cell(row, c)));
        if (int c = kth(slopeCols_, k); c >= 0) {
            std::string t = trim(cell(row, c));
            double n = leadingNumber(t);
            // A slope above 255 logs an error and drops the score.
            if (n > 255) {
                logError(FieldSlope, record, t);
                return;
            }
            slope = n < 0 ? 0 : static_cast<long>(n); // a negative slope is dropped below
        }
        if (int c = kth(dateCols_, k); c >= 0) {
            std::string t = trim(cell(row, c));
            // An empty date cell keeps today's date; an unreadable one logs an error and drops the
            // score.
            if (!t.empty() && !setDate(date, FieldScoreDate, record, t)) return;
        }
        if (int c = kth(tournamentCols_, k); c >= 0) {
            std::string t = trim(cell(row, c));
            tournament = !t.empty() && (t[0] == 'T' || t[0] == 't' || t[0] == '1');
        }
        // The score needs a slope above 54 and a rating of at least 27, so a score with no rating
        // column (rating 0) or a negative slope (made 0) is dropped silently.
        if (!(slope > 54 && rating >= 27)) return;
        const uint8_t flags = tournament ? ScoreTournament : 0;
        // Checked against the history read for this golfer, which already holds any score added by
        // earlier columns of this row.
        if (!options_.allowDuplicates &&
            inHistory(g, date, static_cast<uint8_t>(*s), toFloat(rating),
                      static_cast<uint8_t>(slope), flags)) {
            ++result_.scoresSkipped;
            return;
        }
        // WorkScore is the store's shared buffer, cleared before each score and filled before
        // AddScore; the tee is 2 when Sex is non-zero, else 1.
        store_.ClearWorkScore();
        ScoreEntry& w = store_.WorkScore;
        w.CourseNumber = 0;
        w.TeeNumber = g.Sex != 0 ? 2 : 1;
        w.ScoreDate = date;
        w.AdjustedScore = static_cast<uint8_t>(*s);
        w.Rating = toFloat(rating);
        w.Slope = static_cast<uint8_t>(slope);
        w.ScoreFlags = flags;
        store_.AddScore();
        ++rowScores_;
    }

    // True when the golfer's history holds a score of that day with the same adjusted
    // score, rating, slope and type (the used and considered marks do not count).
    bool inHistory(const GolferRecord& g, Date date, uint8_t adjusted, float rating, uint8_t slope,
                   uint8_t flags) const {
        // The used and considered marks are masked out of both flag sets before comparing.
        constexpr uint8_t kMarks = ScoreUsed | ScoreConsidered;
        for (int p = 1; p <= g.scoreCount(); ++p) {
            const ScoreEntry& e = store_.CurrentScores.at(p);
            if (dateOnly(e.ScoreDate) == dateOnly(date) && e.AdjustedScore == adjusted &&
                e.Rating == rating && e.Slope == slope &&
                (e.ScoreFlags & ~kMarks) == (flags & ~kMarks))
                return true;
        }
        return false;
    }

    // Returns false when the roster files could not be written (the import stops).
    bool importRow(int row) {
        const int record = row + 1;
        int slot = findGolfer(row);
        const bool found = slot > 0;
        if (found) {
            // A golfer that cannot be read is skipped with a log line, and the import goes on.
            if (!store_.readGolfer(slot) || !store_.readScores(slot)) {
                log("Cannot import record #" + std::to_string(record) +
                    ". The roster files could not be read.");
                return true;
            }
        } else {
            // A new golfer takes the slot after the highest one in use; at kMaxGolferSlots the row
            // is skipped.
            slot = slotCount_ + 1;
            if (slot > kMaxGolferSlots) {
                log("Cannot import record #" + std::to_string(record) +
                    ". The roster already holds " + std::to_string(kMaxGolferSlots) + " golfers.");
                return true;
            }
            store_.NewGolferRecord();
            store_.ClearScoreHistory();
            store_.CurrentGolfer.PrintFlag = 255;
        }
        GolferRecord& g = store_.CurrentGolfer;
        g.RecordNumber = static_cast<int16_t>(slot);
        rowScores_ = 0;
        for (int c = 0; c < columns_; ++c)
            applyColumn(row, c, g);

        // A golfer matched or added by name gets the next free ID before the write
        // rules below; a row then refused keeps that number taken for this import.
        if (idColumn_ < 0 && g.IDNum < 1) {
            // Only when no ID column exists and the golfer has no ID yet; the number is recorded
            // at once so the next row gets another.
            g.IDNum = ids_.next(kNextFreeLimit);
            ids_.add(g.IDNum);
        }
        // Index and Handicap above 99 become 99, but below -9 they become 0, not -9; -12 gives 0.
        if (g.Index > 99) g.Index = 99;
        if (g.Index < -9) g.Index = 0;
        if (g.Handicap > 99) g.Handicap = 99;
        if (g.Handicap < -9) g.Handicap = 0;

        if (idColumn_ >= 0) {
            if (g.IDNum < 1) {
                log("Cannot import record #" + std::to_string(record) + ". ID Number required.");
                return true;
            }
        } else if (trim(g.FirstName).empty() || trim(g.LastName).empty()) {
            log("Cannot import record #" + std::to_string(record) +
                ". First name and last name required.  First:" + padRight(trim(g.FirstName), 11) +
                "  Last:" + padRight(trim(g.LastName), 16));
            return true;
        }
        // Written under the import's guard: a failure stops the import and undoes it.
        const bool scoresChanged = !found || rowScores_ > 0;
        if (scoresChanged && !store_.writeScores(slot)) {
            log("Cannot import record #" + std::to_string(record) +
                ". The roster files could not be written.");
            // A failed write stops the whole import, and run logs the rows left out.
            return false;
        }
        if (!store_.writeGolfer(slot)) {
            log("Cannot import record #" + std::to_string(record) +
                ". The roster files could not be written.");
            return false;
        }
        if (found)
            ++result_.updated;
        else {
            ++result_.added;
            // Later new golfers go after this slot.
            slotCount_ = std::max(slotCount_, slot);
        }
        result_.scoresAdded += rowScores_;
        // The tables are updated so later rows find this golfer by its new ID or name, and it
        // counts as matched so a repeated name goes to another slot first.
        ids_.add(g.IDNum);
        tables_.set(slot, g.IDNum, nameKey(g.FirstName, g.LastName));
        tables_.slots[static_cast<size_t>(slot)].matched = true;
        return true;
    }

  public:
    // Read by TransferRecords to report how many log lines the results text left out.
    int dropped_ = 0;

  private:
    RosterStore& store_;
    const DelimitedTable& table_;
    const ImportFieldList& fields_;
    const ImportRunOptions& options_;
    Asker& asker_;
    ImportResult& result_;
    int columns_ = 0;
    std::vector<int> colField_;
    int idColumn_ = -1;
    std::vector<int> scoreCols_, ratingCols_, slopeCols_, dateCols_, tournamentCols_;
    SlotTables tables_;
    IdAllocator ids_;
    int slotCount_ = 0;
    int rowScores_ = 0;
    int nameNotices_ = 0;
};

} // namespace

void splitCombinedName(int field, std::string_view cell, std::string& first, std::string& last) {
    std::string v = trim(cell);
    first.clear();
    last.clear();
    // Only the first separator splits: "Mary Ann Smith" as first-space-last gives first "Mary" and
    // last "Ann Smith"; without a separator both names stay empty.
    char separator = field == FieldLastCommaFirst ? ',' : ' ';
    size_t at = v.find(separator);
    if (at == std::string::npos) return;
    std::string before = trim(v.substr(0, at)), after = trim(v.substr(at + 1));
    if (field == FieldLastCommaFirst) {
        last = before;
        first = after;
    } else {
        first = before;
        last = after;
    }
}

namespace {

// Saving the import settings as a step of the import's action.
class SettingsStep {
  public:
    explicit SettingsStep(std::string path) : path_(std::move(path)) {}
    ~SettingsStep() { undoFolder(); }

    // Writes the new text beside the file; true when there is nothing to save.
    bool stage(const ImportSettings& settings) {
        if (path_.empty()) return true;
        const size_t slash = path_.find_last_of('/');
        if (slash != std::string::npos) {
            folder_ = path_.substr(0, slash);
            madeFolder_ = ::access(folder_.c_str(), F_OK) != 0;
            if (!makeFolder(folder_)) return false;
        }
        old_ = readWholeFile(path_);
        file_.emplace(path_);
        return file_->write(importSettingsText(settings)) && file_->prepare();
    }
    bool commit() {
        if (!file_) return true;
        if (!file_->commit()) return false;
        done_ = true;
        return true;
    }
    // After commit: the old file back (or none).
    void undo() {
        // Does nothing unless commit succeeded; it writes the old text back, or removes the file
        // when none existed before.
        if (!done_) return;
        if (old_)
            writeWholeFile(path_, *old_);
        else
            ::unlink(path_.c_str());
        done_ = false;
    }

  private:
    // A folder made for a file that was not saved goes again.
    void undoFolder() {
        // An uncommitted new text is discarded, and a folder this step made goes again when
        // nothing was committed.
        if (file_) file_->discard();
        if (madeFolder_ && !done_) ::rmdir(folder_.c_str());
    }
    std::string path_, folder_;
    std::optional<std::string> old_;
    std::optional<FileReplacer> file_;
    bool madeFolder_ = false;
    bool done_ = false;
};

} // namespace

ImportResult TransferRecords(RosterStore& store, const std::string& rosterName,
                             const DelimitedTable& table, const std::vector<int>& columnFields,
                             const ImportFieldList& fields, Asker& asker, Progress& progress,
                             const ImportRunOptions& options) {
    ImportResult result;
    Importer importer(store, table, columnFields, fields, options, asker, result);
    // Replaces only the Outcome part of the result, so counts already set stay unless cleared
    // first.
    auto refuse = [&result](std::string text) {
        static_cast<Outcome&>(result) = Outcome::refused(kCannotImportTitle, std::move(text));
        return result;
    };
    if (!importer.canImport()) return refuse(kNeedNamesText);
    if (!store.OpenRosterFiles(trim(rosterName)) || !store.readHeader())
        return refuse("The roster " + trim(rosterName) + " could not be opened.");
    importer.loadRoster();
    // The settings file is written first under a temporary name and put in place
    // between the roster's records reaching the disk and its journal going.
    SettingsStep settings(options.settingsPath);
    // Staged before the guard starts, so a failure here leaves the roster untouched.
    if (!settings.stage(options.settings))
        return refuse("The import settings could not be saved. Nothing was imported.");
    // The whole import is one action: a write that fails, or a crash, leaves the
    // roster as it was before it.
    RosterWriteGuard guard(store);
    importer.run(progress);
    const char* failed = nullptr;
    // The order matters: records are prepared first, then the settings file is put in place, then
    // the guard finishes; a settings failure rolls the records back, and a finish failure undoes
    // the settings.
    if (!guard.prepare())
        failed = "The roster files could not be written. Nothing was imported.";
    else if (!settings.commit()) {
        guard.rollback();
        failed = "The import settings could not be saved. Nothing was imported.";
    } else if (!guard.finish()) {
        settings.undo();
        failed = "The roster files could not be written. Nothing was imported.";
    }
    if (failed) {
        // All counts are cleared because nothing was kept; the log still lists what each row did.
        result.updated = result.added = result.scoresAdded = result.scoresSkipped = 0;
        return refuse(failed);
    }
    if (importer.dropped_ > 0)
        result.results += std::to_string(importer.dropped_) + " more lines not shown.\n";
    // The summary goes above the row lines; example: 3 updated and 2 added give "3 records
    // updated", "2 golfers added" and "5 records transfered".
    result.results = std::to_string(result.updated) + " records updated\n" +
                     std::to_string(result.added) + " golfers added\n" +
                     std::to_string(result.updated + result.added) + " records transfered\n" +
                     (result.scoresSkipped > 0 ? std::to_string(result.scoresSkipped) +
                                                     " scores already in the history skipped\n"
                                               : std::string()) +
                     result.results;
    // A cancelled import still keeps the rows written before the cancel and reports how many.
    if (result.cancelled)
        result.message = Message::notice(
            "Notice", "Import stopped: " + std::to_string(result.rowsDone) + " of " +
                          std::to_string(result.rows) + " records were transferred.");
    return result;
}

} // namespace bw
