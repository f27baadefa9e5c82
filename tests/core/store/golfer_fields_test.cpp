// The golfer-field table: every field reads and writes its own bytes of the record,
// texts are cut to the stored width, and values of the wrong kind are refused.
#include "store/golfer_fields.h"

#include "common/dates.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace bw {
namespace {

// A value of the field's kind that fills the field (texts one byte too long).
std::string sampleFor(const GolferField& f, int n) {
    // Texts are the field's width plus "!" so writes get cut, and the letter changes with n.
    // Numbers are n+1, never 0, so each write changes some byte. Dates fall on June 10 to 19 at
    // 10:30. Amounts carry four decimals.
    switch (f.kind) {
    case GolferFieldKind::Text:
        return std::string(static_cast<size_t>(f.width), static_cast<char>('a' + n % 26)) + "!";
    case GolferFieldKind::Number:
        return std::to_string(n + 1);
    case GolferFieldKind::Date:
        return "2026061" + std::to_string(n % 10) + "103000";
    case GolferFieldKind::Amount:
        return "-" + std::to_string(n) + ".0125";
    }
    return "";
}

TEST(GolferFields, EachFieldWritesOnlyItsOwnBytesAndSurvivesTheFile) {
    const auto& fields = golferFields();
    std::set<std::string> keys;
    // A repeated key would make lookups by key ambiguous, so every insert must be new.
    for (const GolferField& f : fields)
        EXPECT_TRUE(keys.insert(f.key).second) << "duplicate key " << f.key;

    GolferRecord g;
    Bytes before = g.encode();
    // Each set is compared with the record's previous encoding. At least one byte must change and
    // no more than the field's width, so a field written at a wrong offset or over its neighbour
    // fails here.
    for (size_t i = 0; i < fields.size(); ++i) {
        const GolferField& f = fields[i];
        const std::string value = sampleFor(f, static_cast<int>(i));
        ASSERT_TRUE(f.set(g, value)) << f.key;
        Bytes after = g.encode();
        size_t changed = 0;
        for (size_t b = 0; b < after.size(); ++b)
            changed += after[b] != before[b];
        EXPECT_GE(changed, 1u) << f.key;
        EXPECT_LE(changed, static_cast<size_t>(f.width)) << f.key << " wrote outside its width";
        before = after;
    }
    // Read back from the bytes the golfer file would hold.
    GolferRecord back = GolferRecord::decode(g.encode());
    for (size_t i = 0; i < fields.size(); ++i) {
        const GolferField& f = fields[i];
        std::string expected = sampleFor(f, static_cast<int>(i));
        // Text samples were one byte too long, so only the width survives the round trip.
        if (f.kind == GolferFieldKind::Text) expected.resize(static_cast<size_t>(f.width));
        EXPECT_EQ(f.get(back), expected) << f.key;
    }
}

TEST(GolferFields, KindsAndTypedValues) {
    GolferRecord g;
    const GolferField* due = golferField("DueDate");
    const GolferField* amount = golferField("MiscC3");
    const GolferField* id = golferField("IDNum");
    const GolferField* phone = golferField("HomePhone");
    ASSERT_TRUE(due && amount && id && phone);
    EXPECT_EQ(golferField("homephone"), nullptr); // keys compare exactly
    EXPECT_EQ(phone->width, 20);

    EXPECT_TRUE(phone->set(g, "555-0100"));
    // The text is space-filled to the 20-byte width.
    EXPECT_EQ(g.HomePhone, "555-0100            ");

    EXPECT_EQ(due->get(g), ""); // never set
    ASSERT_TRUE(due->set(g, "20260615000000"));
    EXPECT_EQ(due->date(g), dateFromParts(2026, 6, 15));
    EXPECT_EQ(due->get(g), "20260615000000");

    ASSERT_TRUE(amount->set(g, "12.5"));
    // Amounts are stored in ten-thousandths: 12.5 becomes 125000 and reads back with four
    // decimals. A stored -1 therefore reads as -0.0001.
    EXPECT_EQ(g.MiscC3, 125000);
    EXPECT_EQ(amount->amount(g), 125000);
    EXPECT_EQ(amount->get(g), "12.5000");
    g.MiscC3 = -1;
    EXPECT_EQ(amount->get(g), "-0.0001");

    struct Refused {
        const char* key;
        const char* text;
    };
    // The refused cases include text that is not a number, values out of the field's range, an
    // impossible month, more than four decimals, a comma, and a lone point.
    const Refused refused[] = {
        {"IDNum", "12x"},
        {"IDNum", "3000000000"},
        {"IDNum", ""},
        {"GroupNumber", "256"},
        {"GroupNumber", "-1"},
        {"TotalScores", "40000"},
        {"DueDate", "20261315000000"},
        {"DueDate", "tomorrow"},
        {"MiscC1", "1.00001"},
        {"MiscC1", "1,5"},
        {"MiscC1", "."},
    };
    for (const Refused& r : refused) {
        const GolferField* f = golferField(r.key);
        ASSERT_NE(f, nullptr) << r.key;
        GolferRecord fresh;
        EXPECT_FALSE(f->set(fresh, r.text)) << r.key << " took '" << r.text << "'";
        // A refused value must leave every byte of the record as in a default one.
        EXPECT_EQ(fresh.encode(), GolferRecord{}.encode()) << r.key << " changed on refusal";
    }
}

} // namespace
} // namespace bw
