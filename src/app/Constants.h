#pragma once
// Compile-time constants and the values that screens share for the whole run. Only statics: the
// class is never instantiated. Every mutable value starts afresh at each launch and is never stored.
#include <cstdint>
#include <string>
#include <vector>

#include "models/FacebookFriend.h"

class Constants {
public:
    Constants() = delete;

    // Login options, stored login kinds and login sources share these codes with the service.
    static constexpr double FB_LOGIN_OPTION = 100;
    static constexpr double GUEST_LOGIN_OPTION = 201;
    static constexpr double ANDROID_LOGIN_SOURCE = 1001;
    static constexpr double IOS_LOGIN_SOURCE = 2001;

    static constexpr double THREE_CARD_POKER = 202;
    static constexpr double TEEN_PATHI = 201;
    static constexpr int32_t GAME_FORMAT_3CP = 101;
    static constexpr int32_t GAME_FORMAT_IP = 201;
    static constexpr int32_t SEEN = 1;
    static constexpr int32_t BLIND = 0;
    static constexpr int32_t APP_FPS = 60;
    static constexpr int32_t BUYIN_POPUP_DURATION = 15;
    static constexpr int32_t TARGET_DEBUG = 1;
    static const std::string GameVersion;
    // The chips-pack product ids begin with it.
    static const std::string PACKAGE_NAME;

    // Design size; replaced by the screen size on iOS only.
    static int32_t TARGET_WIDTH;
    static int32_t TARGET_HEIGHT;
    static int32_t stageWidth;
    static int32_t stageHeight;
    static int32_t screenWidth;
    static int32_t screenHeight;
    // Not-a-number until start-up computes them.
    static double X_SCALE;
    static double Y_SCALE;
    static double contentScaleFactor;

    // The room being joined; before any join, the first room.
    static std::string roomDealer;
    static std::string roomName;
    static double roomMinAnte;
    // Play rounds timed out since the game room opened or the last Play; unset until the room opens.
    static double Fold_Count;
    // The social-network friends who do not have the game yet.
    static std::vector<FacebookFriend> FaceBook_Friends;
    static bool isLoading;
    // The application's package directory, as the runtime's packaged-file URLs name it.
    static const std::string appDir;
    static const std::string TARGET_APPCONFIG;
    static bool isTablet;
    static bool isIPhone5Retina;

    // Kept for older screens; nothing reads or writes them any more.
    static double aspectRatio;
    static double normalizedContentScaleFactor;
    static int32_t viewPortWidth;
    static int32_t viewPortHeight;
    static double xOffsetLeft;
    static double xOffsetRight;
    static bool shouldViberate;
    static int32_t AppRatingCounter;
    static bool isLoadingNewContent;
};
