// Runs vistaro-cli's commands in this process on fixture files, output captured.
#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "support/fixture_files.h"
#include "support/wlp_bytes.h"

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

inline CliRun run_cli_captured(const std::vector<std::string>& arguments) {
    CliRun run = {};
    const Console console = {
        [&run](const std::string& text) { run.out += text; },
        [&run](const std::string& text) { run.err += text; },
    };
    run.status = run_cli(arguments, console);
    return run;
}

// Sets LC_CTYPE for the life of the object, as the user's environment would. A locale the
// system lacks is taken from the test locales compiled into VISTARO_LOCALE_DIR.
class CharacterLocale {
  public:
    explicit CharacterLocale(const char* name) : previous_(std::setlocale(LC_CTYPE, nullptr)) {
        in_effect_ = std::setlocale(LC_CTYPE, name) != nullptr;
        if (!in_effect_ && std::getenv("LOCPATH") == nullptr) {
            setenv("LOCPATH", VISTARO_LOCALE_DIR, 1);
            set_locpath_ = true;
            in_effect_ = std::setlocale(LC_CTYPE, name) != nullptr;
        }
    }
    ~CharacterLocale() {
        if (set_locpath_) {
            unsetenv("LOCPATH");
        }
        std::setlocale(LC_CTYPE, previous_.c_str());
    }
    CharacterLocale(const CharacterLocale&) = delete;
    CharacterLocale& operator=(const CharacterLocale&) = delete;
    bool in_effect() const { return in_effect_; }

  private:
    std::string previous_;
    bool in_effect_ = false;
    bool set_locpath_ = false;
};

// Fields of a typical file: the sun at 90 and 45 degrees, a picture, 180 and 0.25.
inline WlpFields typical_fields() {
    return {stored_sun_angle(90), stored_sun_angle(45), "my_pano.bmp", 180.0f, 0.25f};
}

// A typical file of 1200 bytes around the fields, random so that a stray write shows.
inline Bytes typical_file(unsigned seed) {
    Bytes bytes = random_bytes(1200, seed);
    lay_fields(&bytes, typical_fields());
    return bytes;
}
