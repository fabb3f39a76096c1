#pragma once
// The remote configuration: asks the configuration service once, keeps the values of its answer for
// the whole run, and tells the outcome by "configLoaded" or "configFailed" (GlobalEvent, no data)
// sent on itself. Global reads the values.
//
// Every outcome that leaves start-up without a configuration sends "configFailed", so start-up can
// show its connection message instead of waiting on the splash: a transport or TLS failure, an empty
// answer, text that is not JSON, a status containing "error", or an answer without a first
// AppConfigInfo element.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/Event.h"
#include "net/Json.h"

class Configuration : public rt::EventDispatcher {
public:
    static inline const std::string SERVICE_PATH = "/config/VadedArurOdidu";

    // An answer key of AppConfigInfo[0] and the name its value is kept under.
    struct Key {
        std::string_view answerKey;
        std::string_view storedName;
    };
    static constexpr std::array<Key, 17> KEYS{{
        {"APP_BASE_URL", "baseUrl"},
        {"APP_ID", "app_id"},
        {"APP_SECRET_KEY", "secret_key"},
        {"APP_NAME", "app_name"},
        {"ANALYTICS_KEY", "analytics_key"},
        {"GUEST_LOGIN_URL", "guest_login_url"},
        {"FB_LOGIN_URL", "fb_login_url"},
        {"AD_PROVIDER_URL", "adProvider_url"},
        {"SFS_CONFIG_URL", "sfs_config_url"},
        {"FLURRY_ANDROID_APPKEY", "flurry_android_appkey"},
        {"FLURRY_IOS_APPKEY", "flurry_ios_appkey"},
        {"roomlisturl", "room_list_url"},
        {"newguestuser", "new_guest_user_url"},
        {"inventoryUrl", "inventory_url"},
        {"pokerStoreUrl", "poker_store_url"},
        {"passportUrl", "passportUrl"},
        {"mandatoryUpdate", "mandatoryUpdate"},
    }};

    // Sends the request at once; its outcome arrives later on the loop.
    Configuration();
    ~Configuration() override;

    // Sends the configuration request to the configuration service (CONFIG_SERVICE_URL of the
    // packaged settings, https unless it names a scheme) with the application's version and id.
    void excute();

    // The value kept under a stored name as the answer gave it; nullptr before the answer and for a
    // key the answer lacks.
    const rt::Json* value(std::string_view storedName) const;

    // The address the request goes to.
    static std::string serviceUrl();

private:
    void onConfigAnswer(rt::Event& event);
    void fail(const std::string& why);
    void send(const std::string& type);

    std::map<std::string, rt::Json, std::less<>> _values;
    // Bounds the request's completion: an answer after this object is gone is dropped.
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};
