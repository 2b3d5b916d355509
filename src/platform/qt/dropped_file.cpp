#include "platform/dropped_file.h"

#include <cstdlib>

// The layer's DragQueryFileA gives the name's bytes exactly as the file system holds them.
std::FILE* open_dropped_file(HDROP drop, char** path) {
    const UINT length = DragQueryFileA(drop, 0, nullptr, 0);
    char* name = static_cast<char*>(std::calloc(length + 1, 1));
    if (name == nullptr) {
        *path = nullptr;
        return nullptr;
    }
    DragQueryFileA(drop, 0, name, length + 1);
    std::FILE* file = std::fopen(name, "r+b");
    if (file == nullptr) {
        std::free(name);
        name = nullptr;
    }
    *path = name;
    return file;
}
