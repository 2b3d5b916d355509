#include "cli/field_edits.h"

#include <cstring>

#include "paramfile/conversions.h"
#include "paramfile/field_checks.h"
#include "platform/cli_text.h"

bool check_field_arguments(const FieldArguments& arguments, FieldEdits* edits,
                           const char** rejected, std::string* problem) {
    FieldEdits checked = {};
    for (int i = 0; i < kFieldCount; ++i) {
        const char* text = arguments.texts[i];
        if (text == nullptr) {
            continue;
        }
        checked.named[i] = true;
        bool accepted = false;
        switch (kFieldAccessOrder[i].field) {
            case Field::kSunPosition:
                accepted = check_sun_position(text, TrailingText::kRefused, &checked.singles[i]);
                *rejected = kSunPositionName;
                break;
            case Field::kSunElevation:
                accepted = check_sun_elevation(text, TrailingText::kRefused, &checked.singles[i]);
                *rejected = kSunElevationName;
                break;
            case Field::kPanoramaName:
                accepted = name_from_argument(text, &checked.name, problem) &&
                           check_panorama_name(checked.name.c_str());
                if (!accepted && problem->empty()) {
                    *problem = checked.name.empty() ? "empty" : "longer than 255 bytes";
                }
                *rejected = kPanoramaNameName;
                break;
            case Field::kStartPosition:
                accepted = check_start_position(text, TrailingText::kRefused, &checked.singles[i]);
                *rejected = kStartPositionName;
                break;
            case Field::kSizingFactor:
                accepted = check_sizing_factor(text, TrailingText::kRefused, &checked.singles[i]);
                *rejected = kSizingFactorName;
                break;
        }
        if (!accepted) {
            return false;
        }
    }
    *rejected = nullptr;
    *edits = checked;
    return true;
}

WlpFieldBytes apply_edits(const WlpFieldBytes& fields, const FieldEdits& edits) {
    WlpFieldBytes edited = fields;
    for (int i = 0; i < kFieldCount; ++i) {
        if (!edits.named[i]) {
            continue;
        }
        if (kFieldAccessOrder[i].field == Field::kPanoramaName) {
            // The NUL too, unless the name fills the field.
            const std::size_t length = edits.name.size();
            std::memcpy(edited.bytes[i], edits.name.c_str(),
                        length < kPanoramaNameLength ? length + 1 : kPanoramaNameLength);
        } else {
            encode_single(edits.singles[i], edited.bytes[i]);
        }
    }
    return edited;
}
