// vistaro_cli_check <path of vistaro-cli.exe>: runs the real console exe on fixture files, one
// line a case, then "N passed, M failed". Exits 1 when any failed. Covers what only Windows
// does: wildcards expanded by the exe, names converted to the ANSI code page without best fit,
// wide paths, UTF-8 on redirected output, devices refused, and an open file that nobody can
// swap, which is why the exe's identity check always holds; copy's reference known under
// another spelling of its name.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "support/wlp_bytes.h"
#include "windows/check.h"

namespace {

struct Run {
    DWORD status;
    std::string out;
    std::string err;
};

std::wstring wide(const std::string& utf8) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring text(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, text.data(), length);
    text.resize(static_cast<size_t>(length > 0 ? length - 1 : 0));
    return text;
}

std::string read_all(HANDLE pipe) {
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        text.append(buffer, got);
    }
    return text;
}

// Runs the exe in `folder` with UTF-8 arguments, each quoted, output through pipes. The pipes
// are read after the exit, which the small outputs here allow.
Run run_cli(const std::wstring& exe, const std::wstring& folder,
            const std::vector<std::string>& arguments,
            HANDLE standard_output = INVALID_HANDLE_VALUE) {
    std::wstring command = L"\"" + exe + L"\"";
    for (const std::string& argument : arguments) {
        command += L" \"" + wide(argument) + L"\"";
    }
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE out_read, out_write, err_read, err_write;
    CreatePipe(&out_read, &out_write, &inherit, 1 << 20);
    CreatePipe(&err_read, &err_write, &inherit, 1 << 20);
    SetHandleInformation(out_read, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(err_read, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = standard_output != INVALID_HANDLE_VALUE ? standard_output : out_write;
    startup.hStdError = err_write;
    PROCESS_INFORMATION process = {};
    Run run = {9999, "", ""};
    if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(),
                       &startup, &process)) {
        CloseHandle(out_write);
        CloseHandle(err_write);
        WaitForSingleObject(process.hProcess, 60000);
        GetExitCodeProcess(process.hProcess, &run.status);
        run.out = read_all(out_read);
        run.err = read_all(err_read);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    } else {
        CloseHandle(out_write);
        CloseHandle(err_write);
    }
    CloseHandle(out_read);
    CloseHandle(err_read);
    return run;
}

// What good1.wlp and good2.wlp hold afterwards.
enum class Change { kNone, kSet, kCopied };

struct CliCase {
    std::vector<std::string> arguments;
    DWORD status;
    std::string out;  // all of standard output
    std::string err;  // a part of standard error, or "" for none at all
    Change change;
};

const std::string kLine = "\t90\t45\tmy_pano.bmp\t180.000\t0.250\n";

const CliCase kCases[] = {
    // The exe expands the wildcard, in name order; the short file is reported, the rest shown.
    {{"show", "*.wlp"},
     1,
     "good1.wlp" + kLine + "good2.wlp" + kLine,
     "vistaro-cli: short.wlp: File too short for a wlp file\n",
     Change::kNone},
    {{"show", "zz*.wlp"},
     1,
     "",
     "zz*.wlp: File open error (No such file or directory)",
     Change::kNone},
    {{"show", "."}, 1, "", ".: File open error (Is a directory)", Change::kNone},
    {{"show", "NUL"}, 1, "", "NUL: File open error (Not a regular file)", Change::kNone},
    // Outside the code page: refused, where a best fit would have made it c or a question mark.
    {{"set", "--panorama-file", "\xCE\xA9mega.bmp", "good*.wlp"},
     2,
     "",
     "Invalid value: Panorama file (U+03A9 cannot be stored in code page 1252)",
     Change::kNone},
    {{"set", "--panorama-file",
      "\xC4\x89"
      "af.bmp",
      "good*.wlp"},
     2,
     "",
     "Invalid value: Panorama file (U+0109 cannot be stored",
     Change::kNone},
    {{"set", "--sun-position", "45abc", "good*.wlp"},
     2,
     "",
     "Invalid value: Sun position\n",
     Change::kNone},
    // Written into both files; redirected output is UTF-8.
    {{"set", "--sun-position", "1", "--panorama-file", "caf\xC3\xA9\xE2\x82\xAC.bmp", "good*.wlp"},
     0,
     "good1.wlp\t0\t45\tcaf\xC3\xA9\xE2\x82\xAC.bmp\t180.000\t0.250\n"
     "good2.wlp\t0\t45\tcaf\xC3\xA9\xE2\x82\xAC.bmp\t180.000\t0.250\n",
     "",
     Change::kSet},
    // The reference's sun and its whole name field, exactly; the reference itself, under any
    // spelling of its name, is left alone; a wildcard in its name is not expanded.
    {{"copy", "--from", "reference.dat", "--fields", "sun-position,panorama-file", "good*.wlp"},
     0,
     "good1.wlp\t70\t45\tdusk.bmp\t180.000\t0.250\n"
     "good2.wlp\t70\t45\tdusk.bmp\t180.000\t0.250\n",
     "",
     Change::kCopied},
    {{"copy", "--from", "good1.wlp", "--fields", "all", "GOOD1.WLP", "good2.wlp"},
     0,
     "good2.wlp" + kLine,
     "vistaro-cli: GOOD1.WLP: the reference itself, left as it is\n",
     Change::kNone},
    {{"copy", "--from", "good*.wlp", "--fields", "all", "good2.wlp"},
     2,
     "",
     "vistaro-cli: good*.wlp: File open error (No such file or directory)\n",
     Change::kNone},
};

WlpFields typical_fields() {
    return {stored_sun_angle(90), stored_sun_angle(45), "my_pano.bmp", 180.0f, 0.25f};
}

