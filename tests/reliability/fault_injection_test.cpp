// Write errors injected at each step of "Write to file", through a stdio stream whose
// operations fail on demand, and a real file the system stops writing partway: every failure
// is reported, none as success, and no byte outside the five fields changes, then or on the
// retry.
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "paramfile/field_io.h"
#include "paramfile/writer.h"
#include "platform/posix/file_sync_seams.h"
#include "support/paramfile_fixture.h"

namespace {

// A fixed-length file in memory behind fopencookie. It refuses to grow, and fails the seek
// to one position or the write that starts at one position; it notes each write it was asked
// for and each operation it refused, so a test sees where a fault landed.
struct FaultyFile {
    Bytes bytes;
    long position = 0;
    long fail_seek_to = -1;
    long fail_write_at = -1;
    bool write_past_end = false;
    std::vector<std::pair<long, size_t>> writes;  // (offset, length) of each write, in order
    std::vector<std::string> refused;             // "seek 954", "write 359", ...

    static ssize_t read(void* cookie, char* buffer, size_t size) {
        auto* file = static_cast<FaultyFile*>(cookie);
        const long available = static_cast<long>(file->bytes.size()) - file->position;
        const size_t count = available > 0 ? std::min(size, static_cast<size_t>(available)) : 0;
        std::memcpy(buffer, file->bytes.data() + file->position, count);
        file->position += static_cast<long>(count);
        return static_cast<ssize_t>(count);
    }

    static ssize_t write(void* cookie, const char* buffer, size_t size) {
        auto* file = static_cast<FaultyFile*>(cookie);
        file->writes.emplace_back(file->position, size);
        if (file->position == file->fail_write_at) {
            file->refused.push_back("write " + std::to_string(file->position));
            return -1;
        }
        if (file->position + static_cast<long>(size) > static_cast<long>(file->bytes.size())) {
            file->write_past_end = true;
            return -1;
        }
        std::memcpy(file->bytes.data() + file->position, buffer, size);
        file->position += static_cast<long>(size);
        return static_cast<ssize_t>(size);
    }

    static int seek(void* cookie, off64_t* offset, int whence) {
        auto* file = static_cast<FaultyFile*>(cookie);
        const long base = whence == SEEK_SET   ? 0
                          : whence == SEEK_CUR ? file->position
                                               : static_cast<long>(file->bytes.size());
        const long target = base + static_cast<long>(*offset);
        if (target == file->fail_seek_to) {
            file->refused.push_back("seek " + std::to_string(target));
            return -1;
        }
        if (target < 0) {
            return -1;
        }
        file->position = target;
        *offset = target;
        return 0;
    }

    // The offsets written at, in order. A glibc stream tries the rest of a refused write once
    // more at the same place by itself; that counts once.
    std::vector<long> offsets_written() const {
        std::vector<long> offsets;
        for (const auto& [offset, length] : writes) {
            if (offsets.empty() || offsets.back() != offset) {
                offsets.push_back(offset);
            }
        }
        return offsets;
    }

