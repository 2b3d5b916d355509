/*
 * Tests for write_to_file, which writes the five edit fields into the wlp file that was dropped on
 * the host window and reports the outcome in a single box. Each test drops a fixture file through
 * the fixture's drop(), sets the edit texts and calls write_to_file. It then checks the box and
 * compares the file with its bytes before the write, using same_outside_fields and field_bytes.
 * The seams from file_access_seams stand in for positional reads, stat/fstat and the data sync, so
 * a test can make one call fail or act at the moment of the sync. Loops that open a file end each
 * pass with close_open_file, and TearDown closes the last one.
 */
#include "paramfile/writer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>

#include "platform/posix/file_access_seams.h"
#include "support/paramfile_fixture.h"

namespace {

using WriterTest = ParamFileTest;

// SetUp has closed any open file, so no file is open here. Every text is bad, so a single "Error"
// box shows that the missing file is reported before validation could raise an "Invalid value"
// box.
TEST_F(WriterTest, WithoutAnOpenFileNothingIsValidated) {
    set_texts("bad", "bad", "", "bad", "bad");
    write_to_file(host_);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].caption, "Error");
    EXPECT_EQ(boxes_[0].text, "No wlp file open");
    EXPECT_EQ(boxes_[0].flags, 0x10030u);
    EXPECT_EQ(boxes_[0].owner, host_);
}

TEST_F(WriterTest, WritesTheFiveFieldsAndNoOtherByte) {
    // A 4096-byte file reaches well past the 958 bytes that hold the fields, so
    // same_outside_fields also covers bytes beyond the last field.
    const Bytes original = random_bytes(4096, 11);
    const std::string path = make_file("pano.wlp", original);
    drop({path});
    ASSERT_TRUE(boxes_.empty());

    set_texts("270", "90", "my_pano.bmp", "123.25", "-0.75");
    write_to_file(host_);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].caption, "Ok");
    EXPECT_EQ(boxes_[0].text, "Data is written");
    EXPECT_EQ(boxes_[0].flags, 0x10040u);
    EXPECT_EQ(boxes_[0].owner, host_);

    const Bytes written = read_file(path);
    ASSERT_TRUE(same_outside_fields(original, written));
    EXPECT_EQ(field_bytes(written, wlp::kSunElevation), (Bytes{0xDB, 0x0F, 0xC9, 0x3F}));
    EXPECT_EQ(field_bytes(written, wlp::kSunPosition), (Bytes{0xE4, 0xCB, 0x96, 0x40}));
    // Twelve bytes are the eleven characters of the name plus its NUL; the name field's bytes
    // after the NUL are not checked here.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&written[wlp::kPanoramaName.offset]), 12),
              std::string("my_pano.bmp\0", 12));
    EXPECT_EQ(get_single(written, wlp::kStartPosition), 123.25f);
    EXPECT_EQ(get_single(written, wlp::kSizingFactor), -0.75f);
    // A successful write keeps the stream open, so the next write_to_file needs no new drop.
    EXPECT_NE(g_open_file, nullptr);
}

TEST_F(WriterTest, AShorterNameChangesOnlyTheBytesUpToItsNul) {
    Bytes original = random_bytes(958, 5);
    put_name(&original, "my_pano.bmp");
    const std::string path = make_file("pano.wlp", original);
    drop({path});
    set_texts("10", "20", "S1.bmp", "30", "1");
    write_to_file(host_);
    ASSERT_EQ(only_box(), "Ok: Data is written");

    // The expected field starts as the old one: only the new name and its NUL replace bytes, and
    // the tail of the old name stays.
    Bytes expected_name = field_bytes(original, wlp::kPanoramaName);
    // Seven is strlen("S1.bmp") plus its NUL.
    std::memcpy(expected_name.data(), "S1.bmp", 7);
    const Bytes written = read_file(path);
    EXPECT_EQ(field_bytes(written, wlp::kPanoramaName), expected_name);
    // What is left of the old name after the new one's NUL.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&written[wlp::kPanoramaName.offset]), 12),
              std::string("S1.bmp\0.bmp\0", 12));
}

