// Reading and writing the fields of an open parameter file through its descriptor: the one way
// the window and the command-line tool both go. Each face words the outcome itself.
#pragma once

#include "paramfile/field_table.h"

enum class FieldRead {
    kRead,
    kTooShort,  // the file ends before the last field does
    kFailed,    // the read failed; errno says why
};

// Reads every field's bytes with one read of the span that holds them all.
FieldRead read_fields(int descriptor, FieldBytes* fields);

enum class FieldWrite {
    kWritten,      // every chosen field is in the file and synced, and the path still names it
    kTooShort,     // the file no longer holds every field; nothing was written
    kReplaced,     // the path no longer names the open file; nothing was written
    kUncheckable,  // asking whether the path names the open file failed; nothing was written
    kUnread,       // reading the fields again failed; nothing was written
    kFailed,       // a write, the sync or the last check of the path failed
};

struct FieldWriteResult {
    FieldWrite outcome;
    // kUncheckable, kUnread and kFailed: the system's error number; for kFailed 0 when the path
    // stopped naming the file during the write.
    int error;
    // kFailed: every byte the write changed holds its old value again, synced. Otherwise, the
    // first error number of putting them back.
    bool put_back;
    int put_back_error;
};

// Writes the chosen fields into the file that `path` names and `descriptor` holds open, each
// whole, in table order, then syncs and makes sure the path still names the file. First makes
// sure of that, then reads the fields again, which also makes sure the file still holds them
// all, so that a write can never extend it. On any failure after that,
// writes back exactly the bytes the system took, from what that read found, tries every field
// even after one fails, and syncs again: a failed write leaves the file as it was wherever the
// system lets it.
FieldWriteResult write_fields(int descriptor, const char* path, const FieldBytes& fields,
                              const bool chosen[kFieldCount]);
