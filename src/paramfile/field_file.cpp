#include "paramfile/field_file.h"

#include <cerrno>
#include <cstring>

#include "platform/file_access.h"

namespace {

// What the system said of the call that just failed: errno, or EIO where it set none.
int failed_call_error() {
    return errno != 0 ? errno : EIO;
}

constexpr std::size_t kSpanLength = static_cast<std::size_t>(kFieldSpanEnd - kFieldSpanStart);

FieldRead read_span(int descriptor, unsigned char span[kSpanLength]) {
    std::size_t done = 0;
    while (done < kSpanLength) {
        const long got = read_at(descriptor, kFieldSpanStart + static_cast<long>(done), span + done,
                                 kSpanLength - done);
        if (got < 0) {
            return FieldRead::kFailed;
        }
        if (got == 0) {
            return FieldRead::kTooShort;
        }
        done += static_cast<std::size_t>(got);
    }
    return FieldRead::kRead;
}

void cut_fields(const unsigned char span[kSpanLength], FieldBytes* fields) {
    for (int i = 0; i < kFieldCount; ++i) {
        const FieldRow& row = kFieldTable[i];
        std::memcpy(fields->bytes[i], span + (row.offset - kFieldSpanStart), row.length);
    }
}

// Writes `length` bytes at `offset`, going on after a part write. *taken counts every byte the
// system reported written. False, with errno set, when a write fails or takes nothing.
bool write_whole(int descriptor, long offset, const unsigned char* bytes, std::size_t length,
                 std::size_t* taken) {
    while (*taken < length) {
        const long written = write_at(descriptor, offset + static_cast<long>(*taken),
                                      bytes + *taken, length - *taken);
        if (written <= 0) {
            if (written == 0) {
                errno = EIO;
            }
            return false;
        }
        *taken += static_cast<std::size_t>(written);
    }
    return true;
}

int sync_error(int descriptor) {
    errno = 0;
    if (sync_file(descriptor)) {
        return 0;
    }
    return failed_call_error();
}

// Writes back the first taken[i] bytes of each field from `old` and syncs. Returns 0, or the
// first error met; every field is tried whatever an earlier one did.
int put_back(int descriptor, const FieldBytes& old, const std::size_t taken[kFieldCount]) {
    int first_error = 0;
    bool touched = false;
    for (int i = 0; i < kFieldCount; ++i) {
        if (taken[i] == 0) {
            continue;
        }
        touched = true;
        std::size_t restored = 0;
        errno = 0;
        if (!write_whole(descriptor, kFieldTable[i].offset, old.bytes[i], taken[i], &restored) &&
            first_error == 0) {
            first_error = failed_call_error();
        }
    }
    if (touched) {
        const int error = sync_error(descriptor);
        first_error = first_error != 0 ? first_error : error;
    }
    return first_error;
}

}  // namespace

FieldRead read_fields(int descriptor, FieldBytes* fields) {
    unsigned char span[kSpanLength] = {};
    const FieldRead read = read_span(descriptor, span);
    if (read == FieldRead::kRead) {
        cut_fields(span, fields);
    }
    return read;
}

FieldWriteResult write_fields(int descriptor, const char* path, const FieldBytes& fields,
                              const bool chosen[kFieldCount]) {
    FieldWriteResult result = {FieldWrite::kWritten, 0, true, 0};
    // Another program may have replaced, removed or moved the file since it was opened: the
    // fields go into the file the user named or nowhere. Asked again after the sync, since a
    // swap during the write is no success either.
    errno = 0;
    switch (path_names_file(path, descriptor)) {
        case PathMatch::kSame:
            break;
        case PathMatch::kParted:
            result.outcome = FieldWrite::kReplaced;
            return result;
        case PathMatch::kUnknown:
            result.outcome = FieldWrite::kUncheckable;
            result.error = failed_call_error();
            return result;
    }
    // The file may have been cut short by another program since it was read; what this read
    // finds is also what a failure puts back.
    FieldBytes old = {};
    errno = 0;
    switch (read_fields(descriptor, &old)) {
        case FieldRead::kRead:
            break;
        case FieldRead::kTooShort:
            result.outcome = FieldWrite::kTooShort;
            return result;
        case FieldRead::kFailed:
            result.outcome = FieldWrite::kUnread;
            result.error = failed_call_error();
            return result;
    }

    std::size_t taken[kFieldCount] = {};
    bool failed = false;
    for (int i = 0; i < kFieldCount && !failed; ++i) {
        const FieldRow& row = kFieldTable[i];
        errno = 0;
        if (chosen[i] &&
            !write_whole(descriptor, row.offset, fields.bytes[i], row.length, &taken[i])) {
            result.error = failed_call_error();
            failed = true;
        }
    }
    if (!failed) {
        result.error = sync_error(descriptor);
        failed = result.error != 0;
    }
    if (!failed) {
        errno = 0;
        const PathMatch match = path_names_file(path, descriptor);
        if (match != PathMatch::kSame) {
            result.error = match == PathMatch::kUnknown ? failed_call_error() : 0;
            failed = true;
        }
    }
    if (failed) {
        result.outcome = FieldWrite::kFailed;
        result.put_back_error = put_back(descriptor, old, taken);
        result.put_back = result.put_back_error == 0;
    }
    return result;
}
