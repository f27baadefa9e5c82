/*
 * Marks golfers to print across every golfer slot, by recent score date, by a set of selection
 * criteria or all at once, and maps criteria rows to names and golfer fields. The three Mark
 * functions share one run shape: startRun sizes the progress and stopBefore checks for a cancel
 * before each slot. setMark writes only marks that change, and finishRun builds the closing notice
 * from the MarkResult counts. Criteria rows 1 to 3 are pick lists compared directly; later rows
 * hold typed patterns that parseTypedCriterion reads and typedMatches tests against
 * criterionFieldValue.
 */
#include "views/marking.h"

#include "common/text.h"
#include "store/golfer_fields.h"
#include "store/roster_store.h"

namespace bw {

namespace {

// Indexed by criteria row; rows 5 to 9 are blank here because criterionFieldName takes their names
// from the header's MiscTextName.
const char* kFixedNames[kCriteriaRows + 1] = {"",
                                              "Gender",
                                              "Flight",
                                              "Group #",
                                              "Group Text",
                                              "",
                                              "",
                                              "",
                                              "",
                                              "",
                                              "Email",
                                              "Home Phone",
                                              "Work Phone",
                                              "Due Notes",
                                              "Home Address",
                                              "Work Address",
                                              "Comments"};
// Short names share the same row index and let criterionRow accept a name without spaces.
const char* kShortNames[kCriteriaRows + 1] = {
    "",          "gender",   "flight",      "group",       "grouptext", "misc1",
    "misc2",     "misc3",    "misc4",       "misc5",       "email",     "homephone",
    "workphone", "duenotes", "homeaddress", "workaddress", "comments"};

// Drops spaces and lowers case, so "Home Phone" becomes "homephone" and matches its short name.
std::string squeeze(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != ' ') out += c;
    return toLower(out);
}

bool listInUse(const std::string& cell) {
    std::string t = trim(cell);
    // A blank cell or "Not used" in any case turns a list criterion off.
    return !t.empty() && !equalsNoCase(t, "Not used");
}

std::string joinedLines(const std::array<std::string, 4>& lines) {
    // Joins the first three of the four lines with no separator, so "12 Main St" and "Springfield"
    // give "12 Main StSpringfield"; the fourth line is ignored.
    return trim(lines[0] + lines[1] + lines[2]);
}

// The closing notice; a stopped run says how far it came.
Message doneMessage(const MarkResult& r) {
    std::string text = std::to_string(r.count) + " golfers selected to print";
    if (r.cancelled)
        text += " (stopped after " + std::to_string(r.slotsDone) + " of " +
                std::to_string(r.slotCount) + " golfer slots)";
    return Message::notice("Selection Finished", text);
}

// Starts "Selecting..." over the roster's slots.
int startRun(RosterStore& store, Progress& progress, MarkResult& r) {
    r.slotCount = store.GolferSlotCount();
    progress.start("Selecting...", r.slotCount, 1);
    return r.slotCount;
}

// Called before each slot: true when the user stopped the run, else the slot is
// reported and counted as done.
bool stopBefore(int slot, Progress& progress, MarkResult& r) {
    if (progress.cancelled()) {
        r.cancelled = true;
        return true;
    }
    progress.step(slot);
    // slotsDone is the last slot started, so a stop before slot 5 leaves 4.
    r.slotsDone = slot;
    return false;
}

MarkResult finishRun(Progress& progress, MarkResult& r) {
    progress.stop();
    r.message = doneMessage(r);
    return r;
}

// Sets the golfer's mark and writes it when it changed.
void setMark(RosterStore& store, int slot, GolferRecord& g, uint8_t mark, MarkResult& r) {
    // An unchanged mark is neither written nor counted as changed.
    if (g.PrintFlag == mark) return;
    g.PrintFlag = mark;
    if (store.writeGolfer(slot, g))
        ++r.changed;
    else
        ++r.failed;
}

} // namespace

std::string criterionFieldName(int row, const RosterHeader& header) {
    if (row < 1 || row > kCriteriaRows) return "";
    // Rows 5 to 9 map to MiscTextName[0] to [4].
    if (row >= 5 && row <= 9) return trim(header.MiscTextName[static_cast<size_t>(row - 5)]);
    return kFixedNames[row];
}

std::string criterionShortName(int row) {
    return row < 1 || row > kCriteriaRows ? "" : kShortNames[row];
}

int criterionRow(std::string_view name, const RosterHeader& header) {
    std::string want = squeeze(name);
    // A misc row with a blank name squeezes to "" and so never matches a non-empty name.
    if (want.empty()) return 0;
    for (int row = 1; row <= kCriteriaRows; ++row)
        if (want == kShortNames[row] || want == squeeze(criterionFieldName(row, header)))
            return row;
    return 0;
}

TypedCriterion parseTypedCriterion(std::string_view typed) {
    TypedCriterion c;
    std::string t = trim(typed);
    if (t.empty()) return c;
    // Forms: "abc" is exact, and "abc.." starts with "abc", ignoring anything after the first
    // "..". "..abc.." contains "abc", while ".." alone only asks for a filled field.
    size_t first = t.find("..");
    if (first == std::string::npos) {
        c.form = MatchForm::Exact;
        c.text = t;
    } else if (first > 0) {
        c.form = MatchForm::StartsWith;
        c.text = t.substr(0, first);
    } else {
        // Searching from 3 means the closing ".." must follow at least one character: "..a.."
        // gives "a", while "...." has none and counts as filled.
        size_t second = t.find("..", 3);
        if (second != std::string::npos) {
            c.form = MatchForm::Contains;
            c.text = t.substr(2, second - 2);
        } else {
            c.form = MatchForm::Filled;
        }
    }
    return c;
}

