/*
 * Builds the golfer field table once and serves it in file order or by key. Each row comes from a
 * template helper that takes the GolferRecord member, or the address line, and the width as
 * template arguments. That way each get and set is a capture-free lambda that fits GolferField's
 * plain function pointers. Text setters always succeed, while number, date and amount setters
 * parse first and leave the record unchanged when they refuse. The key index is built on the first
 * lookup, from pointers into the static table.
 */
#include "store/golfer_fields.h"

#include "common/dates.h"
#include "common/text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <unordered_map>

namespace bw {

namespace {

using Kind = GolferFieldKind;

// Member access for the field kinds, so that each table row names its member once.
template <std::string GolferRecord::*M, size_t W>
GolferField textField(const char* key, const char* caption, GolferTexts texts) {
    // Fills GolferField in declaration order, ending with nullptr for date and amount and the
    // texts bit decodeFrom needs for this member. The get returns the stored text with its
    // trailing spaces.
    return {key,
            caption,
            static_cast<int>(W),
            Kind::Text,
            [](const GolferRecord& g) { return g.*M; },
            [](GolferRecord& g, std::string_view t) {
                // Never refuses: longer text is cut to W and shorter text is filled to W, so with
                // W = 11 the text "Jo" is stored as "Jo" and nine spaces.
                g.*M = padRight(t.substr(0, W), W);
                return true;
            },
            nullptr,
            nullptr,
            texts};
}

// The whole text must be one decimal number. from_chars refuses empty text, a leading "+" or
// space, and values past long long, and the end check refuses text such as "12a". Both bounds are
// inclusive, and out is written only on success.
bool parseWhole(std::string_view t, long long low, long long high, long long& out) {
    long long v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || end != t.data() + t.size() || v < low || v > high) return false;
    out = v;
    return true;
}

template <class T, T GolferRecord::*M>
GolferField numberField(const char* key, const char* caption) {
    // Width is the member's byte size (4 for IDNum, 1 for GroupNumber), and date, amount and texts
    // keep their defaults. std::to_string promotes a uint8_t, so GroupNumber reads as digits, not
    // as a character.
    return {key,
            caption,
            static_cast<int>(sizeof(T)),
            Kind::Number,
            [](const GolferRecord& g) { return std::to_string(g.*M); },
            [](GolferRecord& g, std::string_view t) {
                long long v;
                // The bounds are those of the member's own type: for GroupNumber "255" passes
                // while "256" and "-1" fail, so the cast below cannot wrap.
                if (!parseWhole(t, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), v))
                    return false;
                g.*M = static_cast<T>(v);
                return true;
            }};
}

std::string dateText(Date d) {
    // 0 means never set and shows as empty text, which parseDateText turns back into 0.
    return d == 0 ? std::string() : StampText(d);
}
bool parseDateText(std::string_view t, Date& out) {
    if (t.empty()) {
        out = 0;
        return true;
    }
    constexpr Date bad = -1e9;
    // A result equal to the bad value passed in counts as a refusal, and out stays unchanged.
    Date d = ParseStamp(t, bad);
    if (d == bad) return false;
    out = d;
    return true;
}

template <Date GolferRecord::*M> GolferField dateField(const char* key, const char* caption) {
    return {key,
            caption,
            8,
            Kind::Date,
            [](const GolferRecord& g) { return dateText(g.*M); },
            [](GolferRecord& g, std::string_view t) { return parseDateText(t, g.*M); },
            [](const GolferRecord& g) { return g.*M; }};
}

std::string amountText(int64_t v) {
    const char* sign = v < 0 ? "-" : "";
    // The magnitude is taken unsigned so the most negative int64_t negates without overflow.
    // Example: -125000 gives sign "-" and a = 125000, printed as "-12.5000", and 5 prints as
    // "0.0005".
    unsigned long long a =
        v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%s%llu.%04llu", sign, a / 10000, a % 10000);
    return buf;
}
// "-12.5", "12", "0.0001": at most four decimals, exact.
bool parseAmount(std::string_view t, int64_t& out) {
    // Trace of "-12.5": the sign is taken off, whole is "12" and frac "5", the loop scales f to
    // 5000, v = 125000 and out = -125000. "1." reads as 1, while ".5", "-" and five decimals are
    // refused, leaving out unchanged.
    bool negative = !t.empty() && t[0] == '-';
    if (negative) t.remove_prefix(1);
    size_t dot = t.find('.');
    std::string_view whole = t.substr(0, dot);
    std::string_view frac = dot == std::string_view::npos ? std::string_view() : t.substr(dot + 1);
    if (whole.empty() || frac.size() > 4) return false;
    long long w = 0, f = 0;
    // This bound keeps w * 10000 + 9999 at most 9223372036854769999, under the int64_t maximum, so
    // v cannot overflow. Because low is 0, a second "-" is refused.
    if (!parseWhole(whole, 0, 922337203685476LL, w)) return false;
    if (!frac.empty() && !parseWhole(frac, 0, 9999, f)) return false;
    for (size_t i = frac.size(); i < 4; ++i)
        f *= 10;
    long long v = w * 10000 + f;
    out = negative ? -v : v;
    return true;
}

template <int64_t GolferRecord::*M> GolferField amountField(const char* key, const char* caption) {
    return {key,
            caption,
            8,
            Kind::Amount,
            [](const GolferRecord& g) { return amountText(g.*M); },
            [](GolferRecord& g, std::string_view t) { return parseAmount(t, g.*M); },
            nullptr,
            [](const GolferRecord& g) { return g.*M; }};
}

