/*
 * Checks `set`'s option texts field by field with the field table's check functions. It later
 * replays the same checks with a real output buffer, which lays the accepted values over a copy of
 * a file's field bytes.
 */
#include "cli/field_edits.h"

#include "cli/cli_fields.h"
#include "platform/cli_text.h"

bool check_field_arguments(const FieldArguments& arguments, FieldEdits* edits,
                           const char** rejected, std::string* problem) {
    // Building into a local value leaves *edits untouched when any field fails.
    FieldEdits checked = {};
    for (int i = 0; i < kFieldCount; ++i) {
        const char* argument = arguments.texts[i];
        if (argument == nullptr) {
            continue;
        }
        const FieldRow& row = kFieldTable[i];
        // The field with no number key is the name: its argument is converted by
        // name_from_argument, while the others are kept as given.
        const bool name = kCliFields[i].number_key == nullptr;
        checked.named[i] = true;
        *rejected = row.name;
        if (name && !name_from_argument(argument, &checked.texts[i], problem)) {
            return false;
        }
        if (!name) {
            checked.texts[i] = argument;
        }
        // The check's output goes into scratch and is thrown away; only acceptance matters here.
        unsigned char scratch[kLongestField] = {};
        if (!row.check(checked.texts[i].c_str(), TrailingText::kRefused, scratch)) {
            // *problem is filled only for the name. An empty text gives "empty"; otherwise the
            // text was longer than row.length bytes.
            if (name) {
                *problem = checked.texts[i].empty()
                               ? "empty"
                               : "longer than " + std::to_string(row.length) + " bytes";
            }
            return false;
        }
    }
    *rejected = nullptr;
    *edits = checked;
    return true;
}

FieldBytes apply_edits(const FieldBytes& fields, const FieldEdits& edits) {
    // Starting from a copy keeps the bytes of every field that was not named.
    FieldBytes edited = fields;
    for (int i = 0; i < kFieldCount; ++i) {
        if (edits.named[i]) {
            // Checked already: the same text lays the same value over these bytes.
            kFieldTable[i].check(edits.texts[i].c_str(), TrailingText::kRefused, edited.bytes[i]);
        }
    }
    return edited;
}
