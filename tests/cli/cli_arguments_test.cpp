// vistaro-cli's command lines, each against the same fixture files: its exit status, its
// output and the bytes of every file afterwards.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <map>

#include "cli/cli_fields.h"
#include "cli_fixture.h"

namespace {

// A patch to the expected bytes of {good}: its bytes replace as many bytes of the expected copy,
// starting at offset, and the first test applies the patches in the order given.
struct Change {
    long offset;
    Bytes bytes;
};

// Copies every character, an embedded NUL too, so std::string("S1.bmp\0", 7) gives seven bytes and
// the NUL ending the shorter name over my_pano.bmp is part of the expected change, while the bytes
// after it stay.
Bytes bytes_of(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// Gives the expected bytes of a single-precision field for any value, such as 100.0f or
// stored_sun_angle(8), so the cases need not spell them out.
Bytes single_bytes(float value) {
    Bytes bytes(4);
    std::memcpy(bytes.data(), &value, 4);  // the test machine is little-endian, as the file is
    return bytes;
}

// One command line and all it must leave behind; the test puts the fixture paths in for the
// placeholders in the arguments, out and err alike before comparing.
struct ArgumentCase {
    std::vector<std::string> arguments;  // {good}, {short}, ... stand for the fixture files
    // Going by the cases: 0 when every FILE was handled, 1 when a FILE could not be used while the
    // others went on, 2 for usage errors, bad values and a reference that cannot be used.
    int status;
    std::string out;              // all of standard output
    const char* err;              // a part of standard error; "" when it must stay empty
    std::vector<Change> changes;  // to {good}; every other file stays as it was
};

const std::string kGoodLine = "{good}\t90\t45\tmy_pano.bmp\t180.000\t0.250\n";

// A reference for copy: sun angles that are no whole degree, a name field that holds more than
// its name (random bytes after the NUL), every field unlike the typical file's.
Bytes reference_file() {
    // Random filler under the laid fields; the cases expect {good} to change only within the
    // copied fields' spans, so any other byte taken from here would fail them.
    Bytes bytes = random_bytes(1100, 3);
    // show prints these as in kCopiedLine: 70, 22, evening.bmp, 90.500 and 1.750.
    lay_fields(&bytes, {1.2345679f, 0.4f, "evening.bmp", 90.5f, 1.75f});
    return bytes;
}

// The reference's bytes of a field, as a change to {good}.
Change copied(wlp::FieldSpan field) {
    // Makes the reference anew on each call; the cases and the check of {ref} after each of them
    // depend on reference_file() giving the same bytes every time.
    const Bytes reference = reference_file();
    // Offset and length come from the span; for example copied(wlp::kPanoramaName) covers the name
    // field from offset 359.
    return {field.offset, Bytes(reference.begin() + field.offset,
                                reference.begin() + field.offset + field.length)};
}

// A reference whose sun position the window shows as -28 and would refuse to write back.
Bytes refused_reference_file() {
    Bytes bytes = reference_file();
    // Only the sun position differs from reference_file(), so a copy that leaves that field out
    // still succeeds, as the sun-elevation case shows with status 0.
    put_single(&bytes, wlp::kSunPosition, -0.5f);
    return bytes;
}

// Every field of {good} taken from {ref}; the name ends at its NUL, so the random bytes after it
// do not show.
const std::string kCopiedLine = "{good}\t70\t22\tevening.bmp\t90.500\t1.750\n";
// The longest panorama name the cases accept: with one more 'n' the set is refused as an invalid
// value with status 2.
const std::string kLongName(255, 'n');

// clang-format off
const ArgumentCase kCases[] = {
    // show
    {{"show", "{good}"}, 0, "{good}\t90\t45\tmy_pano.bmp\t180.000\t0.250\n", "", {}},
    {{"show", "{missing}", "{good}"}, 1, "{good}\t90\t45\tmy_pano.bmp\t180.000\t0.250\n",
     "vistaro-cli: {missing}: File open error (No such file or directory)\n", {}},
    {{"show", "{short}"}, 1, "", "vistaro-cli: {short}: File too short for a wlp file\n", {}},
    {{"show", "{dir}"}, 1, "", "vistaro-cli: {dir}: File open error (Is a directory)\n", {}},
    {{"show", "{fifo}"}, 1, "", "vistaro-cli: {fifo}: File open error (Not a regular file)\n", {}},
    {{"show", "--", "--odd.wlp"}, 1, "", "--odd.wlp: File open error (No such file", {}},
    // set, one field at a time: only that field's bytes change
    {{"set", "--sun-position", "360", "{good}"}, 0,
     "{good}\t360\t45\tmy_pano.bmp\t180.000\t0.250\n", "", {{950, {0xDB, 0x0F, 0xC9, 0x40}}}},
    {{"set", "--sun-elevation", "90", "{good}"}, 0,
     "{good}\t90\t90\tmy_pano.bmp\t180.000\t0.250\n", "", {{954, {0xDB, 0x0F, 0xC9, 0x3F}}}},
    {{"set", "--sun-position=1", "{good}"}, 0,
     "{good}\t0\t45\tmy_pano.bmp\t180.000\t0.250\n", "", {{950, {0x35, 0xFA, 0x8E, 0x3C}}}},
    {{"set", "--sun-position", "010", "{good}"}, 0,
     "{good}\t7\t45\tmy_pano.bmp\t180.000\t0.250\n", "", {{950, single_bytes(stored_sun_angle(8))}}},
    {{"set", "--sun-position", "0x1f", "{good}"}, 0,
     "{good}\t30\t45\tmy_pano.bmp\t180.000\t0.250\n", "", {{950, single_bytes(stored_sun_angle(31))}}},
    {{"set", "--panorama-file", "S1.bmp", "{good}"}, 0,
     "{good}\t90\t45\tS1.bmp\t180.000\t0.250\n", "", {{359, bytes_of(std::string("S1.bmp\0", 7))}}},
    {{"set", "--panorama-file", kLongName, "{good}"}, 0,
     "{good}\t90\t45\t" + kLongName + "\t180.000\t0.250\n", "", {{359, bytes_of(kLongName)}}},
    {{"set", "--start-position", "1e2", "--sizing-factor", "-2.5", "{good}"}, 0,
     "{good}\t90\t45\tmy_pano.bmp\t100.000\t-2.500\n", "",
     {{830, single_bytes(100.0f)}, {842, single_bytes(-2.5f)}}},
    {{"set", "--sun-elevation", "0x5a", "--sizing-factor", "0x1p-3", "{good}"}, 0,
     "{good}\t90\t90\tmy_pano.bmp\t180.000\t0.125\n", "",
     {{954, {0xDB, 0x0F, 0xC9, 0x3F}}, {842, single_bytes(0.125f)}}},
    {{"set", "--sizing-factor", "1e-46", "{good}"}, 0,
     "{good}\t90\t45\tmy_pano.bmp\t180.000\t0.000\n", "", {{842, {0, 0, 0, 0}}}},
    {{"set", "--quiet", "--sizing-factor", "2", "{good}"}, 0, "", "", {{842, single_bytes(2.0f)}}},
    {{"set", "--dry-run", "--sun-position", "1", "{good}"}, 0,
     "old\t{good}\t90\t45\tmy_pano.bmp\t180.000\t0.250\n"
     "new\t{good}\t0\t45\tmy_pano.bmp\t180.000\t0.250\n", "", {}},
    // the flags together: a quiet dry run prints and writes nothing; a failure is said whatever
    // the flags; an option's value is taken whole, also when it looks like an option; options
    // go anywhere before "--" and nowhere after it
    {{"set", "--dry-run", "--quiet", "--sun-position", "1", "{good}"}, 0, "", "", {}},
    {{"copy", "--quiet", "--dry-run", "--from", "{ref}", "--fields", "all", "{good}"}, 0, "", "", {}},
    {{"set", "--quiet", "--sun-position", "1", "{short}", "{good}"}, 1, "",
     "vistaro-cli: {short}: File too short for a wlp file\n", {{950, {0x35, 0xFA, 0x8E, 0x3C}}}},
    {{"set", "--dry-run", "--sizing-factor", "2", "{missing}", "{good}"}, 1,
     "old\t{good}\t90\t45\tmy_pano.bmp\t180.000\t0.250\n"
     "new\t{good}\t90\t45\tmy_pano.bmp\t180.000\t2.000\n",
     "vistaro-cli: {missing}: File open error (No such file or directory)\n", {}},
    {{"copy", "--dry-run", "--from", "{good}", "--fields", "all", "{link}"}, 0, "",
     "vistaro-cli: {link}: the reference itself, left as it is\n", {}},
    {{"set", "--panorama-file", "--quiet", "{good}"}, 0,
     "{good}\t90\t45\t--quiet\t180.000\t0.250\n", "",
     {{359, bytes_of(std::string("--quiet\0", 8))}}},
    {{"set", "{good}", "--sun-position", "1", "--quiet"}, 0, "", "",
     {{950, {0x35, 0xFA, 0x8E, 0x3C}}}},
    {{"set", "--sun-position", "1", "{good}", "--", "--dry-run"}, 1,
     "{good}\t0\t45\tmy_pano.bmp\t180.000\t0.250\n", "vistaro-cli: --dry-run: File open error",
     {{950, {0x35, 0xFA, 0x8E, 0x3C}}}},
    // set, files that cannot be used: reported, the others go on
    {{"set", "--sun-position", "1", "{missing}", "{good}"}, 1,
     "{good}\t0\t45\tmy_pano.bmp\t180.000\t0.250\n",
     "vistaro-cli: {missing}: File open error (No such file or directory)\n",
     {{950, {0x35, 0xFA, 0x8E, 0x3C}}}},
    {{"set", "--panorama-file", "x.bmp", "{short}"}, 1, "",
     "vistaro-cli: {short}: File too short for a wlp file\n", {}},
    {{"set", "--sun-position", "1", "{dir}"}, 1, "", "{dir}: File open error (Is a directory)", {}},
    {{"set", "--sun-position", "1", "{fifo}"}, 1, "", "{fifo}: File open error (Not a regular file)", {}},
    // bad values: named as the window names them, before any file is opened
    {{"set", "--sun-position", "361", "{good}"}, 2, "", "vistaro-cli: Invalid value: Sun position\n", {}},
    {{"set", "--sun-position", "45abc", "{good}"}, 2, "", "Invalid value: Sun position\n", {}},
    {{"set", "--sun-position", "-5", "{good}"}, 2, "", "Invalid value: Sun position\n", {}},
    {{"set", "--sun-position", "", "{good}"}, 2, "", "Invalid value: Sun position\n", {}},
    {{"set", "--sun-elevation", "91", "{good}"}, 2, "", "Invalid value: Sun elevation\n", {}},
    {{"set", "--sun-elevation", "0x5az", "{good}"}, 2, "", "Invalid value: Sun elevation\n", {}},
    {{"set", "--sun-position=45.0", "{good}"}, 2, "", "Invalid value: Sun position\n", {}},
    {{"set", "--panorama-file", "", "{good}"}, 2, "", "Invalid value: Panorama file (empty)\n", {}},
    {{"set", "--panorama-file", kLongName + "n", "{good}"}, 2, "", "Invalid value: Panorama file", {}},
    {{"set", "--start-position", "0.999", "{good}"}, 2, "", "Invalid value: Starting position\n", {}},
    {{"set", "--start-position", "360.0001", "{good}"}, 2, "", "Invalid value: Starting position\n", {}},
    {{"set", "--start-position", "nan", "{good}"}, 2, "", "Invalid value: Starting position\n", {}},
    {{"set", "--start-position", "90x", "{good}"}, 2, "", "Invalid value: Starting position\n", {}},
    {{"set", "--start-position=1.5e", "{good}"}, 2, "", "Invalid value: Starting position\n", {}},
    {{"set", "--sizing-factor", "abc", "{good}"}, 2, "", "Invalid value: Sizing factor\n", {}},
    {{"set", "--sizing-factor", "1e39", "{good}"}, 2, "", "Invalid value: Sizing factor\n", {}},
    {{"set", "--sizing-factor", "1.5 ", "{good}"}, 2, "", "Invalid value: Sizing factor\n", {}},
    {{"set", "--sizing-factor", "0x1p-3q", "{good}"}, 2, "", "Invalid value: Sizing factor\n", {}},
    {{"set", "--sizing-factor", "abc", "--sun-position", "361", "{good}"}, 2, "",
     "Invalid value: Sun position\n", {}},
    {{"set", "--sun-position", "361", "{missing}"}, 2, "", "Invalid value: Sun position\n", {}},
    // copy: the named fields byte for byte, the name's whole field with it
    {{"copy", "--from", "{ref}", "--fields", "all", "{good}"}, 0, kCopiedLine, "",
     {copied(wlp::kSunPosition), copied(wlp::kSunElevation), copied(wlp::kPanoramaName),
      copied(wlp::kStartPosition), copied(wlp::kSizingFactor)}},
    {{"copy", "--from={ref}", "--fields=sun-elevation,sun-position", "{good}"}, 0,
     "{good}\t70\t22\tmy_pano.bmp\t180.000\t0.250\n", "",
     {copied(wlp::kSunPosition), copied(wlp::kSunElevation)}},
    {{"copy", "--quiet", "--from", "{ref}", "--fields", "panorama-file", "{good}"}, 0, "", "",
     {copied(wlp::kPanoramaName)}},
    {{"copy", "--dry-run", "--from", "{ref}", "--fields", "sizing-factor", "{good}"}, 0,
     "old\t{good}\t90\t45\tmy_pano.bmp\t180.000\t0.250\n"
     "new\t{good}\t90\t45\tmy_pano.bmp\t180.000\t1.750\n", "", {}},
    // copy: the reference itself, by its name or another, is left as it is and counts as done
    {{"copy", "--from", "{good}", "--fields", "all", "{good}", "{link}"}, 0, "",
     "vistaro-cli: {good}: the reference itself, left as it is\n"
     "vistaro-cli: {link}: the reference itself, left as it is\n", {}},
    {{"copy", "--from", "{link}", "--fields", "all", "{missing}", "{good}"}, 1, "",
     "vistaro-cli: {missing}: File open error (No such file or directory)\n"
     "vistaro-cli: {good}: the reference itself, left as it is\n", {}},
    // copy: a reference that cannot be used ends it before any FILE is opened
    {{"copy", "--from", "{refused}", "--fields", "sun-elevation,sun-position", "{good}"}, 2, "",
     "vistaro-cli: {refused}: Invalid value: Sun position\n", {}},
    {{"copy", "--from", "{refused}", "--fields", "sun-elevation", "{good}"}, 0,
     "{good}\t90\t22\tmy_pano.bmp\t180.000\t0.250\n", "", {copied(wlp::kSunElevation)}},
    {{"copy", "--from", "{short}", "--fields", "all", "{good}"}, 2, "",
     "vistaro-cli: {short}: File too short for a wlp file\n", {}},
    {{"copy", "--from", "{missing}", "--fields", "all", "{good}"}, 2, "",
     "vistaro-cli: {missing}: File open error (No such file or directory)\n", {}},
    {{"copy", "--from", "{fifo}", "--fields", "all", "{good}"}, 2, "",
     "vistaro-cli: {fifo}: File open error (Not a regular file)\n", {}},
    {{"copy", "--from", "{dir}", "--fields", "all", "{good}"}, 2, "",
     "vistaro-cli: {dir}: File open error (Is a directory)\n", {}},
    // copy: usage
    {{"copy", "--fields", "all", "{good}"}, 2, "", "copy needs --from REF\nUsage:", {}},
    {{"copy", "--from", "{ref}", "{good}"}, 2, "", "copy needs --fields LIST\nUsage:", {}},
    {{"copy", "--from", "{ref}", "--fields", "", "{good}"}, 2, "", "--fields names no field\n", {}},
    {{"copy", "--from", "{ref}", "--fields", "sun-position,", "{good}"}, 2, "",
     "--fields names an empty field\n", {}},
    {{"copy", "--from", "{ref}", "--fields", "sun", "{good}"}, 2, "",
     "unknown field 'sun' in --fields\n", {}},
    {{"copy", "--from", "{ref}", "--fields", "--sun-position", "{good}"}, 2, "",
     "unknown field '--sun-position' in --fields\n", {}},
    {{"copy", "--from", "{ref}", "--fields", "sizing-factor,sizing-factor", "{good}"}, 2, "",
     "field sizing-factor given twice in --fields\n", {}},
    {{"copy", "--from", "{ref}", "--fields", "all,sun-position", "{good}"}, 2, "",
     "--fields all goes alone\n", {}},
    {{"copy", "--from", "{ref}", "--fields", "all", "--from", "{ref}", "{good}"}, 2, "",
     "option --from given twice", {}},
    {{"copy", "--from", "{ref}", "--fields", "all", "--fields=all", "{good}"}, 2, "",
     "option --fields given twice", {}},
    {{"copy", "--from", "{ref}", "--fields", "all", "--sun-position", "1", "{good}"}, 2, "",
     "unknown option '--sun-position'", {}},
    {{"set", "--from", "{ref}", "--sun-position", "1", "{good}"}, 2, "",
     "unknown option '--from'", {}},
    {{"copy", "--from", "{ref}", "--fields", "all"}, 2, "", "no FILE given", {}},
    // usage
    {{}, 2, "", "vistaro-cli: no command given\nUsage:", {}},
    {{"frobnicate", "{good}"}, 2, "", "unknown command 'frobnicate'", {}},
    {{"show", "--frob", "{good}"}, 2, "", "unknown option '--frob'", {}},
    {{"show", "--dry-run", "{good}"}, 2, "", "unknown option '--dry-run'", {}},
    {{"set", "--json", "--sun-position", "1", "{good}"}, 2, "", "unknown option '--json'", {}},
    {{"show", "--json", "--json", "{good}"}, 2, "", "option --json given twice", {}},
    {{"set", "--sun-position", "1", "--sun-position=2", "{good}"}, 2, "",
     "option --sun-position given twice", {}},
    {{"set", "--sun-elevation", "1", "--sun-elevation=1", "{good}"}, 2, "",
     "option --sun-elevation given twice", {}},
    {{"set", "--panorama-file=", "--panorama-file", "a.bmp", "{good}"}, 2, "",
     "option --panorama-file given twice", {}},
    {{"set", "--start-position", "2", "--start-position", "2", "{good}"}, 2, "",
     "option --start-position given twice", {}},
    {{"set", "--sizing-factor=2", "--sizing-factor=3", "{good}"}, 2, "",
     "option --sizing-factor given twice", {}},
    {{"set", "--dry-run", "--sun-position", "1", "--dry-run", "{good}"}, 2, "",
     "option --dry-run given twice", {}},
    {{"copy", "--quiet", "--from", "{ref}", "--fields", "all", "--quiet", "{good}"}, 2, "",
     "option --quiet given twice", {}},
    {{"show", "--json=1", "{good}"}, 2, "", "unknown option '--json'", {}},
    {{"set", "--quiet=yes", "--sun-position", "1", "{good}"}, 2, "",
     "unknown option '--quiet'", {}},
    {{"--version", "{good}"}, 2, "", "too many arguments", {}},
    {{"set", "{good}"}, 2, "", "set needs at least one field option", {}},
    {{"set", "--sun-position"}, 2, "", "option --sun-position needs a value", {}},
    {{"set", "--sun-position", "1"}, 2, "", "no FILE given", {}},
    {{"show"}, 2, "", "no FILE given\nUsage:", {}},
    {{"--version"}, 0, "vistaro-cli 0.1\n", "", {}},
};
// clang-format on

std::string with_paths(std::string text, const std::map<std::string, std::string>& paths) {
    // Replaces every occurrence of every placeholder, resuming after the inserted path, so a path
    // that itself contains placeholder text is not rewritten; "{good}: x" becomes the good file's
    // path followed by ": x".
    for (const auto& [placeholder, path] : paths) {
        for (std::size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + path.size())) {
            text.replace(at, placeholder.size(), path);
        }
    }
    return text;
}

// Names a case in the trace by its arguments before substitution, so the name does not depend on
// the folder's path; arguments over 20 characters, like kLongName, show their first 20 and "...".
std::string case_name(const std::vector<std::string>& arguments) {
    std::string name = "vistaro-cli";
    for (const std::string& argument : arguments) {
        name += " '" + (argument.size() > 20 ? argument.substr(0, 20) + "..." : argument) + "'";
    }
    return name;
}

Bytes short_file() {
    // 957 bytes: the sun elevation field runs four bytes from offset 954, as the cases' changes
    // show, so its last byte is missing and the file is one byte short of holding it.
    Bytes bytes = random_bytes(957, 2);
    lay_fields(&bytes, typical_fields());
    return bytes;
}

// The files the placeholders stand for, made in the folder; {good} is typical_file(1).
std::map<std::string, std::string> make_fixture_files(const FixtureFolder& folder) {
    // {missing} gets no file at all; {dir}, {fifo} and {link} are only paths until the calls below
    // make them.
    const std::map<std::string, std::string> paths = {
        {"{good}", folder.make_file("good.wlp", typical_file(1))},
        {"{short}", folder.make_file("short.wlp", short_file())},
        {"{missing}", (folder.path() / "missing.wlp").string()},
        {"{dir}", (folder.path() / "dir.wlp").string()},
        {"{fifo}", (folder.path() / "fifo.wlp").string()},
        {"{ref}", folder.make_file("reference.wlp", reference_file())},
        {"{refused}", folder.make_file("refused.wlp", refused_reference_file())},
        {"{link}", (folder.path() / "link.wlp").string()},
    };
    // EXPECT rather than ASSERT, since gtest's ASSERT cannot be used in a function that returns a
    // value; a failure here still lets the case run.
    EXPECT_EQ(mkdir(paths.at("{dir}").c_str(), 0755), 0);
    // A FIFO, which would block a reader with no writer; the cases expect it to be refused as not
    // a regular file.
    EXPECT_EQ(mkfifo(paths.at("{fifo}").c_str(), 0644), 0);
    // A hard link, one file under two names: writes through either change {good}'s bytes, and copy
    // must know the reference by the file, not by its path.
    EXPECT_EQ(link(paths.at("{good}").c_str(), paths.at("{link}").c_str()), 0);
    return paths;
}

TEST(CliArguments, StatusOutputAndBytesOfEveryFile) {
    // Each case gets a fresh folder and fresh files, so no case sees another's writes.
    for (const ArgumentCase& c : kCases) {
        FixtureFolder folder;
        ASSERT_TRUE(folder.exists());
        // The expected state of {good} is rebuilt from typical_file(1), the same call that made
        // the file.
        const Bytes good = typical_file(1);
        const std::map<std::string, std::string> paths = make_fixture_files(folder);

        std::vector<std::string> arguments;
        for (const std::string& argument : c.arguments) {
            arguments.push_back(with_paths(argument, paths));
        }
        SCOPED_TRACE(case_name(c.arguments));
        const CliRun run = run_cli_captured(arguments);

        EXPECT_EQ(run.status, c.status);
        // Standard output must match whole, with paths put in for the placeholders.
        EXPECT_EQ(run.out, with_paths(c.out, paths));
        // An empty err demands empty standard error; any other is a fragment that must occur,
        // which lets cases leave out the rest of a system error text or the usage that follows.
        if (*c.err == '\0') {
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_NE(run.err.find(with_paths(c.err, paths)), std::string::npos) << run.err;
        }
        Bytes expected = good;
        // Patches go on in the order given; copy all, for example, lays the five field spans of
        // {ref} over {good}'s bytes.
        for (const Change& change : c.changes) {
            std::copy(change.bytes.begin(), change.bytes.end(), expected.begin() + change.offset);
        }
        // All four made files are compared after every case, also those it never names, so a stray
        // write to any of them fails it; {link} shares {good}'s bytes.
        EXPECT_EQ(first_difference(read_file(paths.at("{good}")), expected), -1);
        EXPECT_EQ(first_difference(read_file(paths.at("{short}")), short_file()), -1);
        EXPECT_EQ(first_difference(read_file(paths.at("{ref}")), reference_file()), -1);
        EXPECT_EQ(first_difference(read_file(paths.at("{refused}")), refused_reference_file()), -1);
    }
}

// Edits whose values as shown are not what their arguments say: a sun angle that reads back one
// lower, a name over a longer one, a factor that is zero as a single, a start position that
// rounds up, and angles copied that are no whole degree.
const std::vector<std::string> kEdits[] = {
    {"set", "--sun-position", "1", "--sun-elevation", "10"},
    {"set", "--panorama-file", "S1.bmp", "--sizing-factor", "1e-46", "--start-position",
     "359.9999"},
    {"copy", "--from", "{ref}", "--fields", "all"},
    {"copy", "--from", "{ref}", "--fields", "sun-elevation,panorama-file"},
};

// Each file's line after an edit is what show then prints for it, by either of its names; a
// dry run prints the lines show printed before and the ones the edit will print, and writes
// nothing.
TEST(CliArguments, EachEditPrintsTheFileAsShowThenShowsIt) {
    // Each edit gets fresh files, so the sets and copies cannot build on each other.
    for (const std::vector<std::string>& edit : kEdits) {
        SCOPED_TRACE(case_name(edit));
        FixtureFolder folder;
        ASSERT_TRUE(folder.exists());
        const std::map<std::string, std::string> paths = make_fixture_files(folder);
        // One file by two names, so each edit writes it twice and show prints two lines for it.
        const std::vector<std::string> files = {paths.at("{good}"), paths.at("{link}")};
        std::vector<std::string> arguments;
        for (const std::string& argument : edit) {
            arguments.push_back(with_paths(argument, paths));
        }
        arguments.insert(arguments.end(), files.begin(), files.end());
        std::vector<std::string> dry_run = arguments;
        // Placed right after the command word, as options may go anywhere before the files.
        dry_run.insert(dry_run.begin() + 1, "--dry-run");
        const Bytes before = read_file(files[0]);

        // The order matters: show before, dry run, check nothing was written, write, show after;
        // the dry run's old lines must match what show printed before any write.
        const CliRun shown_before = run_cli_captured({"show", files[0], files[1]});
        const CliRun dry = run_cli_captured(dry_run);
        EXPECT_EQ(first_difference(read_file(files[0]), before), -1);
        const CliRun written = run_cli_captured(arguments);
        const CliRun shown_after = run_cli_captured({"show", files[0], files[1]});

        EXPECT_EQ(written.status, 0) << written.err;
        EXPECT_EQ(written.out, shown_after.out);
        // kEdits are chosen so that every edit changes what show prints; an edit that showed
        // nothing new would pass the other checks too.
        EXPECT_NE(written.out, shown_before.out);
        // Splits the two-line outputs after their first newline; "A\nB\n" gives 2, so the dry run
        // must read old A, new A', old B, new B', one file at a time.
        const std::size_t first_end = shown_before.out.find('\n') + 1;
        const std::size_t written_end = written.out.find('\n') + 1;
        EXPECT_EQ(dry.out, "old\t" + shown_before.out.substr(0, first_end) + "new\t" +
                               written.out.substr(0, written_end) + "old\t" +
                               shown_before.out.substr(first_end) + "new\t" +
                               written.out.substr(written_end));
    }
}

TEST(CliArguments, HelpGoesToStandardOutput) {
    // All three spellings must print the help to standard output and succeed, unlike a usage
    // error, which goes to standard error with status 2.
    for (const char* help : {"--help", "-h", "help"}) {
        const CliRun run = run_cli_captured({help});
        EXPECT_EQ(run.status, 0) << help;
        // rfind from position 0 can only match at the start, so this checks that the output begins
        // with the usage line.
        EXPECT_EQ(run.out.rfind("Usage: vistaro-cli show", 0), 0u) << help;
        EXPECT_NE(run.out.find("--sun-position DEG"), std::string::npos) << help;
        EXPECT_EQ(run.err, "") << help;
    }
}

// The usage and the help are prose written by hand: every field's option must be in both.
TEST(CliArguments, UsageAndHelpNameEveryFieldsOption) {
    const CliRun help = run_cli_captured({"--help"});
    // No arguments at all is a usage error, whose usage text goes to standard error.
    const CliRun usage_error = run_cli_captured({});
    ASSERT_EQ(usage_error.status, 2);
    // The usage ends at the first blank line; what follows is the detailed help, so each option is
    // looked for in both parts separately.
    const std::size_t usage_end = help.out.find("\n\n");
    ASSERT_NE(usage_end, std::string::npos);
    const std::string usage = help.out.substr(0, usage_end);
    const std::string details = help.out.substr(usage_end);
    // A field added to kCliFields fails this test until both hand-written texts mention its
    // option.
    for (const CliField& field : kCliFields) {
        // The trailing space keeps an option from matching as a prefix of a longer one, since the
        // texts follow each option with its value, as in "--sun-position DEG".
        const std::string option = std::string("--") + field.option + ' ';
        EXPECT_NE(usage.find("[" + option), std::string::npos) << option;
        // In the details each option opens a line indented by four spaces.
        EXPECT_NE(details.find("\n    " + option), std::string::npos) << option;
        // The usage on standard error, printed when no command is given, must list the options
        // too, not only the help's copy.
        EXPECT_NE(usage_error.err.find("[" + option), std::string::npos) << option;
    }
}

}  // namespace
