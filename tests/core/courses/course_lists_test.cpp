/*
 * Tests how the course library builds its pick lists: fixed 80-character away-course entries,
 * name-plus-number course entries, index files of 16-bit little-endian values read back through
 * LoadCourseList, and tee lists built from the working record. The fixture gives each test a fresh
 * temporary folder and opens the course file in SetUp, so courses appended there are numbered from
 * 1 in the order they are added. Index files are written and read raw here, so their layout is
 * checked without going through the library.
 */
#include "courses/course_library.h"

#include "common/files.h"
#include "common/text.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace bw {
namespace {

// Clears the record first so every other field holds new-course defaults, then pads the name to
// its 30-character field and makes tee 1 active. The tests pass 18, 9 or -9 as holes, and
// liveCourses later shows 9 as "9F" and -9 as "9B".
CourseRecord course(const std::string& name, int holes) {
    CourseRecord c;
    c.clearAsNewCourse("");
    c.CourseName = padRight(name, 30);
    c.CourseHoles = static_cast<int16_t>(holes);
    c.setTeeActive(1, 1);
    return c;
}

std::string spaces(size_t n) {
    return std::string(n, ' ');
}

// An index file written by hand: count, then course numbers.
void writeIndex(const std::string& path, std::vector<int16_t> records) {
    // Each value goes out low byte first, two bytes per value, with no header, so callers put the
    // count in the first element themselves.
    std::string bytes;
    for (int16_t v : records) {
        bytes += static_cast<char>(v & 0xFF);
        bytes += static_cast<char>((v >> 8) & 0xFF);
    }
    // An ASSERT inside a void helper returns only from the helper, so the calling test keeps
    // running after a failed write.
    ASSERT_TRUE(writeWholeFile(path, bytes));
}

// Reverses writeIndex by pairing bytes low byte first. A missing file gives an empty vector, and
// the i + 1 bound drops an odd final byte. The uint8_t casts stop a byte above 0x7F from
// sign-extending before the OR.
std::vector<int16_t> readIndex(const std::string& path) {
    auto bytes = readWholeFile(path);
    std::vector<int16_t> out;
    if (!bytes) return out;
    for (size_t i = 0; i + 1 < bytes->size(); i += 2)
        out.push_back(static_cast<int16_t>(static_cast<uint8_t>((*bytes)[i]) |
                                           (static_cast<uint8_t>((*bytes)[i + 1]) << 8)));
    return out;
}

// Members are built in declaration order, so dir exists before lib is given its path. A failed
// open in SetUp ends the test before its body runs.
class CourseListTest : public ::testing::Test {
  protected:
    test::TempFolder dir;
    CourseLibrary lib{dir.path()};
    void SetUp() override { ASSERT_TRUE(lib.OpenCourseFile()); }
};

// Every form is exactly 80 characters. The nine-hole and generic forms end in "00000 " with a
// trailing space, and hole counts other than 18 or 9, such as 0 or 27, fall back to the generic
// form.
TEST(CoursePickList, AwayCourseEntriesAreExact) {
    const std::string e18 = ".(Rating\\Slope)   18 Hole away course" + spaces(38) + "00000";
    const std::string e9 = ".(Rating\\Slope)   9 Hole away course" + spaces(38) + "00000 ";
    const std::string eAll = ".(Rating\\Slope)   Away course" + spaces(45) + "00000 ";
    EXPECT_EQ(CourseLibrary::awayCourseEntry(18), e18);
    EXPECT_EQ(CourseLibrary::awayCourseEntry(9), e9);
    EXPECT_EQ(CourseLibrary::awayCourseEntry(0), eAll);
    EXPECT_EQ(CourseLibrary::awayCourseEntry(27), eAll);
    EXPECT_EQ(e18.size(), 80u);
    EXPECT_EQ(e9.size(), 80u);
    // The nine-hole entry's last five characters are "0000 ": still course 0.
    EXPECT_EQ(CourseLibrary::courseNumberOfEntry(e9), 0);
    // The generic entry also ends in a space, yet it still parses as course 0.
    EXPECT_EQ(CourseLibrary::courseNumberOfEntry(eAll), 0);
}

// A course entry is the name padded or cut to 75 characters, then the number zero-padded to five
// digits. The 21-character name here gets 54 spaces and then "00012".
TEST(CoursePickList, CourseEntriesCarryTheirNumber) {
    const std::string name = "Heron Creek Golf Club";
    std::string e = CourseLibrary::courseListEntry(padRight(name, 30), 12);
    EXPECT_EQ(e, name + spaces(75 - name.size()) + "00012");
    EXPECT_EQ(CourseLibrary::courseNumberOfEntry(e), 12);
    // A name longer than 75 is cut so the number stays last.
    std::string longName(90, 'x');
    EXPECT_EQ(CourseLibrary::courseListEntry(longName, 32767), std::string(75, 'x') + "32767");
    // The number parser also accepts a short string, and it reads an empty one as 0.
    EXPECT_EQ(CourseLibrary::courseNumberOfEntry("12"), 12);
    EXPECT_EQ(CourseLibrary::courseNumberOfEntry(""), 0);
    // The tee number comes from the entry's last character, after the abbreviation.
    EXPECT_EQ(CourseLibrary::teeNumberOfEntry("White    71.2/125" + spaces(61) + "W3"), 3);
    EXPECT_EQ(CourseLibrary::teeNumberOfEntry(""), 0);
}

// The returned count leaves out the away entry, so a missing index gives 0 even though the list
// holds one entry.
TEST_F(CourseListTest, MissingIndexGivesOnlyTheAwayCourse) {
    lib.appendCourse(course("Alpha", 18));
    EXPECT_EQ(lib.LoadCourseList(18), 0);
    ASSERT_EQ(lib.courseList().size(), 1u);
    EXPECT_EQ(lib.courseList()[0], CourseLibrary::awayCourseEntry(18));
}

// Course 6 is deleted before the rebuild, so it must appear in no index.
TEST_F(CourseListTest, SameNameCoursesListNineFrontThenNineBackThenEighteen) {
    lib.appendCourse(course("Millbrook", 18));     // 1
    lib.appendCourse(course("Zephyr Hills", 9));   // 2
    lib.appendCourse(course("Millbrook", -9));     // 3
    lib.appendCourse(course("millbrook", 9));      // 4: same name in lower case
    lib.appendCourse(course("Alder Run", -9));     // 5
    lib.appendCourse(course("Deleted Downs", 18)); // 6
    lib.deleteCourse(6);
    ASSERT_TRUE(lib.RebuildIndexes());

    // The first value is the count, then course numbers sorted by name without regard to case. The
    // three Millbrook courses order as nine-hole (4), back nine (3), then eighteen (1), and the
    // lower-case name sorts among them.
    EXPECT_EQ(readIndex(lib.indexFilePath(0)), (std::vector<int16_t>{5, 5, 4, 3, 1, 2}));
    // The nine-hole index takes both 9 and -9 courses: count 4, then 5, 4, 3, 2.
    EXPECT_EQ(readIndex(lib.indexFilePath(9)), (std::vector<int16_t>{4, 5, 4, 3, 2}));
    EXPECT_EQ(readIndex(lib.indexFilePath(18)), (std::vector<int16_t>{1, 1}));

    // The list puts the away entry at 0, so the five courses sit at 1..5. Each name is padded to
    // 75 characters, so "Alder Run" (9 characters) gets 66 spaces.
    ASSERT_EQ(lib.LoadCourseList(0), 5);
    const auto& all = lib.courseList();
    EXPECT_EQ(all[1], "Alder Run" + spaces(66) + "00005");
    EXPECT_EQ(all[2], "millbrook" + spaces(66) + "00004");
    EXPECT_EQ(CourseLibrary::courseNumberOfEntry(all[3]), 3);
    EXPECT_EQ(all[4], "Millbrook" + spaces(66) + "00001");
    EXPECT_EQ(all[5], "Zephyr Hills" + spaces(63) + "00002");

    // The rows leave out the away entry but keep the list order, so rows 1..3 are the nine,
    // back-nine and eighteen-hole Millbrook courses.
    auto rows = lib.liveCourses();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1].holes, "9F");
    EXPECT_EQ(rows[2].holes, "9B");
    EXPECT_EQ(rows[3].holes, "18");
    // No temporary file is left beside the indexes.
    EXPECT_EQ(listFiles(dir.path(), "*").size(), 4u);
}

