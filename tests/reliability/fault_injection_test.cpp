// Write errors injected at each step of "Write to file" through the file calls' seams, and a
// real file the system stops writing partway: every failure is reported, none as success, the
// file is left as it was (or the box says it may not be), and a retry writes exactly the fields.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "paramfile/writer.h"
#include "platform/posix/file_access_seams.h"
#include "support/paramfile_fixture.h"

namespace {

constexpr char kWriteError[] = "Error: File write error";
constexpr char kNotPutBack[] =
    "Error: File write error\r\nThe fields could not be put back: the file may hold part of the "
    "new values.";

using Write = std::pair<long, std::size_t>;  // (offset, length) the system was asked to write

// The five fields as the writer puts them, in the order it visits them.
std::vector<Write> field_writes() {
    std::vector<Write> writes;
    for (const wlp::FieldSpan& field : wlp::kAccessOrder) {
        writes.emplace_back(field.offset, static_cast<std::size_t>(field.length));
    }
    return writes;
}

// The file a write of the edits every test here types in makes of `original`.
Bytes expected_after_write(const Bytes& original) {
    Bytes expected = original;
    put_single_bits(&expected, wlp::kSunPosition, 0x4096CBE4);   // 270 degrees
    put_single_bits(&expected, wlp::kSunElevation, 0x3F490FDB);  // 45 degrees
    put_name(&expected, "retry.bmp");
    put_single(&expected, wlp::kStartPosition, 123.5f);
    put_single(&expected, wlp::kSizingFactor, 2.25f);
    return expected;
}

// A write the system fails: at one offset, after taking `taken` bytes of it, with `error`.
struct WriteFault {
    long at = -1;
    std::size_t taken = 0;
    int error = 0;
    int times = 0;  // how many more times it fails
    int skip = 0;   // how many writes at its offset pass first: 1 fails only a put-back
};

class FaultInjectionTest : public ParamFileTest {
  protected:
    // Every write goes through pwrite on the real file unless a fault says otherwise, and is
    // noted. The sync answers from sync_errors_ (0 for success, success once the list is used up)
    // and notes what the file held then. Whether the dropped name still names the file is
    // answered from name_answers_ likewise (true once used up), noting the writes and syncs made
    // before each question.
    void SetUp() override {
        ParamFileTest::SetUp();
        win32_test::set_positional_write(
            [this](int fd, const void* bytes, std::size_t length, off_t at) -> ssize_t {
                writes_.emplace_back(static_cast<long>(at), length);
                for (WriteFault& fault : faults_) {
                    if (fault.times == 0 || at < fault.at ||
                        at > fault.at + static_cast<off_t>(fault.taken)) {
                        continue;
                    }
                    if (at == fault.at && fault.skip > 0) {
                        --fault.skip;
                        break;
                    }
                    if (at == fault.at && fault.taken > 0) {
                        return pwrite(fd, bytes, std::min(length, fault.taken), at);
                    }
                    --fault.times;
                    errno = fault.error;
                    return -1;
                }
                return pwrite(fd, bytes, length, at);
            });
        win32_test::set_data_sync([this](int descriptor) {
            EXPECT_EQ(descriptor, fileno(g_open_file));
            bytes_at_sync_.push_back(read_file(path_));
            boxes_at_sync_.push_back(boxes_.size());
            const int error = sync_errors_.empty() ? 0 : sync_errors_.front();
            if (!sync_errors_.empty()) {
                sync_errors_.erase(sync_errors_.begin());
            }
            errno = error;
            return error == 0 ? fdatasync(descriptor) : -1;
        });
        win32_test::set_file_identity_check([this](const char*, int descriptor) {
            EXPECT_EQ(descriptor, fileno(g_open_file));
            name_asked_after_.emplace_back(writes_.size(), bytes_at_sync_.size());
            if (name_answers_.empty()) {
                return true;
            }
            const bool answer = name_answers_.front();
            name_answers_.erase(name_answers_.begin());
            return answer;
        });
    }

    void TearDown() override {
        win32_test::set_positional_write({});
        win32_test::set_data_sync({});
        win32_test::set_file_identity_check({});
        ParamFileTest::TearDown();
    }

