// GridColumnClass: the catalogue of every column a view or custom report can show,
// and the one place that turns a golfer's stored data into the value of a cell.
//
// Catalogue texts (descriptions, headers) are Windows-1252 like the records and the
// definition files they come from and go to; cell values come out as UTF-8, ready
// for a Sheet.
#pragma once
#include "store/records.h"
#include "views/sheet.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace bw {

class RosterStore;
struct GolferField;

// ColumnFlag values.
constexpr int16_t kFlagScoreLike = 1;
constexpr int16_t kFlagHandicapLike = 2;
constexpr int16_t kFlagLayout = 16;

// DataType values.
constexpr int16_t kTypeDate = 0;
constexpr int16_t kTypeText = 1;
constexpr int16_t kTypeDecimal = 2;
constexpr int16_t kTypeWhole = 3;
constexpr int16_t kTypeCheckBox = 10;

// Alignment values.
constexpr int16_t kAlignLeft = 0;
constexpr int16_t kAlignRight = 1;
constexpr int16_t kAlignCenter = 2;

// One catalogue entry.
struct GridColumn {
    std::string ColumnNumber;
    int16_t groupnum = 1;
    int16_t ColumnFlag = 0;
    std::string ColumnHeaderName;
    std::string ColumnDescription;
    std::string DataFieldName;
    int16_t Alignment = kAlignLeft;
    int32_t Width = 500;
    int16_t DataType = kTypeText;
};

CellKind cellKindOf(int16_t dataType);
HAlign hAlignOf(int16_t alignment);

// The value of one cell: its kind and its text as the grid shows it (UTF-8). Whole
// numbers are decimal text, currency amounts have two decimals, check boxes "1"/"0".
struct CellValue {
    enum Kind { Empty, Text, Whole, Currency, Boolean };
    Kind kind = Empty;
    std::string text;
};

class GridColumnClass {
  public:
    explicit GridColumnClass(RosterStore& store);

    // The catalogue's entries in order, and the highest group assigned.
    std::vector<GridColumn> GridColumns;
    int16_t groupnum = 0;

    // Empties the catalogue and forgets the score history read last.
    void clear();
    // Fills the catalogue; flag 1 adds the report-only group 5. ReportType is not used.
    // Stops silently at a key that is already present.
    void AssignColumnProperties(int16_t flag, std::string_view ReportType = {});
    static std::string GetGroupNames(int groupnum, std::string_view ReportType = {});
    // Every "<L>" becomes a carriage return. FieldName is not used.
    static std::string SetWildCardsForHeader(std::string_view SearchHeaderText,
                                             std::string_view FieldName = {});

    // The entry with this key, looked up without regard to case; nullptr when absent.
    GridColumn* find(std::string_view key);
    const GridColumn* find(std::string_view key) const;

    // The golfer the cells describe: the given record (which must outlive its use),
    // or the store's CurrentGolfer when none is given (nullptr).
    void setGolfer(const GolferRecord* golfer) { golfer_ = golfer; }

    // The cell value of FieldName (compared exactly) for the golfer; empty for an
    // unknown key. rownumber is not used by any column.
    CellValue RetrieveDataforGrid(std::string_view FieldName, int rownumber = 0);

    // A column key looked up once for a whole fill: the golfer field it names, if any.
    struct ResolvedColumn {
        std::string key;
        const GolferField* field = nullptr;
        bool skipped = false; // left empty by a fill that does not need it
    };
    static ResolvedColumn resolve(std::string_view key);
    // RetrieveDataforGrid for a column looked up before.
    CellValue RetrieveDataforGrid(const ResolvedColumn& column);
    // The golfer texts (GolferText bits) the cell of this key reads; a golfer decoded
    // with at least these gives the same cell as one decoded whole.
    static GolferTexts textsUsedBy(std::string_view key);

    // Reads the golfer's score history into the catalogue's own copy (the store's
    // CurrentScores is left alone), only when the golfer changed since the last read;
    // forget makes the next call read.
    void LoadGolferScores(bool forget = false);
    // Forgets the history read last, so the next score column reads it again (after
    // another window may have changed the golfer's scores).
    void forgetScores() { rememberedScores_ = -1; }
    // How many score records were read (for checking that a row reads at most one).
    long long scoreReads() const { return scoreReads_; }

    // The score text of one entry: adjusted score and its letters.
    static std::string ScoreText(uint8_t adjustedScore, uint8_t scoreFlags);

  private:
    CellValue cellValue(std::string_view key, const GolferField* field);
    void add(std::string key, std::string description, std::string header, int16_t align,
             int16_t type, int16_t flag = 0);
    std::string courseHandicapCell(int n);
    std::string hcpDescription(int n) const;

    const GolferRecord& golfer() const;

    RosterStore* store_;
    const GolferRecord* golfer_ = nullptr;
    ScoreHistory scores_; // the history of the golfer rememberedScores_ names
    std::unordered_map<std::string, size_t> byKey_; // lower-case key -> index
    int16_t building_ = 1;
    bool stopped_ = false;
    int rememberedScores_ = -1; // record number of the history last read; -1 none
    long long scoreReads_ = 0;
};

} // namespace bw