// The first value in each index is its count. A count larger than the entries present, a negative
// count, a count smaller than the entries present, and entries naming no live course (0, -3, 99)
// must each list only what the file actually holds.
TEST_F(CourseListTest, UntrustedIndexFilesNeverReadPastTheirEntries) {
    lib.appendCourse(course("Alpha", 18));
    lib.appendCourse(course("Bravo", 18));
    struct Case {
        const char* what;
        std::vector<int16_t> records;
        std::vector<int> listed;
    };
    const Case cases[] = {
        {"count far above the entries", {30000, 2, 1}, {2, 1}},
        {"negative count", {-7, 1, 2}, {}},
        {"count one short", {1, 2, 1}, {2}},
        {"entries naming no course", {4, 1, 0, -3, 99}, {1}},
        {"empty file", {}, {}},
    };
    for (const Case& c : cases) {
        writeIndex(lib.indexFilePath(18), c.records);
        // Each case rewrites the same index file, so every load sees only that case's bytes.
        int n = lib.LoadCourseList(18);
        std::vector<int> got;
        for (size_t i = 1; i < lib.courseList().size(); ++i)
            got.push_back(CourseLibrary::courseNumberOfEntry(lib.courseList()[i]));
        EXPECT_EQ(got, c.listed) << c.what;
        // The return value must match the number of entries listed, and the away entry stays at 0
        // in every case.
        EXPECT_EQ(n, static_cast<int>(c.listed.size())) << c.what;
        EXPECT_EQ(lib.courseList()[0], CourseLibrary::awayCourseEntry(18)) << c.what;
    }
    // An odd trailing byte is ignored.
    ASSERT_TRUE(writeWholeFile(lib.indexFilePath(9), std::string("\x05\x00\x02\x00\x01", 5)));
    // Only the one whole entry after the count is listed, so 1 is returned.
    EXPECT_EQ(lib.LoadCourseList(9), 1);
}

