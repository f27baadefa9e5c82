// The rules of the "View Builder" and "Report Layout Builder": the catalogue by
// group, the chosen columns in their order with their headers, the view's frozen
// columns and the report's options, and saving with the questions and refusals the
// builders give. The windows bind their lists and boxes to this class.
#pragma once
#include "common/asker.h"
#include "views/definition_chooser.h"
#include "views/grid_class.h"

#include <optional>
#include <string>
#include <vector>

namespace bw {

// One row of the available or chosen list.
struct BuilderItem {
    std::string key;         // the catalogue key (DataFieldName)
    std::string description; // ColumnDescription
    std::string header;      // the column header (UTF-8 like every text here)
    int16_t group = 1;
    int16_t flag = 0; // ColumnFlag; kFlagLayout: a special column
    bool operator==(const BuilderItem&) const = default;
};

// The four header-line choices the custom reports window hands to the layout builder.
std::vector<std::string> reportHeaderChoices();

class DefinitionBuilder {
  public:
    DefinitionBuilder(RosterStore& store, DefinitionKind kind, Asker& asker,
                      GridEnvironment environment = {});

    DefinitionKind kind() const { return kind_; }
    bool isReport() const { return kind_ == DefinitionKind::Report; }
    // The definition being built: its report options are edited in place.
    GridClass definition;
    // The chosen columns in column order (for a report: one golfer's block).
    std::vector<BuilderItem> chosen;
    // The view's frozen columns (0..4).
    int frozen = 0;
    // The report's separator line: on or off and every how many rows (1..12); its
    // colour is definition.ReportSeparatorLineColor (1..3).
    bool separatorOn = true;
    int separatorEvery = 5;

    // The groups of the catalogue, named, group 1 first.
    std::vector<std::string> groupNames() const;
    // The catalogue items of group that are not chosen (special columns always stay).
    std::vector<BuilderItem> available(int group) const;

    // A new definition with the builder's defaults; firstTitle becomes report title
    // line 1.
    void startNew(const std::string& firstTitle = "(Organization Name)");
    // Loads name for editing; returns the text for the name box (empty for a
    // permanent definition, which is edited as a copy). Shows the Part's notices.
    std::string startEdit(const std::string& name);
    // The name the builder was opened with (empty for a new definition).
    const std::string& openedName() const { return openedName_; }
    // True while editing a definition: the reset button shows.
    bool editing() const { return editing_; }

    // Adds item before chosen row `before` (1-based; past the end appends).
    void add(const BuilderItem& item, int before);
    // Removes chosen row (1-based); false when there is none.
    bool removeAt(int row);
    // Moves chosen row one place up (-1) or down (+1); false when it cannot move.
    bool move(int row, int step);
    // Sets a chosen row's header; a special column's header goes to every copy.
    void setHeader(int row, const std::string& header);
    // Sets the shown-count to 0 so widths (and row heights) are fitted afresh.
    Message resetWidths();

    // Saves under the typed name; true when saved (the builder then closes).
    bool save(const std::string& typedName);
    // The cancel question (the view builder offers to save under typedName); true
    // when the builder closes.
    bool cancel(const std::string& typedName);

  private:
    bool saveView(const std::string& name);
    bool saveReport(const std::string& name);
    BuilderItem itemOf(const GridColumn& e) const;
    void clearShownCount();

    RosterStore& store_;
    DefinitionKind kind_;
    Asker& asker_;
    std::string openedName_;
    bool editing_ = false;
};

} // namespace bw
