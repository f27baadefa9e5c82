/*
 * Builds the catalogue of columns a grid or report can show and turns one golfer's stored data
 * into each column's cell value. AssignColumnProperties calls add for every column in display
 * order, setting building_ beforehand so each entry gets its group number, and add records each
 * lower-cased key in byKey_ so find can look it up without regard to case. cellValue looks first
 * for a stored golfer field, then checks named and numbered keys. Score columns share the history
 * that LoadGolferScores caches by golfer record number, so a row reads scores at most once.
 */
#include "views/grid_column.h"

#include "common/numbers.h"
#include "common/routines.h"
#include "common/text.h"
#include "handicap/handicap_class.h"
#include "handicap/handicap_settings.h"
#include "handicap/whs_golfer.h"
#include "store/golfer_fields.h"
#include "store/roster_store.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bw {

// DataType values not listed here, including kTypeText and any unknown value, all give Text cells.
CellKind cellKindOf(int16_t dataType) {
    switch (dataType) {
    case kTypeDate:
        return CellKind::Date;
    case kTypeDecimal:
        return CellKind::Decimal;
    case kTypeWhole:
        return CellKind::Whole;
    case kTypeCheckBox:
        return CellKind::CheckBox;
    default:
        return CellKind::Text;
    }
}

// kAlignLeft and any unknown alignment value both fall to Left.
HAlign hAlignOf(int16_t alignment) {
    switch (alignment) {
    case kAlignRight:
        return HAlign::Right;
    case kAlignCenter:
        return HAlign::Center;
    default:
        return HAlign::Left;
    }
}

