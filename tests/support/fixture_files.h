// Fixture files for tests: bytes the test chooses, in a private temporary folder.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/wlp_bytes.h"

// A folder of its own under the system's temporary folder, removed with everything in it.
class FixtureFolder {
  public:
    FixtureFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vistaro-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~FixtureFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    FixtureFolder(const FixtureFolder&) = delete;
    FixtureFolder& operator=(const FixtureFolder&) = delete;

    bool exists() const { return !path_.empty(); }
    const std::filesystem::path& path() const { return path_; }

    // Writes a file of these bytes into the folder; returns its path.
    std::string make_file(const std::string& name, const Bytes& bytes) const {
        const std::string path = (path_ / name).string();
        write_file(path, bytes);
        return path;
    }

  private:
    std::filesystem::path path_;
};
