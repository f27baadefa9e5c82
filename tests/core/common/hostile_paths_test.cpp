// Deleting and writing where folder names hold wildcard characters and where links
// have been planted at the paths the writers use.
#include "common/files.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace bw::test {
namespace {

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool isLink(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

void touch(const std::string& path, const std::string& content = "x") {
    ASSERT_TRUE(writeWholeFile(path, content)) << path;
}

// A folder whose name holds "?" or "*" beside the folder those characters would
// match or collapse to: deleting in the first must never reach the second.
TEST(DeleteFilesInOddFolders, TouchOnlyTheNamedFolder) {
    struct Case {
        const char* folder;
        const char* sibling; // what the folder name becomes with its wildcards dropped
        const char* file;
        int literal;
        const char* pattern; // deleted path's last part (file when null)
    };
    const Case cases[] = {
        {"club?data/", "clubdata/", "CLUB.bw5", 1, nullptr},
        {"club*data/", "clubdata/", "BWrepair.dat", 1, nullptr},
        {"?/", "/", "CLUB.bwg", 1, nullptr},
        {"club?data/", "clubXdata/", "PAGE1.TXT", 0, "PAGE*.TXT"},
        {"a*b/", "ab/", "x.lt1", 0, "*.lt1"},
    };
    for (const Case& c : cases) {
        TempFolder root;
        const std::string own = root.path() + c.folder, other = root.path() + c.sibling;
        ASSERT_TRUE(makeFolder(own));
        ASSERT_TRUE(makeFolder(other));
        touch(own + c.file);
        touch(other + c.file);
        const std::string target = own + (c.pattern ? c.pattern : c.file);
        EXPECT_EQ(DeleteFiles(target, c.literal), 0) << c.folder << c.file;
        EXPECT_FALSE(exists(own + c.file)) << c.folder << c.file;
        EXPECT_TRUE(exists(other + c.file)) << c.sibling << c.file;
    }
}

TEST(DeleteFilesInOddFolders, ALiteralNameDeletesOneEntry) {
    TempFolder root;
    const std::string d = root.path();
    touch(d + "ab.dat");
    touch(d + "axb.dat");
    EXPECT_EQ(DeleteFiles(d + "a?b.dat", 1), 0); // the name less its wildcards
    EXPECT_FALSE(exists(d + "ab.dat"));
    EXPECT_TRUE(exists(d + "axb.dat"));
    EXPECT_EQ(DeleteFiles(d + "ab.dat", 1), -1); // gone: reported
    EXPECT_EQ(DeleteFiles(d, 1), -1);            // no name: nothing deleted
    ASSERT_TRUE(makeFolder(d + "sub"));
    EXPECT_EQ(DeleteFiles(d + "sub", 1), -1); // a folder is not deleted

    // A link is removed itself; its target stays.
    touch(d + "target");
    ASSERT_EQ(::symlink((d + "target").c_str(), (d + "link").c_str()), 0);
    EXPECT_EQ(DeleteFiles(d + "link", 1), 0);
    EXPECT_FALSE(exists(d + "link"));
    EXPECT_TRUE(exists(d + "target"));
}

// Links planted where the whole-file writer works: at the old fixed temporary name,
// at the file itself pointing out of the folder, dangling, and pointing to a file of
// the same folder (kept working).
TEST(WriteWholeFileWithLinks, NeverWritesThroughALinkOutOfItsFolder) {
    struct Case {
        const char* name;
        const char* linkAt;  // relative to the folder
        bool outside;        // link target outside the folder
        bool dangling;       // target missing
        bool written;        // writeWholeFile succeeds
        bool targetGetsText; // the link's target holds the new text afterwards
    };
    const Case cases[] = {
        {"old temporary name", "scores.csv.tmp~", true, false, true, false},
        {"file links outside", "scores.csv", true, false, false, false},
        {"file links outside, dangling", "scores.csv", true, true, false, false},
        {"file links inside", "scores.csv", false, false, true, true},
        {"file links inside, dangling", "scores.csv", false, true, false, false},
    };
    for (const Case& c : cases) {
        TempFolder outside("outside"), folder("folder");
        const std::string target = (c.outside ? outside.path() : folder.path()) + "victim.txt";
        if (!c.dangling) touch(target, "precious");
        const std::string link = folder.path() + c.linkAt;
        ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0) << c.name;

        const std::string path = folder.path() + "scores.csv";
        EXPECT_EQ(writeWholeFile(path, "new"), c.written) << c.name;
        if (c.targetGetsText) {
            EXPECT_EQ(readWholeFile(target), std::optional<std::string>("new")) << c.name;
            EXPECT_TRUE(isLink(path)) << c.name << ": the link is kept";
        } else if (c.dangling) {
            EXPECT_FALSE(exists(target)) << c.name << ": nothing made at the target";
        } else {
            EXPECT_EQ(readWholeFile(target), std::optional<std::string>("precious")) << c.name;
        }
        if (c.written && !c.targetGetsText) {
            EXPECT_FALSE(isLink(path)) << c.name;
            EXPECT_EQ(readWholeFile(path), std::optional<std::string>("new")) << c.name;
        }
        EXPECT_EQ(linkRefusal(path).has_value(), !c.written) << c.name;
        const bool plantedTemp = std::string(c.linkAt).ends_with(".tmp~");
        EXPECT_EQ(listFiles(folder.path(), "*.tmp~").size(), plantedTemp ? 1u : 0u)
            << c.name << ": no temporary file left";
    }
}

TEST(WriteWholeFileWithLinks, KeepsTheFilesPermissions) {
    TempFolder folder;
    const std::string path = folder.path() + "BWDataConfig.xml";
    touch(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    ASSERT_TRUE(writeWholeFile(path, "new"));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(RecordFileWithLinks, RefusesLinksOutOfItsFolder) {
    struct Case {
        const char* name;
        bool outside, dangling, opens;
    };
    const Case cases[] = {
        {"outside", true, false, false},
        {"outside, dangling", true, true, false},
        {"inside", false, false, true},
        {"inside, dangling", false, true, false},
    };
    for (const Case& c : cases) {
        TempFolder outside("outside"), folder("folder");
        const std::string target = (c.outside ? outside.path() : folder.path()) + "victim.bwg";
        if (!c.dangling) touch(target, std::string(4, 'v'));
        const std::string path = folder.path() + "CLUB.bwg";
        ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
        RecordFile f;
        EXPECT_EQ(f.open(path, 4, true), c.opens) << c.name;
        if (c.opens) {
            ASSERT_TRUE(f.write(2, {1, 2, 3, 4}));
            f.close();
            EXPECT_EQ(readWholeFile(target)->size(), 8u) << c.name;
        } else if (c.dangling) {
            EXPECT_FALSE(exists(target)) << c.name;
        } else {
            EXPECT_EQ(readWholeFile(target), std::optional<std::string>("vvvv")) << c.name;
        }
    }
}

} // namespace
} // namespace bw::test
