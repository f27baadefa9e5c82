/*
 * Lists, picks, names and deletes saved views or report layouts in the data folder, by kind. list
 * reads the column count at the start of each file and sorts custom definitions before permanent
 * ones, whose names start with '('. choose and remove take a 1-based row of that list. Refusals
 * are shown through the Asker and return nullopt or false. Deleting a view removes its .lt1 file,
 * and deleting a report layout removes its .rt1, .rt2 and .rt3 files.
 */
#include "views/definition_chooser.h"

#include "common/files.h"
#include "common/text.h"
#include "store/roster_store.h"
#include "views/grid_class.h"

#include <algorithm>
#include <cctype>

namespace bw {

namespace {

bool isView(DefinitionKind k) {
    return k == DefinitionKind::View;
}

} // namespace

std::string definitionName(const std::string& typed) {
    // The name is trimmed, cut to kDefinitionNameLength, and trimmed again so the cut leaves no
    // trailing blank.
    std::string name = trim(typed);
    if (name.size() > kDefinitionNameLength) name = trim(name.substr(0, kDefinitionNameLength));
    return name;
}

DefinitionChooser::DefinitionChooser(RosterStore& store, DefinitionKind kind, Asker& asker)
    : store_(store), kind_(kind), asker_(asker) {}

std::string DefinitionChooser::word() const {
    return isView(kind_) ? "View" : "Report Layout";
}

std::string DefinitionChooser::path(const std::string& name, const std::string& ext) const {
    return store_.env().DataFolder + name + ext;
}

// The first field of the definition's first line: its column count.
std::optional<int> DefinitionChooser::readCount(const std::string& name) const {
    // Leading spaces are skipped, then 1 to 6 digits are read, so stoi cannot overflow: "  12,..."
    // gives 12. No digits, more than six digits, or an unreadable file gives nullopt.
    auto content = readWholeFile(path(name, extension()));
    if (!content) return std::nullopt;
    size_t i = 0;
    while (i < content->size() && (*content)[i] == ' ')
        ++i;
    size_t start = i;
    while (i < content->size() && std::isdigit(static_cast<unsigned char>((*content)[i])))
        ++i;
    if (i == start || i - start > 6) return std::nullopt;
    return std::stoi(content->substr(start, i - start));
}

std::vector<DefinitionRow> DefinitionChooser::list() {
    std::vector<DefinitionRow> rows;
    for (const std::string& file : listFiles(store_.env().DataFolder, "*" + extension())) {
        // The name is the file name without the extension. Report layouts whose names start with
        // '~' are not listed.
        std::string name = file.substr(0, file.size() - extension().size());
        if (name.empty()) continue;
        if (!isView(kind_) && name[0] == '~') continue;
        std::optional<int> count = readCount(name);
        // An unreadable report layout is offered for deletion, with No as the default, and is left
        // out of the list either way.
        if (!count) {
            if (!isView(kind_)) {
                Message m = Message::yesNo(
                    "Problem listing a report layout",
                    "Report Layout '" + name +
                        "' is invalid, and cannot be loaded.  Click YES to remove it from "
                        "the system.",
                    Answer::No, Icon::Critical);
                if (asker_.yes(m))
                    for (const char* ext : {".rt1", ".rt2", ".rt3"})
                        DeleteFiles(path(name, ext), 1);
                continue;
            }
            count = 0; // listed, so that it can still be deleted
        }
        rows.push_back({*count, name, name[0] == '('});
    }
    // Custom definitions sort before permanent ones, then by name in byte order, so "Zeta" comes
    // before "alpha".
    std::stable_sort(rows.begin(), rows.end(), [](const DefinitionRow& a, const DefinitionRow& b) {
        if (a.system != b.system) return !a.system; // "C" before "S"
        return a.name < b.name;
    });
    return rows;
}

std::optional<std::string> DefinitionChooser::choose(const std::vector<DefinitionRow>& rows,
                                                     int row, bool outsideRow) {
    std::string title = isView(kind_) ? "Load View" : "Use Report Layout";
    // outsideRow (a click outside any row) gets a differently worded notice from a row number
    // outside the list.
    if (outsideRow) {
        asker_.show(Message::notice(title, isView(kind_) ? "Select a View to load"
                                                         : "Select a Report Layout to use"));
        return std::nullopt;
    }
    if (row < 1 || row > static_cast<int>(rows.size())) {
        asker_.show(Message::notice(title, isView(kind_) ? "Select View to load."
                                                         : "Select Report Layout to load."));
        return std::nullopt;
    }
    return rows[static_cast<size_t>(row - 1)].name;
}

bool DefinitionChooser::confirmNew() {
    return asker_.yes(Message::yesNo("New " + word(), "Create a new " + word() + "?"));
}

bool DefinitionChooser::nameCharAccepted(char c) {
    // Only letters, digits, spaces and backspace are accepted, so a typed name cannot start with
    // '(' like a permanent one.
    return std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '\b';
}

std::optional<std::string> DefinitionChooser::checkNewName(const std::string& typed) {
    std::string name = definitionName(typed);
    if (name.empty()) {
        asker_.show(Message::notice("Notice", "You did not enter a name for your " + word() + "."));
        return std::nullopt;
    }
    // An existing file and an unsafe name both get the beep and the "delete first" notice.
    if (FileExists(path(name, extension())) || !GridClass::isSafeDefinitionName(name)) {
        doBeep();
        asker_.show(Message::notice("Can't replace " + word(), "First DELETE " + word() + " " +
                                                                   name + "\r" +
                                                                   "if you what to replace it."));
        return std::nullopt;
    }
    return name;
}

bool DefinitionChooser::remove(const std::vector<DefinitionRow>& rows, int row) {
    if (row < 1 || row > static_cast<int>(rows.size())) {
        asker_.show(Message::notice("DELETE " + word(), "Select " + word() + " to delete."));
        return false;
    }
    const DefinitionRow& r = rows[static_cast<size_t>(row - 1)];
    // The beep sounds before the permanent-definition check as well.
    doBeep();
    if (r.system) {
        asker_.show(Message::notice(
            "Notice", isView(kind_)
                          ? "This is a permanent system view and cannot be deleted."
                          : "This is a permanent system report layout and cannot be deleted."));
        return false;
    }
    Message q =
        Message::notice("DELETE " + word() + "?",
                        "Type 'YES' to DELETE " + (isView(kind_) ? std::string("view") : word()) +
                            " - '" + r.name + "'.");
    std::optional<std::string> answer = asker_.input(q, "NO");
    // Only the first letter is checked: any answer starting with Y or y deletes. A cancelled
    // (nullopt) or empty answer refuses, and the box starts at "NO".
    if (!answer || answer->empty() || ((*answer)[0] != 'Y' && (*answer)[0] != 'y')) return false;
    if (isView(kind_)) {
        DeleteFiles(path(r.name, ".lt1"), 1); // its print settings (.lt2) stay
    } else {
        for (const char* ext : {".rt1", ".rt2", ".rt3"})
            DeleteFiles(path(r.name, ext), 1);
    }
    return true;
}

} // namespace bw
