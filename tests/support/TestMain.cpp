// The main of every test program: tests run headless (no window, no sound device) unless the caller
// chose otherwise in the environment, and in a home of their own (see PrivateHome), never the player's.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "support/PrivateHome.h"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    bool deathTestChild = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]).starts_with("--gtest_internal_run_death_test")) deathTestChild = true;
    }
    std::unique_ptr<testutil::PrivateHome> home;
    if (!deathTestChild) home = std::make_unique<testutil::PrivateHome>();
    ::testing::InitGoogleTest(&argc, argv);
    int status = RUN_ALL_TESTS();
    if (home && home->defaultDataFolderUsed()) {
        std::fprintf(stderr,
                     "a test wrote into the default data folder (%s), which outside the tests is the "
                     "player's: give the test a data folder of its own\n",
                     home->defaultDataFolder().c_str());
        status = 1;
    }
    return status;
}
