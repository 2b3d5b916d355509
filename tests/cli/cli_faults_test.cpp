// vistaro-cli when a read, the sync or a stat fails or the file is swapped: the failure is
// reported, the file is left or put back as it was, and the next file still goes.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "platform/posix/file_access_seams.h"

namespace {

class CliFaultTest : public testing::Test {
  protected:
    void TearDown() override {
        win32_test::set_positional_read({});
        win32_test::set_file_status({});
        win32_test::set_data_sync({});
        win32_test::set_file_identity_check({});
        win32_test::set_positional_write({});
    }

    FixtureFolder folder_;
};

bool same_file(const char* path, int descriptor) {
    struct stat open_file {};
    struct stat named_file {};
    return fstat(descriptor, &open_file) == 0 && stat(path, &named_file) == 0 &&
           open_file.st_ino == named_file.st_ino && open_file.st_dev == named_file.st_dev;
}

TEST_F(CliFaultTest, FileSwappedBeforeTheWriteIsLeftAlone) {
    const Bytes original = typical_file(5);
    const Bytes replacement = typical_file(6);
    const std::string path = folder_.make_file("swapped.wlp", original);
    const std::string other = folder_.make_file("other.wlp", replacement);
    // Another program renames its file over the one opened, between the open and the write.
    win32_test::set_file_identity_check([&](const char* named, int descriptor) {
        std::rename(other.c_str(), named);
        return same_file(named, descriptor);
    });

    const CliRun run = run_cli_captured({"set", "--sun-position", "1", path});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "vistaro-cli: " + path + ": File write error (the file was replaced or moved)\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(first_difference(read_file(path), replacement), -1);
}

// A name that leads nowhere any more is a file moved away, not a failed call: stat's ENOENT.
TEST_F(CliFaultTest, FileMovedAwayBeforeTheWriteIsLeftAlone) {
    const Bytes original = typical_file(7);
    const std::string path = folder_.make_file("moving.wlp", original);
    const std::string moved = (folder_.path() / "moved.wlp").string();
    win32_test::set_file_status([&](const char* named, int descriptor, struct stat* status) {
        if (named != nullptr) {
            std::rename(named, moved.c_str());
        }
        return named == nullptr ? fstat(descriptor, status) : stat(named, status);
    });

    const CliRun run = run_cli_captured({"set", "--sun-position", "1", path});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "vistaro-cli: " + path + ": File write error (the file was replaced or moved)\n");
    EXPECT_EQ(first_difference(read_file(moved), original), -1);
}

TEST_F(CliFaultTest, FileCutShortBeforeTheWriteIsRefusedAndNotExtended) {
    const Bytes original = typical_file(9);
    const std::string path = folder_.make_file("cut.wlp", original);
    // Another program cuts the file between set's read and its write.
    win32_test::set_file_identity_check([&](const char* named, int descriptor) {
        EXPECT_EQ(truncate(named, 900), 0);
        return same_file(named, descriptor);
    });

    const CliRun run = run_cli_captured({"set", "--sizing-factor", "2", path});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "vistaro-cli: " + path + ": File too short for a wlp file\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(read_file(path), Bytes(original.begin(), original.begin() + 900));
}

// Puts the paths in place of {file} and {ref}.
std::vector<std::string> with_paths(std::vector<std::string> arguments, const std::string& file,
                                    const std::string& ref) {
    for (std::string& argument : arguments) {
        argument = argument == "{file}" ? file : argument == "{ref}" ? ref : argument;
    }
    return arguments;
}

struct ReadFault {
    const char* what;
    std::vector<std::string> arguments;
    int failing_read;  // the read of the fields, counted from 1, that fails with EIO
    int status;
    bool names_ref;  // the message names REF rather than FILE
    bool json;       // the error is on standard output too, as a JSON line
};

// clang-format off
const ReadFault kReadFaults[] = {
    {"show", {"show", "{file}"}, 1, 1, false, false},
    {"show --json", {"show", "--json", "{file}"}, 1, 1, false, true},
    {"set's read", {"set", "--sun-position", "1", "{file}"}, 1, 1, false, false},
    {"set's read again before writing", {"set", "--sun-position", "1", "{file}"}, 2, 1, false,
     false},
    {"copy's reference", {"copy", "--from", "{ref}", "--fields", "all", "{file}"}, 1, 2, true,
     false},
    {"copy's file", {"copy", "--from", "{ref}", "--fields", "all", "{file}"}, 2, 1, false, false},
    {"copy's file read again", {"copy", "--from", "{ref}", "--fields", "all", "{file}"}, 3, 1,
     false, false},
};
// clang-format on