TEST_F(WriterTest, WritingRightAfterADropStoresTheShownValues) {
    Bytes original = random_bytes(958, 8);
    put_single(&original, wlp::kSunPosition, 0.5f);              // 28.6 degrees, shown as 28
    put_single_bits(&original, wlp::kSunElevation, 0x3C8EFA35);  // 1 degree, shown as 0
    put_name(&original, "pano.bmp");
    put_single(&original, wlp::kStartPosition, 45.6789f);
    put_single(&original, wlp::kSizingFactor, 0.12345f);
    const std::string path = make_file("pano.wlp", original);
    drop({path});
    // No text is set after the drop, so the write stores the texts the load put into the edits,
    // not the file's own values. Start and sizing come back with three decimals: 45.6789 becomes
    // 45.679 and 0.12345 becomes 0.123.
    write_to_file(host_);
    ASSERT_EQ(only_box(), "Ok: Data is written");

    const Bytes written = read_file(path);
    EXPECT_EQ(field_bytes(written, wlp::kSunPosition), (Bytes{0xDD, 0x35, 0xFA, 0x3E}));  // 28
    EXPECT_EQ(field_bytes(written, wlp::kSunElevation), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(get_single(written, wlp::kStartPosition), 45.679f);
    EXPECT_EQ(get_single(written, wlp::kSizingFactor), 0.123f);
}

TEST_F(WriterTest, NameBytesOfEveryValueSurviveALoadAndAWrite) {
    Bytes original(958, 0);
    // Every name byte is non-zero, so the field holds no NUL at all; the write must give back all
    // of its bytes without adding a terminator.
    for (long i = 0; i < wlp::kPanoramaName.length; ++i) {
        original[wlp::kPanoramaName.offset + i] = static_cast<unsigned char>(1 + i);  // 0x01..0xFF
    }
    // A start position of 0 is rejected by validation (the range is 1 to 360), so a valid value is
    // placed here. That way the texts the load shows pass validation when they are written back.
    put_single(&original, wlp::kStartPosition, 90.0f);
    const std::string path = make_file("pano.wlp", original);
    drop({path});
    write_to_file(host_);
    ASSERT_EQ(only_box(), "Ok: Data is written");
    EXPECT_EQ(field_bytes(read_file(path), wlp::kPanoramaName),
              field_bytes(original, wlp::kPanoramaName));
}

TEST_F(WriterTest, ARejectedFieldLeavesTheFileUntouched) {
    const Bytes original = random_bytes(2000, 21);
    const std::string path = make_file("pano.wlp", original);
    drop({path});
    // Only the sizing factor is bad. Validation stops the write, so every byte of the file, fields
    // included, must stay as it was.
    set_texts("10", "20", "new.bmp", "30", "abc");
    write_to_file(host_);
    EXPECT_EQ(only_box(), "Invalid value: Sizing factor");
    EXPECT_EQ(read_file(path), original);
}

// A write never grows the file: it takes one that still holds every field, also one of exactly
// 958 bytes with a name that fills its field, and refuses one cut shorter while it was open,
// before or after an earlier write.
TEST_F(WriterTest, AFileIsWrittenOnlyWhileItHoldsEveryFieldAndNeverExtended) {
    // A 255-character name fills the name field and leaves no room for a NUL in it.
    const std::string full_name(255, 'q');
    const struct {
        std::size_t size;     // when dropped
        bool written_before;  // once, before the cut
        std::uintmax_t cut;   // while open
        const char* box;
    } cases[] = {
        {958, false, 958, "Ok: Data is written"},
        {958, true, 900, "Error: File too short for a wlp file"},
        // 958 bytes end with the last byte of the sun elevation; one byte fewer cannot hold it.
        {1200, false, 957, "Error: File too short for a wlp file"},
        {1200, false, 958, "Ok: Data is written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " bytes cut to " + std::to_string(c.cut) +
                     (c.written_before ? " after a write" : ""));
        const std::string path = make_file("cut.wlp", random_bytes(c.size, 14));
        drop({path});
        ASSERT_NE(g_open_file, nullptr);
        set_texts("1", "2", full_name, "3", "4");
        if (c.written_before) {
            write_to_file(host_);
            ASSERT_EQ(only_box(), "Ok: Data is written");
        }
        // The file is cut behind the open stream, so the writer must notice the new size at the
        // time of the write rather than trust the size at the drop.
        std::filesystem::resize_file(path, c.cut);
        const Bytes before = read_file(path);
        write_to_file(host_);
        EXPECT_EQ(only_box(), c.box);
        const Bytes after = read_file(path);
        // Whatever the box says, the size stays at the cut, so a write never extends the file.
        ASSERT_EQ(after.size(), c.cut);
        if (std::string(c.box) != "Ok: Data is written") {
            EXPECT_EQ(after, before);
        } else {
            EXPECT_TRUE(same_outside_fields(before, after));
            // The new elevation lands in the last four bytes of a 958-byte file, and the name
            // lands as all 255 'q' bytes.
            EXPECT_EQ(field_bytes(after, wlp::kSunElevation), (Bytes{0x35, 0xFA, 0x0E, 0x3D}));
            EXPECT_EQ(field_bytes(after, wlp::kPanoramaName), Bytes(255, 'q'));
        }
        // Each pass closes its file so that the next drop starts with no file open.
        close_open_file();
    }
}

TEST_F(WriterTest, AFailingDeviceIsReportedAndNeverAsSuccess) {
    // On Linux, /dev/full opens and reads as zeros, but every write to it fails.
    if (access("/dev/full", R_OK | W_OK) != 0) {
        GTEST_SKIP() << "no /dev/full here";
    }
    drop({"/dev/full"});
    ASSERT_TRUE(boxes_.empty());
    set_texts("10", "20", "pano.bmp", "30", "1");
    // Two attempts show that a failed write leaves the file open, and that the next try fails and
    // is reported the same way rather than as success.
    for (int attempt = 0; attempt < 2; ++attempt) {
        write_to_file(host_);
        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_EQ(boxes_[0].caption, "Error");
        EXPECT_EQ(boxes_[0].text, "File write error");
        EXPECT_EQ(boxes_[0].flags, 0x10030u);
        boxes_.clear();
        EXPECT_NE(g_open_file, nullptr) << "the file stays open for another try";
    }
}

// A call that fails before or after the write, where the command-line tool says more, gives
// the window's one box: nothing is left changed, and the file stays open for another try.
TEST_F(WriterTest, AFailedReadOrStatAroundTheWriteIsAWriteError) {
    const struct {
        const char* what;
        // The drop's load is read number 1, so 2 makes the writer's own read before the write
        // fail.
        int failing_read;  // counted from the drop's, or 0
        // Check 3 is never made to fail in these cases.
        int failing_stat;  // of the identity checks, counted from 1, or 0
    } cases[] = {
        {"the read again before the write", 2, 0},
        {"stat of the open file before the write", 0, 1},
        {"stat of the path before the write", 0, 2},
        {"stat of the path after the sync", 0, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes original = random_bytes(1200, 15);
        const std::string path = make_file("failing.wlp", original);
        // The seams capture these counters by reference, so they are reset at the end of each
        // pass, before the counters go out of scope.
        int reads = 0;
        win32_test::set_positional_read([&](int fd, void* bytes, std::size_t length, off_t at) {
            if (++reads == c.failing_read) {
                errno = EIO;
                return static_cast<ssize_t>(-1);
            }
            return pread(fd, bytes, length, at);
        });
        int stats = 0;
        win32_test::set_file_status([&](const char* named, int descriptor, struct stat* status) {
            if (++stats == c.failing_stat) {
                errno = EIO;
                return -1;
            }
            // A null name marks the fstat of the open descriptor; any other call is a stat of the
            // path.
            return named == nullptr ? fstat(descriptor, status) : stat(named, status);
        });
        drop({path});
        ASSERT_NE(g_open_file, nullptr);
        set_texts("10", "20", "pano.bmp", "30", "1");
        write_to_file(host_);
        win32_test::set_positional_read({});
        win32_test::set_file_status({});

        EXPECT_EQ(only_box(), "Error: File write error");
        // The original bytes are expected even when the stat after the sync fails. In that case
        // the fields were already written, so the writer must have put the old bytes back.
        EXPECT_EQ(read_file(path), original);
        EXPECT_NE(g_open_file, nullptr);
        close_open_file();
    }
}

TEST_F(WriterTest, TheFileIsSyncedOnItsOwnDescriptorAfterTheFieldsAndBeforeSuccess) {
    const std::string path = make_file("pano.wlp", random_bytes(1200, 13));
    drop({path});
    ASSERT_NE(g_open_file, nullptr);
    int synced_descriptor = -1;
    Bytes seen_at_the_sync;
    // Starting at 1 and -1 makes the checks below fail if the sync never runs.
    std::size_t boxes_at_the_sync = 1;
    win32_test::set_data_sync([&](int descriptor) {
        synced_descriptor = descriptor;
        // The path is read from inside the sync, so this captures the file exactly as it was when
        // the sync happened.
        seen_at_the_sync = read_file(path);
        boxes_at_the_sync = boxes_.size();
        return fdatasync(descriptor);
    });
    set_texts("0", "90", "x", "1", "1");
    write_to_file(host_);
    win32_test::set_data_sync({});

    EXPECT_EQ(only_box(), "Ok: Data is written");
    EXPECT_EQ(synced_descriptor, fileno(g_open_file));
    EXPECT_EQ(boxes_at_the_sync, 0u);
    // Equal bytes mean that every field was already written before the sync, and that nothing
    // changed the file afterwards.
    ASSERT_EQ(seen_at_the_sync, read_file(path)) << "nothing is written after the sync";
    EXPECT_EQ(field_bytes(seen_at_the_sync, wlp::kSunElevation), (Bytes{0xDB, 0x0F, 0xC9, 0x3F}));
}

TEST_F(WriterTest, ADeviceThatCannotBeSyncedStillTakesTheWrite) {
    // /dev/zero reads as a file of zeros, takes every write, and fdatasync says EINVAL.
    if (access("/dev/zero", R_OK | W_OK) != 0) {
        GTEST_SKIP() << "no writable /dev/zero here";
    }
    drop({"/dev/zero"});
    ASSERT_TRUE(boxes_.empty());
    ASSERT_NE(g_open_file, nullptr);
    errno = 0;
    // This checks the device's own behaviour first: the Ok expectation below relies on fdatasync
    // failing with EINVAL here.
    ASSERT_NE(fdatasync(fileno(g_open_file)), 0);
    ASSERT_EQ(errno, EINVAL);
    set_texts("10", "20", "pano.bmp", "30", "1");
    write_to_file(host_);
    EXPECT_EQ(only_box(), "Ok: Data is written");
    EXPECT_NE(g_open_file, nullptr);
}

// What the open stream's file holds now, also when no name reaches it any more.
Bytes open_file_bytes() {
    // On Linux, /proc/self/fd leads to the descriptor's file even after its name is removed or
    // pointed at another file.
    return read_file("/proc/self/fd/" + std::to_string(fileno(g_open_file)));
}

TEST_F(WriterTest, OnlyTheFileTheDroppedNameStillNamesIsWritten) {
    struct Parting {
        const char* what;
        // Parts the name from the open file, as another program would; returns the path that
        // now leads to the dropped file's bytes, or "" when none does.
        std::function<std::string(const std::filesystem::path& dropped)> part;
        const char* box;
    };
    // Used only by the rename-over case; refused cases later check that the dropped path still
    // holds these bytes.
    const Bytes replacement = random_bytes(1300, 41);
    const Parting kPartings[] = {
        {"still there", [](const auto& dropped) { return dropped.string(); },
         "Ok: Data is written"},
        {"replaced by a rename over it",
         [&](const auto& dropped) {
             const std::string fresh = dropped.string() + ".new";
             std::ofstream(fresh, std::ios::binary)
                 .write(reinterpret_cast<const char*>(replacement.data()),
                        static_cast<std::streamsize>(replacement.size()));
             std::filesystem::rename(fresh, dropped);
             return std::string();
         },
         "Error: File write error"},
        {"removed",
         [](const auto& dropped) {
             std::filesystem::remove(dropped);
             return std::string();
         },
         "Error: File write error"},
        {"moved to another folder",
         [](const auto& dropped) {
             const auto elsewhere = dropped.parent_path() / "elsewhere";
             std::filesystem::create_directory(elsewhere);
             std::filesystem::rename(dropped, elsewhere / dropped.filename());
             return (elsewhere / dropped.filename()).string();
         },
         "Error: File write error"},
        {"its name removed while a hard link remains",
         [](const auto& dropped) {
             const auto other = dropped.parent_path() / "other-name.wlp";
             std::filesystem::create_hard_link(dropped, other);
             std::filesystem::remove(dropped);
             return other.string();
         },
         "Error: File write error"},
    };
    const Bytes original = random_bytes(1200, 40);
    for (const Parting& parting : kPartings) {
        SCOPED_TRACE(parting.what);
        // Each parting gets a fresh folder, so moves, links and ".new" files from earlier passes
        // cannot clash.
        FixtureFolder folder;
        const std::filesystem::path dropped = folder.make_file("pano.wlp", original);
        drop({dropped.string()});
        ASSERT_TRUE(boxes_.empty());
        // The parting runs between the drop and the write, so the writer sees the name already
        // separated from its open file.
        const std::string now_at = parting.part(dropped);
        const bool refused = std::string(parting.box) != "Ok: Data is written";

        set_texts("270", "90", "my_pano.bmp", "123.25", "-0.75");
        write_to_file(host_);
        EXPECT_EQ(only_box(), parting.box);
        EXPECT_NE(g_open_file, nullptr) << "the file stays open, as after any write failure";
        const Bytes open_now = open_file_bytes();
        if (refused) {
            EXPECT_EQ(open_now, original) << "not a byte into the file the name lost";
            // Only the rename-over case leaves a file at the dropped path, and that file must be
            // the other program's, untouched.
            if (std::filesystem::exists(dropped)) {
                EXPECT_EQ(read_file(dropped.string()), replacement);
            }
        } else {
            EXPECT_EQ(field_bytes(open_now, wlp::kSunElevation), (Bytes{0xDB, 0x0F, 0xC9, 0x3F}));
        }
        // A path from the parting leads to the same file as the open stream, so both give the same
        // bytes.
        if (!now_at.empty()) {
            EXPECT_EQ(read_file(now_at), open_now);
        }

        // Dropped again under the name it has now, the same edit is written.
        const std::string again = std::filesystem::exists(dropped) ? dropped.string() : now_at;
        if (again.empty()) {
            continue;
        }
        const Bytes before = read_file(again);
        drop({again});
        ASSERT_TRUE(boxes_.empty());
        set_texts("270", "90", "my_pano.bmp", "123.25", "-0.75");
        write_to_file(host_);
        EXPECT_EQ(only_box(), "Ok: Data is written");
        const Bytes after = read_file(again);
        ASSERT_TRUE(same_outside_fields(before, after));
        EXPECT_EQ(field_bytes(after, wlp::kSunElevation), (Bytes{0xDB, 0x0F, 0xC9, 0x3F}));
        close_open_file();
    }
}

TEST_F(WriterTest, AFileSwappedDuringTheWriteIsNotCalledWritten) {
    const Bytes original = random_bytes(1200, 42);
    const Bytes replacement = random_bytes(1200, 43);
    const std::string path = make_file("pano.wlp", original);
    const std::string fresh = make_file("pano.wlp.new", replacement);
    drop({path});
    // Another program's safe save lands between the field writes and the sync.
    int syncs = 0;
    // The rename on the first sync swaps the path onto the replacement after the fields have gone
    // into the original file.
    win32_test::set_data_sync([&](int descriptor) {
        if (++syncs == 1) {
            std::filesystem::rename(fresh, path);
        }
        return fdatasync(descriptor);
    });
    set_texts("270", "90", "my_pano.bmp", "123.25", "-0.75");
    write_to_file(host_);
    win32_test::set_data_sync({});

    EXPECT_EQ(only_box(), "Error: File write error");
    EXPECT_EQ(read_file(path), replacement) << "the file at the path as the other program left it";
    // A second sync shows that the writer put the old fields back into the file it had written and
    // synced them again.
    EXPECT_EQ(syncs, 2) << "the fields put back into the file that was written, and synced";
    // The open file holds its original bytes again, so the failed attempt leaves no change behind.
    EXPECT_EQ(open_file_bytes(), original);
}

}  // namespace
