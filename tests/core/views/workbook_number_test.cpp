// Which grid texts a workbook keeps as numbers, and the formats that show them as the
// grid does.
#include "views/workbook_number.h"

#include <gtest/gtest.h>

namespace bw::testing {
namespace {

struct NumberCase {
    const char* text;
    bool number;
    double value;
    const char* format;
};

TEST(WorkbookNumber, GridTextsBecomeNumbersThatLookTheSame) {
    const NumberCase cases[] = {
        {"  12.4", true, 12.4, "0.0"},         // an index, padded as records are
        {"+1.2", true, -1.2, "0.0;+0.0"},      // a plus index is stored negative
        {" +3", true, -3, "0;+0"},             // a plus handicap
        {"18", true, 18, "0"},
        {"-2.5", true, -2.5, "0.0"},           // a real negative keeps its minus
        {"0.0", true, 0, "0.0"},
        {"+0.0", true, 0, "0.0"},              // nothing to show a "+" for
        {"00123", true, 123, "00000"},         // leading zeros stay
        {".5", true, 0.5, "#.0"},
        {"72.125", true, 72.125, "0.000"},
        {"999999999999999", true, 999999999999999.0, "0"},
        {"1234567890123456", false, 0, ""},    // beyond a double's exact digits
        {"12.4*", false, 0, ""},               // marks make it a text
        {"8.1L", false, 0, ""},
        {"12.", false, 0, ""},
        {"1,234", false, 0, ""},
        {"10/02/26", false, 0, ""},
        {"1e3", false, 0, ""},
        {"+", false, 0, ""},
        {"", false, 0, ""},
        {"   ", false, 0, ""},
        {"--1", false, 0, ""},
        {"1 2", false, 0, ""},
    };
    for (const NumberCase& c : cases) {
        const auto n = workbookNumber(c.text);
        ASSERT_EQ(n.has_value(), c.number) << '"' << c.text << '"';
        if (!n) continue;
        EXPECT_DOUBLE_EQ(n->value, c.value) << c.text;
        EXPECT_EQ(n->format, c.format) << c.text;
    }
}

} // namespace
} // namespace bw::testing
