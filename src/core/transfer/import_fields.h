// The list of roster fields an import column can be assigned to.
#pragma once
#include "store/records.h"

#include <string>
#include <string_view>
#include <vector>

namespace bw {

enum ImportField {
    FieldNone = 0,
    FieldScore = 1,
    FieldRating = 2,
    FieldSlope = 3,
    FieldScoreDate = 4,
    FieldTournament = 5,
    FieldId = 6,
    FieldFirstName = 7,
    FieldLastName = 8,
    FieldLastCommaFirst = 9,
    FieldFirstSpaceLast = 10,
    FieldSex = 11,
    FieldIndex = 12,
    FieldHandicap = 13,
    FieldHome1 = 14,
    FieldHome2 = 15,
    FieldHome3 = 16,
    FieldCity = 17,
    FieldState = 18,
    FieldZip = 19,
    FieldWork1 = 20,
    FieldWork2 = 21,
    FieldWork3 = 22,
    FieldHomePhone = 23,
    FieldWorkPhone = 24,
    FieldFax = 25,
    FieldEmail = 26,
    FieldGroupText = 27,
    FieldDuesDate = 28,
    FieldDuesAmount = 29,
    FieldDuesNotes = 30,
    FieldComments = 31,
    FieldFlight = 32,
    FieldGroup = 33,
    FieldMiscText1 = 34,   // .. 38
    FieldMiscDate1 = 39,   // .. 40
    FieldMiscNumber1 = 41, // .. 45
    FieldEnd = 46,
};

// The field list of a roster: entries 0 .. 46, the last one "End".
class ImportFieldList {
  public:
    explicit ImportFieldList(const RosterHeader& header);
    // Entry i; "End" beyond the list.
    const std::string& FieldName(int i) const;
    int count() const { return static_cast<int>(names_.size()); } // with "End"
    // The entry a stored or typed text names (trimmed, without regard to case), or
    // one of the short command-line keys, or an entry number; FieldNone when none.
    int find(std::string_view text) const;
    // The entry a settings file line names: list texts only (trimmed, without regard
    // to case), so a stored line is never read as a key or a number; FieldNone when
    // the list no longer holds it.
    int findEntry(std::string_view text) const;

  private:
    std::vector<std::string> names_;
};

// True when the columns can find a row's golfer: a column holds the ID number, or
// the first and the last name are both mapped (a combined name column gives both).
bool columnsFindGolfer(const std::vector<int>& columnFields);

// Short names for the command line ("id", "first", "last", "score", ...), one per entry.
const std::vector<std::string>& importFieldKeys();

} // namespace bw
