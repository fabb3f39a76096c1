#pragma once
// The table against the stand-in service: the packaged art, texts and layout on the program's one
// manual-clock loop (shared with the table pieces' tests), the service in-process on a loopback
// port with scripted decks and its database in a file, a signed-in guest, and a game room screen
// with its table on the stage.
//
// Time moves only when a test says so, in slices; after each slice the answers of the service are
// awaited (wall clock), so the service answers "at once" in the game's time.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "../../unit/table/TableFixture.h"
#include "../server/ServiceTestSupport.h"
#include "app/ConfigSettings.h"
#include "app/Constants.h"
#include "display/Button.h"
#include "display/Events.h"
#include "display/Quad.h"
#include "display/Sprite.h"
#include "models/MainModel.h"
#include "models/UserInfo.h"
#include "models/localstorage/RecordJson.h"
#include "net/HttpClient.h"
#include "net/HttpRequest.h"
#include "net/Json.h"
#include "services/ServiceCallback.h"
#include "services/WebServiceInterface.h"
#include "signals/GameProxySignals.h"
#include "signals/GameServerProxy.h"
#include "signals/NewGameProxySignals.h"
#include "tcp/model/impl/AppInfo.h"
#include "views/game/GameRoomVw.h"
#include "views/game/tableview/InGameStores.h"
#include "views/game/tableview/VadedArurOdiduTableVw.h"

namespace tableflowtest {

inline constexpr double kWaitMs = 10000;

// An overlay that stands in for a store: a full-stage panel with a back button.
inline InGameStores::Overlay testStore(int* cleanUps = nullptr) {
    InGameStores::Overlay overlay;
    auto view = std::make_shared<rt::Sprite>();
    view->addChild(std::make_shared<rt::Quad>(480, 800, 0x000000));
    auto back = std::make_shared<rt::Button>(nullptr);
    back->setName("returnBtn");
    view->addChild(back);
    overlay.view = view;
    overlay.returnBtn = back;
    overlay.cleanUp = [cleanUps] {
        if (cleanUps) ++*cleanUps;
    };
    return overlay;
}

class TableFlowFixture : public tabletest::RoomFixture {
protected:
    void SetUp() override {
        tabletest::RoomFixture::SetUp();
        if (IsSkipped()) return;
        startService();
        _savedLoginOption = AppInfo::loginOption;
        signInGuest();
        Constants::roomDealer = "dealer001";
        // The theme start-up builds, which styles the panels' steppers.
        MainModel::getInstance().CurrentTheme = std::make_shared<AppTheme>();
        Constants::roomMinAnte = 100;
    }

    void TearDown() override {
        leaveRoom();
        InGameStores::setAccessoriesStoreBuilder({});
        InGameStores::setChipsStoreBuilder({});
        InGameStores::setFreeChipsBuilder({});
        ConfigSettings::getInstance().clearValue(ConfigSettings::GAME_SERVICE_HOST);
        AppInfo::loginOption = _savedLoginOption;
        GameServerProxy::getInstance().myLoader.reset();
        tabletest::RoomFixture::TearDown();
        // Released screens go on a posted task; let it run while the loop is still ours.
        loop().runFrame();
        http.reset();
        server.reset();
    }

    virtual void configure(hcserver::ServiceSettings&) {}

    // The service on its database file, on a new port; the client is pointed at it.
    void startService() {
        hcserver::ServiceSettings settings;
        settings.dbPath = dir.file("service.db");
        settings.deckSource = decks;
        settings.logRequests = true;
        settings.logSink = [this](std::string_view line) {
            std::lock_guard<std::mutex> lock(_logMutex);
            _log.emplace_back(line);
        };
        configure(settings);
        server.reset();
        server = hcserver::EmbeddedServer::start(std::move(settings));
        ConfigSettings::getInstance().setValue(ConfigSettings::GAME_SERVICE_HOST, server->baseUrl());
    }

