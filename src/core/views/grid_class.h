// GridClass: one view (columns of the main roster grid, one golfer per row) or one
// custom report layout (fonts, lines, a title block, up to three golfers side by
// side), with its column catalogue, its definition files in the data folder and the
// steps that prepare, fill and finish a Sheet for it.
//
// Definition files (".lt1" view, ".rt1" report columns and options, ".rt2" report
// title block) use the comma-and-quotes line format; their layouts are written line
// for line in grid_class_files.cpp. Texts in them and in the catalogue are
// Windows-1252; the Sheet gets UTF-8.
#pragma once
#include "views/grid_column.h"
#include "views/sheet.h"
#include "views/text_measure.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace bw {

class RosterStore;

// What the grid's window would tell: how wide the screen and the grid are, and how
// text is measured.
struct GridEnvironment {
    const TextMeasure* measure = nullptr; // FixedPitchMeasure when none is given
    int screenWidth = 19200;              // twips (1280 pixels)
    int gridWidth = 18000;                // twips
};

class GridClass {
  public:
    GridClass(RosterStore& store, GridEnvironment environment = {});

    GridColumnClass GridColProp;
    std::string ReportType;
    int16_t ReportGolferPerRow = 1;
    std::string ReportTitleFont = "Arial";
    int16_t ReportTitleFontSize = 12;
    int16_t ReportTitleFontStyle = 1;
    int16_t ReportColumnHeaderFontSize = 8;
    int16_t ReportColumnHeaderFontStyle = 1;
    std::string ReportColumnHeaderFont = "Arial";
    int32_t ReportColumnHeaderRowHeight = 0;
    int32_t ReportBodyRowHeight = 0;
    bool ReportShowHGrid = true;
    bool ReportShowVGrid = true;
    int16_t ReportBodyFontSize = 8;
    std::string ReportBodyFont = "Arial";
    int16_t ReportBodyFontStyle = 0;
    int16_t ReportSeparatorLine = 0;
    int32_t ReportSeparatorLineColor = 0;
    std::array<bool, 21> ReportHeaderItem{}; // 1..20
    std::array<std::string, 4> ReportTitle;  // 1..3
    std::string reportnum;
    int32_t NumTimesReportLoaded = 0;
    int16_t ListNumberofColsFrozen = 0;
    int32_t NumTimesListLoaded = 0;
    std::array<int16_t, 4> ColumnSorted{};      // 1..3
    std::array<int16_t, 4> ColumnSortedHow{};   // 1..3
    std::array<int16_t, 13> FilteredHowInt{};   // 1..12
    std::array<std::string, 13> FilteredHowStr; // 1..12

    // Row-filling state of a report.
    int16_t GolferSlot = 0;
    int16_t SeparatorCount = 0;
    int16_t BlockIndex = 0;
    int32_t CurrentRow = 0;
    int16_t NumberRowsPerPage = 0;
    int16_t PageCount = 0;

    // ColumnOrder(i), i from 1; empty beyond the list. Setting position i makes the
    // list exactly i long, keeping the entries before it. A key is stored with the
    // catalogue's spelling when the catalogue knows it.
    std::string ColumnOrder(int i) const;
    void SetColumnOrder(int i, const std::string& key);
    int columnCount() const { return static_cast<int>(columnOrder_.size()); }
    const std::vector<std::string>& columnKeys() const { return columnOrder_; }
    // The catalogue entry of position i (nullptr when the key is unknown).
    GridColumn* entryAt(int i);

    // File paths of a definition: DataFolder + trimmed name + extension.
    std::string definitionPath(const std::string& name, const std::string& extension) const;
    // A name that stays inside the data folder: not empty, no "/" or "\", not "." or
    // "..". Loading or saving under any other name fails.
    static bool isSafeDefinitionName(const std::string& name);

    // ---- views
    int LoadGridList(const std::string& GridName, Sheet* grid = nullptr, int ColumnToStartAt = 1);
    bool SaveGridList(const std::string& GridName, const Sheet* grid = nullptr,
                      int ColumnToStartAt = 1);
    void FormatGridList(Sheet& grid, int rebuild, int ColumnToStartAt = 1);
    void FormatColumnsList(Sheet& grid, int ColumnToStartAt = 1);
    void BuildRowList(Sheet& grid, int row, int ColumnToStartAt = 1);
    // The view's columns looked up once, for building many rows with the overload
    // below (same cells as the one above).
    std::vector<GridColumnClass::ResolvedColumn> resolvedColumns() const;
    void BuildRowList(Sheet& grid, int row,
                      const std::vector<GridColumnClass::ResolvedColumn>& columns,
                      int ColumnToStartAt = 1);
    // The golfer texts the view's columns read (GolferText bits).
    GolferTexts textsUsed() const;
    void EndListBuild(Sheet& grid);
    void SetColWidth(Sheet& grid, int col);
    void SetRowHeight(Sheet& grid, int row);

    // ---- reports
    int LoadGridReport(const std::string& GridName, Sheet* grid = nullptr);
    bool SaveGridReport(const std::string& GridName, const Sheet* grid = nullptr);
    void FormatGridReport(Sheet& grid);
    void FormatColumnsReport(Sheet& grid);
    int BuildRowReport(Sheet& grid);
    void EndReportBuild(Sheet& grid);
    void DrawSeparatorLine(Sheet& grid, int32_t colour, int edges);

    const GridEnvironment& environment() const { return env_; }

  private:
    const TextMeasure& measure() const;
    bool readListFile(const std::string& path, int start);
    bool readReportFile(const std::string& path);
    bool readTitleFile(const std::string& path);

    RosterStore* store_;
    GridEnvironment env_;
    FixedPitchMeasure fallbackMeasure_;
    std::vector<std::string> columnOrder_;
};

// Text fields of the definition files cannot hold a double quote; this drops them.
std::string definitionText(const std::string& text);

} // namespace bw
