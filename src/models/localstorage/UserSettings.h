#pragma once
// The player's settings kept on the device.
#include <cstdint>
#include <string>

class UserSettings {
public:
    // The defaults are the settings of a fresh install. minBuyIn has no constructor argument, so a
    // record rebuilt through the constructor always has 0.
    explicit UserSettings(bool isSoundOn = true, bool isVibrationOn = true, bool isChatBubbleOn = true,
                          bool isTutorial = true, std::string language = "English");

    bool isSoundOn = true;
    bool isVibrationOn = true;
    bool isChatBubbleOn = true;
    bool isTutorial = true;
    // The chosen language's name, not its id.
    std::string language;
    int32_t minBuyIn = 0;

    bool operator==(const UserSettings&) const = default;
};
