/*
 * Finds a built-in class's procedure by walking a fixed table of three names, compared ignoring
 * ASCII case, so "Edit" finds edit_procedure; any other name gives null.
 */
#include "platform/qt/built_in_classes.h"

#include "platform/qt/ascii_case.h"
#include "platform/qt/button_control.h"
#include "platform/qt/edit_control.h"
#include "platform/qt/resource_names.h"
#include "platform/qt/static_control.h"

namespace {

struct BuiltInClass {
    const char* name;
    WNDPROC procedure;
};

constexpr BuiltInClass kBuiltInClasses[] = {
    {"BUTTON", button_procedure},
    {"EDIT", edit_procedure},
    {"STATIC", static_procedure},
};

}  // namespace

WNDPROC built_in_class_procedure(const char* class_name) {
    // A class given as an integer resource carries no characters to compare and names no entry
    // here.
    if (is_int_resource(class_name)) {
        return nullptr;
    }
    for (const BuiltInClass& built_in : kBuiltInClasses) {
        if (equals_ignoring_ascii_case(class_name, built_in.name)) {
            return built_in.procedure;
        }
    }
    return nullptr;
}