template <size_t I, size_t W>
GolferField lineField(const char* key, const char* caption, bool home) {
    if (home)
        return {key,
                caption,
                static_cast<int>(W),
                Kind::Text,
                [](const GolferRecord& g) { return g.HomeAddress[I]; },
                [](GolferRecord& g, std::string_view t) {
                    g.HomeAddress[I] = padRight(t.substr(0, W), W);
                    return true;
                },
                nullptr,
                nullptr,
                GolferText::HomeAddress};
    return {key,
            caption,
            static_cast<int>(W),
            Kind::Text,
            [](const GolferRecord& g) { return g.WorkAddress[I]; },
            [](GolferRecord& g, std::string_view t) {
                g.WorkAddress[I] = padRight(t.substr(0, W), W);
                return true;
            },
            nullptr,
            nullptr,
            GolferText::WorkAddress};
}

// Rows are in golfer-file order, and each width must match what decodeFrom uses for that member,
// since setters cut to it. Members left out, such as Sex, Index or GolferGuid, have no key.
std::vector<GolferField> buildTable() {
    using G = GolferRecord;
    return {
        numberField<int32_t, &G::IDNum>("IDNum", "ID#"),
        textField<&G::FirstName, 11>("FirstName", "First Name", GolferText::FirstName),
        textField<&G::LastName, 16>("LastName", "Last Name", GolferText::LastName),
        lineField<0, 30>("HomeAddress1", "Home Address 1", true),
        lineField<1, 30>("HomeAddress2", "Home Address 2", true),
        lineField<2, 30>("HomeAddress3", "Home Address 3", true),
        lineField<0, 30>("WorkAddress1", "Work Address 1", false),
        lineField<1, 30>("WorkAddress2", "Work Address 2", false),
        lineField<2, 30>("WorkAddress3", "Work Address 3", false),
        textField<&G::HomePhone, 20>("HomePhone", "Home Phone", GolferText::HomePhone),
        textField<&G::WorkPhone, 20>("WorkPhone", "Work Phone", GolferText::WorkPhone),
        textField<&G::Fax, 20>("Fax", "Fax Number", GolferText::Fax),
        textField<&G::Email, 60>("Email", "E-Mail", GolferText::Email),
        textField<&G::GroupText, 20>("GroupText", "Group", GolferText::GroupText),
        textField<&G::Flight, 1>("Flight", "Flight", GolferText::Flight),
        numberField<uint8_t, &G::GroupNumber>("GroupNumber", "Group #"),
        textField<&G::IndexScreen, 5>("IndexScreen", "Index", GolferText::IndexScreen),
        textField<&G::HandicapScreen, 6>("HandicapScreen", "Hcp", GolferText::HandicapScreen),
        numberField<int16_t, &G::TotalScores>("TotalScores", "Total Scores"),
        numberField<int16_t, &G::SeasonScores>("SeasonScores", "Season Scores"),
        numberField<int16_t, &G::NewScores>("NewScores", "New Scores"),
        numberField<int16_t, &G::PreviousScores>("PreviousScores", "Previous Scores"),
        textField<&G::MiscT1, 30>("MiscT1", "Misc Text1", GolferText::MiscT1),
        textField<&G::MiscT2, 20>("MiscT2", "Misc Text2", GolferText::MiscT2),
        textField<&G::MiscT3, 20>("MiscT3", "Misc Text3", GolferText::MiscT3),
        textField<&G::MiscT4, 10>("MiscT4", "Misc Text4", GolferText::MiscT4),
        textField<&G::MiscT5, 10>("MiscT5", "Misc Text5", GolferText::MiscT5),
        dateField<&G::MiscD1>("MiscD1", "Misc Date1"),
        dateField<&G::MiscD2>("MiscD2", "Misc Date2"),
        amountField<&G::MiscC1>("MiscC1", "Misc Curr1"),
        amountField<&G::MiscC2>("MiscC2", "Misc Curr2"),
        amountField<&G::MiscC3>("MiscC3", "Misc Curr3"),
        amountField<&G::MiscC4>("MiscC4", "Misc Curr4"),
        amountField<&G::MiscC5>("MiscC5", "Misc Curr5"),
        dateField<&G::DueDate>("DueDate", "Due Date"),
        amountField<&G::DueAmount>("DueAmount", "Amount Due"),
        textField<&G::DueNotes, 30>("DueNotes", "Due Notes", GolferText::DueNotes),
        textField<&G::Comments, 200>("Comments", "Comments", GolferText::Comments),
        textField<&G::Password, 12>("Password", "Password", GolferText::Password),
    };
}

} // namespace

const std::vector<GolferField>& golferFields() {
    // Built once, even under concurrent first calls, and never changed afterwards, so the element
    // pointers golferField keeps stay valid.
    static const std::vector<GolferField> table = buildTable();
    return table;
}

// Looked up for every cell of a grid fill: a hashed index over the table.
const GolferField* golferField(std::string_view key) {
    // The keys are views of the table's string literals, and find compares whole keys, case
    // included.
    static const std::unordered_map<std::string_view, const GolferField*> index = [] {
        std::unordered_map<std::string_view, const GolferField*> m;
        for (const GolferField& f : golferFields())
            m.emplace(f.key, &f); // the first of equal keys wins, as a linear search
        return m;
    }();
    auto it = index.find(key);
    return it == index.end() ? nullptr : it->second;
}

} // namespace bw
