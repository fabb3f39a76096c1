/*
 * Runs AssetManager::getName over a table of paths and compares the names. Slash and backslash
 * both end a folder, %20 turns into a space that is kept even at the ends, and the name stops at
 * the first dot, so a.b.png gives a.
 */
#include <gtest/gtest.h>

#include <string>

#include "utils/AssetManager.h"

namespace {

struct NameCase {
    const char* url;
    const char* name;
};

TEST(AssetName, IsTheRunOfNameCharactersAfterTheLastSeparator) {
    const NameCase cases[] = {
        {"app:/assets/audio/login/bg_score.mp3", "bg_score"},
        {"app:/assets/themes/defaultTheme/login/480_800/sprite_login.png", "sprite_login"},
        {"app:/assets/chip%20pack.png", "chip pack"},
        {"app:/assets/%20lead%20.png", " lead "},
        {"app:/assets/a.b.png", "a"},
        {"app:/assets/sprite-sheet_2.JPEG", "sprite-sheet_2"},
        {"app:/assets/noextension", "noextension"},
        {"app:/assets/long.extension", "long"},
        {"C:\\art\\circleloading.xml", "circleloading"},
        {"mixed/sep\\arators/last.fnt", "last"},
        {"circleloading.png", "circleloading"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AssetManager::getName(c.url), c.name) << c.url;
    }
}

}  // namespace
