// Definition files with extreme numbers in every numeric field: each must load (or be
// refused), fill a grid, save and load again without any arithmetic overflowing or a
// float reaching an int it does not fit (the sanitizer build aborts on either).
#include "common/lineformat.h"
#include "views/grid_class.h"
#include "views/print_settings.h"
#include "views_fixture.h"

#include <climits>

using namespace bw;
using bw::test::ViewsFixture;

namespace {

const std::string kData = std::string(BRACKWELL_TEST_DATA) + "/views/";

// Whole and fractional values past 32- and 64-bit integer range, plus infinities and NaN. Each
// numeric field of a data file is tried with every one of them.
const char* const kExtremes[] = {
    "2147483647",
    "-2147483648",
    "9223372036854775807",
    "-9223372036854775808",
    "1e308",
    "-1e308",
    "inf",
    "-inf",
    "nan",
    "4294967296.5",
};

// Splits a line at commas outside double quotes.
std::vector<std::string> fieldsOf(const std::string& line) {
    // Starting with one empty field means a line with no commas gives one field, and an empty line
    // gives one empty field. Quote characters stay in the field text, so joined rebuilds the line
    // exactly.
    std::vector<std::string> out(1);
    bool quoted = false;
    for (char c : line) {
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted)
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

std::string joined(const std::vector<std::string>& fields) {
    std::string s;
    for (size_t i = 0; i < fields.size(); ++i)
        s += (i ? "," : "") + fields[i];
    return s;
}

// Quoted text and #...# literals such as #FALSE# are not numbers. Empty fields are skipped, so an
// empty value is never replaced.
bool isNumberField(const std::string& f) {
    return !f.empty() && f[0] != '"' && f[0] != '#';
}

// Every copy of content with one numeric field replaced by one extreme value.
struct Variant {
    std::string content;
    std::string where;
};
// Yields ten variants per numeric field, so a three-number line like 5,0,0 gives thirty. Every
// line is rewritten ending in \r\n. where numbers lines and fields from 1 for failure messages.
std::vector<Variant> variants(const std::string& content) {
    std::vector<std::string> lines = splitLines(content);
    std::vector<Variant> out;
    for (size_t l = 0; l < lines.size(); ++l) {
        std::vector<std::string> fields = fieldsOf(lines[l]);
        for (size_t f = 0; f < fields.size(); ++f) {
            if (!isNumberField(fields[f])) continue;
            for (const char* x : kExtremes) {
                std::vector<std::string> changed = fields;
                changed[f] = x;
                std::string text;
                for (size_t k = 0; k < lines.size(); ++k)
                    text += (k == l ? joined(changed) : lines[k]) + "\r\n";
                out.push_back({text, "line " + std::to_string(l + 1) + " field " +
                                         std::to_string(f + 1) + " = " + x});
            }
        }
    }
    return out;
}

class ExtremeNumbers : public ViewsFixture {
  protected:
    GridEnvironment gridEnv() {
        GridEnvironment e;
        e.measure = &measure;
        e.screenWidth = 12000;
        e.gridWidth = 10000;
        return e;
    }
    // The read result is dereferenced directly, so the named data file must exist.
    std::string fixture(const std::string& name) { return *readWholeFile(kData + name); }
};

} // namespace

// A refused variant is skipped. An accepted one is loaded a second time, so the load count grows
// from the extreme value it read and must stay below INT_MAX. Saving and reloading must then give
// the same column count.
TEST_F(ExtremeNumbers, ViewFilesLoadTwiceAndSaveWithoutOverflow) {
    for (const Variant& v : variants(fixture("Dues List.lt1"))) {
        ASSERT_TRUE(writeWholeFile(env.DataFolder + "X.lt1", v.content));
        GridClass view(*store, gridEnv());
        Sheet grid;
        if (view.LoadGridList("X", &grid, 1) == 0) continue;
        // Loading again counts on from what was read.
        ASSERT_GT(view.LoadGridList("X", &grid, 1), 0) << v.where;
        EXPECT_LT(view.NumTimesListLoaded, INT_MAX) << v.where;
        EXPECT_GE(grid.frozenCols, 0) << v.where;
        ASSERT_TRUE(view.SaveGridList("Y", &grid, 1)) << v.where;
        GridClass back(*store, gridEnv());
        EXPECT_EQ(back.LoadGridList("Y", &grid, 1), view.columnCount()) << v.where;
    }
}

// Each case alters one field in one of the two report files and keeps the other unchanged, since a
// report needs both files to load.
TEST_F(ExtremeNumbers, ReportFilesLoadTwiceAndSaveWithoutOverflow) {
    const std::string rt2 = fixture("Two Up.rt2");
    const std::string rt1 = fixture("Two Up.rt1");
    struct Case {
        std::string rt1, rt2, where;
    };
    std::vector<Case> cases;
    for (const Variant& v : variants(rt1))
        cases.push_back({v.content, rt2, "rt1 " + v.where});
    for (const Variant& v : variants(rt2))
        cases.push_back({rt1, v.content, "rt2 " + v.where});
    for (const Case& c : cases) {
        ASSERT_TRUE(writeWholeFile(env.DataFolder + "X.rt1", c.rt1));
        ASSERT_TRUE(writeWholeFile(env.DataFolder + "X.rt2", c.rt2));
        GridClass report(*store, gridEnv());
        Sheet grid;
        if (report.LoadGridReport("X", &grid) == 0) continue;
        ASSERT_GT(report.LoadGridReport("X", &grid), 0) << c.where;
        EXPECT_LT(report.NumTimesReportLoaded, INT_MAX) << c.where;
        EXPECT_GE(report.ReportBodyRowHeight, 0) << c.where;
        ASSERT_TRUE(report.SaveGridReport("Y", &grid)) << c.where;
        GridClass back(*store, gridEnv());
        EXPECT_EQ(back.LoadGridReport("Y", &grid), report.columnCount()) << c.where;
    }
}

// The load result is ignored because, accepted or not, every margin must end up in 0 to 3. NaN
// fails both comparisons, so a NaN margin fails the check.
TEST_F(ExtremeNumbers, PrintSettingsKeepMarginsInRange) {
    for (const Variant& v : variants(fixture("Dues List.lt2"))) {
        ASSERT_TRUE(writeWholeFile(env.DataFolder + "X.lt2", v.content));
        ViewPrintSettings s;
        loadViewPrintSettings(env.DataFolder + "X.lt2", "X", s);
        for (double m : s.margins)
            EXPECT_TRUE(m >= 0 && m <= 3) << v.where << ": " << m;
        EXPECT_TRUE(saveViewPrintSettings(env.DataFolder + "Y.lt2", s)) << v.where;
    }
    for (const Variant& v : variants(fixture("Two Up.rt3"))) {
        ASSERT_TRUE(writeWholeFile(env.DataFolder + "X.rt3", v.content));
        ReportPrintSettings s;
        loadReportPrintSettings(env.DataFolder + "X.rt3", s);
        for (double m : s.margins)
            EXPECT_TRUE(m >= 0 && m <= 3) << v.where << ": " << m;
        EXPECT_TRUE(saveReportPrintSettings(env.DataFolder + "Y.rt3", s)) << v.where;
    }
}