    // A fresh file of `original` dropped, the edits typed in, and nothing noted yet.
    void prepare(const Bytes& original) {
        close_open_file();
        path_ = make_file("faulty.wlp", original);
        drop({path_});
        ASSERT_NE(g_open_file, nullptr);
        ASSERT_TRUE(boxes_.take().empty());
        set_texts("270", "45", "retry.bmp", "123.5", "2.25");
        faults_.clear();
        writes_.clear();
        sync_errors_.clear();
        bytes_at_sync_.clear();
        boxes_at_sync_.clear();
        name_answers_.clear();
        name_asked_after_.clear();
    }

    // Writes again with nothing failing: exactly the fields change.
    void expect_retry_writes_the_fields(const Bytes& original) {
        faults_.clear();
        sync_errors_.clear();
        name_answers_.clear();
        write_to_file(host_);
        EXPECT_EQ(only_box(), "Ok: Data is written");
        EXPECT_EQ(first_difference(read_file(path_), expected_after_write(original)), -1);
    }

    std::string path_;
    std::vector<WriteFault> faults_;
    std::vector<Write> writes_;
    std::vector<int> sync_errors_;
    std::vector<Bytes> bytes_at_sync_;
    std::vector<std::size_t> boxes_at_sync_;
    std::vector<bool> name_answers_;
    std::vector<std::pair<std::size_t, std::size_t>> name_asked_after_;  // (writes, syncs)
};

struct Fault {
    long at;            // the field whose write fails
    std::size_t taken;  // bytes of it the system takes first
    int error;
    std::size_t fields;  // fields the file is asked to write, the failing one included
};

// Refused outright, as a seek to a bad place or a full disk refuses it, and taken in part first:
// at each field in turn.
// clang-format off
const Fault kFaults[] = {
    {950, 0, EINVAL, 1}, {954, 0, EINVAL, 2}, {359, 0, EINVAL, 3}, {830, 0, EINVAL, 4},
    {842, 0, EINVAL, 5},
    {950, 0, ENOSPC, 1}, {954, 0, ENOSPC, 2}, {359, 0, ENOSPC, 3}, {830, 0, ENOSPC, 4},
    {842, 0, ENOSPC, 5},
    {950, 3, ENOSPC, 1}, {954, 1, ENOSPC, 2}, {359, 100, ENOSPC, 3}, {830, 2, ENOSPC, 4},
    {842, 3, EIO, 5},
};
// clang-format on

TEST_F(FaultInjectionTest, AFailedWriteIsPutBackAndARetryWritesExactlyTheFields) {
    const Bytes original = random_bytes(1500, 32);
    for (const Fault& fault : kFaults) {
        SCOPED_TRACE("at " + std::to_string(fault.at) + " after " + std::to_string(fault.taken) +
                     " bytes, errno " + std::to_string(fault.error));
        prepare(original);
        faults_ = {{fault.at, fault.taken, fault.error, 1, 0}};
        std::FILE* const stream = g_open_file;

        write_to_file(host_);
        EXPECT_EQ(only_box(), kWriteError);
        EXPECT_EQ(first_difference(read_file(path_), original), -1) << "the file as it was";

        // The fields up to the failing one, the rest of a part write, then exactly the bytes
        // the system took put back, field by field.
        const std::vector<Write> fields = field_writes();
        std::vector<Write> expected(fields.begin(),
                                    fields.begin() + static_cast<long>(fault.fields));
        if (fault.taken > 0) {
            expected.emplace_back(fault.at + static_cast<long>(fault.taken),
                                  expected.back().second - fault.taken);
        }
        std::vector<Write> put_back(expected.begin(),
                                    expected.begin() + static_cast<long>(fault.fields) - 1);
        if (fault.taken > 0) {
            put_back.emplace_back(fault.at, fault.taken);
        }
        expected.insert(expected.end(), put_back.begin(), put_back.end());
        EXPECT_EQ(writes_, expected);
        EXPECT_EQ(bytes_at_sync_.size(), put_back.empty() ? 0u : 1u)
            << "a put-back is synced; nothing touched, nothing to sync";
        EXPECT_EQ(g_open_file, stream) << "the file stays open for another try";

        expect_retry_writes_the_fields(original);
    }
}

TEST_F(FaultInjectionTest, TheFieldsAreWrittenWholeInTheirFixedOrder) {
    // Which fields a failure touches, and so what is put back, depends on this order.
    prepare(random_bytes(1024, 34));
    write_to_file(host_);
    EXPECT_EQ(only_box(), "Ok: Data is written");
    EXPECT_EQ(writes_, field_writes());
}

struct PutBackFault {
    const char* what;
    std::vector<WriteFault> faults;
    std::vector<int> sync_errors;
    const char* box;
    Bytes (*left)(const Bytes& original, const Bytes& written);  // the file afterwards
};

Bytes as_it_was(const Bytes& original, const Bytes&) {
    return original;
}

// Every field was put back but the sun position, whose put-back failed: it holds the new value.
Bytes sun_position_left_new(const Bytes& original, const Bytes& written) {
    Bytes left = original;
    std::copy_n(written.begin() + wlp::kSunPosition.offset, wlp::kSunPosition.length,
                left.begin() + wlp::kSunPosition.offset);
    return left;
}

// The name's put-back took 10 bytes and failed: the rest of the name holds the new bytes.
Bytes name_left_new_past_ten_bytes(const Bytes& original, const Bytes& written) {
    Bytes left = original;
    const long from = wlp::kPanoramaName.offset + 10;
    std::copy(written.begin() + from,
              written.begin() + wlp::kPanoramaName.offset + wlp::kPanoramaName.length,
              left.begin() + from);
    return left;
}

TEST_F(FaultInjectionTest, APutBackThatFailsTooIsSaidAndEveryOtherFieldIsStillPutBack) {
    const Bytes original = random_bytes(1500, 37);
    const Bytes written = expected_after_write(original);
    // clang-format off
    const PutBackFault kPutBackFaults[] = {
        {"the third field fails, then put back", {{359, 0, ENOSPC, 1, 0}}, {}, kWriteError,
         as_it_was},
        {"the last field fails, then put back", {{842, 0, ENOSPC, 1, 0}}, {}, kWriteError,
         as_it_was},
        {"the last field fails, and the first field's put-back", {{842, 0, ENOSPC, 1, 0},
         {950, 0, EIO, 1, 1}}, {}, kNotPutBack, sun_position_left_new},
        {"the last field fails, and the name's put-back after 10 bytes",
         {{842, 0, ENOSPC, 1, 0}, {359, 10, EIO, 1, 1}}, {}, kNotPutBack,
         name_left_new_past_ten_bytes},
        {"the sync fails, and the put-back's sync", {}, {EIO, EIO}, kNotPutBack, as_it_was},
    };
    // clang-format on
    for (const PutBackFault& fault : kPutBackFaults) {
        SCOPED_TRACE(fault.what);
        prepare(original);
        faults_ = fault.faults;
        sync_errors_ = fault.sync_errors;
        write_to_file(host_);
        EXPECT_EQ(only_box(), fault.box);
        EXPECT_EQ(first_difference(read_file(path_), fault.left(original, written)), -1);
        expect_retry_writes_the_fields(original);
    }
}

struct SyncAnswer {
    std::vector<int> errors;  // errno of each sync call in turn; 0 is success
    const char* box;
};

// Real failures of fdatasync are reported; a file the system cannot sync at all is not.
const SyncAnswer kSyncAnswers[] = {
    {{EIO}, kWriteError},
    {{ENOSPC}, kWriteError},
    {{EDQUOT}, kWriteError},
    {{EROFS}, kWriteError},
    {{EBADF}, kWriteError},
    {{EINVAL}, "Ok: Data is written"},
    {{ENOTSUP}, "Ok: Data is written"},
    {{EOPNOTSUPP}, "Ok: Data is written"},
    {{ENOSYS}, "Ok: Data is written"},
    {{EINTR, 0}, "Ok: Data is written"},
    {{EINTR, EINTR, EIO}, kWriteError},
};

TEST_F(FaultInjectionTest, TheFileIsSyncedAfterItsLastWriteAndOnlyASyncFailureIsAnError) {
    const Bytes original = random_bytes(1500, 33);
    const Bytes expected = expected_after_write(original);
    for (const SyncAnswer& answer : kSyncAnswers) {
        SCOPED_TRACE(std::string(answer.box) + ", first errno " +
                     std::to_string(answer.errors.front()));
        prepare(original);
        sync_errors_ = answer.errors;
        const bool fails = answer.box == kWriteError;

        write_to_file(host_);
        EXPECT_EQ(only_box(), answer.box);
        EXPECT_TRUE(sync_errors_.empty()) << "an interrupted sync is tried again";
        // Every field is written before the sync; a failed sync puts them back and syncs that.
        const std::size_t interrupted =
            static_cast<std::size_t>(std::count(answer.errors.begin(), answer.errors.end(), EINTR));
        ASSERT_EQ(bytes_at_sync_.size(), interrupted + (fails ? 2u : 1u));
        EXPECT_EQ(bytes_at_sync_[interrupted], expected);
        EXPECT_EQ(boxes_at_sync_[interrupted], 0u) << "no box before the sync";
        if (fails) {
            EXPECT_EQ(bytes_at_sync_.back(), original);
            EXPECT_EQ(writes_.size(), 10u) << "the five fields, then the five put back";
        }
        EXPECT_EQ(first_difference(read_file(path_), fails ? original : expected), -1);

        expect_retry_writes_the_fields(original);
    }
}

TEST_F(FaultInjectionTest, AFileNoLongerNamedByItsPathIsNeverCalledWritten) {
    struct Parting {
        const char* when;
        std::vector<bool> answers;
        std::size_t writes;  // how many writes the file got, put-backs included
    };
    // Parted before the write: not a byte. Parted during it (another program's rename lands
    // between the first question and the one after the sync): the writes went to a file the
    // name no longer reaches, which is no success either, and they are put back there.
    const Parting kPartings[] = {
        {"before the write", {false}, 0},
        {"during the write", {true, false}, 10},
    };
    const Bytes original = random_bytes(1500, 35);
    for (const Parting& parting : kPartings) {
        SCOPED_TRACE(parting.when);
        prepare(original);
        name_answers_ = parting.answers;

        write_to_file(host_);
        EXPECT_EQ(only_box(), kWriteError);
        EXPECT_EQ(writes_.size(), parting.writes);
        EXPECT_EQ(first_difference(read_file(path_), original), -1);
        ASSERT_FALSE(name_asked_after_.empty());
        EXPECT_EQ(name_asked_after_.front(), (std::pair<std::size_t, std::size_t>{0, 0}))
            << "asked before the first write";
        if (parting.writes != 0) {
            ASSERT_EQ(name_asked_after_.size(), 2u);
            EXPECT_EQ(name_asked_after_.back(), (std::pair<std::size_t, std::size_t>{5, 1}))
                << "asked again after the sync";
        }
        EXPECT_NE(g_open_file, nullptr) << "the file stays open";
    }
}

// The system stops a write partway: a real file whose size limit falls inside the first field
// written, so that write() takes part of it and refuses the rest with EFBIG. The bytes it took
// are put back, and the retry writes exactly the fields.
TEST_F(ParamFileTest, AWriteTheSystemStopsPartwayLeavesTheFileAsItWas) {
    const long first_field = wlp::kAccessOrder[0].offset;
    const Bytes original = random_bytes(1500, 36);
    const Bytes expected = expected_after_write(original);

    void (*const old_handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old_limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    for (const long taken : {0L, 1L, 3L}) {
        SCOPED_TRACE(std::to_string(taken) + " bytes taken");
        const std::string path = make_file("partway.wlp", original);
        drop({path});
        set_texts("270", "45", "retry.bmp", "123.5", "2.25");

        rlimit limit = old_limit;
        limit.rlim_cur = static_cast<rlim_t>(first_field + taken);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        write_to_file(host_);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old_limit), 0);
        EXPECT_EQ(only_box(), kWriteError);
        EXPECT_EQ(first_difference(read_file(path), original), -1);

        write_to_file(host_);
        EXPECT_EQ(only_box(), "Ok: Data is written");
        close_open_file();
        EXPECT_EQ(first_difference(read_file(path), expected), -1);
    }
    std::signal(SIGXFSZ, old_handler);
}

}  // namespace
