#pragma once
// A folder of the program's own under the system's temporary folder, for the programs whose reader
// takes a file on disk: made at the first call (named after the program and its process, so that
// parallel runs keep apart) and removed with everything in it when the program exits.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fuzz {

inline const std::filesystem::path& scratchFolder(const std::string& program) {
    static std::filesystem::path folder;
    if (folder.empty()) {
        folder = std::filesystem::temp_directory_path() /
                 ("hc-fuzz-" + program + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        });
    }
    return folder;
}

}  // namespace fuzz