// While a file is open through the C runtime, as the exe holds it, nobody can delete it or
// rename another file over it.
void check_open_file_cannot_be_swapped(const std::string& folder, Check* check) {
    const std::string path = folder + "held.wlp";
    const std::string other = folder + "other.wlp";
    write_file(path, make_wlp(typical_fields(), 958));
    write_file(other, make_wlp(typical_fields(), 958));
    std::FILE* held = _wfopen(wide(path).c_str(), L"r+b");
    check->expect(held != nullptr, "held.wlp opens");
    if (held == nullptr) {
        return;
    }
    check->expect(!MoveFileExW(wide(other).c_str(), wide(path).c_str(), MOVEFILE_REPLACE_EXISTING),
                  "another file renamed over an open one");
    check->expect(!DeleteFileW(wide(path).c_str()), "an open file deleted");
    std::fclose(held);
    DeleteFileW(wide(path).c_str());
    DeleteFileW(wide(other).c_str());
}

// Output that cannot be written (here a file open for reading only) is said, and a run that
// would have succeeded fails.
void check_lost_output(const std::wstring& exe, const std::wstring& folder, Check* check) {
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    const HANDLE read_only =
        CreateFileW((folder + L"good1.wlp").c_str(), GENERIC_READ,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
    check->expect(read_only != INVALID_HANDLE_VALUE, "good1.wlp opens for reading");
    if (read_only == INVALID_HANDLE_VALUE) {
        return;
    }
    const Run run = run_cli(exe, folder, {"show", "good2.wlp"}, read_only);
    CloseHandle(read_only);
    check->expect(run.status == 1, "exit status " + std::to_string(run.status) + ", expected 1");
    check->equal(run.err, "vistaro-cli: cannot write the output\n", "standard error");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fputs("usage: vistaro_cli_check <path of vistaro-cli.exe>\n", stderr);
        return 2;
    }
    if (GetACP() != 1252) {
        std::printf("the ANSI code page is %u, not 1252: the cases are written for 1252\n",
                    GetACP());
        return 1;
    }
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"vistaro-cli-check\\";
    char folder_utf8[MAX_PATH * 3] = {};
    WideCharToMultiByte(CP_UTF8, 0, folder.c_str(), -1, folder_utf8, sizeof folder_utf8, nullptr,
                        nullptr);
    CreateDirectoryW(folder.c_str(), nullptr);

    const Bytes good = make_wlp(typical_fields(), 1200);
    WlpFields reference_fields = typical_fields();
    reference_fields.sun_position = 1.2345679f;   // 70.7 degrees: no whole degree
    reference_fields.panorama_name = "dusk.bmp";  // shorter: the field's rest differs too
    const Bytes reference = make_wlp(reference_fields, 1100);
    Bytes short_file = good;
    short_file.resize(957);
    int passed = 0;
    int failed = 0;
    for (const CliCase& c : kCases) {
        write_file(std::string(folder_utf8) + "good1.wlp", good);
        write_file(std::string(folder_utf8) + "good2.wlp", good);
        write_file(std::string(folder_utf8) + "short.wlp", short_file);
        write_file(std::string(folder_utf8) + "notes.txt", Bytes{'x'});
        write_file(std::string(folder_utf8) + "reference.dat", reference);

        Check check;
        const Run run = run_cli(argv[1], folder, c.arguments);
        check.expect(run.status == c.status, "exit status " + std::to_string(run.status) +
                                                 ", expected " + std::to_string(c.status));
        check.equal(run.out, c.out, "standard output");
        if (c.err.empty()) {
            check.equal(run.err, "", "standard error");
        } else {
            check.expect(run.err.find(c.err) != std::string::npos,
                         "standard error " + quoted(run.err, 200) + " lacks " + quoted(c.err));
        }
        Bytes changed = good;
        if (c.change == Change::kSet) {
            put_single_bits(&changed, wlp::kSunPosition, 0x3C8EFA35);
            put_name(&changed, "caf\xE9\x80.bmp");
        }
        if (c.change == Change::kCopied) {
            for (const wlp::FieldSpan field : {wlp::kSunPosition, wlp::kPanoramaName}) {
                std::copy_n(reference.begin() + field.offset, field.length,
                            changed.begin() + field.offset);
            }
        }
        for (const char* name : {"good1.wlp", "good2.wlp"}) {
            check.expect(
                first_difference(read_file(std::string(folder_utf8) + name), changed) == -1,
                std::string(name) + " holds other bytes than expected");
        }
        check.expect(read_file(std::string(folder_utf8) + "short.wlp") == short_file,
                     "short.wlp changed");
        check.expect(read_file(std::string(folder_utf8) + "reference.dat") == reference,
                     "reference.dat changed");

        std::string name = "vistaro-cli";
        for (const std::string& argument : c.arguments) {
            name += " " + quoted(argument);
        }
        std::printf("%s %s\n", check.failures.empty() ? "ok  " : "FAIL", name.c_str());
        for (const std::string& failure : check.failures) {
            std::printf("     %s\n", failure.c_str());
        }
        (check.failures.empty() ? passed : failed)++;
    }

    Check lost;
    check_lost_output(argv[1], folder, &lost);
    std::printf("%s output that cannot be written\n", lost.failures.empty() ? "ok  " : "FAIL");
    for (const std::string& failure : lost.failures) {
        std::printf("     %s\n", failure.c_str());
    }
    (lost.failures.empty() ? passed : failed)++;

    Check swap;
    check_open_file_cannot_be_swapped(folder_utf8, &swap);
    std::printf("%s an open file cannot be swapped\n", swap.failures.empty() ? "ok  " : "FAIL");
    for (const std::string& failure : swap.failures) {
        std::printf("     %s\n", failure.c_str());
    }
    (swap.failures.empty() ? passed : failed)++;

    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
