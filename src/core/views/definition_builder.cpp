/*
 * Holds the state of the view and report layout builders. That state is a GridClass definition
 * whose catalogue is filled at construction, the chosen column list, and the frozen-column and
 * separator settings. startNew or startEdit prepares the builder, and startEdit copies one
 * golfer's block of a loaded definition into chosen. add, removeAt and move zero the shown counts.
 * save checks the name and columns and asks before replacing another file. It then writes through
 * saveView or saveReport, which turn chosen back into the definition's column order.
 */
#include "views/definition_builder.h"

#include "common/files.h"
#include "common/text.h"
#include "store/roster_store.h"

#include <algorithm>

namespace bw {

// These texts are the ones makeTitleBlock in the custom report replaces or skips, matched
// case-insensitively.
std::vector<std::string> reportHeaderChoices() {
    return {"(Organization Name)", "(Organization Phone#)", "(Home Course)", "(No line)"};
}

DefinitionBuilder::DefinitionBuilder(RosterStore& store, DefinitionKind kind, Asker& asker,
                                     GridEnvironment environment)
    : definition(store, environment), store_(store), kind_(kind), asker_(asker) {
    // The catalogue is emptied and then refilled with the report or the view columns, chosen by
    // the argument.
    definition.GridColProp.clear();
    definition.GridColProp.AssignColumnProperties(isReport() ? 1 : 0);
}

// The catalogue's texts are converted to UTF-8 for the builder's lists.
BuilderItem DefinitionBuilder::itemOf(const GridColumn& e) const {
    return {e.DataFieldName, cp1252ToUtf8(e.ColumnDescription), cp1252ToUtf8(e.ColumnHeaderName),
            e.groupnum, e.ColumnFlag};
}

std::vector<std::string> DefinitionBuilder::groupNames() const {
    std::vector<std::string> names;
    for (int g = 1; g <= definition.GridColProp.groupnum; ++g)
        names.push_back(GridColumnClass::GetGroupNames(g));
    return names;
}

std::vector<BuilderItem> DefinitionBuilder::available(int group) const {
    std::vector<BuilderItem> out;
    for (const GridColumn& e : definition.GridColProp.GridColumns) {
        if (e.groupnum != group) continue;
        // Keys match case-insensitively. A report's special column stays listed after it is
        // chosen, so it can be added more than once.
        bool special = isReport() && e.ColumnFlag == kFlagLayout;
        bool taken = std::any_of(chosen.begin(), chosen.end(), [&](const BuilderItem& c) {
            return toLower(c.key) == toLower(e.DataFieldName);
        });
        if (!taken || special) out.push_back(itemOf(e));
    }
    return out;
}

void DefinitionBuilder::startNew(const std::string& firstTitle) {
    openedName_.clear();
    editing_ = false;
    chosen.clear();
    frozen = 0;
    GridClass& d = definition;
    d.NumTimesListLoaded = 0;
    d.NumTimesReportLoaded = 0;
    // A view keeps its loaded options; only a report gets the defaults below.
    if (!isReport()) return;
    d.ReportGolferPerRow = 1;
    d.ReportTitleFont = "ARIAL";
    d.ReportTitleFontSize = 15;
    d.ReportTitleFontStyle = 1;
    d.ReportColumnHeaderFont = "ARIAL";
    d.ReportColumnHeaderFontSize = 10;
    d.ReportColumnHeaderFontStyle = 1;
    d.ReportBodyFont = "ARIAL";
    d.ReportBodyFontSize = 10;
    d.ReportBodyFontStyle = 0;
    separatorOn = true;
    separatorEvery = 5;
    d.ReportSeparatorLineColor = 1;
    d.ReportShowHGrid = false;
    d.ReportShowVGrid = false;
    // Index 0 is unused: title lines are read from 1 to 3. Header items 1 and 2 turn on the page
    // number and the date, while item 3, the report number, stays off.
    d.ReportTitle = {"", utf8ToCp1252(firstTitle), "(No line)", "(No line)"};
    d.ReportHeaderItem = {};
    d.ReportHeaderItem[1] = true;
    d.ReportHeaderItem[2] = true;
    d.reportnum = "CST";
}

std::string DefinitionBuilder::startEdit(const std::string& name) {
    // startNew runs first, so nothing from an earlier definition stays in chosen or the options.
    startNew();
    openedName_ = name;
    editing_ = true;
    GridClass& d = definition;
    int n = isReport() ? d.LoadGridReport(name) : d.LoadGridList(name);
    std::string nameBox = name;
    // A name starting with '(' is a permanent system definition; the name box is cleared so that
    // it is saved under a new name.
    if (!name.empty() && name[0] == '(') {
        asker_.show(Message::notice(
            "Notice", isReport() ? "This is a permanent system report layout and cannot be "
                                   "altered, a copy has been created to edit."
                                 : "This is a permanent system view and cannot be altered, a "
                                   "copy has been created to edit."));
        nameBox.clear();
    }
    if (isReport()) {
        d.ReportGolferPerRow = std::clamp<int16_t>(d.ReportGolferPerRow, 1, 3);
        // A stored separator of 0 means off. The count is still clamped to 1..12, so a stored 0
        // becomes 1 if the separator is turned back on.
        separatorOn = d.ReportSeparatorLine != 0;
        separatorEvery = std::clamp<int>(d.ReportSeparatorLine, 1, 12);
        d.ReportSeparatorLineColor = std::clamp<int32_t>(d.ReportSeparatorLineColor, 1, 3);
        d.reportnum = trim(d.reportnum);
    } else {
        frozen = std::clamp<int>(d.ListNumberofColsFrozen, 0, 3);
    }
    // A report stores one block of columns per golfer, so n / ReportGolferPerRow gives one block:
    // 12 columns at 3 per row become the first 4.
    int block = isReport() ? n / d.ReportGolferPerRow : n;
    for (int i = 1; i <= block; ++i)
        if (const GridColumn* e = d.entryAt(i)) chosen.push_back(itemOf(*e));
    if (n == 0)
        asker_.show(Message::notice(
            "Notice", std::string("This ") + (isReport() ? "Report Layout" : "View") +
                          " cannot be loaded, you may want to delete it and create a new one."));
    return nameBox;
}

void DefinitionBuilder::clearShownCount() {
    definition.NumTimesListLoaded = 0;
    definition.NumTimesReportLoaded = 0;
}

void DefinitionBuilder::add(const BuilderItem& item, int before) {
    clearShownCount();
    // before below 1 inserts at the front, and a value past the end appends: before 3 inserts at
    // index 2.
    size_t at = before < 1 ? 0 : std::min<size_t>(static_cast<size_t>(before - 1), chosen.size());
    BuilderItem copy = item;
    // Copies of a special column share one catalogue entry, and so one header.
    for (const BuilderItem& c : chosen)
        if (toLower(c.key) == toLower(item.key)) copy.header = c.header;
    chosen.insert(chosen.begin() + static_cast<long>(at), copy);
}

bool DefinitionBuilder::removeAt(int row) {
    if (row < 1 || row > static_cast<int>(chosen.size())) return false;
    clearShownCount();
    chosen.erase(chosen.begin() + row - 1);
    return true;
}

bool DefinitionBuilder::move(int row, int step) {
    int to = row + step;
    int n = static_cast<int>(chosen.size());
    // Both rows must exist, so move(1, -1) and moving the last row down return false.
    if (row < 1 || row > n || to < 1 || to > n) return false;
    clearShownCount();
    std::swap(chosen[static_cast<size_t>(row - 1)], chosen[static_cast<size_t>(to - 1)]);
    return true;
}

void DefinitionBuilder::setHeader(int row, const std::string& header) {
    if (row < 1 || row > static_cast<int>(chosen.size())) return;
    BuilderItem& item = chosen[static_cast<size_t>(row - 1)];
    item.header = header;
    // Only a report's special column can appear more than once, so only its header is copied to
    // the rows sharing its key.
    if (isReport() && item.flag == kFlagLayout)
        for (BuilderItem& c : chosen)
            if (toLower(c.key) == toLower(item.key)) c.header = header;
}

Message DefinitionBuilder::resetWidths() {
    clearShownCount();
    return Message::notice(
        "Notice", isReport() ? "The default columns widths and row heights have been reset.  Next "
                               "time you use the report layout, theses defaults will be used."
                             : "The default columns widths have been reset.");
}

bool DefinitionBuilder::save(const std::string& typedName) {
    std::string name = definitionName(typedName);
    // Checks run in order: name, columns, then safe name. An unsafe name is refused without a
    // message.
    if (name.empty()) {
        asker_.show(Message::notice("Notice", std::string("You did not enter a name for your ") +
                                                  (isReport() ? "Report Layout." : "View.")));
        return false;
    }
    if (chosen.empty()) {
        asker_.show(Message::notice("Notice", isReport() ? "This report layout has no columns."
                                                         : "This view has no columns."));
        return false;
    }
    if (!GridClass::isSafeDefinitionName(name)) return false;
    std::string ext = isReport() ? ".rt1" : ".lt1";
    // The question is asked only for a different existing name; saving under the opened name
    // overwrites without asking. Cancel and No both refuse.
    if (name != openedName_ && FileExists(definition.definitionPath(name, ext))) {
        Message q =
            isReport()
                ? Message{"Replace existing report layout with this layout?",
                          "A report layout with this name already exists.  Do you want to "
                          "replace that layout with this layout?",
                          Icon::Question, Buttons::YesNoCancel, Answer::No}
                : Message{"Replace existing view with this view?",
                          "A view with this name already exists.  Do you want to replace that "
                          "view with this view?",
                          Icon::Question, Buttons::YesNoCancel, Answer::No};
        if (asker_.ask(q) != Answer::Yes) return false;
    }
    makeFolder(store_.env().DataFolder);
    return isReport() ? saveReport(name) : saveView(name);
}

bool DefinitionBuilder::saveView(const std::string& name) {
    GridClass& d = definition;
    // The frozen count is clamped to 0..4 as stored.
    d.ListNumberofColsFrozen = static_cast<int16_t>(std::clamp(frozen, 0, 4));
    int pos = 0;
    for (const BuilderItem& c : chosen) {
        d.SetColumnOrder(++pos, c.key);
        if (GridColumn* e = d.entryAt(pos)) e->ColumnHeaderName = utf8ToCp1252(c.header);
    }
    return d.SaveGridList(name);
}

bool DefinitionBuilder::saveReport(const std::string& name) {
    GridClass& d = definition;
    // A blank font becomes ARIAL, and a size below 6 becomes 11.
    for (std::string* font : {&d.ReportTitleFont, &d.ReportColumnHeaderFont, &d.ReportBodyFont})
        if (trim(*font).empty()) *font = "ARIAL";
    for (int16_t* size :
         {&d.ReportTitleFontSize, &d.ReportColumnHeaderFontSize, &d.ReportBodyFontSize})
        if (*size < 6) *size = 11;
    d.ReportGolferPerRow = std::clamp<int16_t>(d.ReportGolferPerRow, 1, 3);
    // The separator count is stored only when the separator is on and the horizontal grid is off;
    // otherwise 0 is stored, which startEdit reads back as off.
    d.ReportSeparatorLine = separatorOn && !d.ReportShowHGrid
                                ? static_cast<int16_t>(std::clamp(separatorEvery, 1, 12))
                                : 0;
    d.ReportSeparatorLineColor = std::clamp<int32_t>(d.ReportSeparatorLineColor, 1, 3);
    // The report number is trimmed and cut to 3 characters: " ABCD " gives "ABC".
    d.reportnum = trim(d.reportnum).substr(0, std::min<size_t>(trim(d.reportnum).size(), 3));

    // Column numbers of chosen entries are cleared first so numbering restarts at 1. The loop
    // writes chosen once per golfer.
    for (const BuilderItem& c : chosen)
        if (GridColumn* e = d.GridColProp.find(c.key)) e->ColumnNumber.clear();
    int pos = 0, next = 0;
    for (int copy = 1; copy <= d.ReportGolferPerRow; ++copy)
        for (const BuilderItem& c : chosen) {
            d.SetColumnOrder(++pos, c.key);
            GridColumn* e = d.entryAt(pos);
            if (!e) continue;
            // Numbers are given only in the first copy, to an entry that has none yet. With chosen
            // A, B and two golfers per row, positions 1..4 are A, B, A, B, and A and B get "1" and
            // "2".
            if (copy == 1 && e->ColumnNumber.empty()) e->ColumnNumber = std::to_string(++next);
            e->ColumnHeaderName = utf8ToCp1252(c.header);
        }
    return d.SaveGridReport(name);
}

bool DefinitionBuilder::cancel(const std::string& typedName) {
    // A report's cancel only asks and never saves. A view with chosen columns is offered a save,
    // and the builder closes either way.
    if (isReport())
        return asker_.yes(Message::yesNo(
            "Cancel?", "Do you want to cancel this Report Layout?  Any changes will be lost."));
    if (!chosen.empty() &&
        asker_.yes(Message::yesNo("Save View?", "Do you want to save this view?", Answer::Yes)))
        save(typedName); // a save refused by a message is lost
    return true;
}

} // namespace bw