namespace {

// Zero-pads to two digits, e.g. 7 gives "07", so keys such as "SCORE#07" and "Hole#07" have the
// fixed width that familyNumber checks.
std::string two(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

// Converts Windows-1252 bytes to UTF-8 for the grid.
CellValue text(std::string_view cp1252) {
    return {CellValue::Text, cp1252ToUtf8(cp1252)};
}
// A text the cell may keep as it is when it is plain ASCII (the same bytes in UTF-8).
CellValue text(std::string&& cp1252) {
    // Any byte of 0x80 or above needs conversion; a pure-ASCII string is moved in unchanged,
    // skipping a copy.
    for (char c : cp1252)
        if (static_cast<unsigned char>(c) >= 0x80) return text(std::string_view(cp1252));
    return {CellValue::Text, std::move(cp1252)};
}
// Without this overload a string literal would convert equally well to string_view and to a
// temporary std::string, so the call would be ambiguous.
CellValue text(const char* cp1252) {
    return text(std::string_view(cp1252));
}
CellValue whole(long long v) {
    return {CellValue::Whole, std::to_string(v)};
}
// Amounts are stored in ten-thousandths, e.g. 125000 becomes 12.5 and shows as "12.50".
CellValue currency(int64_t tenThousandths) {
    return {CellValue::Currency,
            FormatNumber(static_cast<double>(tenThousandths) / 10000.0, "0.00")};
}
// A default CellValue has kind Empty and no text.
CellValue empty() {
    return {};
}

// A stored date in the program's date format; a date never set (0) shows nothing.
CellValue date(Date d, const std::string& format) {
    // Dates that fail IsValidDate are also shown as empty rather than formatted.
    if (d == 0 || !IsValidDate(d)) return empty();
    return {CellValue::Text, formatDate(d, format)};
}

std::string joinAddress(const std::array<std::string, 4>& lines, bool skipEmptySecond) {
    std::string l1 = trim(lines[0]), l2 = trim(lines[1]), l3 = trim(lines[2]);
    std::string out = (skipEmptySecond && l2.empty()) ? l1 + "; " + l3 : l1 + "; " + l2 + "; " + l3;
    // When every line used is blank only the separators remain: "; " with the skip, "; ; "
    // without. Either becomes an empty cell.
    if (out == "; " || out == "; ; ") return "";
    return out;
}

// Key number n (1-based) at the end of a family key such as "SCORE#07" or "Hcp3".
int familyNumber(std::string_view key, std::string_view prefix, int digits, int high) {
    // digits fixes the exact length of the number part, and 0 leaves it open. E.g. "SCORE#07" with
    // digits 2 gives 7, while "SCORE#7" fails the length check and gives 0.
    if (key.size() != prefix.size() + static_cast<size_t>(digits) && digits != 0) return 0;
    // The prefix match is case-sensitive, unlike find.
    if (key.substr(0, prefix.size()) != prefix) return 0;
    std::string_view rest = key.substr(prefix.size());
    if (rest.empty() || rest.size() > 2) return 0;
    int n = 0;
    for (char c : rest) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    // 0 means no match, so callers can test the result in an if. An out-of-range number such as
    // "Hcp6" with high 5 also gives 0.
    return n >= 1 && n <= high ? n : 0;
}

} // namespace

// Only a pointer to the store is kept, so the store must outlive this object.
GridColumnClass::GridColumnClass(RosterStore& store) : store_(&store) {}

// Read on every call, so when no golfer is set, a change to the store's CurrentGolfer is seen by
// the next cell.
const GolferRecord& GridColumnClass::golfer() const {
    return golfer_ ? *golfer_ : store_->CurrentGolfer;
}

// stopped_ and building_ are not reset here because AssignColumnProperties resets them itself.
// scoreReads_ keeps counting across clears.
void GridColumnClass::clear() {
    GridColumns.clear();
    byKey_.clear();
    groupnum = 0;
    rememberedScores_ = -1;
}

// The returned pointer points into GridColumns, so a later add that grows the vector can
// invalidate it.
GridColumn* GridColumnClass::find(std::string_view key) {
    auto it = byKey_.find(toLower(key));
    return it == byKey_.end() ? nullptr : &GridColumns[it->second];
}

const GridColumn* GridColumnClass::find(std::string_view key) const {
    auto it = byKey_.find(toLower(key));
    return it == byKey_.end() ? nullptr : &GridColumns[it->second];
}

void GridColumnClass::add(std::string key, std::string description, std::string header,
                          int16_t align, int16_t type, int16_t flag) {
    // Once a duplicate is met, every later add is ignored, even for new keys, until
    // AssignColumnProperties clears stopped_. Building again without clear() therefore adds
    // nothing.
    if (stopped_) return;
    std::string lower = toLower(key);
    if (byKey_.count(lower)) {
        stopped_ = true; // a second build stops at the first key it meets again
        return;
    }
    GridColumn e;
    // Width stays at its default of 500 and ColumnNumber stays empty.
    e.groupnum = building_;
    e.ColumnFlag = flag;
    e.ColumnDescription = std::move(description);
    e.DataFieldName = std::move(key);
    e.ColumnHeaderName = std::move(header);
    e.Alignment = align;
    e.DataType = type;
    // The index is taken before push_back, so it equals the new entry's position.
    byKey_.emplace(std::move(lower), GridColumns.size());
    GridColumns.push_back(std::move(e));
    // groupnum ends at 5 when the report-only group is built, otherwise at 4.
    groupnum = std::max(groupnum, building_);
}

// Describes handicap slot n (1 to 5) as "Hcp on <course> (<men's tee> / <ladies' tee>)". A tee
// number outside 1 to kTeeSlots gives an empty tee name.
std::string GridColumnClass::hcpDescription(int n) const {
    const RosterHeader& h = store_->CurrentHeader;
    const CourseLibrary& lib = store_->courses();
    const CourseRecord& course = lib.peekCourse(h.HandicapCourse[static_cast<size_t>(n - 1)]);
    auto teeName = [&](int tee) -> std::string {
        if (tee < 1 || tee > kTeeSlots) return "";
        return trim(course.TeeName[static_cast<size_t>(tee - 1)]);
    };
    std::string men = teeName(h.handicapTee(n, kMen));
    std::string ladies = teeName(h.handicapTee(n, kLadies));
    std::string name = trim(course.CourseName);
    // Computed as signed so that long tee names give a negative room instead of a wrapped size_t.
    // E.g. tees "Blue" and "Red" leave 50 - 7 - 6 = 37, and a 40-character course name is cut to
    // 37.
    long long room = 50 - static_cast<long long>(men.size() + ladies.size()) - 6;
    room = std::clamp<long long>(room, 0, static_cast<long long>(name.size()));
    return "Hcp on " + name.substr(0, static_cast<size_t>(room)) + " (" + men + " / " + ladies +
           ")";
}

// The order of the add calls below is the catalogue order. Descriptions for the Misc and Hcp
// columns come from the roster header at build time, so they change only when the catalogue is
// built again.
void GridColumnClass::AssignColumnProperties(int16_t flag, std::string_view) {
    stopped_ = false;
    const RosterHeader& h = store_->CurrentHeader;
    const std::string& label = store_->env().IndexLabel;
    const int16_t L = kAlignLeft, R = kAlignRight, C = kAlignCenter;

    // Each building_ value matches a name in GetGroupNames.
    building_ = 1;
    add("PrintFlag", "Marked to Print?", "Print?", C, kTypeCheckBox);
    add("IDNum", "ID Number", "ID#", C, kTypeWhole);
    add("MDIDNum", "MDID Number", "MDID#", C, kTypeText);
    add("LFName", "LastName, FirstName", "Name", L, kTypeText);
    add("FirstName", "   First Name", "First Name", L, kTypeText);
    add("LastName", "   Last Name", "Last Name", L, kTypeText);
    add("FLName", "   FirstName LastName", "Name", L, kTypeText);
    add("Sex", "Gender", "Gender", C, kTypeText);
    // The program's IndexLabel serves as both description and header of the index columns.
    add("IndexScreen", label, label, R, kTypeText, kFlagHandicapLike);
    add("HandicapScreen", "Handicap", "Hcp", R, kTypeText, kFlagHandicapLike);
    add("IndexHistory", "History " + label, "History " + label, R, kTypeText, kFlagHandicapLike);
    add("HandicapHistory", "History Hdcp", "History Handicap", R, kTypeText, kFlagHandicapLike);
    add("Email", "E-Mail", "E-Mail", L, kTypeText);
    add("HomePhone", "Home Phone", "Home Phone", L, kTypeText);
    add("WorkPhone", "Work Phone", "Work Phone", L, kTypeText);
    add("Flight", "Flight", "Flight", C, kTypeText);
    add("GroupNumber", "Group #", "Group #", C, kTypeWhole);
    add("GroupText", "Group Text", "Group", L, kTypeText);
    add("PreviousScores", "Scores since previous revision", "Previous Scores", C, kTypeWhole);
    add("NewScores", "New scores since last revision", "New Scores", C, kTypeWhole);
    add("SeasonScores", "Total scores for season", "Season Scores", C, kTypeWhole);
    add("TotalScores", "Total scores in database", "Total Scores", C, kTypeWhole);
    add("HomeAddress", "Home Address (Full)", "Home Address", L, kTypeText);
    for (int n = 1; n <= 3; ++n)
        add("HomeAddress" + std::to_string(n), "   Home Address (Line " + std::to_string(n) + ")",
            "Home Address " + std::to_string(n), L, kTypeText);
    add("WorkAddress", "Work Address (Full)", "Work Address", L, kTypeText);
    for (int n = 1; n <= 3; ++n)
        add("WorkAddress" + std::to_string(n), "   Work Address (Line " + std::to_string(n) + ")",
            "Work Address " + std::to_string(n), L, kTypeText);
    add("Fax", "Fax Number", "Fax Number", L, kTypeText);
    add("DueAmount", "Amount Due", "Amount Due", R, kTypeDecimal);
    add("DueDate", "Due Date", "Due Date", C, kTypeDate);
    add("DueNotes", "Due Notes", "Due Notes", L, kTypeText);
    // Custom names come from the roster header, and an empty name gives an empty description and
    // header.
    for (int n = 1; n <= 2; ++n) {
        const std::string& name = h.MiscDateName[static_cast<size_t>(n - 1)];
        add("MiscD" + std::to_string(n), name, name, C, kTypeDate);
    }
    for (int n = 1; n <= 5; ++n) {
        const std::string& name = h.MiscTextName[static_cast<size_t>(n - 1)];
        add("MiscT" + std::to_string(n), name, name, L, kTypeText);
    }
    for (int n = 1; n <= 5; ++n) {
        const std::string& name = h.MiscCurrName[static_cast<size_t>(n - 1)];
        add("MiscC" + std::to_string(n), name, name, R, kTypeDecimal);
    }
    add("Comments", "Comments", "Comments", L, kTypeText);
    add("Internet", "Internet Access?", "Internet?", C, kTypeText);
    add("Password", "Internet Password", "Password", L, kTypeText);

    building_ = 2;
    add("SeasonHigh", "High score for the season", "Season High", C, kTypeWhole);
    add("SeasonLow", "Low score for the season", "Season Low", C, kTypeWhole);
    add("PointQuota36", "Point Quota = 36 - Handicap", "Point Quota", C, kTypeWhole);
    add("PointQuota39", "Chicago Point Quota = 39 - Handicap", "Point Quota", C, kTypeWhole);
    for (int n = 1; n <= 5; ++n)
        add("Hcp" + std::to_string(n), hcpDescription(n), "Hcp" + std::to_string(n), C, kTypeText,
            kFlagHandicapLike);

    building_ = 3;
    // The two-digit keys SCORE#01 to SCORE#20 match familyNumber(key, "SCORE#", 2, 20) in
    // cellValue.
    for (int n = 1; n <= 20; ++n)
        add("SCORE#" + two(n), "Score #" + std::to_string(n), "#" + std::to_string(n), C, kTypeText,
            kFlagScoreLike);

    building_ = 4;
    add("RecentDate", "Most recent score - DATE", "Date", C, kTypeDate);
    add("RecentCourse", "Most recent score - COURSE", "Course", L, kTypeText);
    add("RecentTee", "Most recent score - TEE", "Tee", C, kTypeText);
    add("RecentRating", "Most recent score - RATING", "Rating", C, kTypeText, kFlagScoreLike);
    add("RecentSlope", "Most recent score - SLOPE", "Slope", C, kTypeWhole);
    add("RecentAdj", "Most recent score - ADJUSTED GROSS", "Adj Gross", C, kTypeText,
        kFlagScoreLike);
    add("RecentGross", "Most recent score - GROSS", "Gross", C, kTypeWhole);
    add("RecentHcp", "Most recent score - HANDICAP", "Hcp", C, kTypeText, kFlagHandicapLike);
    add("RecentNet", "Most recent score - NET", "Net", C, kTypeWhole);
    // "<L>" in these headers becomes a carriage return through SetWildCardsForHeader, splitting
    // "Hole" and "#n" onto two lines.
    for (int n = 1; n <= 18; ++n)
        add("Hole#" + two(n), "Most recent score - Hole #" + std::to_string(n),
            "Hole<L>#" + std::to_string(n), C, kTypeWhole);

    // Layout columns have empty headers, and cellValue has no case for them, so their cells are
    // always empty.
    if (flag == 1) {
        building_ = 5;
        for (int n = 1; n <= 5; ++n)
            add("Verticallines" + std::to_string(n),
                "Vertical lines (Blank Column) " + std::to_string(n), "", C, kTypeText,
                kFlagLayout);
        for (int n = 1; n <= 5; ++n)
            add("BlankColumn" + std::to_string(n), "Blank Column " + std::to_string(n), "", C,
                kTypeText, kFlagLayout);
    }
}

// Numbers outside 1 to 5 give an empty name.
std::string GridColumnClass::GetGroupNames(int groupnum, std::string_view) {
    switch (groupnum) {
    case 1:
        return "Golfer's General Information";
    case 2:
        return "Calculated Items";
    case 3:
        return "Golfer's Scores";
    case 4:
        return "Golfer's Most Recent Score";
    case 5:
        return "Special Columns";
    default:
        return "";
    }
}

std::string GridColumnClass::SetWildCardsForHeader(std::string_view SearchHeaderText,
                                                   std::string_view) {
    // E.g. "Hole<L>#3" becomes "Hole\r#3".
    return ReplaceText(SearchHeaderText, "<L>", "\r", 0);
}

std::string GridColumnClass::ScoreText(uint8_t adjustedScore, uint8_t flags) {
    std::string letter;
    if (flags & ScoreTournament) letter = "T";
    if (flags & ScoreCombined) letter = "C";
    if (flags & ScoreAway) letter = "A";
    if (flags & ScorePenalty) letter = "P";
    if (flags & ScoreInternet) letter += "I";
    if (flags & ScoreUsed) letter += "*";
    return std::to_string(adjustedScore) + letter;
}

// The cache key is the golfer's record number, so consecutive cells of one row read the history
// once. With forget the read still happens if needed, but the next call reads again.
void GridColumnClass::LoadGolferScores(bool forget) {
    int record = golfer().RecordNumber;
    if (record != rememberedScores_) {
        store_->readScores(record, scores_);
        ++scoreReads_;
        rememberedScores_ = record;
    }
    if (forget) rememberedScores_ = -1;
}

// The tee for slot n depends on the golfer's sex. In WHS mode the index is passed in tenths, e.g.
// 12.34 becomes 123. Otherwise the course slope is used, and a HandicapMode of 100 or more uses
// g.Handicap in place of g.Index.
std::string GridColumnClass::courseHandicapCell(int n) {
    const RosterHeader& h = store_->CurrentHeader;
    const GolferRecord& g = golfer();
    int sex = g.sexIndex();
    int tee = h.handicapTee(n, sex);
    const CourseRecord& course =
        store_->courses().peekCourse(h.HandicapCourse[static_cast<size_t>(n - 1)]);
    if (isWhsMethod(h.HandicapMode)) {
        // No course handicap without an index of the golfer's own.
        if (trim(g.IndexScreen) <= std::string("*")) return "";
        return WhsCourseHandicapText(WhsCourseHandicap(
            h, course, tee, sex, static_cast<int>(std::lround(g.Index * 10.0f))));
    }
    int16_t slope = course.slope(tee, sex);
    float index = h.HandicapMode >= 100 ? g.Handicap : g.Index;
    int16_t out = 0;
    // out only receives a value that is not used; only the returned text fills the cell.
    return HandicapClass::CourseHandicap(out, index, slope, static_cast<uint8_t>(sex),
                                         h.NumberHolesMode);
}

// Looks the golfer field up once, so a fill over many rows need not search again for every cell.
GridColumnClass::ResolvedColumn GridColumnClass::resolve(std::string_view key) {
    return {std::string(key), golferField(key)};
}

// Composed keys list the texts they combine. Keys not covered here, such as score columns, report
// None.
GolferTexts GridColumnClass::textsUsedBy(std::string_view key) {
    if (const GolferField* f = golferField(key)) return f->texts;
    if (key == "LFName" || key == "FLName") return GolferText::FirstName | GolferText::LastName;
    if (key == "HomeAddress") return GolferText::HomeAddress;
    if (key == "WorkAddress") return GolferText::WorkAddress;
    return GolferText::None;
}

// This form looks up the golfer field on every call.
CellValue GridColumnClass::RetrieveDataforGrid(std::string_view key, int) {
    return cellValue(key, golferField(key));
}

CellValue GridColumnClass::RetrieveDataforGrid(const ResolvedColumn& column) {
    return cellValue(column.key, column.field);
}

// Stored golfer fields are tried first, so a key that names a field never reaches the special keys
// below.
CellValue GridColumnClass::cellValue(std::string_view key, const GolferField* f) {
    const GolferRecord& g = golfer();
    const RosterHeader& h = store_->CurrentHeader;
    const ProgramEnv& env = store_->env();

    if (f) {
        switch (f->kind) {
        case GolferFieldKind::Text:
            return text(f->get(g));
        case GolferFieldKind::Number:
            return {CellValue::Whole, f->get(g)};
        case GolferFieldKind::Date:
            return date(f->date(g), env.DateFormat);
        case GolferFieldKind::Amount:
            return currency(f->amount(g));
        }
    }
    if (key == "PrintFlag") return {CellValue::Boolean, g.PrintFlag != 0 ? "1" : "0"};
    if (key == "MDIDNum") return text(env.CustomerNumber + "-" + std::to_string(g.IDNum));
    if (key == "LFName") return text(g.GolferName(1));
    if (key == "FLName") return text(g.GolferName(0));
    if (key == "Sex") return text(g.Sex != 0 ? "F" : "M");
    if (key == "IndexHistory") return text(FormatIndex(g.IndexHistory));
    if (key == "HandicapHistory")
        return text(FormatHandicap(g.HandicapHistory, h.HandicapDecimalStyle));
    if (key == "HomeAddress") return text(joinAddress(g.HomeAddress, true));
    if (key == "WorkAddress") return text(joinAddress(g.WorkAddress, false));
    if (key == "Internet") return text((g.WebFlags & 1) ? "Yes" : "No");

    // Scans the first SeasonScores entries of the history (1-based), clamped to 0 to kMaxScores.
    // E.g. 90, 85, 97 give high 97 and low 85. When the count is 0 the sentinels remain and the
    // cell is empty.
    if (key == "SeasonHigh" || key == "SeasonLow") {
        LoadGolferScores();
        int high = -1000, low = 1000;
        int count = std::clamp<int>(g.SeasonScores, 0, kMaxScores);
        for (int p = 1; p <= count; ++p) {
            int s = scores_.at(p).AdjustedScore;
            high = std::max(high, s);
            low = std::min(low, s);
        }
        int v = key == "SeasonHigh" ? high : low;
        if (v == -1000 || v == 1000) return empty();
        return whole(v);
    }
    // Both quotas subtract the golfer's Handicap, not the index, and show the result without
    // decimals.
    if (key == "PointQuota36") return {CellValue::Whole, FormatNumber(36.0f - g.Handicap, "0")};
    if (key == "PointQuota39") return {CellValue::Whole, FormatNumber(39.0f - g.Handicap, "0")};
    if (int n = familyNumber(key, "Hcp", 1, 5)) return text(courseHandicapCell(n));

    // Entry n of the history is shown. A golfer with fewer than n scores gets an empty cell before
    // any read is made.
    if (int n = familyNumber(key, "SCORE#", 2, 20)) {
        if (g.TotalScores < n) return empty();
        LoadGolferScores();
        const ScoreEntry& e = scores_.at(n);
        return text(ScoreText(e.AdjustedScore, e.ScoreFlags));
    }

    // All Recent and Hole# columns use history entry 1. An unknown key with these prefixes, or a
    // golfer with no scores, returns empty without reading.
    bool recent = startsWith(key, "Recent") || startsWith(key, "Hole#");
    if (recent) {
        bool known = key == "RecentDate" || key == "RecentCourse" || key == "RecentTee" ||
                     key == "RecentRating" || key == "RecentSlope" || key == "RecentAdj" ||
                     key == "RecentGross" || key == "RecentHcp" || key == "RecentNet" ||
                     familyNumber(key, "Hole#", 2, 18) != 0;
        if (!known || g.scoreCount() == 0) return empty();
        LoadGolferScores();
        const ScoreEntry& e = scores_.at(1);
        if (key == "RecentDate") return date(e.ScoreDate, env.DateFormat);
        if (key == "RecentCourse")
            return text(store_->courses().peekCourse(e.CourseNumber).CourseName);
        if (key == "RecentTee") {
            const CourseRecord& c = store_->courses().peekCourse(e.CourseNumber);
            // A tee number out of range gives an empty Text cell, not an Empty one.
            if (e.TeeNumber < 1 || e.TeeNumber > kTeeSlots) return text("");
            return text(trim(c.TeeName[static_cast<size_t>(e.TeeNumber - 1)]));
        }
        if (key == "RecentRating") return text(FormatNumber(e.Rating, "00.0"));
        if (key == "RecentSlope") return whole(e.Slope);
        if (key == "RecentAdj") return text(ScoreText(e.AdjustedScore, e.ScoreFlags));
        if (key == "RecentGross") return whole(e.GrossScore);
        if (key == "RecentHcp") return text(FormatNumber(e.ScoreHandicap, "0;+0"));
        // Net is gross minus the score's handicap, e.g. 95 - 18 = 77.
        if (key == "RecentNet") return whole(static_cast<int>(e.GrossScore) - e.ScoreHandicap);
        // The known check above ensures hole is 1 to 18 here. A stroke count of 0 shows as an
        // empty cell.
        int hole = familyNumber(key, "Hole#", 2, 18);
        int strokes = e.HoleScores[static_cast<size_t>(hole - 1)];
        return strokes == 0 ? empty() : whole(strokes);
    }
    // Layout columns and unknown keys are empty.
    return empty();
}

} // namespace bw