    std::FILE* open(bool buffered) {
        std::FILE* stream = fopencookie(this, "r+", {&read, &write, &seek, nullptr});
        if (stream != nullptr) {
            setvbuf(stream, nullptr, buffered ? _IOFBF : _IONBF, buffered ? 4096 : 0);
        }
        return stream;
    }
};

// The five fields as the writer puts them: (offset, length), in the order it visits them.
std::vector<std::pair<long, size_t>> field_writes() {
    std::vector<std::pair<long, size_t>> writes;
    for (const wlp::FieldSpan& field : wlp::kAccessOrder) {
        writes.emplace_back(field.offset, static_cast<size_t>(field.length));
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

struct Fault {
    std::string refused;  // the operation the file refuses, as FaultyFile notes it
    bool buffered;
    long fail_seek_to;
    long fail_write_at;
    std::size_t writes_tried;  // fields the file is asked to write, the refused one included
};

// Unbuffered, as the loader opens the tool's streams: each fwrite reaches the file at once and
// a refused one fails there. Buffered, a refused write shows only at the next seek, or at the
// flush for the last field; the writer must notice it there too.
// clang-format off
const Fault kFaults[] = {
    {"seek 950", false, 950, -1, 0},
    {"seek 954", false, 954, -1, 1},
    {"seek 359", false, 359, -1, 2},
    {"seek 830", false, 830, -1, 3},
    {"seek 842", false, 842, -1, 4},
    {"write 950", false, -1, 950, 1},
    {"write 954", false, -1, 954, 2},
    {"write 359", false, -1, 359, 3},
    {"write 830", false, -1, 830, 4},
    {"write 842", false, -1, 842, 5},
    {"write 950", true, -1, 950, 1},
    {"write 954", true, -1, 954, 2},
    {"write 359", true, -1, 359, 3},
    {"write 830", true, -1, 830, 4},
    {"write 842", true, -1, 842, 5},
};
// clang-format on

class FaultInjectionTest : public ParamFileTest {
  protected:
    // The cookie stream has no descriptor to sync: the sync answers from sync_errors_ instead,
    // one errno a call (0 for success, then success once the list is used up), and notes what
    // the file held at that moment. Nor has it a path: whether the dropped name still names it
    // is answered from name_answers_ likewise (true once the list is used up), noting the
    // writes and syncs made before each question.
    void SetUp() override {
        ParamFileTest::SetUp();
        win32_test::set_file_identity_check([this](const char*, std::FILE* stream) {
            EXPECT_EQ(stream, g_open_file);
            name_asked_after_.push_back({file_.writes.size(), synced_streams_.size()});
            if (name_answers_.empty()) {
                return true;
            }
            const bool answer = name_answers_.front();
            name_answers_.erase(name_answers_.begin());
            return answer;
        });
        win32_test::set_data_sync([this](std::FILE* stream) {
            synced_streams_.push_back(stream);
            bytes_at_sync_.push_back(file_.bytes);
            boxes_at_sync_.push_back(boxes_.size());
            if (sync_errors_.empty() || sync_errors_.front() == 0) {
                if (!sync_errors_.empty()) {
                    sync_errors_.erase(sync_errors_.begin());
                }
                return 0;
            }
            errno = sync_errors_.front();
            sync_errors_.erase(sync_errors_.begin());
            return -1;
        });
    }

    void TearDown() override {
        win32_test::set_data_sync({});
        win32_test::set_file_identity_check({});
        ParamFileTest::TearDown();
    }

    // The record as a load of `original` leaves it, and edits the write will take.
    void prepare(const Bytes& original) {
        file_ = FaultyFile{};
        file_.bytes = original;
        std::FILE* stream = file_.open(false);
        ASSERT_NE(stream, nullptr);
        ASSERT_TRUE(read_fields(stream, &g_field_record));
        std::fclose(stream);
        set_texts("270", "45", "retry.bmp", "123.5", "2.25");
    }

    FaultyFile file_;
    std::vector<int> sync_errors_;
    std::vector<std::FILE*> synced_streams_;
    std::vector<Bytes> bytes_at_sync_;
    std::vector<std::size_t> boxes_at_sync_;
    std::vector<bool> name_answers_;
    std::vector<std::pair<std::size_t, std::size_t>> name_asked_after_;  // (writes, syncs)
};

TEST_F(FaultInjectionTest, EveryFailureIsReportedAndARetryWritesExactlyTheFields) {
    const Bytes original = random_bytes(1500, 32);
    const Bytes expected = expected_after_write(original);
    for (const Fault& fault : kFaults) {
        SCOPED_TRACE(fault.refused + (fault.buffered ? ", buffered" : ", unbuffered"));
        prepare(original);
        file_.fail_seek_to = fault.fail_seek_to;
        file_.fail_write_at = fault.fail_write_at;
        g_open_file = file_.open(fault.buffered);
        ASSERT_NE(g_open_file, nullptr);
        std::FILE* const stream = g_open_file;

        write_to_file(host_);
        EXPECT_EQ(only_box(), "Error: File write error");
        // The fault was met, and the writer stopped there.
        EXPECT_EQ(std::set<std::string>(file_.refused.begin(), file_.refused.end()),
                  std::set<std::string>{fault.refused});
        std::vector<long> tried;
        for (std::size_t field = 0; field < fault.writes_tried; ++field) {
            tried.push_back(wlp::kAccessOrder[field].offset);
        }
        EXPECT_EQ(file_.offsets_written(), tried);
        EXPECT_EQ(g_open_file, stream) << "the file stays open for another try";
        ASSERT_TRUE(same_outside_fields(original, file_.bytes));

        file_.fail_seek_to = file_.fail_write_at = -1;
        write_to_file(host_);
        EXPECT_EQ(only_box(), "Ok: Data is written");
        EXPECT_EQ(file_.bytes, expected);
        EXPECT_FALSE(file_.write_past_end);
        close_open_file();
    }
}

TEST_F(FaultInjectionTest, TheFieldsAreWrittenInTheirFixedOrder) {
    // Which fields hold new values when a write fails partway depends on this order.
    for (const bool buffered : {false, true}) {
        SCOPED_TRACE(buffered ? "buffered" : "unbuffered");
        prepare(random_bytes(1024, 34));
        g_open_file = file_.open(buffered);
        ASSERT_NE(g_open_file, nullptr);
        file_.writes.clear();
        write_to_file(host_);
        EXPECT_EQ(only_box(), "Ok: Data is written");
        EXPECT_EQ(file_.writes, field_writes());
        close_open_file();
    }
}

struct SyncAnswer {
    std::vector<int> errors;  // errno of each sync call in turn; 0 is success
    const char* box;
};

// Real failures of fdatasync are reported; a file the system cannot sync at all is not.
const SyncAnswer kSyncAnswers[] = {
    {{EIO}, "Error: File write error"},
    {{ENOSPC}, "Error: File write error"},
    {{EDQUOT}, "Error: File write error"},
    {{EROFS}, "Error: File write error"},
    {{EBADF}, "Error: File write error"},
    {{EINVAL}, "Ok: Data is written"},
    {{ENOTSUP}, "Ok: Data is written"},
    {{EOPNOTSUPP}, "Ok: Data is written"},
    {{ENOSYS}, "Ok: Data is written"},
    {{EINTR, 0}, "Ok: Data is written"},
    {{EINTR, EINTR, EIO}, "Error: File write error"},
};

TEST_F(FaultInjectionTest, TheFileIsSyncedAfterItsLastWriteAndOnlyASyncFailureIsAnError) {
    const Bytes original = random_bytes(1500, 33);
    const Bytes expected = expected_after_write(original);
    for (const SyncAnswer& answer : kSyncAnswers) {
        SCOPED_TRACE(std::string(answer.box) + ", first errno " +
                     std::to_string(answer.errors.front()));
        prepare(original);
        g_open_file = file_.open(true);
        ASSERT_NE(g_open_file, nullptr);
        std::FILE* const stream = g_open_file;
        sync_errors_ = answer.errors;
        synced_streams_.clear();
        bytes_at_sync_.clear();
        boxes_at_sync_.clear();

        write_to_file(host_);
        EXPECT_EQ(only_box(), answer.box);
        EXPECT_TRUE(sync_errors_.empty()) << "an interrupted sync is tried again";
        ASSERT_FALSE(synced_streams_.empty());
        for (std::size_t call = 0; call < synced_streams_.size(); ++call) {
            EXPECT_EQ(synced_streams_[call], stream);
            EXPECT_EQ(bytes_at_sync_[call], expected) << "every field is flushed before the sync";
            EXPECT_EQ(boxes_at_sync_[call], 0u) << "no box before the sync";
        }
        EXPECT_EQ(g_open_file, stream) << "the file stays open for another try";

        write_to_file(host_);
        EXPECT_EQ(only_box(), "Ok: Data is written");
        EXPECT_EQ(file_.bytes, expected);
        close_open_file();
    }
}

TEST_F(FaultInjectionTest, AFileNoLongerNamedByItsPathIsNeverCalledWritten) {
    struct Parting {
        const char* when;
        std::vector<bool> answers;
        std::size_t writes;  // how many writes the file got before the refusal
    };
    // Parted before the write: not a byte. Parted during it (another program's rename lands
    // between the first question and the one after the sync): the writes went to a file the
    // name no longer reaches, which is no success either.
    const Parting kPartings[] = {
        {"before the write", {false}, 0},
        {"during the write", {true, false}, 5},
    };
    const Bytes original = random_bytes(1500, 35);
    for (const Parting& parting : kPartings) {
        SCOPED_TRACE(parting.when);
        prepare(original);
        g_open_file = file_.open(false);
        ASSERT_NE(g_open_file, nullptr);
        file_.writes.clear();
        synced_streams_.clear();
        name_asked_after_.clear();
        name_answers_ = parting.answers;

        write_to_file(host_);
        EXPECT_EQ(only_box(), "Error: File write error");
        EXPECT_EQ(file_.writes.size(), parting.writes);
        if (parting.writes == 0) {
            EXPECT_EQ(file_.bytes, original);
            EXPECT_TRUE(synced_streams_.empty());
        }
        ASSERT_FALSE(name_asked_after_.empty());
        EXPECT_EQ(name_asked_after_.front(), (std::pair<std::size_t, std::size_t>{0, 0}))
            << "asked before the first write";
        if (parting.writes != 0) {
            ASSERT_EQ(name_asked_after_.size(), 2u);
            EXPECT_EQ(name_asked_after_.back(), (std::pair<std::size_t, std::size_t>{5, 1}))
                << "asked again after the sync";
        }
        EXPECT_NE(g_open_file, nullptr) << "the file stays open";
        close_open_file();
    }
}

// The system stops a write partway: a real file whose size limit falls inside the first field
// written, so that write() takes part of it and refuses the rest with EFBIG. Nothing past what
// the system took may change, then or when the stream is flushed or closed, and the retry
// writes exactly the fields.
TEST_F(ParamFileTest, AWriteTheSystemStopsPartwayChangesNothingPastWhatItTook) {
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
        EXPECT_EQ(only_box(), "Error: File write error");

        Bytes partway = original;
        std::copy(expected.begin() + first_field, expected.begin() + first_field + taken,
                  partway.begin() + first_field);
        EXPECT_EQ(first_difference(read_file(path), partway), -1);

        write_to_file(host_);
        EXPECT_EQ(only_box(), "Ok: Data is written");
        close_open_file();
        EXPECT_EQ(first_difference(read_file(path), expected), -1);
    }
    std::signal(SIGXFSZ, old_handler);
}

}  // namespace
