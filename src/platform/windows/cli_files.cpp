// Finding and opening parameter files for the command-line tool through the wide file API, and the
// wildcards cmd.exe leaves to the program.
#include "platform/cli_files.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/windows/wide_text.h"

int open_file(const std::string& path, bool for_update) {
    if (path.find_first_of("*?") != std::string::npos) {
        errno = ENOENT;  // a wildcard that matched nothing
        return -1;
    }
    const std::wstring wide = wide_of(CP_UTF8, path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        errno = EISDIR;  // which opening a folder would call EACCES
        return -1;
    }
    // Shared for reading and writing but not deleting, as fopen opens a file.
    return _wopen(wide.c_str(), (for_update ? _O_RDWR : _O_RDONLY) | _O_BINARY);
}

bool file_kind(int descriptor, FileKind* kind) {
    // NUL, CON, COM1 and pipes open like files; a folder never opens.
    const DWORD type = GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(descriptor)));
    *kind = type == FILE_TYPE_DISK ? FileKind::kRegular : FileKind::kOther;
    return true;
}

void close_file(int descriptor) {
    _close(descriptor);
}

namespace {

// The volume and the file's index on it, which name one file whatever path leads to it.
bool file_information(HANDLE handle, BY_HANDLE_FILE_INFORMATION* information) {
    return handle != INVALID_HANDLE_VALUE && GetFileInformationByHandle(handle, information);
}

}  // namespace

bool names_open_file(const std::string& path, int descriptor) {
    // Opened for no access at all, so that any file can be looked at, open or not.
    const HANDLE named = CreateFileW(wide_of(CP_UTF8, path).c_str(), 0,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    BY_HANDLE_FILE_INFORMATION named_information;
    BY_HANDLE_FILE_INFORMATION open_information;
    const bool same =
        file_information(named, &named_information) &&
        file_information(reinterpret_cast<HANDLE>(_get_osfhandle(descriptor)), &open_information) &&
        named_information.dwVolumeSerialNumber == open_information.dwVolumeSerialNumber &&
        named_information.nFileIndexHigh == open_information.nFileIndexHigh &&
        named_information.nFileIndexLow == open_information.nFileIndexLow;
    if (named != INVALID_HANDLE_VALUE) {
        CloseHandle(named);
    }
    return same;
}

void add_file_argument(const std::string& argument, std::vector<std::string>* files) {
    if (argument.find_first_of("*?") == std::string::npos) {
        files->push_back(argument);
        return;
    }
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(wide_of(CP_UTF8, argument).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        files->push_back(argument);  // reported as the file it names, which does not exist
        return;
    }
    const std::size_t name_start = argument.find_last_of("\\/:");
    const std::string folder =
        name_start == std::string::npos ? std::string() : argument.substr(0, name_start + 1);
    std::vector<std::string> matches;
    do {
        const std::string name = utf8_of(found.cFileName);
        if (name != "." && name != "..") {
            matches.push_back(folder + name);
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    if (matches.empty()) {
        files->push_back(argument);
        return;
    }
    std::sort(matches.begin(), matches.end());
    files->insert(files->end(), matches.begin(), matches.end());
}

std::string system_reason(int error) {
    return std::strerror(error);
}
