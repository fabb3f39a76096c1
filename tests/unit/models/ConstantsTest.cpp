/*
 * Pins the types, codes and starting values that other code reads from Constants and AppInfo.
 * Types are checked while compiling; numbers go into small tables that a loop compares, naming the
 * row that fails. The tests of starting values read shared variables without setting them first,
 * so they depend on no earlier test in the same process leaving a changed value behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>

#include "app/Constants.h"
#include "tcp/model/impl/AppInfo.h"

namespace {

static_assert(!std::is_default_constructible_v<Constants>, "the constants holder is never instantiated");
static_assert(!std::is_default_constructible_v<AppInfo>);
// decltype keeps const, so these checks also require the variables to stay writable, besides
// fixing their number type.
static_assert(std::is_same_v<decltype(Constants::TARGET_WIDTH), int32_t>);
static_assert(std::is_same_v<decltype(Constants::roomMinAnte), double>);
static_assert(std::is_same_v<decltype(Constants::Fold_Count), double>);
static_assert(std::is_same_v<decltype(AppInfo::loginOption), double>);

// A double holds every int32_t exactly, so one row type serves both whole and fractional values,
// and comparing with == is exact.
struct NumberCase {
    const char* name;
    double actual;
    double expected;
};

TEST(Constants, CodesSharedWithTheServiceAndTheRestOfTheGame) {
    // Codes are unique only within their own group: 201 stands for the guest login, for TEEN_PATHI
    // and for GAME_FORMAT_IP. A bare number therefore does not tell which of them is meant.
    const NumberCase cases[] = {
        {"FB_LOGIN_OPTION", Constants::FB_LOGIN_OPTION, 100},
        {"GUEST_LOGIN_OPTION", Constants::GUEST_LOGIN_OPTION, 201},
        {"ANDROID_LOGIN_SOURCE", Constants::ANDROID_LOGIN_SOURCE, 1001},
        {"IOS_LOGIN_SOURCE", Constants::IOS_LOGIN_SOURCE, 2001},
        {"THREE_CARD_POKER", Constants::THREE_CARD_POKER, 202},
        {"TEEN_PATHI", Constants::TEEN_PATHI, 201},
        {"GAME_FORMAT_3CP", Constants::GAME_FORMAT_3CP, 101},
        {"GAME_FORMAT_IP", Constants::GAME_FORMAT_IP, 201},
        {"SEEN", Constants::SEEN, 1},
        {"BLIND", Constants::BLIND, 0},
        {"APP_FPS", Constants::APP_FPS, 60},
        {"BUYIN_POPUP_DURATION", Constants::BUYIN_POPUP_DURATION, 15},
        {"TARGET_DEBUG", Constants::TARGET_DEBUG, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
    EXPECT_EQ(Constants::GameVersion, "1.0.1");
    EXPECT_EQ(Constants::PACKAGE_NAME, "zuv.ezadozavud.idevizadudorivovaduvivov");
    EXPECT_EQ(Constants::TARGET_APPCONFIG, "casino.vadedarurodidu");
}

TEST(Constants, SharedValuesStartWithTheirLaunchValues) {
    // The casts are needed because a variable int32_t does not convert to double inside braces
    // without one; the language treats that as narrowing.
    const NumberCase cases[] = {
        {"TARGET_WIDTH", static_cast<double>(Constants::TARGET_WIDTH), 480},
        {"TARGET_HEIGHT", static_cast<double>(Constants::TARGET_HEIGHT), 800},
        {"stageWidth", static_cast<double>(Constants::stageWidth), 0},
        {"stageHeight", static_cast<double>(Constants::stageHeight), 0},
        {"screenWidth", static_cast<double>(Constants::screenWidth), 0},
        {"screenHeight", static_cast<double>(Constants::screenHeight), 0},
        {"roomMinAnte", Constants::roomMinAnte, 100},
        {"normalizedContentScaleFactor", Constants::normalizedContentScaleFactor, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;

    // Before any room is joined, the first room.
    EXPECT_EQ(Constants::roomDealer, "Don");
    EXPECT_EQ(Constants::roomName, "Tazmere's Lair");

    // These start as NaN, which marks them as not yet set. NaN is not equal even to itself, so the
    // loop uses isnan() and ignores the expected column.
    const NumberCase unset[] = {
        {"X_SCALE", Constants::X_SCALE, 0},
        {"Y_SCALE", Constants::Y_SCALE, 0},
        {"contentScaleFactor", Constants::contentScaleFactor, 0},
        {"Fold_Count", Constants::Fold_Count, 0},
    };
    for (const auto& c : unset) EXPECT_TRUE(std::isnan(c.actual)) << c.name << " = " << c.actual;

    EXPECT_TRUE(Constants::FaceBook_Friends.empty());
    EXPECT_TRUE(Constants::isLoading);
    EXPECT_FALSE(Constants::isTablet);
    EXPECT_FALSE(Constants::isIPhone5Retina);
    EXPECT_FALSE(Constants::appDir.empty());
}

TEST(AppInfo, LoginStateStartsUnchosen) {
    // The -1 differs from every login option and source code checked above (100, 201, 1001 and
    // 2001), so "not chosen" cannot be mistaken for a real choice.
    const NumberCase cases[] = {
        {"loginOption", AppInfo::loginOption, -1},
        {"loginSource", AppInfo::loginSource, -1},
        {"dLoginState", AppInfo::dLoginState, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
    EXPECT_EQ(AppInfo::localUserImage, "");
    EXPECT_FALSE(AppInfo::runInLocalMode);
    EXPECT_FALSE(AppInfo::AppRated);
}

}  // namespace
