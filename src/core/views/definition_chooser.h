// The rules of the "Views" and "Report Layouts" choosers: listing the definitions
// saved in the data folder, choosing one, checking a new name and deleting one, with
// the messages each step gives. The windows only show the rows and pass on clicks.
#pragma once
#include "common/asker.h"
#include "common/message.h"

#include <optional>
#include <string>
#include <vector>

namespace bw {

class RosterStore;

enum class DefinitionKind { View, Report };

struct DefinitionRow {
    int count = 0;       // the definition's column count (reports: every entry)
    std::string name;    // the file name without its extension
    bool system = false; // a permanent definition: its name begins with "("
    std::string countText() const { return std::to_string(count) + " cols"; }
};

class DefinitionChooser {
  public:
    DefinitionChooser(RosterStore& store, DefinitionKind kind, Asker& asker);

    DefinitionKind kind() const { return kind_; }
    // The definitions found, custom ones first, each group by name. A report layout
    // that cannot be read is offered for removal through the asker.
    std::vector<DefinitionRow> list();

    // The name to use for row (1-based, 0 when none is selected); nullopt after
    // showing why not. outsideRow: a double-click that missed every row.
    std::optional<std::string> choose(const std::vector<DefinitionRow>& rows, int row,
                                      bool outsideRow = false);
    // "Create a new View?": true on Yes.
    bool confirmNew();
    // A typed new name: trimmed, cut to 40 characters, refused when empty or when its
    // definition exists (with a beep through beep()). The name to build, or nullopt.
    std::optional<std::string> checkNewName(const std::string& typed);
    // The characters a name box takes at the keyboard.
    static bool nameCharAccepted(char c);
    // Deletes the definition of row after the Part's questions; true when deleted.
    bool remove(const std::vector<DefinitionRow>& rows, int row);

    // Called where the user hears a beep (the window sounds it).
    void (*beep)() = nullptr;

    // Texts that depend on the kind.
    std::string word() const; // "View" / "Report Layout"
    std::string extension() const { return kind_ == DefinitionKind::View ? ".lt1" : ".rt1"; }

  private:
    void doBeep() const {
        if (beep) beep();
    }
    std::string path(const std::string& name, const std::string& ext) const;
    std::optional<int> readCount(const std::string& name) const;

    RosterStore& store_;
    DefinitionKind kind_;
    Asker& asker_;
};

// The longest definition name.
constexpr size_t kDefinitionNameLength = 40;
// A typed name trimmed and cut to its longest.
std::string definitionName(const std::string& typed);

} // namespace bw
