// Writing files over old ones and reading the start of a record.
#include "common/files.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace bw::test {
namespace {

// Each case rewrites the same name: with no old file, over a longer file whose tail must not
// survive, over a shorter one, over one of equal length, and with empty content that must leave an
// empty file.
TEST(WriteFileInPlace, LeavesExactlyTheNewContent) {
    struct Case {
        const char* old; // nullptr: no file yet
        const char* content;
    };
    const Case cases[] = {
        {nullptr, "new page\r\n"},
        {"a much longer old page\r\nwith a second line\r\n", "short\r\n"}, // old tail cut
        {"old", "longer than the old page"},
        {"same", "SAME"},
        {"something", ""},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        const std::string path = folder.path() + "PAGE0001.TXT";
        ::unlink(path.c_str());
        if (c.old) {
            ASSERT_TRUE(writeWholeFile(path, c.old));
        }
        ASSERT_TRUE(writeFileInPlace(path, c.content));
        EXPECT_EQ(readWholeFile(path), std::optional<std::string>(c.content)) << c.content;
    }
}

TEST(WriteFileInPlace, FailsWithoutFolderAndDoesNotFollowALink) {
    TempFolder folder;
    EXPECT_FALSE(writeFileInPlace(folder.path() + "missing/PAGE0001.TXT", "x"));

    const std::string target = folder.path() + "elsewhere.txt";
    ASSERT_TRUE(writeWholeFile(target, "kept"));
    ASSERT_EQ(::symlink(target.c_str(), (folder.path() + "PAGE0001.TXT").c_str()), 0);
    // This link points to a file in the same folder and is still refused, and its target keeps its
    // text.
    EXPECT_FALSE(writeFileInPlace(folder.path() + "PAGE0001.TXT", "page"));
    EXPECT_EQ(readWholeFile(target), std::optional<std::string>("kept"));
}

// Records are numbered from 1, since record 0 fails. readStart gives at most the record's length
// and gives zeros past the end of the file.
TEST(RecordFile, ReadStartGivesTheFirstBytesOfARecord) {
    TempFolder folder;
    RecordFile f;
    ASSERT_TRUE(f.open(folder.path() + "rec.dat", 4));
    ASSERT_TRUE(f.write(1, {1, 2, 3, 4}));
    ASSERT_TRUE(f.write(2, {5, 6, 7, 8}));
    Bytes b;
    ASSERT_TRUE(f.readStart(2, 2, b));
    EXPECT_EQ(b, (Bytes{5, 6}));
    ASSERT_TRUE(f.readStart(1, 99, b)); // never more than the record
    EXPECT_EQ(b, (Bytes{1, 2, 3, 4}));
    ASSERT_TRUE(f.readStart(3, 3, b)); // past the end reads zeros
    EXPECT_EQ(b, (Bytes{0, 0, 0}));
    EXPECT_FALSE(f.readStart(0, 3, b));
}

} // namespace
} // namespace bw::test
