#pragma once
// The values of the remote configuration, read by every part of the game through these statics.
// Each text accessor gives the value as the answer had it, or none before the answer and for a key
// it lacked.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class Configuration;

class Global {
public:
    Global() = delete;

    // Creates the one configuration, which sends its request at once. Later calls keep it. The
    // request's address is an entry of the packaged settings, so they must be in memory (or the
    // entry set at run time) before this is called.
    static void initilize();
    // The configuration, on which "configLoaded" and "configFailed" are sent; none before initilize().
    static std::shared_ptr<Configuration> config();
    // Forgets the configuration, so that the next initilize() asks again (tests, restarts).
    static void reset();

    static std::optional<std::string> baseUrl();
    static std::optional<std::string> appId();
    static std::optional<std::string> appSecretKey();
    static std::optional<std::string> appName();
    static std::optional<std::string> analyticsKey();
    static std::optional<std::string> guestLoginUrl();
    static std::optional<std::string> fbLoginUrl();
    static std::optional<std::string> adProviderUrl();
    static std::optional<std::string> sfsConfigUrl();
    static std::optional<std::string> flurryAndroidAppKey();
    static std::optional<std::string> flurryIOSAppKey();
    static std::optional<std::string> RoomListUrl();
    static std::optional<std::string> NewGuestUserUrl();
    static std::optional<std::string> InventoryListUrl();
    static std::optional<std::string> PokerStoreUrl();
    static std::optional<std::string> PassportUrl();
    // The answer never carries it: always none.
    static std::optional<std::string> PreDefineChatListUrl();
    // The value as a whole number; 0 when there is none or it is not one.
    static int32_t MandatoryUpdate();

private:
    static std::optional<std::string> text(std::string_view storedName);
};
