/*
 * Puts one golfer slot into the editor's public fields, checks and writes them back to the roster
 * store, and builds the info lines shown beside the index and handicap. load must run first: it
 * sets the action and slot, and it runs fill, which copies the store's current golfer into the
 * fields and keeps the index and handicap texts as they were shown. ok compares the boxes against
 * those kept texts to tell typed values from calculated ones. ok also keeps the store's ID list in
 * step with the golfer's ID, and restores both the list and the record when the write fails.
 */
#include "scores/golfer_editor_model.h"

#include "common/numbers.h"
#include "common/routines.h"
#include "common/text.h"
#include "scores/entry_boxes.h"
#include "store/roster_store.h"

#include <algorithm>
#include <cctype>

namespace bw {

namespace {

bool containsNoCase(std::string_view text, std::string_view part) {
    return toUpper(text).find(toUpper(part)) != std::string::npos;
}

// The ID box holds digits only; anything else reads as no ID.
int32_t idValue(const std::string& text) {
    // Trimmed text longer than six characters, or with any non-digit, gives 0, which ok rejects as
    // no ID. Six digits always fit in int32.
    std::string t = trim(text);
    if (t.empty() || t.size() > 6) return 0;
    int32_t v = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return 0;
        v = v * 10 + (c - '0');
    }
    return v;
}

} // namespace

std::string golferActionText(GolferAction action) {
    switch (action) {
    case GolferAction::Add:
        return "Add";
    case GolferAction::Edit:
        return "Edit";
    case GolferAction::Delete:
        return "Delete";
    default:
        return "Cancel";
    }
}

GolferEditorModel::GolferEditorModel(RosterStore& store) : store_(store) {}

Outcome GolferEditorModel::load(GolferAction action, int slot, Asker& asker) {
    action_ = action;
    slot_ = slot;
    if (action == GolferAction::Add) {
        store_.NewGolferRecord();
        // The sentinel differs from any ID idValue can return, so ok always treats an added
        // golfer's ID as new and checks it against the list.
        entryId_ = -999999;
        fill();
        idText = std::to_string(store_.Ids.IdListNextFree(99999));
        focus = Focus::Id;
        return Outcome::done();
    }
    // Both Edit and Delete need a readable slot that is in use. The action falls back to Cancel so
    // the caller reads "Cancel".
    if (!store_.readGolfer(slot) || !store_.CurrentGolfer.inUse()) {
        action_ = GolferAction::Cancel;
        return Outcome::refused("Notice",
                                "There is no golfer in slot " + std::to_string(slot) + ".");
    }
    entryId_ = store_.CurrentGolfer.IDNum;
    fill();
    if (action == GolferAction::Edit) return Outcome::done();

    std::string name = golfer.FirstName + " " + golfer.LastName;
    if (!asker.yes(Message::yesNo("Delete " + name + "?",
                                  "Click 'YES' to delete " + name + " from the roster."))) {
        action_ = GolferAction::Cancel;
        // An empty Message means the refusal shows nothing; the action already reads "Cancel".
        return Outcome::refused(Message{});
    }
    if (!store_.deleteGolfer(slot))
        return Outcome::refused("Notice", "The golfer could not be deleted.");
    return Outcome::done();
}

void GolferEditorModel::fill() {
    golfer = store_.CurrentGolfer;
    GolferRecord& g = golfer;
    g.FirstName = trim(g.FirstName);
    g.LastName = trim(g.LastName);
    g.HomePhone = trim(g.HomePhone);
    g.WorkPhone = trim(g.WorkPhone);
    g.Email = trim(g.Email);
    printOnReports = g.PrintFlag != 0;
    idText = std::to_string(g.IDNum);
    // The shown texts are kept apart from the editable boxes. ok compares the two to decide
    // whether a value was typed in.
    indexText = indexShown_ = trim(g.IndexScreen);
    handicapText = handicapShown_ = trim(g.HandicapScreen);
    indexHistory = g.IndexHistory;
    handicapHistory = g.HandicapHistory;
    // A missing flight defaults to 'A'. A character outside 'A'..'Z' is clamped to the nearer end,
    // so '1' becomes 'A'.
    char f = g.Flight.empty()
                 ? 'A'
                 : static_cast<char>(std::toupper(static_cast<unsigned char>(g.Flight[0])));
    flight = std::clamp(f, 'A', 'Z');
    group = std::clamp<int>(g.GroupNumber, 0, 9);
    payment = 0;
    webAccess = g.WebFlags & 1;
    password = trimRight(g.Password);
}

std::string GolferEditorModel::mdId() const {
    return store_.env().CustomerNumber + "-" + trim(idText);
}

std::string GolferEditorModel::caption(std::string_view text) const {
    if (store_.CurrentHeader.HandicapMode != 2) return std::string(text);
    return ReplaceText(text, "Index", "Factor", 0);
}

std::string GolferEditorModel::handicapInfo() const {
    const std::string& s = handicapShown_;
    std::string line;
    // The test ignores case, and a later '*' line replaces the "L" line, so a text holding both
    // shows only the '*' explanation.
    if (containsNoCase(s, "L"))
        line = std::string(containsNoCase(s, "NL") ? "NL" : "L") +
               "   Indicates that the Handicap is a 'local' Handicap. This golfer's Handicap "
               "exceeds the 'Standard Ceiling' set in CALCULATION OPTIONS on the SETUP menu.";
    if (s.find('*') != std::string::npos)
        line = "*   This Handicap was either typed in or can no longer be calculated.";
    return line;
}

