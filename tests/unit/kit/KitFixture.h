#pragma once
// A temporary application directory with the files a test writes into it, a loop on a manual clock
// for the asynchronous reads, and the screen-size statics start-up would set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/Constants.h"
#include "core/Clock.h"
#include "core/Loop.h"
#include "data/PackageFile.h"
#include "support/TempDir.h"
#include "utils/IterativeAssetManager.h"

namespace kit {

using TempDir = testutil::TempDir;

// The scale factors start-up computes for an Android screen of width x height.
inline void setScreen(int width, int height) {
    const double tw = Constants::TARGET_WIDTH;
    const double th = Constants::TARGET_HEIGHT;
    Constants::X_SCALE = std::max(width / tw, height / th);
    Constants::Y_SCALE = std::min(width / tw, height / th);
    Constants::contentScaleFactor = std::max(tw / width, th / height);
    Constants::screenWidth = width;
    Constants::screenHeight = height;
    Constants::stageWidth = width;
    Constants::stageHeight = height;
}

inline void unsetScreen() {
    Constants::X_SCALE = std::nan("");
    Constants::Y_SCALE = std::nan("");
    Constants::contentScaleFactor = std::nan("");
    Constants::screenWidth = Constants::screenHeight = 0;
    Constants::stageWidth = Constants::stageHeight = 0;
}

struct PackageFixture : ::testing::Test {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::Loop loop{clock};
    TempDir dir{"hc-kit"};

    void SetUp() override {
        loop.makeCurrent();
        rt::PackageFile::setApplicationDirectory(dir.path());
        IterativeAssetManager::getInstance().deviceFolderName = "480_800";
    }
    void TearDown() override {
        rt::PackageFile::setApplicationDirectory({});
        unsetScreen();
    }

    void write(const std::string& relative, const std::string& content) { dir.write(relative, content); }
    void remove(const std::string& relative) { std::filesystem::remove(dir.path() / relative); }
    // Enough frames for a small file to be read to its end.
    void frames(int n = 5) {
        for (int i = 0; i < n; ++i) loop.advance(16);
    }
};

}  // namespace kit
