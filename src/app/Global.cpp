/*
 * Holds the one remote configuration and looks values up in it by their stored names. Each lookup
 * goes to the configuration anew and nothing is cached here, so callers see values as soon as they
 * have arrived. Having no configuration is an ordinary state, answered with none or 0.
 */
#include "app/Global.h"

#include "externals/Configuration.h"
#include "net/Json.h"

namespace {

// Returned by reference so that initilize() and reset() change the held pointer itself; a copy
// would leave it as it was.
std::shared_ptr<Configuration>& theConfiguration() {
    static std::shared_ptr<Configuration> configuration;
    return configuration;
}

}  // namespace

void Global::initilize() {
    auto& configuration = theConfiguration();
    if (!configuration) configuration = std::make_shared<Configuration>();
}

std::shared_ptr<Configuration> Global::config() {
    return theConfiguration();
}

// Drops only this reference: whoever still holds the pointer from config() keeps the old
// configuration alive.
void Global::reset() {
    theConfiguration().reset();
}

// None can arise in three ways: no configuration yet, no such key, or a value that jsonText cannot
// give as text.
std::optional<std::string> Global::text(std::string_view storedName) {
    const auto& configuration = theConfiguration();
    if (!configuration) return std::nullopt;
    const rt::Json* value = configuration->value(storedName);
    return value ? rt::jsonText(*value) : std::nullopt;
}

// The stored names mix two spellings, such as baseUrl and app_id. They are the answer's own keys
// and must not be made uniform.
std::optional<std::string> Global::baseUrl() {
    return text("baseUrl");
}
std::optional<std::string> Global::appId() {
    return text("app_id");
}
std::optional<std::string> Global::appSecretKey() {
    return text("secret_key");
}
std::optional<std::string> Global::appName() {
    return text("app_name");
}
std::optional<std::string> Global::analyticsKey() {
    return text("analytics_key");
}
std::optional<std::string> Global::guestLoginUrl() {
    return text("guest_login_url");
}
std::optional<std::string> Global::fbLoginUrl() {
    return text("fb_login_url");
}
std::optional<std::string> Global::adProviderUrl() {
    return text("adProvider_url");
}
std::optional<std::string> Global::sfsConfigUrl() {
    return text("sfs_config_url");
}
std::optional<std::string> Global::flurryAndroidAppKey() {
    return text("flurry_android_appkey");
}
std::optional<std::string> Global::flurryIOSAppKey() {
    return text("flurry_ios_appkey");
}
std::optional<std::string> Global::RoomListUrl() {
    return text("room_list_url");
}
std::optional<std::string> Global::NewGuestUserUrl() {
    return text("new_guest_user_url");
}
std::optional<std::string> Global::InventoryListUrl() {
    return text("inventory_url");
}
std::optional<std::string> Global::PokerStoreUrl() {
    return text("poker_store_url");
}
std::optional<std::string> Global::PassportUrl() {
    return text("passportUrl");
}
std::optional<std::string> Global::PreDefineChatListUrl() {
    return text("chat_list_url");
}

// A 0 sent by the service cannot be told apart from a missing value here.
int32_t Global::MandatoryUpdate() {
    const auto& configuration = theConfiguration();
    if (!configuration) return 0;
    const rt::Json* value = configuration->value("mandatoryUpdate");
    if (!value) return 0;
    return rt::jsonInt32(*value).value_or(0);
}