std::string GolferEditorModel::indexInfo() const {
    std::string line;
    // Each later test overrides the earlier one. 'R' beats '*', and a disabled index beats both.
    if (indexShown_.find('*') != std::string::npos) line = "*";
    if (indexShown_.find('R') != std::string::npos)
        line = "R   This Index has been reduced based on Exceptional Tournament Scores.";
    if (!indexEnabled()) line = "Index can only be used when calculating a USGA(tm) handicap.";
    return line;
}

bool GolferEditorModel::indexEnabled() const {
    return store_.CurrentHeader.HandicapMode <= 99;
}

int GolferEditorModel::handicapDecimalStyle() const {
    return indexEnabled() ? 0 : store_.CurrentHeader.HandicapDecimalStyle;
}

void GolferEditorModel::leavePayment() {
    // payment is reset to zero so that leaving the box twice does not take the same payment off
    // the amount due again.
    golfer.DueAmount -= payment;
    payment = 0;
}

void GolferEditorModel::cancel() {
    action_ = GolferAction::Cancel;
}

Outcome GolferEditorModel::ok(Asker& asker) {
    IdList& ids = store_.Ids;
    const int32_t id = idValue(idText);
    // Checks run in order ID, name, then duplicate ID. The first failure moves the focus and
    // returns, and nothing is written.
    if (id <= 0) {
        focus = Focus::Id;
        return Outcome::refused("Golfer needs a ID#.", "ID Number required.");
    }
    if (trim(golfer.FirstName).empty() || trim(golfer.LastName).empty()) {
        focus = Focus::FirstName;
        return Outcome::refused("Golfer needs a name.", "Full name required.");
    }
    const bool adding = action_ == GolferAction::Add;
    // An edited golfer whose ID is unchanged skips the duplicate test, since its own ID is already
    // in the list.
    if (id != entryId_) {
        if (ids.IdListContains(id)) {
            // The ID box is reset to a usable ID: the next free one for an add, or the golfer's
            // own previous ID for an edit.
            int32_t s = adding ? ids.IdListNextFree(99999) : entryId_;
            std::string typed = trim(idText);
            idText = std::to_string(s);
            focus = Focus::Id;
            return Outcome::refused(
                "Invalid ID Number",
                "A golfer with ID number " + typed +
                    " already exist.  You need to assign a new ID number before this golfer's "
                    "info can be saved. Note: The ID# " +
                    std::to_string(s) + " is available for use.");
        }
        // Only an accepted change of ID removes the old ID, so a refused duplicate leaves the list
        // as it was.
        if (!adding) ids.IdListRemove(entryId_);
    }

    GolferRecord& g = store_.CurrentGolfer;
    // This snapshot is restored if the write fails, together with the ID list changes.
    const GolferRecord before = g;
    g = golfer;
    g.RecordNumber = static_cast<int16_t>(slot_);
    g.PrintFlag = printOnReports ? 255 : 0;
    g.IDNum = id;
    ids.IdListAddIfAbsent(id);
    g.FirstName = trim(g.FirstName);
    g.LastName = trim(g.LastName);
    g.HomePhone = trim(g.HomePhone);
    g.WorkPhone = trim(g.WorkPhone);
    std::string email = trim(g.Email);
    // An invalid e-mail does not stop the save: the user is told, and the address is stored empty.
    if (!email.empty() && !IsValidEmail(email)) {
        asker.show(
            Message::notice("Invalid Email", email + " is not a valid email, it will be removed."));
        email.clear();
    }
    g.Email = email;

    if (indexText != indexShown_) {
        // A '*' after the index marks it as typed in instead of calculated.
        g.IndexScreen = trim(indexText) + "*";
        g.Index = hcpBoxValue(indexText);
        // The typed index gives the handicap at the home course's men's tee.
        store_.CourseTeeLabel(0, 50, 0, 0, 0);
        float handicap = 0;
        handicapText = store_.RoundHandicapText(handicap, 0);
    }
    if (handicapText != handicapShown_) g.HandicapScreen = trim(handicapText) + "*";
    // The '*' goes on only when the text changed, but the stored handicap value is always read
    // again from the box.
    g.Handicap = hcpBoxValue(handicapText);
    g.IndexHistory = indexHistory;
    g.HandicapHistory = handicapHistory;
    // The public fields are clamped again because a caller may have set them outside the ranges
    // fill gives.
    g.Flight = std::string(1, std::clamp(flight, 'A', 'Z'));
    g.GroupNumber = static_cast<uint8_t>(std::clamp(group, 0, 9));
    // Only bit 0 of WebFlags is set or cleared; the other bits are kept.
    g.WebFlags = static_cast<int16_t>(webAccess ? (g.WebFlags | 1) : (g.WebFlags & ~1));
    std::string pwd = password;
    // The text "QBlankPwdQ", in any case and with spaces trimmed, is replaced by the last name
    // padded to 16 characters. Every password is then cut to 12 characters.
    if (equalsNoCase(trim(pwd), "QBlankPwdQ")) pwd = padRight(g.LastName, 16);
    g.Password = pwd.substr(0, 12);

    bool written =
        adding ? store_.saveNewGolfer(slot_ > 0 ? slot_ : 1) != 0 : store_.writeGolfer(slot_);
    if (!written) {
        ids.IdListRemove(id);
        if (!adding) ids.IdListAddIfAbsent(entryId_);
        g = before;
        return Outcome::refused("Notice", "The golfer could not be saved.");
    }
    // For an add, the slot becomes the record number the golfer has after the save.
    if (adding) slot_ = g.RecordNumber;
    return Outcome::done();
}

} // namespace bw
