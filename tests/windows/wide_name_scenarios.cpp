#include "wide_name_scenarios.h"

#include <windows.h>

#include <string>

#include "scenario_steps.h"
#include "support/wlp_bytes.h"
#include "tool_process.h"

namespace {

// Cyrillic and CJK: code page 1252 has no spelling for either, nor a look-alike.
const wchar_t kOutsideName[] = L"\u041f\u0430\u043d\u043e\u0440\u0430\u043c\u0430 \u5168\u666f";
// "ā" is spelled "a" in code page 1252, best fit: the ANSI name is that of another file.
const wchar_t kLookAlikeName[] = L"p\u0101norama.wlp";
const wchar_t kAnsiSpelling[] = L"panorama.wlp";
const WlpFields kOtherFields = {2.0f, 1.0f, "other.bmp", 200.0f, 3.0f};

std::wstring wide_of_ansi(const std::string& text) {
    std::wstring wide(text.size() + 1, L'\0');
    const int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(),
                                           static_cast<int>(wide.size()));
    wide.resize(length > 0 ? length - 1 : 0);
    return wide;
}

std::string utf8_of(const std::wstring& wide) {
    std::string text(wide.size() * 4 + 1, '\0');
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, text.data(),
                                           static_cast<int>(text.size()), nullptr, nullptr);
    text.resize(length > 0 ? length - 1 : 0);
    return text;
}

bool write_wide(const std::wstring& path, const Bytes& bytes) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    const bool ok =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == bytes.size();
    return CloseHandle(file) && ok;
}

// Read while the tool holds the file open: it shares it for reading and writing.
bool read_wide(const std::wstring& path, Bytes* bytes) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    bytes->assign(GetFileSize(file, nullptr), 0);
    DWORD read = 0;
    const bool ok =
        ReadFile(file, bytes->data(), static_cast<DWORD>(bytes->size()), &read, nullptr) &&
        read == bytes->size();
    CloseHandle(file);
    return ok;
}

void expect_wide_file(Check& check, const std::wstring& path, const Bytes& expected,
                      const std::string& when) {
    Bytes actual;
    if (!check.expect(read_wide(path, &actual), "cannot read " + utf8_of(path) + " " + when)) {
        return;
    }
    const long offset = first_difference(actual, expected);
    check.expect(offset < 0,
                 utf8_of(path) + " " + when + " differs from offset " + std::to_string(offset));
}

// The look-alike spellings are those of code page 1252.
bool in_code_page_1252(Check& check) {
    return check.equal(static_cast<long>(GetACP()), 1252, "the ANSI code page");
}

bool make_folder(Check& check, const std::wstring& folder) {
    // The fixture folder outlives the run, so a run before may have made this one already.
    const bool made =
        CreateDirectoryW(folder.c_str(), nullptr) != 0 || GetLastError() == ERROR_ALREADY_EXISTS;
    return check.expect(made, "cannot make " + utf8_of(folder));
}

// Starts the tool with the sample file written at `path` and dropped, wide or in ANSI form.
bool start_with_wide_sample(ToolProcess& tool, Check& check, const Environment& environment,
                            const std::wstring& path, bool ansi_drop = false) {
    if (!check.expect(write_wide(path, make_wlp(kSampleFields, 1200)),
                      "cannot write " + utf8_of(path)) ||
        !start(tool, check, environment)) {
        return false;
    }
    const std::string what = ansi_drop ? "the ANSI drop of " : "the wide drop of ";
    const bool posted =
        ansi_drop ? tool.drop_file(environment.fixture_dir + "caf\xE9.wlp") : tool.drop_file(path);
    check.expect(posted, "cannot deliver " + what + utf8_of(path));
    settle(tool, check, what + utf8_of(path));
    return check.equal(field_texts(tool), joined(kSampleTexts),
                       "texts after " + what + utf8_of(path));
}

// Edits, writes, and expects "Data is written" with the edited bytes in `path`.
void write_edits(ToolProcess& tool, Check& check, const std::wstring& path) {
    set_fields(tool, kEditedTexts);
    tool.press(kWriteId);
    expect_box(tool, check, "Ok", "Data is written", "writing " + utf8_of(path));
    expect_wide_file(check, path, edited_sample(), "once \"Data is written\" shows");
}

}  // namespace

