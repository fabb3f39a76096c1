#pragma once
// The runtime shell start-up sees, without SDL: a loop on a manual clock, fake HTTP, the native
// application and stage, the display root, a recording sound output behind the sound director and
// the analytics service writing into a temporary data directory. start() creates the document class
// on a screen size; announceContext() plays the renderer's first frame, which brings Main in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "analytics/FlurryManager.h"
#include "app/AppLifecycle.h"
#include "app/Capabilities.h"
#include "app/ConfigSettings.h"
#include "app/Constants.h"
#include "app/GameModelProvider.h"
#include "app/Global.h"
#include "app/Main.h"
#include "app/NativeStage.h"
#include "app/VadadUvoze.h"
#include "audio/RecordingSoundManager.h"
#include "audio/SoundDirector.h"
#include "core/Clock.h"
#include "core/Loop.h"
#include "data/MemorySecureStore.h"
#include "device/Analytics.h"
#include "display/DisplayRoot.h"
#include "models/localstorage/LocalStorage.h"
#include "net/FakeHttpClient.h"
#include "net/Json.h"
#include "tcp/model/impl/AppInfo.h"
#include "unit/data/TempDir.h"
#include "utils/ElementsInfo.h"
#include "utils/MainElementsInfo.h"

namespace startup {

// A configuration answer the game accepts.
inline const std::string kConfigAnswer =
    R"({"status":"ok","AppConfigInfo":[{"APP_BASE_URL":"http://127.0.0.1:1","APP_ID":"casino.vadedarurodidu",
        "FLURRY_ANDROID_APPKEY":"AND-KEY","FLURRY_IOS_APPKEY":"IOS-KEY"}]})";

class StartupFixture : public ::testing::Test {
protected:
    StartupFixture() {
        loop.makeCurrent();
        Global::reset();
        ElementsInfo::resetInstance();
        MainElementsInfo::resetInstance();
        ConfigSettings::getInstance().setValue(ConfigSettings::CONFIG_SERVICE_URL, "http://config.test");
        SoundDirector::getInstance().setSoundOutput(&sound);
        FlurryManager::getInstance().setAnalytics(&analytics);
        // Start-up reads and writes the stored settings: in memory, not in the player's folder.
        LocalStorage::getInstance().setStore(std::make_shared<rt::MemorySecureStore>());
    }
    ~StartupFixture() override {
        if (document) document->shutDown();
        document.reset();
        FlurryManager::getInstance().setAnalytics(nullptr);
        SoundDirector::getInstance().setSoundOutput(nullptr);
        LocalStorage::getInstance().setStore(std::make_shared<rt::MemorySecureStore>());
        ConfigSettings::getInstance().clearValue(ConfigSettings::CONFIG_SERVICE_URL);
        Global::reset();
        ElementsInfo::resetInstance();
        MainElementsInfo::resetInstance();
        Constants::TARGET_WIDTH = 480;
        Constants::TARGET_HEIGHT = 800;
        AppInfo::loginSource = -1;
        rt::Capabilities::setCurrent(rt::Capabilities());
    }

    void start(int width, int height, bool ios = false) {
        nativeStage = std::make_unique<rt::NativeStage>(width, height);
        root = std::make_unique<rt::DisplayRoot>(loop, width, height);
        if (ios) {
            capabilities.platformPrefix = "IOS";
            capabilities.manufacturer = "Desktop iOS";
        }
        rt::Capabilities::setCurrent(capabilities);
        document = VadadUvoze::create(
            VadadUvoze::Shell{loop, *nativeStage, app, *root, capabilities, GameModelProvider::screens()});
    }
    // What the renderer does on its first frame; Main goes on the stage and asks for the configuration.
    void announceContext() { root->notifyContextCreated(); }
    Main& main() { return *document->main(); }

    // Answers the configuration request and lets the answer arrive.
    void answerConfiguration(const std::string& text, int status = 200) {
        ASSERT_EQ(http.size(), 1u);
        http.respond(0, text, status);
        loop.advance(0);
    }

    // The "kind" of every analytics line, and the name of each event, in file order.
    std::vector<std::string> analyticsLines() const {
        std::vector<std::string> out;
        std::ifstream in(analytics.filePath());
        for (std::string line; std::getline(in, line);) {
            auto json = rt::parseJson(line);
            if (!json) continue;
            std::string kind = rt::jsonText(*json, "kind").value_or("");
            if (kind == "event") kind += " " + rt::jsonText(*json, "name").value_or("");
            out.push_back(kind);
        }
        return out;
    }

    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::Loop loop{clock};
    rt::FakeHttpClient http{loop};
    rt::AppLifecycle app{loop};
    rt::Capabilities capabilities;
    rt::RecordingSoundManager sound;
    testutil::TempDir dataDir;
    rt::Analytics analytics{loop, dataDir.path()};
    std::unique_ptr<rt::NativeStage> nativeStage;
    std::unique_ptr<rt::DisplayRoot> root;
    std::shared_ptr<VadadUvoze> document;
};

}  // namespace startup
