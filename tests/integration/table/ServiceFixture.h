#pragma once
// The table's pieces over the packaged art (TableFixture) against the stand-in service started for
// each test on a free loopback port, with scripted decks and the service's request log kept, and a
// guest signed in whose id the game-round client sends.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/ConfigSettings.h"
#include "models/localstorage/RecordJson.h"
#include "net/HttpClient.h"
#include "net/HttpRequest.h"
#include "net/Json.h"
#include "net/UrlVariables.h"
#include "server/EmbeddedServer.h"
#include "server/ScriptedDeckSource.h"
#include "server/ServiceSettings.h"
#include "services/ServiceCallback.h"
#include "signals/GameServerProxy.h"
#include "unit/table/TableFixture.h"

namespace tabletest {

// Wall-clock bound on waiting for one answer over loopback.
inline constexpr double kWaitMs = 10000;

class ServiceFixture : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        if (IsSkipped()) return;
        hcserver::ServiceSettings settings;
        settings.deckSource = decks;
        settings.logSink = [this](std::string_view line) {
            std::lock_guard<std::mutex> lock(_logMutex);
            _log.emplace_back(line);
        };
        server = hcserver::EmbeddedServer::start(std::move(settings));
        auto& cs = ConfigSettings::getInstance();
        for (const auto& id : {ConfigSettings::GAME_SERVICE_HOST, ConfigSettings::SOCIAL_GRAPH_URL,
                               ConfigSettings::STORAGE_BUCKET_URL}) {
            cs.setValue(id, server->baseUrl());
        }
    }

    void TearDown() override {
        auto& cs = ConfigSettings::getInstance();
        for (const auto& id : {ConfigSettings::GAME_SERVICE_HOST, ConfigSettings::SOCIAL_GRAPH_URL,
                               ConfigSettings::STORAGE_BUCKET_URL}) {
            cs.clearValue(id);
        }
        GameServerProxy::getInstance().myLoader.reset();
        TableFixture::TearDown();
        http.reset();
        server.reset();
    }

    // A new guest on the service, signed in with the balance the service gave it.
    void signInGuest(const std::string& mail) {
        auto request = rt::HttpRequest::create();
        std::optional<rt::Json> answer;
        request->addEventListener(rt::HttpRequest::COMPLETE, [&answer](rt::Event& e) {
            answer = rt::parseJson(rt::HttpRequest::from(e)->data());
        });
        request->load(server->baseUrl() + "/auth/newguest", rt::UrlVariables()
                                                                .set("externalid", mail)
                                                                .set("did", "201")
                                                                .set("name", "Ada")
                                                                .set("guestsecret", std::string(64, 'a')));
        ASSERT_TRUE(loop().runUntil([&] { return answer.has_value(); }, kWaitMs));
        ASSERT_EQ(rt::jsonTextOr(*answer, "status"), "ok");
        signIn(rt::jsonInt32(*answer, "chips").value_or(0));
        user->userID = rt::jsonInt32(*answer, "user_id").value_or(0);
        applyLoginToken(*answer, *user);
        GameServerProxy::getInstance().setUserId(std::to_string(user->userID));
    }

    // Starts a game on the service as joining a room does, leaving its id in the client.
    void startGame() {
        auto owner = std::make_shared<int>(0);
        std::optional<rt::Json> answer;
        GameServerProxy::getInstance().startNewGameService(ServiceCallback(
            owner, [&answer](rt::Event& e) { answer = rt::parseJson(rt::HttpRequest::from(e)->data()); }));
        ASSERT_TRUE(loop().runUntil([&] { return answer.has_value(); }, kWaitMs));
        ASSERT_EQ(rt::jsonTextOr(*answer, "status"), "ok");
        GameServerProxy::getInstance().setGameId(rt::jsonTextOr(*answer, "gameid"));
    }

    // The query variables of every request the service logged on that path, in order.
    std::vector<std::map<std::string, std::string>> logged(const std::string& path) {
        std::lock_guard<std::mutex> lock(_logMutex);
        std::vector<std::map<std::string, std::string>> out;
        for (const auto& line : _log) {
            std::istringstream words(line);
            std::string word;
            bool onPath = false;
            std::map<std::string, std::string> variables;
            while (words >> word) {
                if (word == path) onPath = true;
                const auto eq = word.find('=');
                if (onPath && eq != std::string::npos) variables[word.substr(0, eq)] = word.substr(eq + 1);
            }
            if (onPath) out.push_back(std::move(variables));
        }
        return out;
    }

    std::shared_ptr<hcserver::ScriptedDeckSource> decks = std::make_shared<hcserver::ScriptedDeckSource>();
    std::unique_ptr<hcserver::EmbeddedServer> server;
    std::unique_ptr<rt::HttpClient> http = std::make_unique<rt::HttpClient>(loop());

private:
    std::mutex _logMutex;
    std::vector<std::string> _log;
};

}  // namespace tabletest
