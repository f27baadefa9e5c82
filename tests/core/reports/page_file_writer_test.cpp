// The page file writer: every file written whole and in order, failures reported,
// nothing left unwritten when it is finished or destroyed.
#include "report_fixture.h"
#include "reports/page_file_writer.h"

#include <gtest/gtest.h>

namespace bw::testing {
namespace {

std::string pageName(int n) {
    return "PAGE" + std::to_string(1000 + n) + ".TXT";
}

TEST(PageFileWriter, WritesMoreFilesThanItQueues) {
    TempFolder folder;
    PageFileWriter writer(8);
    for (int n = 1; n <= 100; ++n)
        writer.write(folder.path + pageName(n), std::string(static_cast<size_t>(n), 'x'));
    writer.write(folder.path + pageName(1), "last write wins"); // the same file again
    EXPECT_TRUE(writer.finish());
    EXPECT_EQ(folder.read(pageName(1)), "last write wins");
    for (int n = 2; n <= 100; ++n)
        ASSERT_EQ(folder.read(pageName(n)), std::string(static_cast<size_t>(n), 'x')) << n;
}

TEST(PageFileWriter, AFailedFileIsReportedAndTheOthersAreWritten) {
    TempFolder folder;
    PageFileWriter writer;
    writer.write(folder.path + pageName(1), "one");
    writer.write(folder.path + "missing/" + pageName(2), "two");
    writer.write(folder.path + pageName(3), "three");
    EXPECT_FALSE(writer.finish());
    EXPECT_EQ(folder.read(pageName(1)), "one");
    EXPECT_EQ(folder.read(pageName(3)), "three");
    // Writing goes on after finish(); the failure stays reported.
    writer.write(folder.path + pageName(4), "four");
    EXPECT_FALSE(writer.finish());
    EXPECT_EQ(folder.read(pageName(4)), "four");
}

TEST(PageFileWriter, DestroyingWaitsForQueuedFiles) {
    TempFolder folder;
    {
        PageFileWriter writer(2);
        for (int n = 1; n <= 5; ++n)
            writer.write(folder.path + pageName(n), "page");
    }
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(folder.read(pageName(n)), "page") << n;
    PageFileWriter unused; // never started: nothing to wait for
    EXPECT_TRUE(unused.finish());
}

} // namespace
} // namespace bw::testing
