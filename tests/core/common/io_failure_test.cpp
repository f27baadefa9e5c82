/*
 * Checks the message built from an IoFailure and the note that keeps the first failure until it is
 * cleared. A full disk or an exceeded quota reads as needing whole megabytes free. Any other error
 * shows the file name followed by the system's error text. Real failed calls from RecordFile and
 * writeWholeFile fill the note with the path and the size. A missing record file opened with false
 * as the last argument leaves the note empty.
 */
#include "common/file_replacer.h"
#include "common/files.h"
#include "common/io_failure.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace bw {
namespace {

struct TextCase {
    const char* name;
    IoFailure failure;
    const char* text;
};

class IoFailureText : public ::testing::TestWithParam<TextCase> {};

TEST_P(IoFailureText, SaysWhatTheUserCanActOn) {
    EXPECT_EQ(ioFailureText(GetParam().failure), GetParam().text);
}

// Only the last part of the path appears. The megabytes are rounded up, with at least 1: 0 and
// 14700 bytes give 1, exactly 1024*1024 gives 1, and 3*1024*1024+1 gives 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, IoFailureText,
    ::testing::Values(
        TextCase{"OneRecord", {"/d/bwdata/CLUB.bws", ENOSPC, 14700},
                 "The disk is full (1 MB free needed) to write CLUB.bws."},
        TextCase{"UnknownSize", {"/d/BWSYSTEM.FIL", ENOSPC, 0},
                 "The disk is full (1 MB free needed) to write BWSYSTEM.FIL."},
        TextCase{"RoundsUp", {"/out/x.csv", ENOSPC, 3 * 1024 * 1024 + 1},
                 "The disk is full (4 MB free needed) to write x.csv."},
        TextCase{"Quota", {"/out/x.csv", EDQUOT, 1024 * 1024},
                 "The disk is full (1 MB free needed) to write x.csv."},
        TextCase{"DeviceError", {"/d/bwdata/CLUB.bw5", EIO, 967}, "CLUB.bw5: Input/output error"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IoFailureNote, KeepsTheFirstFailureUntilCleared) {
    clearIoFailure();
    EXPECT_FALSE(lastIoFailure());
    noteIoFailure("/a/first", EIO, 0);
    noteIoFailure("/a/second", ENOSPC, 10);
    ASSERT_TRUE(lastIoFailure());
    EXPECT_EQ(lastIoFailure()->path, "/a/first");
    clearIoFailure();
    EXPECT_FALSE(lastIoFailure());
}

// Real failed calls, without any hook: the writers name the file they failed on.
TEST(IoFailureNote, WritersNoteTheFileTheyFailedOn) {
    test::TempFolder dir("iofail");
    const std::string path = dir.path() + "CLUB.bwg";
    ASSERT_TRUE(writeWholeFile(path, std::string(8, 'x')));

    clearIoFailure();
    RecordFile readOnly;
    ASSERT_TRUE(readOnly.openForReading(path, 4));
    // A file opened for reading refuses the write. The note holds the path and the 4 bytes of the
    // record that failed, and the file keeps its 8 bytes.
    EXPECT_FALSE(readOnly.write(1, Bytes(4, 1)));
    ASSERT_TRUE(lastIoFailure());
    EXPECT_EQ(lastIoFailure()->path, path);
    EXPECT_EQ(lastIoFailure()->bytesNeeded, 4u);
    EXPECT_EQ(*readWholeFile(path), std::string(8, 'x'));

    clearIoFailure();
    EXPECT_FALSE(writeWholeFile(dir.path() + "no-such-folder/BWSYSTEM.FIL", "abc"));
    ASSERT_TRUE(lastIoFailure());
    EXPECT_EQ(ioFailureText(*lastIoFailure()), "BWSYSTEM.FIL: No such file or directory");

    // A record file that is simply absent is not a write failure.
    clearIoFailure();
    RecordFile absent;
    EXPECT_FALSE(absent.open(dir.path() + "NONE.bw5", 967, false));
    EXPECT_FALSE(lastIoFailure());
    // Leaves no note behind for tests that run later.
    clearIoFailure();
}

} // namespace
} // namespace bw