void name_outside_code_page(const Environment& environment, Check& check) {
    const std::wstring path = wide_of_ansi(environment.fixture_dir) + kOutsideName + L".wlp";
    ToolProcess tool;
    if (!in_code_page_1252(check) || !start_with_wide_sample(tool, check, environment, path)) {
        return;
    }
    write_edits(tool, check, path);
    expect_clean_exit(tool, check);
}

void name_with_look_alike(const Environment& environment, Check& check) {
    const std::wstring folder = wide_of_ansi(environment.fixture_dir);
    const std::wstring other = folder + kAnsiSpelling;
    const Bytes other_bytes = make_wlp(kOtherFields, 1100);
    ToolProcess tool;
    if (!in_code_page_1252(check) ||
        !check.expect(write_wide(other, other_bytes), "cannot write " + utf8_of(other)) ||
        !start_with_wide_sample(tool, check, environment, folder + kLookAlikeName)) {
        return;
    }
    write_edits(tool, check, folder + kLookAlikeName);
    expect_clean_exit(tool, check);
    expect_wide_file(check, other, other_bytes, "beside the written look-alike");
}

// Folders named outside the code page, and a path between the 249 characters an ANSI
// program's folder can take and MAX_PATH. Each name stays within the 255 bytes a Unix file
// name can take in UTF-8, where Wine keeps the files.
void long_wide_path(const Environment& environment, Check& check) {
    const std::wstring file_name = L"\u5168\u666f.wlp";
    constexpr size_t kPathLength = 252;
    constexpr size_t kFolderNameLength = 60;
    std::wstring folder = wide_of_ansi(environment.fixture_dir) + kOutsideName;
    bool made = make_folder(check, folder);
    while (made && folder.size() + 2 + file_name.size() < kPathLength) {
        const size_t room = kPathLength - folder.size() - 2 - file_name.size();
        folder +=
            L"\\" + std::wstring(room < kFolderNameLength ? room : kFolderNameLength, L'\u0434');
        made = make_folder(check, folder);
    }
    const std::wstring path = folder + L"\\" + file_name;
    ToolProcess tool;
    if (!made ||
        !check.equal(static_cast<long>(path.size()), static_cast<long>(kPathLength),
                     "the long path's length") ||
        !start_with_wide_sample(tool, check, environment, path)) {
        return;
    }
    write_edits(tool, check, path);
    expect_clean_exit(tool, check);
}

// While the tool holds the file, nobody can rename it, rename another file over it, or delete
// it: the name keeps leading to the file the tool writes into.
void held_file_stays_put(const Environment& environment, Check& check) {
    const std::wstring folder = wide_of_ansi(environment.fixture_dir);
    const std::wstring path = folder + kOutsideName + L" held.wlp";
    const std::wstring moved = folder + kOutsideName + L" moved.wlp";
    const std::wstring replacement = folder + kOutsideName + L" replacement.wlp";
    const Bytes replacement_bytes = make_wlp(kOtherFields, 1100);
    DeleteFileW(moved.c_str());
    ToolProcess tool;
    if (!check.expect(write_wide(replacement, replacement_bytes),
                      "cannot write " + utf8_of(replacement)) ||
        !start_with_wide_sample(tool, check, environment, path)) {
        return;
    }
    check.expect(!MoveFileExW(path.c_str(), moved.c_str(), 0), "renaming the held file worked");
    check.expect(!MoveFileExW(replacement.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING),
                 "renaming another file over the held file worked");
    check.expect(!DeleteFileW(path.c_str()), "deleting the held file worked");
    write_edits(tool, check, path);
    expect_clean_exit(tool, check);
    expect_wide_file(check, replacement, replacement_bytes, "that could not replace the held one");
}

// A name code page 1252 spells, dropped in either form, opens the same file.
void name_in_code_page(const Environment& environment, Check& check) {
    const std::wstring path = wide_of_ansi(environment.fixture_dir) + L"caf\u00e9.wlp";
    for (const bool ansi_drop : {true, false}) {
        ToolProcess tool;
        if (!in_code_page_1252(check) ||
            !start_with_wide_sample(tool, check, environment, path, ansi_drop)) {
            return;
        }
        write_edits(tool, check, path);
        expect_clean_exit(tool, check);
    }
}
