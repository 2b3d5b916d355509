// The real vistaro-cli program: exit statuses, which stream gets what, and the locale it takes
// from its environment, numbers pinned.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cli_fixture.h"

namespace {

// Runs the program with these arguments and LC_ALL (and LOCPATH for the test locales), its
// standard output and error into files of the folder; as the user `uid` when it is not -1.
// Standard output goes to `out_device` instead when one is named, and is not read back.
CliRun run_program(const FixtureFolder& folder, const std::vector<std::string>& arguments,
                   const std::string& locale, uid_t uid = static_cast<uid_t>(-1),
                   const char* out_device = nullptr) {
    const std::string out_path =
        out_device != nullptr ? out_device : (folder.path() / "stdout").string();
    const std::string err_path = (folder.path() / "stderr").string();
    std::vector<std::string> environment = {"LC_ALL=" + locale,
                                            std::string("LOCPATH=") + VISTARO_LOCALE_DIR};
    std::vector<char*> argv = {const_cast<char*>(VISTARO_CLI_PATH)};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& variable : environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);

    CliRun run = {-1, "", ""};
    const pid_t pid = fork();
    if (pid == 0) {
        const int in = open("/dev/null", O_RDONLY);
        const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 ||
            dup2(err, 2) < 0) {
            _exit(127);
        }
        if (uid != static_cast<uid_t>(-1) && (setgid(uid) != 0 || setuid(uid) != 0)) {
            _exit(126);
        }
        execve(VISTARO_CLI_PATH, argv.data(), envp.data());
        _exit(127);
    }
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        run.status = WEXITSTATUS(status);
    }
    const Bytes out = out_device != nullptr ? Bytes() : read_file(out_path);
    const Bytes err = read_file(err_path);
    run.out.assign(out.begin(), out.end());
    run.err.assign(err.begin(), err.end());
    return run;
}

TEST(CliProgram, StatusesAndStreams) {
    FixtureFolder folder;
    const std::string path = folder.make_file("pano.wlp", typical_file(9));
    const std::string fifo = (folder.path() / "fifo.wlp").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);

    CliRun run = run_program(folder, {"show", path}, "C");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, path + "\t90\t45\tmy_pano.bmp\t180.000\t0.250\n");
    EXPECT_EQ(run.err, "");

    // No writer ever opens the FIFO: the program must not wait for one.
    run = run_program(folder, {"show", fifo, path}, "C");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, path + "\t90\t45\tmy_pano.bmp\t180.000\t0.250\n");
    EXPECT_EQ(run.err, "vistaro-cli: " + fifo + ": File open error (Not a regular file)\n");

    run = run_program(folder, {"set", "--sun-position", "361", path}, "C");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "vistaro-cli: Invalid value: Sun position\n");

    run = run_program(folder, {"show", "--bogus", path}, "C");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("Usage: vistaro-cli"), std::string::npos);

    run = run_program(folder, {"--help"}, "C");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("Usage: vistaro-cli"), std::string::npos);
    EXPECT_EQ(run.err, "");
}

// Output the system does not take fails a run that would have succeeded, and says so.
TEST(CliProgram, OutputToAFullDeviceIsAFailure) {
    if (access("/dev/full", W_OK) != 0) {
        GTEST_SKIP() << "no writable /dev/full";
    }
    FixtureFolder folder;
    const std::string path = folder.make_file("pano.wlp", typical_file(12));
    const CliRun run =
        run_program(folder, {"show", path}, "C", static_cast<uid_t>(-1), "/dev/full");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "vistaro-cli: cannot write the output\n");
}

// The user's LC_CTYPE reads the name; the numbers stay the file's under a decimal comma.
TEST(CliProgram, NamesFromTheEnvironmentsLocaleNumbersPinned) {
    FixtureFolder folder;
    Bytes bytes = typical_file(10);
    const std::string path = folder.make_file("pano.wlp", bytes);

    CliRun run = run_program(
        folder, {"set", "--panorama-file", "caf\xC3\xA9.bmp", "--start-position", "1.5", path},
        "de_DE.UTF-8");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, path + "\t90\t45\tcaf\xC3\xA9.bmp\t1.500\t0.250\n");
    put_name(&bytes, "caf\xE9.bmp");
    put_single(&bytes, wlp::kStartPosition, 1.5f);
    EXPECT_EQ(first_difference(read_file(path), bytes), -1);

    // A comma ends the number, as in the window, and text after a number is refused.
    run = run_program(folder, {"set", "--start-position", "1,5", path}, "de_DE.UTF-8");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "vistaro-cli: Invalid value: Starting position\n");

    run = run_program(folder, {"show", path}, "C");
    EXPECT_EQ(run.out, path + "\t90\t45\tcaf\\xe9.bmp\t1.500\t0.250\n");

    run = run_program(folder, {"set", "--panorama-file", "caf\xC3\xA9.bmp", path}, "C");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("the locale is C"), std::string::npos) << run.err;
    EXPECT_EQ(first_difference(read_file(path), bytes), -1);

    // Under Latin-1 the same name is one byte a character, in and out; the euro sign of
    // Windows-1252 has no place in Latin-1 and is escaped.
    run =
        run_program(folder, {"set", "--panorama-file", "\xE9t\xE9.bmp", path}, "en_US.ISO-8859-1");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, path + "\t90\t45\t\xE9t\xE9.bmp\t1.500\t0.250\n");
    put_name(&bytes, "\x80.bmp");
    ASSERT_TRUE(write_file(path, bytes));
    run = run_program(folder, {"show", path}, "en_US.ISO-8859-1");
    EXPECT_EQ(run.out, path + "\t90\t45\t\\x80.bmp\t1.500\t0.250\n");
}

}  // namespace

namespace {

// A file the user may read but not write: set refuses it untouched, show still reads it. Run as
// another user when the tests run as root, who may write any file.
TEST(CliProgram, ReadOnlyFileIsRefusedBySetAndShownByShow) {
    FixtureFolder folder;
    const Bytes bytes = typical_file(11);
    const std::string path = folder.make_file("locked.wlp", bytes);
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    uid_t uid = static_cast<uid_t>(-1);
    if (geteuid() == 0) {
        uid = 65534;  // nobody
        ASSERT_EQ(chmod(folder.path().c_str(), 0777), 0);
    }
    CliRun run = run_program(folder, {"set", "--sun-position", "1", path}, "C", uid);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "vistaro-cli: " + path + ": File open error (Permission denied)\n");
    EXPECT_EQ(first_difference(read_file(path), bytes), -1);

    run = run_program(folder, {"show", path}, "C", uid);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, path + "\t90\t45\tmy_pano.bmp\t180.000\t0.250\n");
}

}  // namespace
