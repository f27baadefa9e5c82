/*
 * Builds the list of roster fields an import column can be mapped to, where an entry's position is
 * its ImportField number. The constructor adds the 34 fixed texts, then the roster header's 5 misc
 * text, 2 misc date and 5 misc number names padded to 12 characters, then "End", for 47 entries.
 * findEntry and find turn a stored or typed text back into an entry number, with find also
 * accepting importFieldKeys and plain numbers; columnsFindGolfer checks whether a column mapping
 * can identify a golfer.
 */
#include "transfer/import_fields.h"

#include "common/text.h"
#include "transfer/import_values.h"

namespace bw {

namespace {

// The order must follow the ImportField numbers, from FieldNone at 0 to FieldGroup at 33, because
// the constructor uses the position as the field number.
const char* const kFixedNames[] = {
    "(None)",
    "*Score",
    "*Rating",
    "*Slope",
    "*Date of Score",
    "*Tournament Score -- indicated by T or 1",
    "ID# - Player's ID number",
    "First name",
    "Last name",
    "LastName, FirstName -- Last name and first separated by a comma",
    "FirstName LastName -- First name and last separated by a space",
    "Sex -- Male indicated by M or 0, Female indicated by F,W, or 1",
    "Index -- Handicap Index",
    "Handicap",
    "Home Address line #1 (Max of 30 characters per line)",
    "Home Address line #2",
    "Home Address line #3",
    "City",
    "State",
    "Zipcode (Postal code)",
    "Work Address line #1 (Max of 30 characters per line)",
    "Work Address line #2",
    "Work Address line #3",
    "Home Phone",
    "Work Phone",
    "Fax Phone",
    "Email",
    "Group Text -- Up 20 characters in length",
    "Dues Date",
    "Dues Amount",
    "Dues Notes",
    "Comments",
    "Flight",
    "Group",
};

} // namespace

ImportFieldList::ImportFieldList(const RosterHeader& header) {
    for (const char* n : kFixedNames)
        names_.emplace_back(n);
    // Header names are padded to 12 characters; a blank header name gives an all-space entry,
    // which findEntry never matches because it rejects empty text.
    for (int i = 0; i < 5; ++i)
        names_.push_back(padRight(header.MiscTextName[static_cast<size_t>(i)], 12));
    for (int i = 0; i < 2; ++i)
        names_.push_back(padRight(header.MiscDateName[static_cast<size_t>(i)], 12) + " -- Date");
    for (int i = 0; i < 5; ++i)
        names_.push_back(padRight(header.MiscCurrName[static_cast<size_t>(i)], 12) + " -- Number");
    names_.emplace_back("End");
}

const std::string& ImportFieldList::FieldName(int i) const {
    // Any number out of range gives the last entry, "End".
    if (i < 0 || i >= count()) return names_.back();
    return names_[static_cast<size_t>(i)];
}

int ImportFieldList::findEntry(std::string_view text) const {
    std::string t = trim(text);
    if (t.empty()) return FieldNone;
    // The loop stops before FieldEnd, so "End" never matches.
    for (int i = 0; i < FieldEnd; ++i)
        if (equalsNoCase(trim(names_[static_cast<size_t>(i)]), t)) return i;
    return FieldNone;
}

int ImportFieldList::find(std::string_view text) const {
    std::string t = trim(text);
    if (t.empty()) return FieldNone;
    // List texts come first, then the short keys, then a plain entry number.
    if (int entry = findEntry(t); entry != FieldNone) return entry;
    const auto& keys = importFieldKeys();
    for (int i = 0; i < FieldEnd; ++i)
        if (equalsNoCase(keys[static_cast<size_t>(i)], t)) return i;
    // The number must read back as exactly the same text, so "12" gives 12 (FieldIndex) while
    // "012", "+12" or "12x" give FieldNone; only 0 to 45 are accepted.
    if (auto n = leadingWholeNumber(t, 3); n && std::to_string(*n) == t && *n >= 0 && *n < FieldEnd)
        return static_cast<int>(*n);
    return FieldNone;
}

bool columnsFindGolfer(const std::vector<int>& columnFields) {
    bool first = false, last = false;
    for (int f : columnFields) {
        // An ID column alone is enough to find a golfer, so the check returns at once.
        if (f == FieldId) return true;
        // A combined name column counts as both a first and a last name.
        first =
            first || f == FieldFirstName || f == FieldLastCommaFirst || f == FieldFirstSpaceLast;
        last = last || f == FieldLastName || f == FieldLastCommaFirst || f == FieldFirstSpaceLast;
    }
    return first && last;
}

const std::vector<std::string>& importFieldKeys() {
    static const std::vector<std::string> keys = {
        "none",         "score",        "rating",       "slope",        "date",
        "tournament",   "id",           "first",        "last",         "last-first",
        "first-last",   "sex",          "index",        "handicap",     "home1",
        "home2",        "home3",        "city",         "state",        "zip",
        "work1",        "work2",        "work3",        "home-phone",   "work-phone",
        "fax",          "email",        "group-text",   "dues-date",    "dues-amount",
        "dues-notes",   "comments",     "flight",       "group",        "misc-text1",
        "misc-text2",   "misc-text3",   "misc-text4",   "misc-text5",   "misc-date1",
        "misc-date2",   "misc-number1", "misc-number2", "misc-number3", "misc-number4",
        "misc-number5", "end"};
    return keys;
}

} // namespace bw
