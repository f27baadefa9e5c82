/*
 * Backs the roster-choosing window: it lists the roster files with their hole counts and loads,
 * creates or deletes rosters, talking to the user only through Asker. The name of the roster that
 * was open when the model was built is kept in openRoster_. create() puts that name back as
 * current after CreateRoster changes it, and remove() compares against it to recognise deleting
 * the open roster. Loading a roster saves its name as the system file's LastRoster.
 */
#include "program/roster_chooser_model.h"

#include "common/files.h"
#include "common/text.h"
#include "store/roster_store.h"

#include <cctype>

namespace bw {

RosterChooserModel::RosterChooserModel(RosterStore& store)
    : store_(store), openRoster_(store.env().CurrentRosterName) {}

std::vector<RosterRow> RosterChooserModel::rosters() const {
    std::vector<RosterRow> rows;
    for (const std::string& name : store_.rosterNames()) {
        // Read into a local header: the open roster's CurrentHeader stays as it is.
        RecordFile f;
        int holes = 0;
        // A roster whose file cannot be opened is listed as "0 hole".
        if (f.openForReading(store_.rosterFilePath(name, ".bw5"), RosterHeader::kSize))
            holes = RosterHeader::decode(f.read(1)).NumberHolesMode;
        rows.push_back({std::to_string(holes) + " hole", toUpper(name)});
    }
    return rows;
}

std::string RosterChooserModel::folderText() const {
    return "Rosters in:" + store_.env().DataFolder;
}

bool RosterChooserModel::load(const std::optional<std::string>& selected, Asker& asker) {
    if (!selected) {
        // No selection and a blank selection get different notices.
        asker.show(Message::notice("Load Roster", "Select Roster to Load."));
        return false;
    }
    std::string name = toUpper(trim(*selected));
    if (name.empty()) {
        asker.show(Message::notice("Load Roster", "Select a roster to load"));
        return false;
    }
    // The current name is set before the system record is saved.
    store_.env().CurrentRosterName = name;
    store_.OpenSystemFile();
    store_.CurrentSystem.LastRoster = name;
    if (!store_.SaveSystemRecord()) {
        asker.show(Message::notice("Load Roster",
                                   "The roster choice could not be saved in BWSYSTEM.FIL.",
                                   Icon::Critical));
        return false;
    }
    return true;
}

bool RosterChooserModel::confirmNew(Asker& asker) {
    return asker.yes(Message::yesNo("New Roster", "Start a new roster?"));
}

bool RosterChooserModel::create(const std::string& typedName, Asker& asker) {
    // Trimmed again after the cut so that no name ends in a space: the next opening
    // trims the stored name and would never find such files.
    std::string name = trimRight(toUpper(trim(typedName)).substr(0, 40));
    if (name.empty()) {
        asker.show(Message::notice("Notice", "You did not enter a name for your roster."));
        return false;
    }
    if (!RosterStore::isValidNewRosterName(name)) {
        asker.show(Message::notice("Notice", "A roster name may hold only letters, digits and "
                                             "spaces."));
        return false;
    }
    if (FileExists(store_.rosterFilePath(name, ".bw5"))) {
        asker.show(Message::notice("Can't Replace Roster",
                                   "First DELETE roster " + name + "\nif you what to replace it.",
                                   Icon::Information));
        return false;
    }
    auto kind =
        asker.input({"What kind of roster?",
                     "Type '18' if you are using this roster to calculate 18 hole handicaps.\n\n"
                     "Type '9' if you are using this roster to calculate 9 hole handicaps."},
                    "18");
    // Only exactly "18" or "9" is accepted; " 18", an empty answer or Cancel all give 0 and
    // refuse.
    int holes = !kind ? 0 : *kind == "18" ? 18 : *kind == "9" ? 9 : 0;
    if (holes == 0) {
        asker.show(Message::notice("Message", "Invalid type roster.  Cannot create."));
        return false;
    }
    bool ok = store_.CreateRoster(name, holes);
    // Creating names the new roster as current; the roster open before the window
    // was shown is still the one the delete question must recognise.
    store_.env().CurrentRosterName = openRoster_;
    if (!ok) {
        asker.show(Message::notice("Notice", "The roster " + name + " could not be created.",
                                   Icon::Critical));
        return false;
    }
    return true;
}

RosterChooserModel::DeleteResult
RosterChooserModel::remove(const std::optional<std::string>& selected, Asker& asker) {
    if (!selected) {
        asker.show(Message::notice("DELETE Roster", "Select roster to delete."));
        return DeleteResult::Kept;
    }
    std::string name = toUpper(trim(*selected));
    auto answer =
        asker.input({"DELETE Roster?", "Type 'YES' to DELETE roster - '" + name + "'."}, "NO");
    // Any answer starting with Y or y, such as "Y" or "yep", counts as yes.
    if (!answer || answer->empty() || toupper(static_cast<unsigned char>((*answer)[0])) != 'Y')
        return DeleteResult::Kept;
    // The test uses the roster open when the window was built, ignoring case.
    bool isOpen = !openRoster_.empty() && equalsNoCase(openRoster_, name);
    if (isOpen && !asker.yes(Message::yesNo("Delete roster?",
                                            "Your are currently viewing this roster.  Are you "
                                            "sure you want to delete it?")))
        return DeleteResult::Kept;
    store_.DeleteRosterFiles(name);
    if (isOpen) {
        // The current roster name is cleared so that the deleted roster is no longer named as
        // current.
        close();
        return DeleteResult::DeletedOpenRoster;
    }
    return DeleteResult::Deleted;
}

void RosterChooserModel::close() {
    store_.env().CurrentRosterName.clear();
}

} // namespace bw