TEST_F(CliFaultTest, AFailedReadIsSaidAsOneAndNothingIsWritten) {
    for (const ReadFault& fault : kReadFaults) {
        SCOPED_TRACE(fault.what);
        const Bytes original = typical_file(21);
        const Bytes reference = typical_file(22);
        const std::string path = folder_.make_file("read.wlp", original);
        const std::string ref = folder_.make_file("ref.wlp", reference);
        int reads = 0;
        win32_test::set_positional_read([&](int fd, void* bytes, std::size_t length, off_t at) {
            if (++reads == fault.failing_read) {
                errno = EIO;
                return static_cast<ssize_t>(-1);
            }
            return pread(fd, bytes, length, at);
        });
        int writes = 0;
        win32_test::set_positional_write(
            [&](int fd, const void* bytes, std::size_t length, off_t at) {
                ++writes;
                return pwrite(fd, bytes, length, at);
            });

        const CliRun run = run_cli_captured(with_paths(fault.arguments, path, ref));
        const std::string named = fault.names_ref ? ref : path;
        EXPECT_EQ(run.status, fault.status);
        EXPECT_EQ(run.err, "vistaro-cli: " + named + ": File read error (Input/output error)\n");
        EXPECT_EQ(run.out, fault.json ? "{\"file\": \"" + named +
                                            "\", \"error\": \"File read error (Input/output "
                                            "error)\"}\n"
                                      : "");
        EXPECT_EQ(writes, 0);
        EXPECT_EQ(first_difference(read_file(path), original), -1);
        EXPECT_EQ(first_difference(read_file(ref), reference), -1);
        win32_test::set_positional_read({});
        win32_test::set_positional_write({});
    }
}

struct StatFault {
    const char* what;
    int failing_stat;  // the stat of the identity checks, counted from 1, that fails with EIO
    const char* message;
};

// clang-format off
const StatFault kStatFaults[] = {
    // Each check looks at the open file, then at the path.
    {"open file before the write", 1,
     "File write error (Input/output error); nothing was written"},
    {"path before the write", 2, "File write error (Input/output error); nothing was written"},
    {"open file after the sync", 3,
     "File write error (Input/output error); the fields were put back as they were"},
    {"path after the sync", 4,
     "File write error (Input/output error); the fields were put back as they were"},
};
// clang-format on

TEST_F(CliFaultTest, AFailedStatInTheIdentityCheckIsSaidAsAFailedCall) {
    for (const StatFault& fault : kStatFaults) {
        SCOPED_TRACE(fault.what);
        const Bytes original = typical_file(23);
        const std::string path = folder_.make_file("stat.wlp", original);
        int stats = 0;
        win32_test::set_file_status([&](const char* named, int descriptor, struct stat* status) {
            if (++stats == fault.failing_stat) {
                errno = EIO;
                return -1;
            }
            return named == nullptr ? fstat(descriptor, status) : stat(named, status);
        });

        const CliRun run = run_cli_captured({"set", "--sun-position", "1", path});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "vistaro-cli: " + path + ": " + fault.message + "\n");
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(first_difference(read_file(path), original), -1);
        win32_test::set_file_status({});
    }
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
        win32_test::set_data_sync([&](int) {
            if (++syncs <= fault.failing_syncs) {
                errno = EIO;
                return -1;
            }
            return 0;
        });
        int identity_checks = 0;
        win32_test::set_file_identity_check([&](const char* path, int descriptor) {
            // The second check of the first file is the one after its sync.
            return !(fault.identity_lost_after_sync && ++identity_checks == 2) &&
                   same_file(path, descriptor);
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
    long fail_write_at;     // the offset whose write fails with ENOSPC
    long fail_put_back_at;  // the offset whose put-back fails with EIO too, or -1
    const char* message;
};

// clang-format off
const MidwayFault kMidwayFaults[] = {
    // The sun position is written, then the name fails: the sun position is put back, and the
    // name, which took nothing, needs nothing.
    {359, -1, "File write error (No space left on device); the fields were put back as they were"},
    // The last named field fails after two were written.
    {842, -1, "File write error (No space left on device); the fields were put back as they were"},
    // The same, and the sun position's put-back fails, which still puts the name back.
    {842, 950, "File write error (No space left on device); putting the fields back failed too "
               "(Input/output error)"},
};
// clang-format on

TEST_F(CliFaultTest, AWriteFailingMidwayPutsBackTheFieldsAlreadyWritten) {
    for (const MidwayFault& fault : kMidwayFaults) {
        SCOPED_TRACE(fault.message);
        const Bytes original = typical_file(12);
        const std::string path = folder_.make_file("midway.wlp", original);
        std::vector<long> written_at;
        win32_test::set_positional_write(
            [&](int fd, const void* bytes, std::size_t length, off_t at) {
                const long offset = static_cast<long>(at);
                const bool again = std::count(written_at.begin(), written_at.end(), offset) > 0;
                written_at.push_back(offset);
                if ((offset == fault.fail_write_at && !again) ||
                    (offset == fault.fail_put_back_at && again)) {
                    errno = offset == fault.fail_write_at ? ENOSPC : EIO;
                    return static_cast<ssize_t>(-1);
                }
                return pwrite(fd, bytes, length, at);
            });

        const CliRun run = run_cli_captured({"set", "--sun-position", "1", "--panorama-file",
                                             "S1.bmp", "--sizing-factor", "2", path});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "vistaro-cli: " + path + ": " + fault.message + "\n");
        EXPECT_EQ(run.out, "");
        // Nothing was written but at the named fields, and every field is back as it was but
        // the one whose put-back failed: the one that failed was never changed.
        for (const long at : written_at) {
            EXPECT_TRUE(at == 950 || at == 359 || at == 842) << at;
        }
        Bytes expected = original;
        if (fault.fail_put_back_at == 950) {
            put_single_bits(&expected, wlp::kSunPosition, 0x3C8EFA35);
        }
        EXPECT_EQ(first_difference(read_file(path), expected), -1);
    }
}

}  // namespace
