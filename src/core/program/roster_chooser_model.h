// The rules of the "Rosters" window: listing the rosters of DataFolder with their
// hole counts, loading one (naming it in BWSYSTEM.FIL), creating and deleting. Every
// message goes through the Asker; the window only shows the list and the panel.
#pragma once
#include "common/asker.h"

#include <optional>
#include <string>
#include <vector>

namespace bw {

class RosterStore;

struct RosterRow {
    std::string holesText; // NumberHolesMode + " hole"
    std::string name;      // upper case, as listed
};

class RosterChooserModel {
  public:
    // Remembers CurrentRosterName as the roster open when the window was shown.
    explicit RosterChooserModel(RosterStore& store);

    // Rosters in DataFolder ("*.BW5" in any case) with the hole count of each
    // header; a header that cannot be read shows 0.
    std::vector<RosterRow> rosters() const;
    // "Rosters in:" followed by DataFolder.
    std::string folderText() const;

    // Load: selected is the chosen row's name (nullopt when no row is selected).
    // True when CurrentRosterName and LastRoster now name it and the window closes.
    bool load(const std::optional<std::string>& selected, Asker& asker);

    // "Start a new roster?" (Yes/No, No the default); true on Yes.
    bool confirmNew(Asker& asker);
    // The new-roster panel's OK with the typed name: checks it, asks for the kind
    // of roster and creates the header file. True when created (the panel closes
    // and the list is filled again); false keeps the panel open.
    bool create(const std::string& typedName, Asker& asker);

    enum class DeleteResult { Kept, Deleted, DeletedOpenRoster };
    // Delete: asks for "YES", and a second time when it is the open roster.
    // DeletedOpenRoster: the window then closes as with its close button.
    DeleteResult remove(const std::optional<std::string>& selected, Asker& asker);

    // The close button: no roster chosen.
    void close();

    const std::string& openRoster() const { return openRoster_; }

  private:
    RosterStore& store_;
    std::string openRoster_;
};

} // namespace bw
