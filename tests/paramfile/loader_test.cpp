/*
 * Tests how the loader takes a dropped file. Results are seen through the fixture's drop, the
 * shown field texts, the record g_field_record, the open file g_open_file and the message boxes
 * collected in boxes_. An accepted file shows each field in its display form and leaves a file
 * open. A refused one (missing, a folder, too short, unreadable or read-only) leaves exactly one
 * box and no file open, with the window, the record and the file's bytes as they were. A seam on
 * the positional read lets one test make every read fail.
 */
#include "paramfile/loader.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/posix/file_access_seams.h"
#include "support/paramfile_fixture.h"

namespace {

using LoaderTest = ParamFileTest;

// Starts from 1200 seeded random bytes, so bytes outside the five fields are not zero, then lays
// the given values over the fields.
Bytes file_with_values(float sun_position, float sun_elevation, const std::string& name,
                       float start_position, float sizing_factor) {
    Bytes bytes = random_bytes(1200, 3);
    lay_fields(&bytes, {sun_position, sun_elevation, name, start_position, sizing_factor});
    return bytes;
}

TEST_F(LoaderTest, ShowsTheFieldsInTheirDisplayForm) {
    const struct {
        Bytes file;
        std::vector<std::string> shown;
    } cases[] = {
        {Bytes(958, 0), {"0", "0", "", "0.000", "0.000"}},
        {file_with_values(1.5707964f, 0.017453292f, "my_pano.bmp", 180.0f, 0.25f),
         {"90", "0", "my_pano.bmp", "180.000", "0.250"}},
        {file_with_values(-0.5f, 2.0f, "S1.bmp", 1.0f, -3.5f),
         {"-28", "114", "S1.bmp", "1.000", "-3.500"}},
        {file_with_values(std::numeric_limits<float>::quiet_NaN(), 4e7f, "x", 0.12345f, 1e30f),
         {"-2147483648", "-2147483648", "x", "0.123", "1000000015047466219876688855040.000"}},
    };
    // A case is accepted when no box appears and a file is open. For example, -0.5 radians is
    // about -28.6 degrees and shows truncated as "-28"; NaN, and 4e7 radians (above 2^31 degrees),
    // show as the 32-bit minimum.
    for (const auto& c : cases) {
        drop({make_file("values.wlp", c.file)});
        EXPECT_TRUE(boxes_.empty()) << c.shown[2];
        EXPECT_NE(g_open_file, nullptr) << c.shown[2];
        EXPECT_EQ(shown_texts(), c.shown);
    }
}

TEST_F(LoaderTest, NameOfAllTwoHundredFiftyFiveBytesIsShownWhole) {
    // 958 bytes is the shortest length accepted here; 957 is refused in the test below.
    Bytes bytes(958, 0);
    // All 255 bytes are 'n' with no NUL, yet the text must come out as exactly those 255
    // characters.
    std::memset(bytes.data() + wlp::kPanoramaName.offset, 'n', wlp::kPanoramaName.length);
    drop({make_file("long_name.wlp", bytes)});
    EXPECT_EQ(text(kPanoramaNameEdit), std::string(255, 'n'));
}

TEST_F(LoaderTest, OnlyTheFirstFileOfADropIsLoaded) {
    const std::string first = make_file("first.wlp", file_with_values(0, 0, "first", 2, 2));
    const std::string second = make_file("second.wlp", file_with_values(0, 0, "second", 3, 3));
    // Only "first" is read; its start position of 2 shows as "2.000".
    drop({first, second});
    EXPECT_EQ(text(kPanoramaNameEdit), "first");
    EXPECT_EQ(text(kStartPositionEdit), "2.000");
}

TEST_F(LoaderTest, PathsLongerThanAnyFixedBufferAreOpenedWhole) {
    // A file whose path is cut at 249 characters must not be the one that opens.
    std::filesystem::path deep = folder_.path();
    // Adds 40-character folders until the path passes 320 characters, well beyond the 249 at which
    // a cut would fall.
    while (deep.string().size() < 320) {
        deep /= std::string(40, 'd');
    }
    std::filesystem::create_directories(deep);
    const std::string path = (deep / "pano.wlp").string();
    std::ofstream(path, std::ios::binary).write(std::string(958, '\0').data(), 958);
    ASSERT_GT(path.size(), 300u);
    drop({path});
    EXPECT_TRUE(boxes_.empty());
    EXPECT_NE(g_open_file, nullptr);
}

// What the loader refuses, and why; after it no file is open, and the fields, the record and
// the file itself hold what they held.
TEST_F(LoaderTest, ARefusedFileLeavesNoFileOpenAndEverythingAsItWas) {
    struct Case {
        std::string what;
        std::string path;
        std::optional<Bytes> bytes;  // of a file that is there
        const char* box;
    };
    std::vector<Case> cases = {
        {"missing", (folder_.path() / "missing.wlp").string(), std::nullopt,
         "Error: File open error"},
        {"a folder", folder_.path().string(), std::nullopt, "Error: File open error"},
    };
    // Each size ends inside, or just short of, one of the five fields.
    for (const std::size_t size : {0, 1, 359, 613, 846, 950, 957}) {
        const Bytes bytes = random_bytes(size, static_cast<unsigned>(size));
        cases.push_back({std::to_string(size) + " bytes",
                         make_file("short" + std::to_string(size) + ".wlp", bytes), bytes,
                         "Error: File too short for a wlp file"});
    }
    const std::string good = make_file("good.wlp", file_with_values(0.5f, 0.25f, "kept", 5, 6));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loading the good file first gives a known open file, fields and record, so the refusal
        // can be seen to close the file while keeping the rest.
        drop({good});
        ASSERT_TRUE(boxes_.empty());
        const FieldRecord before = g_field_record;
        const std::vector<std::string> shown_before = shown_texts();

        drop({c.path});
        EXPECT_EQ(only_box(), c.box);
        EXPECT_EQ(g_open_file, nullptr);
        EXPECT_EQ(shown_texts(), shown_before);
        // A byte-for-byte comparison of the whole record, padding included.
        EXPECT_EQ(0, std::memcmp(&before, &g_field_record, sizeof before));
        if (c.bytes) {
            // A short file's bytes are unchanged, so a refusal writes nothing to it.
            EXPECT_EQ(read_file(c.path), *c.bytes);
        }
    }
}

