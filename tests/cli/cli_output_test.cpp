// What vistaro-cli prints: JSON against literal expectations, the escapes of plain output,
// names read in the user's character set, and what it says when its output is lost.
#include <string>

#include "cli/escapes.h"
#include "cli_fixture.h"

namespace {

std::string hex_of(const std::string& bytes) {
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    for (const char byte : bytes) {
        hex += kHex[static_cast<unsigned char>(byte) >> 4];
        hex += kHex[byte & 0xF];
    }
    return hex;
}

std::string repeated(const std::string& text, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += text;
    }
    return out;
}

TEST(CliJson, TypicalFileAsLiteral) {
    FixtureFolder folder;
    Bytes bytes(958, 0x20);
    lay_fields(&bytes, typical_fields());
    const std::string path = folder.make_file("typical.wlp", bytes);

    const CliRun run = run_cli_captured({"show", "--json", path});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "{\"file\": \"" + path +
                  "\", \"sun_position\": {\"shown\": \"90\", \"radians\": 1.5707964, \"bytes\": "
                  "\"db0fc93f\"}, \"sun_elevation\": {\"shown\": \"45\", \"radians\": 0.7853982, "
                  "\"bytes\": \"db0f493f\"}, \"panorama_file\": {\"shown\": \"my_pano.bmp\", "
                  "\"bytes\": \"6d795f70616e6f2e626d7000" +
                  repeated("20", 243) +
                  "\"}, \"start_position\": {\"shown\": \"180.000\", \"value\": 180, \"bytes\": "
                  "\"00003443\"}, \"sizing_factor\": {\"shown\": \"0.250\", \"value\": 0.25, "
                  "\"bytes\": \"0000803e\"}}\n");
}

