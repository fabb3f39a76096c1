#pragma once
// A home of the test program's own: HOME and the XDG base folders point into a fresh temporary
// directory for as long as it lives, and so for every program the test starts, whatever the caller's
// environment says. Nothing a test does can then reach the player's data folder, even through a
// default path that a fixture forgot to replace.
//
// A death test's child (the program started again by GoogleTest) lives in its parent's home: make
// none there, or its _exit would leave it behind.
//
// A test that needs a data folder gives itself one; the default one (the XDG data folder's
// harrow-club) appearing here means some test wrote to wherever the game's default points, which would
// have been the player's own data: defaultDataFolderUsed() tells.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace testutil {

class PrivateHome {
public:
    PrivateHome() : _dir("hc-home") {
        const auto& home = _dir.path();
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (home / ".cache").c_str(), 1);
        setenv("XDG_STATE_HOME", (home / ".local/state").c_str(), 1);
    }

    const std::filesystem::path& path() const { return _dir.path(); }

    // The folder the game and the service would use when given no data folder of their own.
    std::filesystem::path defaultDataFolder() const { return _dir.path() / ".local/share/harrow-club"; }
    bool defaultDataFolderUsed() const {
        std::error_code ec;
        return std::filesystem::exists(defaultDataFolder(), ec);
    }

private:
    TempDir _dir;
};

}  // namespace testutil