    // A new guest account on the service, signed in as the lobby leaves it.
    void signInGuest() {
        auto entered = std::make_shared<UserInfo>();
        entered->firstName = "Ada";
        MainModel::getInstance().userInfo = entered;
        AppInfo::loginOption = 201;
        std::optional<rt::Json> answer;
        auto owner = std::make_shared<int>(0);
        auto record = [&answer](rt::Event& event) {
            if (const auto* request = rt::HttpRequest::from(event)) answer = rt::parseJson(request->data());
            if (!answer) answer = rt::Json::object();
        };
        WebServiceInterface::getInstance().getLoginExternalService(
            server->baseUrl() + "/auth/newguest", "ada" + std::to_string(++_guests) + "@example.org",
            std::string(64, 'a'), ServiceCallback(owner, record), true, ServiceCallback(owner, record));
        loop().runUntil([&] { return answer.has_value(); }, kWaitMs);
        ASSERT_TRUE(answer && rt::jsonTextOr(*answer, "status") == "ok") << "the guest login failed";
        user = std::make_shared<UserInfo>(rt::jsonTextOr(*answer, "extid"),
                                          static_cast<int32_t>(rt::jsonInt64(*answer, "user_id").value_or(0)),
                                          rt::jsonTextOr(*answer, "first_name"),
                                          static_cast<int32_t>(rt::jsonInt64(*answer, "chips").value_or(0)));
        applyLoginToken(*answer, *user);
        MainModel::getInstance().userInfo = user;
        GameServerProxy::getInstance().setUserId(std::to_string(user->userID));
    }

    // What joining the room does before the room is shown: a game from the service.
    void startGame() {
        std::optional<std::string> gameId;
        auto owner = std::make_shared<int>(0);
        GameServerProxy::getInstance().startNewGameService(
            ServiceCallback(owner, [&gameId](rt::Event& event) {
                const auto* request = rt::HttpRequest::from(event);
                const auto answer = request ? rt::parseJson(request->data()) : std::nullopt;
                gameId = answer ? rt::jsonTextOr(*answer, "gameid") : std::string();
            }));
        loop().runUntil([&] { return gameId.has_value(); }, kWaitMs);
        ASSERT_TRUE(gameId && !gameId->empty()) << "no game from the service";
        GameServerProxy::getInstance().setGameId(*gameId);
    }

    // A new room screen on the stage, built as the view manager builds it, once the service has
    // given a game (unless the test wants the room up before anything else is answered).
    void enterRoom(bool askForGame = true) {
        if (askForGame) startGame();
        openRoom();
    }

    // Advances the game's time by ms, letting every answer in flight arrive after each slice.
    void run(double ms, double slice = 100) {
        for (double done = 0; done < ms - 1e-9; done += slice) {
            loop().advance(std::min(slice, ms - done));
            settle();
        }
    }

    // Waits (wall clock) until the last request has its answer.
    void settle() {
        auto& proxy = GameServerProxy::getInstance();
        loop().runUntil([&] { return !proxy.myLoader || !proxy.myLoader->loading(); }, kWaitMs);
        loop().runFrame();
    }

    // The service's log lines of requests to a path, in order.
    std::vector<std::string> requestsTo(const std::string& path) {
        std::lock_guard<std::mutex> lock(_logMutex);
        std::vector<std::string> found;
        for (const auto& line : _log) {
            if (line.find(path) != std::string::npos) found.push_back(line);
        }
        return found;
    }

    // The service's own balance of the signed-in player.
    int64_t serviceBalance() {
        hctest::DatabaseView db(dir.file("service.db"));
        return db.integer("SELECT chips FROM accounts WHERE user_id = " + std::to_string(user->userID));
    }
    int64_t brokenLedgers() { return hctest::DatabaseView(dir.file("service.db")).brokenLedgers(); }

    static void press(rt::Button* button) {
        ASSERT_NE(button, nullptr);
        button->dispatchEventWith(rt::Events::TRIGGERED);
    }

    testutil::TempDir dir{"hc-tableflow"};
    std::shared_ptr<hcserver::ScriptedDeckSource> decks = std::make_shared<hcserver::ScriptedDeckSource>();
    std::unique_ptr<hcserver::EmbeddedServer> server;
    std::unique_ptr<rt::HttpClient> http = std::make_unique<rt::HttpClient>(loop());

private:
    std::mutex _logMutex;
    std::vector<std::string> _log;
    double _savedLoginOption = -1;
    int _guests = 0;
};

}  // namespace tableflowtest
