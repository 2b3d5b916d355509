// vistaro-cli when the sync fails or the file is swapped: the failure is reported, the file is
// left or put back as it was, and the next file still goes.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "cli_fixture.h"
#include "platform/posix/cli_file_seams.h"
#include "platform/posix/file_sync_seams.h"

namespace {

class CliFaultTest : public testing::Test {
  protected:
    void TearDown() override {
        win32_test::set_data_sync({});
        win32_test::set_file_identity_check({});
        win32_test::set_field_write({});
    }

    FixtureFolder folder_;
};

bool same_file(const char* path, std::FILE* stream) {
    struct stat open_file {};
    struct stat named_file {};
    return fstat(fileno(stream), &open_file) == 0 && stat(path, &named_file) == 0 &&
           open_file.st_ino == named_file.st_ino && open_file.st_dev == named_file.st_dev;
}

TEST_F(CliFaultTest, FileSwappedBeforeTheWriteIsLeftAlone) {
    const Bytes original = typical_file(5);
    const Bytes replacement = typical_file(6);
    const std::string path = folder_.make_file("swapped.wlp", original);
    const std::string other = folder_.make_file("other.wlp", replacement);
    // Another program renames its file over the one opened, between the open and the write.
    win32_test::set_file_identity_check([&](const char* named, std::FILE* stream) {
        std::rename(other.c_str(), named);
        return same_file(named, stream);
    });

    const CliRun run = run_cli_captured({"set", "--sun-position", "1", path});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "vistaro-cli: " + path + ": File write error (the file was replaced or moved)\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(first_difference(read_file(path), replacement), -1);
}

struct SyncFault {
    const char* what;
    int failing_syncs;  // the first this many syncs fail with EIO
    bool identity_lost_after_sync;
    const char* message;
};

// clang-format off
const SyncFault kSyncFaults[] = {
    {"sync fails, the put-back syncs", 1, false,
     "File write error (Input/output error); the fields were put back as they were"},
    {"sync fails, so does the put-back's", 2, false,
     "File write error (Input/output error); putting the fields back failed too "
     "(Input/output error)"},
    {"file swapped during the write", 0, true,
     "File write error (the file was replaced or moved while writing); the fields were put back "
     "as they were"},
};
// clang-format on

TEST_F(CliFaultTest, FailureAfterTheWriteStartedPutsTheFieldsBackAndGoesOn) {
    for (const SyncFault& fault : kSyncFaults) {
        SCOPED_TRACE(fault.what);
        const Bytes first = typical_file(7);
        const Bytes second = typical_file(8);
        const std::string first_path = folder_.make_file("first.wlp", first);
        const std::string second_path = folder_.make_file("second.wlp", second);
        int syncs = 0;
        win32_test::set_data_sync([&](std::FILE*) {
            if (++syncs <= fault.failing_syncs) {
                errno = EIO;
                return -1;
            }
            return 0;
        });
        int identity_checks = 0;
        win32_test::set_file_identity_check([&](const char* path, std::FILE* stream) {
            // The second check of the first file is the one after its sync.
            return !(fault.identity_lost_after_sync && ++identity_checks == 2) &&
                   same_file(path, stream);
        });

        const CliRun run = run_cli_captured(
            {"set", "--sun-position", "1", "--panorama-file", "S1.bmp", first_path, second_path});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "vistaro-cli: " + first_path + ": " + fault.message + "\n");
        EXPECT_EQ(run.out, second_path + "\t0\t45\tS1.bmp\t180.000\t0.250\n");
        // The put-back writes the old bytes even when its sync fails.
        EXPECT_EQ(first_difference(read_file(first_path), first), -1);
        Bytes second_after = second;
        put_single_bits(&second_after, wlp::kSunPosition, 0x3C8EFA35);
        put_name(&second_after, "S1.bmp");
        EXPECT_EQ(first_difference(read_file(second_path), second_after), -1);
        win32_test::set_data_sync({});
        win32_test::set_file_identity_check({});
    }
}

struct MidwayFault {
    long fail_write_at;  // the offset whose write fails with ENOSPC
    bool fail_once;      // else the put-back's write there fails too
    const char* message;
};

// clang-format off
const MidwayFault kMidwayFaults[] = {
    // The sun position is written, then the name fails: the sun position is put back.
    {359, true, "File write error (No space left on device); the fields were put back as they were"},
    // The same, and the name fails again in the put-back, which still puts the rest back.
    {359, false, "File write error (No space left on device); putting the fields back failed too "
                 "(No space left on device)"},
    // The last named field fails after two were written.
    {842, true, "File write error (No space left on device); the fields were put back as they were"},
};
// clang-format on

TEST_F(CliFaultTest, AWriteFailingMidwayPutsBackTheFieldsAlreadyWritten) {
    for (const MidwayFault& fault : kMidwayFaults) {
        SCOPED_TRACE(fault.message);
        const Bytes original = typical_file(12);
        const std::string path = folder_.make_file("midway.wlp", original);
        long fail_at = fault.fail_write_at;
        std::vector<long> written_at;
        win32_test::set_field_write([&](int fd, const void* bytes, std::size_t length, off_t at) {
            written_at.push_back(static_cast<long>(at));
            if (at == fail_at) {
                if (fault.fail_once) {
                    fail_at = -1;
                }
                errno = ENOSPC;
                return static_cast<ssize_t>(-1);
            }
            return pwrite(fd, bytes, length, at);
        });

        const CliRun run = run_cli_captured({"set", "--sun-position", "1", "--panorama-file",
                                             "S1.bmp", "--sizing-factor", "2", path});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "vistaro-cli: " + path + ": " + fault.message + "\n");
        EXPECT_EQ(run.out, "");
        // Nothing was written but at the named fields, and every field is back as it was: the
        // one that failed was never changed.
        for (const long at : written_at) {
            EXPECT_TRUE(at == 950 || at == 359 || at == 842) << at;
        }
        EXPECT_EQ(first_difference(read_file(path), original), -1);
    }
}

}  // namespace
