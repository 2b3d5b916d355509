// Opening parameter files for the command-line tool through the wide file API, and the
// wildcards cmd.exe leaves to the program.
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/cli_files.h"
#include "platform/windows/wide_text.h"

std::FILE* open_wlp_file(const std::string& path, bool for_update, std::string* reason) {
    if (path.find_first_of("*?") != std::string::npos) {
        *reason = system_reason(ENOENT);  // a wildcard that matched nothing
        return nullptr;
    }
    const std::wstring wide = wide_of(CP_UTF8, path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        *reason = system_reason(EISDIR);
        return nullptr;
    }
    std::FILE* stream = _wfopen(wide.c_str(), for_update ? L"r+b" : L"rb");
    if (stream == nullptr) {
        *reason = system_reason(errno);
        return nullptr;
    }
    // NUL, CON, COM1 and pipes open like files; reading one could wait forever.
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        std::fclose(stream);
        *reason = "Not a regular file";
        return nullptr;
    }
    std::setvbuf(stream, nullptr, _IONBF, 0);
    return stream;
}

bool write_file_bytes(std::FILE* stream, long offset, const unsigned char* bytes,
                      std::size_t length, int* error) {
    const int fd = _fileno(stream);
    if (_lseek(fd, offset, SEEK_SET) != offset) {
        *error = errno;
        return false;
    }
    std::size_t done = 0;
    while (done < length) {
        const int written = _write(fd, bytes + done, static_cast<unsigned>(length - done));
        if (written <= 0) {
            *error = written < 0 ? errno : EIO;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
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