bool typedMatches(const TypedCriterion& c, std::string_view field) {
    // Case is ignored and the field is trimmed.
    std::string f = toLower(trim(field));
    std::string t = toLower(c.text);
    switch (c.form) {
    case MatchForm::NotUsed:
        return false;
    case MatchForm::Exact:
        return f == t;
    case MatchForm::StartsWith:
        // A field shorter than the text compares as non-zero, so it never matches.
        return f.compare(0, t.size(), t) == 0;
    case MatchForm::Contains:
        return f.find(t) != std::string::npos;
    case MatchForm::Filled:
        return !f.empty();
    }
    return false;
}

std::string criterionFieldValue(int row, const GolferRecord& g) {
    // The criteria rows 4 .. 16 and the golfer field each one looks at.
    static constexpr const char* kRowKeys[] = {
        "GroupText", "MiscT1",    "MiscT2",   "MiscT3", "MiscT4", "MiscT5",  "Email",
        "HomePhone", "WorkPhone", "DueNotes", nullptr,  nullptr,  "Comments"};
    // The address rows are answered before the range check because kRowKeys holds nullptr for
    // them.
    if (row == 14) return joinedLines(g.HomeAddress);
    if (row == 15) return joinedLines(g.WorkAddress);
    // Rows 1 to 3 are pick lists and have no typed field value.
    if (row < 4 || row > 16) return "";
    const GolferField* f = golferField(kRowKeys[row - 4]);
    // A key golferField does not know gives an empty value.
    return f ? f->get(g) : "";
}

CriteriaMatch matchCriteria(const SelectionCriteria& criteria, const GolferRecord& g) {
    CriteriaMatch m;
    const std::string& gender = criteria.cell[1];
    if (listInUse(gender)) {
        ++m.inUse;
        // "Ladies" chooses golfers with non-zero Sex; any other in-use value chooses golfers with
        // Sex 0.
        bool ladies = equalsNoCase(trim(gender), "Ladies");
        if (ladies == (g.Sex != 0)) ++m.matched;
    }
    const std::string& flight = criteria.cell[2];
    if (listInUse(flight)) {
        ++m.inUse;
        if (equalsNoCase(trim(g.Flight), trim(flight))) ++m.matched;
    }
    // The group is compared as text, so "03" does not match group 3.
    const std::string& group = criteria.cell[3];
    if (listInUse(group)) {
        ++m.inUse;
        // "0" chooses the golfers whose group number is 0, like any other digit.
        if (trim(group) == std::to_string(g.GroupNumber)) ++m.matched;
    }
    for (int row = 4; row <= kCriteriaRows; ++row) {
        // Each typed row in use counts in inUse even when the golfer's field is empty.
        TypedCriterion c = parseTypedCriterion(criteria.cell[static_cast<size_t>(row)]);
        if (c.form == MatchForm::NotUsed) continue;
        ++m.inUse;
        if (typedMatches(c, criterionFieldValue(row, g))) ++m.matched;
    }
    return m;
}

MarkResult MarkByDate(RosterStore& store, Date since, bool unselect, Progress& progress) {
    MarkResult r;
    const int slots = startRun(store, progress, r);
    GolferRecord g;
    ScoreHistory scores;
    for (int slot = 1; slot <= slots; ++slot) {
        if (stopBefore(slot, progress, r)) break;
        // A slot that cannot be read counts as failed and the run goes on; a free slot counts as
        // nothing.
        if (!store.readGolfer(slot, g)) {
            ++r.failed;
            continue;
        }
        if (!g.inUse()) continue; // a free slot is nobody to mark
        bool recent =
            g.scoreCount() > 0 && store.readScores(slot, scores) && scores.at(1).ScoreDate >= since;
        if (recent) {
            setMark(store, slot, g, kMarkedToPrint, r);
            // count includes golfers that were already marked and needed no write.
            ++r.count;
        } else if (unselect) {
            setMark(store, slot, g, 0, r);
        }
    }
    return finishRun(progress, r);
}

MarkResult MarkByCriteria(RosterStore& store, const SelectionCriteria& criteria, bool doMeet,
                          bool unselect, Progress& progress) {
    MarkResult r;
    const int slots = startRun(store, progress, r);
    GolferRecord g;
    for (int slot = 1; slot <= slots; ++slot) {
        if (stopBefore(slot, progress, r)) break;
        if (!store.readGolfer(slot, g)) {
            ++r.failed;
            continue;
        }
        if (!g.inUse()) continue;
        bool meets = matchCriteria(criteria, g).meets();
        // With doMeet false, the golfers that fail the criteria are the ones marked.
        if (meets == doMeet) {
            setMark(store, slot, g, kMarkedToPrint, r);
            ++r.count;
        } else if (unselect) {
            setMark(store, slot, g, 0, r);
        }
    }
    return finishRun(progress, r);
}

MarkResult MarkAll(RosterStore& store, bool select, Progress& progress) {
    MarkResult r;
    const int slots = startRun(store, progress, r);
    // MarkAll works through CurrentGolfer and SkipGolfer(), so it saves the record and restores it
    // at the end.
    GolferRecord saved = store.CurrentGolfer;
    for (int slot = 1; slot <= slots; ++slot) {
        if (stopBefore(slot, progress, r)) break;
        if (!store.readGolfer(slot)) {
            ++r.failed;
            continue;
        }
        if (store.SkipGolfer()) continue;
        GolferRecord g = store.CurrentGolfer;
        setMark(store, slot, g, select ? kMarkedToPrint : 0, r);
        // count grows only when selecting, so clearing every mark reports 0 golfers.
        if (select) ++r.count;
    }
    store.CurrentGolfer = saved;
    return finishRun(progress, r);
}

} // namespace bw