// The window has one box for fields it cannot have: a read that fails is refused as one that
// ends short.
TEST_F(LoaderTest, AFailedReadAtTheDropIsRefusedAsTooShort) {
    const Bytes original = random_bytes(1200, 16);
    const std::string path = make_file("unreadable.wlp", original);
    // Every positional read now fails with EIO; the seam is set back to an empty function straight
    // after the drop, before any expectation runs.
    win32_test::set_positional_read([](int, void*, std::size_t, off_t) {
        errno = EIO;
        return static_cast<ssize_t>(-1);
    });
    drop({path});
    win32_test::set_positional_read({});
    EXPECT_EQ(only_box(), "Error: File too short for a wlp file");
    EXPECT_EQ(g_open_file, nullptr);
    EXPECT_EQ(read_file(path), original);
}

// Sets or clears the immutable flag, which holds even for the superuser; false if the file
// system or the rights refuse it.
bool set_immutable(const std::string& path, bool immutable) {
    const int fd = open(path.c_str(), O_RDONLY);
    int flags = 0;
    // The current flags are read first so only the immutable bit changes; a failed open or
    // GETFLAGS skips the SETFLAGS call through the short-circuit, and the descriptor is closed
    // either way.
    bool done = fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    if (fd >= 0) {
        close(fd);
    }
    return done;
}

TEST_F(LoaderTest, AReadOnlyFileIsNotOpenedThoughItCouldBeRead) {
    const std::string path = make_file("read_only.wlp", Bytes(958, 0));
    chmod(path.c_str(), 0444);
    // Made immutable only when mode 0444 still lets these rights write, as it does for the
    // superuser; if even that fails, the test is skipped.
    const bool made_immutable = access(path.c_str(), W_OK) == 0 && set_immutable(path, true);
    if (access(path.c_str(), W_OK) == 0) {
        GTEST_SKIP() << "cannot make a file that these rights may not write";
    }
    drop({path});
    EXPECT_EQ(only_box(), "Error: File open error");
    EXPECT_EQ(g_open_file, nullptr);
    // The flag is cleared again, because an immutable file cannot be removed with the fixture's
    // folder.
    if (made_immutable) {
        set_immutable(path, false);
    }
}

TEST_F(LoaderTest, BoxesCarryTheMainWindowAndForegroundFlags) {
    drop({(folder_.path() / "missing.wlp").string()});
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].owner, host_);
    // The flags word is pinned whole, so adding or dropping any flag fails the test.
    EXPECT_EQ(boxes_[0].flags, 0x10030u);
}

TEST_F(LoaderTest, DroppingTheSameFileAgainReadsItAfresh) {
    const std::string path = make_file("again.wlp", file_with_values(0, 0, "before", 2, 2));
    drop({path});
    Bytes changed = file_with_values(0, 0, "after", 3, 3);
    // Rewrites the same path, so the second drop must show the new contents rather than anything
    // kept from the first load.
    make_file("again.wlp", changed);
    drop({path});
    EXPECT_EQ(text(kPanoramaNameEdit), "after");
    EXPECT_EQ(text(kStartPositionEdit), "3.000");
}

}  // namespace
