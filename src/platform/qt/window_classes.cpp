#include "platform/qt/window_classes.h"

#include <map>

#include "platform/qt/ascii_case.h"
#include "platform/qt/resource_names.h"

namespace {

// Atoms of registered classes count up from here; lower numbers are integer resources.
constexpr ATOM kFirstClassAtom = 0xC000;

// The table's key: the name folded to upper case, so that any spelling finds the class.
std::string class_key(const char* name) {
    return ascii_uppercase(name);
}

std::map<std::string, WindowClass>& class_table() {
    static std::map<std::string, WindowClass> classes;
    return classes;
}

// Copies the description in; false for no name or procedure, or a name already taken.
bool add_window_class(const WNDCLASSEXA& description) {
    const char* name = description.lpszClassName;
    if (is_int_resource(name) || *name == '\0' || description.lpfnWndProc == nullptr) {
        return false;
    }
    auto [entry, added] = class_table().try_emplace(class_key(name));
    if (added) {
        entry->second.name = name;
        entry->second.description = description;
        entry->second.description.lpszClassName = entry->second.name.c_str();
        entry->second.description.lpszMenuName = nullptr;
    }
    return added;
}

}  // namespace

const WindowClass* find_window_class(const char* name) {
    if (is_int_resource(name)) {
        return nullptr;
    }
    auto found = class_table().find(class_key(name));
    return found == class_table().end() ? nullptr : &found->second;
}

void free_window_classes() {
    class_table().clear();
}

// Keeps a copy of the class under its name; 0 for a missing name or procedure, or a name that
// is already registered.
ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* window_class) {
    static ATOM next_atom = kFirstClassAtom;
    if (window_class == nullptr || !add_window_class(*window_class)) {
        return 0;
    }
    return next_atom++;
}