// List 0 holds tee names, list 1 the men's rating and slope, and list 2 the ladies'. The rating is
// formatted as two digits, a point and one digit, and the slope as three digits (9.5 gives "09.5",
// 98 gives "098"). Each entry ends with the abbreviation, or a space when it is blank, then the
// tee slot digit.
TEST_F(CourseListTest, TeeListsFollowTheirFixedForms) {
    CourseRecord c = course("Alpha", 18);
    c.setTeeName(1, "White");
    c.setTeeAbbrev(1, "W");
    c.setRating(1, 0, 71.2f);
    c.setSlope(1, 0, 125);
    c.setRating(1, 1, 76.4f);
    c.setSlope(1, 1, 131);
    c.setTeeActive(3, 1);
    c.setTeeName(3, "Ladies7");
    c.setTeeAbbrev(3, ""); // blank abbreviation
    c.setRating(3, 0, 9.5f);
    c.setSlope(3, 0, 98);
    c.setTeeActive(6, 1); // slot 6 is never offered
    lib.current() = c;

    // Only tees 1 and 3 are counted. Slot 6 is active but not listed.
    ASSERT_EQ(lib.LoadTeeLists(), 2);
    EXPECT_EQ(lib.teeList(0)[0], "White" + spaces(73) + "W1");
    EXPECT_EQ(lib.teeList(1)[0], "White    71.2/125" + spaces(61) + "W1");
    EXPECT_EQ(lib.teeList(2)[0], "White    76.4/131" + spaces(61) + "W1");
    EXPECT_EQ(lib.teeList(0)[1], "Ladies7" + spaces(71) + " 3");
    EXPECT_EQ(lib.teeList(1)[1], "Ladies7  09.5/098" + spaces(61) + " 3");
    // Tee 3 has no ladies' values set, so it shows the cleared defaults: rating 0 and slope 113.
    EXPECT_EQ(lib.teeList(2)[1], "Ladies7  00.0/113" + spaces(61) + " 3");
    for (int which = 0; which < 3; ++which)
        for (const auto& e : lib.teeList(which))
            EXPECT_EQ(e.size(), 80u);
    // Asking for list index 3 gives an empty list.
    EXPECT_TRUE(lib.teeList(3).empty());

    // Course 0 gives a single tee, named "R\S" with "\" as its abbreviation.
    lib.LoadCourse(0, 1);
    ASSERT_EQ(lib.LoadTeeLists(), 1);
    EXPECT_EQ(lib.teeList(1)[0], "R\\S      00.0/113" + spaces(61) + "\\1");
}

// LoadCourseList takes names from the stored file. The unsaved edit stays in current() and does
// not reach the list.
TEST_F(CourseListTest, ListNamesComeFromTheFileNotTheWorkingCopy) {
    lib.appendCourse(course("Alpha", 18));
    lib.RebuildIndexes();
    lib.LoadCourse(1, 1);
    lib.current().CourseName = padRight("Edited but not saved", 30);
    lib.LoadCourseList(0);
    EXPECT_EQ(lib.courseList()[1], "Alpha" + spaces(70) + "00001");
    EXPECT_EQ(trim(lib.current().CourseName), "Edited but not saved");
}

} // namespace
} // namespace bw
