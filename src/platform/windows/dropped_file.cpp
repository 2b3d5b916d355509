#include "platform/dropped_file.h"

#include <cstdlib>

namespace {

// The name in UTF-8, malloc'd; null when out of memory.
char* utf8_name(const wchar_t* name) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, name, -1, nullptr, 0, nullptr, nullptr);
    char* bytes = static_cast<char*>(std::calloc(size > 0 ? size : 1, 1));
    if (bytes != nullptr && size > 0) {
        WideCharToMultiByte(CP_UTF8, 0, name, -1, bytes, size, nullptr, nullptr);
    }
    return bytes;
}

}  // namespace

// DragQueryFileW gives the name as the shell dropped it, in whichever form the drop holds;
// _wfopen shares the file for reading and writing but not deleting, so that nobody can replace,
// delete or rename it while it is open. malloc keeps the C++ runtime out of the exe.
std::FILE* open_dropped_file(HDROP drop, char** path) {
    *path = nullptr;
    const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
    wchar_t* name = static_cast<wchar_t*>(std::calloc(length + 1, sizeof(wchar_t)));
    if (name == nullptr) {
        return nullptr;
    }
    DragQueryFileW(drop, 0, name, length + 1);
    std::FILE* file = _wfopen(name, L"r+b");
    if (file != nullptr) {
        *path = utf8_name(name);
        if (*path == nullptr) {
            std::fclose(file);
            file = nullptr;
        }
    }
    std::free(name);
    return file;
}