TEST(CliJson, NonFiniteNumbersCraftedNamesAndPathsThatAreNotUtf8) {
    FixtureFolder folder;
    Bytes bytes(958, 0x20);
    lay_fields(&bytes, typical_fields());
    put_single_bits(&bytes, wlp::kSunPosition, 0x7FC00000);   // NaN
    put_single_bits(&bytes, wlp::kSizingFactor, 0xFF800000);  // minus infinity
    put_name(&bytes, "a\"b\\c\x1b[2J\x81\xe9\x80");
    const std::string path = folder.make_file("caf\xe9.wlp", bytes);

    CharacterLocale locale("C.UTF-8");  // JSON is UTF-8 whatever the locale
    ASSERT_TRUE(locale.in_effect());
    const CliRun run = run_cli_captured({"show", "--json", path, path + ".missing"});
    EXPECT_EQ(run.status, 1);
    const std::string shown_path = path.substr(0, path.size() - 8) + "caf\xEF\xBF\xBD.wlp";
    const std::string hex = hex_of(path);
    const std::string file = "{\"file\": \"" + shown_path + "\", \"file_hex\": \"" + hex + "\"";
    EXPECT_EQ(run.out.rfind(file + ", \"sun_position\": {\"shown\": \"-2147483648\", "
                                   "\"radians\": null, \"bytes\": \"0000c07f\"}",
                            0),
              0u)
        << run.out;
    EXPECT_NE(run.out.find("\"panorama_file\": {\"shown\": \"a\\\"b\\\\c\\u001b[2J\\u0081\xC3\xA9"
                           "\xE2\x82\xAC\", \"bytes\": \"61226"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\"sizing_factor\": {\"shown\": \"-inf\", \"value\": null, \"bytes\": "
                           "\"000080ff\"}}\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("{\"file\": \"" + shown_path + ".missing\", \"file_hex\": \"" + hex +
                           "2e6d697373696e67\", \"error\": \"File open error (No such file or "
                           "directory)\"}\n"),
              std::string::npos)
        << run.out;
}

struct EscapeCase {
    const char* locale;
    const char* name;  // as shown
    const char* path;  // the file's name as shown
};

// The name field holds a tab, newline, backslash, an escape sequence, an undefined byte (a C1
// control), then é, › and € of Windows-1252; the file's name a terminal title sequence and a
// byte that is not UTF-8.
const char kCraftedName[] =
    "a\tb\nc\\d\x1b[31me\x81"
    "f\xe9g\x9b"
    "h\x80";
const char kCraftedPath[] = "x\x1b]0;t\x07\xff.wlp";
const EscapeCase kEscapeCases[] = {
    {"C.UTF-8",
     "a\\tb\\nc\\\\d\\x1b[31me\\x81f\xC3\xA9g\xE2\x80\xBA"
     "h\xE2\x82\xAC",
     "x\\x1b]0;t\\x07\\xff.wlp"},
    {"C", "a\\tb\\nc\\\\d\\x1b[31me\\x81f\\xe9g\\x9bh\\x80", "x\\x1b]0;t\\x07\\xff.wlp"},
    // Latin-1 shows é and ÿ as their own bytes, and has neither › nor € (its 0x80 is a C1).
    {"en_US.ISO-8859-1", "a\\tb\\nc\\\\d\\x1b[31me\\x81f\xE9g\\x9bh\\x80",
     "x\\x1b]0;t\\x07\xFF.wlp"},
};

TEST(CliPlainOutput, ControlsAndWhatTheLocaleCannotShowAreEscaped) {
    for (const EscapeCase& c : kEscapeCases) {
        CharacterLocale locale(c.locale);
        ASSERT_TRUE(locale.in_effect()) << c.locale;
        FixtureFolder folder;
        Bytes bytes(958, 0x20);
        lay_fields(&bytes, typical_fields());
        put_name(&bytes, kCraftedName);
        const std::string path = folder.make_file(kCraftedPath, bytes);
        const std::string folder_shown = folder.path().string() + "/";

        const CliRun run = run_cli_captured({"show", path});
        EXPECT_EQ(run.out, folder_shown + c.path + "\t90\t45\t" + c.name + "\t180.000\t0.250\n")
            << c.locale;
        // Errors name the file the same way.
        const CliRun failed = run_cli_captured({"show", path + "\n"});
        EXPECT_EQ(failed.err, "vistaro-cli: " + folder_shown + c.path +
                                  "\\n: File open error (No such file or directory)\n")
            << c.locale;
    }
}

struct EscapeOfCase {
    char32_t character;
    OutputEscape escape;
};

// The edges of each kind. Where the console shows every character (Windows), these alone keep
// controls from the terminal.
const EscapeOfCase kEscapeOfCases[] = {
    {U'\0', OutputEscape::kBytes}, {0x08, OutputEscape::kBytes}, {U'\t', OutputEscape::kShort},
    {U'\n', OutputEscape::kShort}, {0x0B, OutputEscape::kBytes}, {0x1B, OutputEscape::kBytes},
    {0x1F, OutputEscape::kBytes},  {U' ', OutputEscape::kNone},  {U'\\', OutputEscape::kShort},
    {U'~', OutputEscape::kNone},   {0x7F, OutputEscape::kBytes}, {0x80, OutputEscape::kBytes},
    {0x85, OutputEscape::kBytes},  {0x9B, OutputEscape::kBytes}, {0x9F, OutputEscape::kBytes},
    {0xA0, OutputEscape::kNone},
};

TEST(CliPlainOutput, ControlsAreEscapedWhateverTheConsoleShows) {
    for (const EscapeOfCase& c : kEscapeOfCases) {
        EXPECT_EQ(escape_of(c.character), c.escape)
            << std::hex << static_cast<unsigned>(c.character);
    }
}

struct WholeCharacterCase {
    const char* name;   // a file's name, in UTF-8 where it is valid
    const char* shown;  // as an error names it
    const char* json;   // as "file" of --json gives it: each byte that is not UTF-8 as U+FFFD
    bool utf8;          // else --json gives the bytes as "file_hex" too
};

#define FFFD "\xEF\xBF\xBD"

// clang-format off
const WholeCharacterCase kWholeCharacterCases[] = {
    {"a\xC2\x85" "b", "a\\xc2\\x85b", "a\\u0085b", true},  // NEL, a C1 control
    // the line separator, which no terminal prints
    {"a\xE2\x80\xA8" "b", "a\\xe2\\x80\\xa8b", "a\xE2\x80\xA8" "b", true},
    {"a\xE2\x82", "a\\xe2\\x82", "a" FFFD FFFD, false},  // a sequence cut short by the end
    {"caf\xC3\xA9", "caf\xC3\xA9", "caf\xC3\xA9", true},
    // Cut short before another character, of each length
    {"a\xC3" "b", "a\\xc3b", "a" FFFD "b", false},
    {"\xEF\xBF" "b", "\\xef\\xbfb", FFFD FFFD "b", false},
    {"\xF0\x9F\x98" "b", "\\xf0\\x9f\\x98b", FFFD FFFD FFFD "b", false},
    // Stray continuation bytes, and bytes that never start a character
    {"\x80" "a\xBF", "\\x80a\\xbf", FFFD "a" FFFD, false},
    {"\xFE\xFF\xC0\xC1", "\\xfe\\xff\\xc0\\xc1", FFFD FFFD FFFD FFFD, false},
    // Overlong forms of "/", of U+07FF and of U+FFFF
    {"\xC0\xAF", "\\xc0\\xaf", FFFD FFFD, false},
    {"\xE0\x9F\xBF", "\\xe0\\x9f\\xbf", FFFD FFFD FFFD, false},
    {"\xF0\x8F\xBF\xBF", "\\xf0\\x8f\\xbf\\xbf", FFFD FFFD FFFD FFFD, false},
    // Surrogates, encoded alone
    {"\xED\xA0\x80", "\\xed\\xa0\\x80", FFFD FFFD FFFD, false},
    {"\xED\xBF\xBF", "\\xed\\xbf\\xbf", FFFD FFFD FFFD, false},
    // Past U+10FFFF, in four bytes and in the five that UTF-8 no longer has
    {"\xF4\x90\x80\x80", "\\xf4\\x90\\x80\\x80", FFFD FFFD FFFD FFFD, false},
    {"\xF5\x80\x80\x80", "\\xf5\\x80\\x80\\x80", FFFD FFFD FFFD FFFD, false},
    {"\xF8\x88\x80\x80\x80", "\\xf8\\x88\\x80\\x80\\x80", FFFD FFFD FFFD FFFD FFFD, false},
    // The edges that are UTF-8: U+0080 is a C1 control, U+FFFF and U+10FFFF no characters
    {"\xC2\x80", "\\xc2\\x80", "\\u0080", true},
    {"\xEE\x80\x80\xEF\xBF\xBF", "\xEE\x80\x80\\xef\\xbf\\xbf", "\xEE\x80\x80\xEF\xBF\xBF", true},
    {"\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", "\xF0\x90\x80\x80\\xf4\\x8f\\xbf\\xbf",
     "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", true},
};
// clang-format on

#undef FFFD

// A character of several bytes is escaped as all of them, or shown whole; --json gives the
// path in UTF-8 whatever the locale, by the tool's own decoder.
TEST(CliPlainOutput, ACharacterIsEscapedAsAllItsBytes) {
    CharacterLocale locale("C.UTF-8");
    ASSERT_TRUE(locale.in_effect());
    FixtureFolder folder;
    const std::string folder_shown = folder.path().string() + "/";
    for (const WholeCharacterCase& c : kWholeCharacterCases) {
        const CliRun run = run_cli_captured({"show", folder_shown + c.name});
        EXPECT_EQ(run.err, "vistaro-cli: " + folder_shown + c.shown +
                               ": File open error (No such file or directory)\n")
            << c.shown;
        const CliRun json = run_cli_captured({"show", "--json", folder_shown + c.name});
        EXPECT_EQ(json.out,
                  "{\"file\": \"" + folder_shown + c.json + "\"" +
                      (c.utf8 ? "" : ", \"file_hex\": \"" + hex_of(folder_shown + c.name) + "\"") +
                      ", \"error\": \"File open error (No such file or directory)\"}\n")
            << c.shown;
    }
}

struct NameCase {
    const char* locale;
    const char* argument;
    const char* stored;   // the field's bytes up to the NUL; null when refused
    const char* problem;  // a part of the message when refused
};

// clang-format off
const NameCase kNameCases[] = {
    {"C.UTF-8", "caf\xC3\xA9\xE2\x82\xAC.bmp", "caf\xE9\x80.bmp", nullptr},
    {"C.UTF-8", "\xC2\x81.bmp", "\x81.bmp", nullptr},  // an undefined byte's own character
    {"C.UTF-8", "\xCE\xA9.bmp", nullptr, "(U+03A9 cannot be stored in Windows-1252)"},
    {"C.UTF-8", "\xF0\x9F\x98\x80.bmp", nullptr, "(U+1F600 cannot be stored in Windows-1252)"},
    // U+0080 has no byte: 0x80 is €
    {"C.UTF-8", "\xC2\x80.bmp", nullptr, "(U+0080 cannot be stored in Windows-1252)"},
    {"C.UTF-8", "caf\xE9.bmp", nullptr, "(the name is not valid UTF-8)"},
    {"C.UTF-8", "caf\xC3", nullptr, "(the name is not valid UTF-8)"},
    {"C.UTF-8", "\x80.bmp", nullptr, "(the name is not valid UTF-8)"},
    {"C.UTF-8", "\xC0\xAE.bmp", nullptr, "(the name is not valid UTF-8)"},
    {"C.UTF-8", "\xE0\x80\xAE.bmp", nullptr, "(the name is not valid UTF-8)"},
    {"C.UTF-8", "\xED\xA0\x80.bmp", nullptr, "(the name is not valid UTF-8)"},
    {"C.UTF-8", "\xF4\x90\x80\x80.bmp", nullptr, "(the name is not valid UTF-8)"},
    {"C.UTF-8", "\xF8\x88\x80\x80\x80.bmp", nullptr, "(the name is not valid UTF-8)"},
    {"C", "caf\xC3\xA9.bmp", nullptr, "the locale is C"},
    {"C", "\x80.bmp", nullptr, "the locale is C"},
    {"C", "plain.bmp", "plain.bmp", nullptr},
    {"C", "a\tb\x1b.bmp", "a\tb\x1b.bmp", nullptr},  // controls are bytes the field holds
};
// clang-format on

TEST(CliNames, DecodedFromTheLocaleAndStoredInWindows1252) {
    for (const NameCase& c : kNameCases) {
        CharacterLocale locale(c.locale);
        ASSERT_TRUE(locale.in_effect()) << c.locale;
        FixtureFolder folder;
        Bytes bytes = typical_file(4);
        const std::string path = folder.make_file("name.wlp", bytes);

        const CliRun run =
            run_cli_captured({"set", "--quiet", "--panorama-file", c.argument, path});
        SCOPED_TRACE(std::string(c.locale) + " " + c.argument);
        if (c.stored == nullptr) {
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.err.rfind("vistaro-cli: Invalid value: Panorama file", 0), 0u);
            EXPECT_NE(run.err.find(c.problem), std::string::npos) << run.err;
        } else {
            EXPECT_EQ(run.status, 0) << run.err;
            put_name(&bytes, c.stored);
        }
        EXPECT_EQ(first_difference(read_file(path), bytes), -1);
    }
}

struct LostOutputCase {
    std::vector<std::string> arguments;
    bool written;  // what the flush reports
    int status;
};

const LostOutputCase kLostOutputCases[] = {
    {{"--version"}, true, 0},
    {{"--version"}, false, 1},  // a success whose output was lost fails
    {{"--bogus"}, false, 2},    // a failure keeps its own status
};

TEST(CliLostOutput, SaidOnceAfterEverythingElseAndASuccessFails) {
    const std::string told = "vistaro-cli: cannot write the output\n";
    for (const LostOutputCase& c : kLostOutputCases) {
        SCOPED_TRACE(c.arguments[0] + (c.written ? " written" : " lost"));
        CliRun run = {};
        std::string out_when_flushed;
        std::string err_when_flushed;
        const Console console = {
            [&run](const std::string& text) { run.out += text; },
            [&run](const std::string& text) { run.err += text; },
        };
        run.status = run_cli_process(c.arguments, console, [&] {
            out_when_flushed = run.out;
            err_when_flushed = run.err;
            return c.written;
        });
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(out_when_flushed, run.out);
        EXPECT_EQ(run.err, c.written ? err_when_flushed : err_when_flushed + told);
    }
}

}  // namespace
