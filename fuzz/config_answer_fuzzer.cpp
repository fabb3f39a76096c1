// The remote configuration's answer, delivered through the fake transport as the configuration
// service would send it, then every value the game reads from it: each answer ends in exactly one of
// "configLoaded" and "configFailed".
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/ConfigSettings.h"
#include "app/Global.h"
#include "events/GlobalEvent.h"
#include "externals/Configuration.h"
#include "support/FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& harness = fuzz::Harness::get();
    harness.beginInput();
    ConfigSettings::getInstance().setValue(ConfigSettings::CONFIG_SERVICE_URL, "http://127.0.0.1:9");
    Global::reset();
    Global::initilize();
    auto configuration = Global::config();
    int loaded = 0, failed = 0;
    configuration->addEventListener(GlobalEvent::CONFIG_LOADED, [&](rt::Event&) { ++loaded; });
    configuration->addEventListener(GlobalEvent::CONFIG_FAILED, [&](rt::Event&) { ++failed; });

    auto& http = harness.http();
    FUZZ_EXPECT(http.size() > 0 &&
                http.respondBytes(http.size() - 1, std::vector<std::uint8_t>(data, data + size)));
    harness.frames(2);
    FUZZ_EXPECT(loaded + failed == 1);

    for (auto get :
         {Global::baseUrl, Global::appId, Global::appSecretKey, Global::appName, Global::analyticsKey,
          Global::guestLoginUrl, Global::fbLoginUrl, Global::adProviderUrl, Global::sfsConfigUrl,
          Global::flurryAndroidAppKey, Global::flurryIOSAppKey, Global::RoomListUrl, Global::NewGuestUserUrl,
          Global::InventoryListUrl, Global::PokerStoreUrl, Global::PassportUrl}) {
        auto value = get();
        if (failed) FUZZ_EXPECT(!value);
    }
    (void)Global::MandatoryUpdate();
    Global::reset();
    return 0;
}
