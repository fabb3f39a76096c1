#pragma once
// A fresh directory under the system's temporary directory, removed with everything in it. The prefix
// only tells whose leftovers a crashed run left behind.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace testutil {

class TempDir {
public:
    explicit TempDir(std::string_view prefix = "hc-test") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (char* made = ::mkdtemp(pattern.data())) _path = made;
    }
    ~TempDir() {
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return _path; }
    // The path of a file in the directory, as text.
    std::string file(const std::string& name) const { return (_path / name).string(); }
    // Writes text to a file below the directory, making the folders on the way; its path.
    std::filesystem::path write(const std::string& relative, std::string_view text) const {
        auto target = _path / relative;
        std::filesystem::create_directories(target.parent_path());
        std::ofstream(target, std::ios::binary) << text;
        return target;
    }

private:
    std::filesystem::path _path;
};

}  // namespace testutil
