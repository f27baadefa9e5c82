// Several files replaced as one (FileSetReplacer, StagedFiles): until every one is
// in place the targets keep their old content, and when one cannot be put in place
// those already replaced get their old content back, or go when they were new.
// A folder standing where a target should be makes that target's rename fail.
#include "common/file_set_replacer.h"
#include "common/files.h"
#include "common/io_failure.h"
#include "common/staged_files.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace bw::test {
namespace {

struct SetCase {
    const char* name;
    bool blockLast; // the last target is a folder: its rename fails
};

class FileSets : public ::testing::TestWithParam<SetCase> {
  protected:
    TempFolder dir{"filesets"};
    std::string a = dir.path() + "A.INX", b = dir.path() + "B.INX", c = dir.path() + "C.INX";
    void SetUp() override {
        ASSERT_TRUE(writeWholeFile(a, "old a"));
        // b is new; c is a folder when the case blocks it.
        if (GetParam().blockLast) {
            ASSERT_EQ(::mkdir(c.c_str(), 0755), 0);
        }
        clearIoFailure();
    }
    void expectResult(bool committed) {
        if (GetParam().blockLast) {
            EXPECT_FALSE(committed);
            EXPECT_EQ(readWholeFile(a), "old a");
            EXPECT_FALSE(FileExists(b)) << "a new file goes again";
            ASSERT_TRUE(lastIoFailure());
            EXPECT_EQ(lastIoFailure()->path, c);
            // No temporary file is left.
            EXPECT_TRUE(listFiles(dir.path(), "*~").empty());
        } else {
            EXPECT_TRUE(committed);
            EXPECT_EQ(readWholeFile(a), "new a");
            EXPECT_EQ(readWholeFile(b), "new b");
            EXPECT_EQ(readWholeFile(c), "new c");
            EXPECT_TRUE(listFiles(dir.path(), "*~").empty());
        }
    }
};

TEST_P(FileSets, FileSetReplacerReplacesAllOrNone) {
    FileSetReplacer files;
    files.file(a).write("new a");
    files.file(b).write("new b");
    files.file(c).write("new c");
    EXPECT_EQ(readWholeFile(a), "old a") << "nothing changes before commit";
    EXPECT_TRUE(files.ok());
    expectResult(files.commit());
}

TEST_P(FileSets, StagedFilesReplaceAllOrNone) {
    bool committed = false;
    {
        StagedFiles files;
        for (const auto& [target, text] : {std::pair{a, "new a"}, {b, "new b"}, {c, "new c"}})
            ASSERT_TRUE(writeFileInPlace(files.stage(target), text));
        EXPECT_EQ(files.stage(a), a + ".new~") << "a target is staged once";
        EXPECT_EQ(readWholeFile(a), "old a");
        committed = files.commit();
    } // the old files' second names go
    expectResult(committed);
}

INSTANTIATE_TEST_SUITE_P(Cases, FileSets,
                         ::testing::Values(SetCase{"Clean", false}, SetCase{"LastBlocked", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StagedFiles, UndoAfterCommitAndDiscardBeforeIt) {
    TempFolder dir("staged");
    const std::string page = dir.path() + "PAGE0001.TXT", added = dir.path() + "PAGE0002.TXT";
    ASSERT_TRUE(writeWholeFile(page, "old page"));
    {
        StagedFiles files;
        ASSERT_TRUE(writeFileInPlace(files.stage(page), "new page"));
        ASSERT_TRUE(writeFileInPlace(files.stage(added), "added page"));
        ASSERT_TRUE(files.commit());
        EXPECT_EQ(readWholeFile(page), "new page");
        // A later step of the action failed: the old pages come back.
        EXPECT_TRUE(files.undo());
    }
    EXPECT_EQ(readWholeFile(page), "old page");
    EXPECT_FALSE(FileExists(added));
    {
        StagedFiles files;
        ASSERT_TRUE(writeFileInPlace(files.stage(page), "never placed"));
    } // given up: the staged file goes
    EXPECT_EQ(readWholeFile(page), "old page");
    EXPECT_EQ(listFiles(dir.path(), "*").size(), 1u);
}

} // namespace
} // namespace bw::test
