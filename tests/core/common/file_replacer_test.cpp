// A file written piece by piece: the target holds its old content until commit, a
// writer given up leaves nothing behind, and links are followed only inside their folder.
#include "common/file_replacer.h"
#include "common/files.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace bw::test {
namespace {

// The target is read in the middle of writing to show that written text is held apart from it
// until commit. After commit, the mode bits set before writing are still in place.
TEST(FileReplacer, TargetChangesOnlyAtCommit) {
    TempFolder dir("replacer");
    const std::string path = dir.path() + "scores.csv";
    ASSERT_TRUE(writeWholeFile(path, "old"));
    ::chmod(path.c_str(), 0600);
    {
        FileReplacer file(path);
        ASSERT_TRUE(file.ok());
        EXPECT_TRUE(file.write("new "));
        EXPECT_TRUE(file.write("content"));
        EXPECT_EQ(readWholeFile(path), "old");
        EXPECT_TRUE(file.commit());
    }
    EXPECT_EQ(readWholeFile(path), "new content");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u); // the owner's permissions stay

    {
        FileReplacer file(path);
        EXPECT_TRUE(file.write("half of a file"));
    } // given up without commit
    // discard ends this writer early: later writes and commit both return false, and the target
    // keeps the text committed before.
    FileReplacer discarded(path);
    discarded.write("another half");
    discarded.discard();
    EXPECT_FALSE(discarded.write("more"));
    EXPECT_FALSE(discarded.commit());
    EXPECT_EQ(readWholeFile(path), "new content");
    // Only scores.csv remains, so neither the abandoned writer nor the discarded one left a side
    // file in the folder.
    EXPECT_EQ(listFiles(dir.path(), "*").size(), 1u); // no temporary file left
}

TEST(FileReplacer, FollowsLinksOnlyInsideTheirFolder) {
    TempFolder dir("replacer");
    TempFolder elsewhere("replacer-out");
    const std::string inside = dir.path() + "real.txt", outside = elsewhere.path() + "far.txt";
    ASSERT_TRUE(writeWholeFile(inside, "in"));
    ASSERT_TRUE(writeWholeFile(outside, "out"));
    ASSERT_EQ(::symlink(inside.c_str(), (dir.path() + "near.txt").c_str()), 0);
    ASSERT_EQ(::symlink(outside.c_str(), (dir.path() + "away.txt").c_str()), 0);

    // A link to a file in the same folder is followed: the text lands in real.txt, and near.txt
    // stays a link, as the lstat check shows.
    FileReplacer near(dir.path() + "near.txt");
    ASSERT_TRUE(near.write("through the link") && near.commit());
    EXPECT_EQ(readWholeFile(inside), "through the link");
    struct stat st {};
    ASSERT_EQ(::lstat((dir.path() + "near.txt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));

    FileReplacer away(dir.path() + "away.txt");
    // A link that leads out of its folder is refused when the writer is built, so ok is false,
    // write and commit fail, and far.txt keeps its text.
    EXPECT_FALSE(away.ok());
    EXPECT_FALSE(away.write("x"));
    EXPECT_FALSE(away.commit());
    EXPECT_EQ(readWholeFile(outside), "out");

    FileReplacer noFolder(dir.path() + "missing/file.txt");
    EXPECT_FALSE(noFolder.ok());
}

} // namespace
} // namespace bw::test
