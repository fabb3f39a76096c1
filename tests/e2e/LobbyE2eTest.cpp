// From launch to the lobby for a player the game remembers: the lobby opens with no login request,
// the back key shows the interstitial and then the exit confirmation, Cancel keeps the game running,
// Play Now asks the service for a game, and the device's push registration id reaches the service.
// With too few chips Play Now shows the refill popup and no game starts; a start-game answer that is
// not JSON shows the game-error popup and leaves Play Now working.
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "GameProcess.h"
#include "server/AccountStore.h"
#include "server/Database.h"
#include "server/GameService.h"
#include "server/ServiceSettings.h"
#include "support/RememberedPlayer.h"
#include "support/TempDir.h"

namespace {

using e2e::GameProcess;

constexpr const char* kRegistrationId = "e2e-push-registration-0123456789";

class LobbyE2e : public ::testing::Test {
protected:
    std::filesystem::path file(const std::string& name) const { return dir.path() / name; }
    std::filesystem::path dataDir() const { return dir.path() / "data"; }
    std::filesystem::path shot(const std::string& name) const { return e2e::screenshotPath(name); }

    // The interstitial waits for its close control, so a script closes it exactly when it means to.
    e2e::Outcome runGame(const std::string& script) {
        GameProcess::write(file("device.json"), std::string(R"({"ads": {"loadMs": 300, "answer": "none"},)") +
                                                    R"("push": {"registrationId": ")" + kRegistrationId +
                                                    R"(", "registerMs": 200}})");
        GameProcess::write(file("script"), script);
        return GameProcess::run({"--service-url", "embedded", "--headless", "--time-scale", "10",
                                 "--data-dir", dataDir().string(), "--device", file("device.json").string(),
                                 "--script", file("script").string()},
                                file("log"), std::chrono::seconds(120));
    }

    std::string pushDeviceIdOf(std::int64_t userId) const {
        hcserver::Database db((dataDir() / ServiceEndpoints::DATABASE_FILE).string());
        hcserver::AccountStore accounts(db, 2147483647);
        const auto account = accounts.find(userId);
        return account ? account->pushDeviceId : std::string("<no account>");
    }

    // The commands of a script, one a line.
    static std::string lines(std::initializer_list<std::string> commands) {
        std::string text;
        for (const auto& command : commands) text += command + "\n";
        return text;
    }

    static int count(const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }

    testutil::TempDir dir{"hc-lobby-e2e"};
};

TEST_F(LobbyE2e, ARememberedPlayerReachesTheLobbyAndTheBackKeyAsksBeforeLeaving) {
    const auto player = testutil::seedRememberedPlayer(dataDir(), "Tazmere");
    const std::string script =
        lines({"waitfor play3CardBtn 600", "wait 2", "screenshot " + shot("lobby.png").string(), "key back",
               "waitfor interstitialAd 60", "screenshot " + shot("lobby_interstitial.png").string(),
               "tap interstitialAd/interstitialCloseBtn", "waitfor exitPopup 60", "wait 1",
               "screenshot " + shot("exit_popup.png").string(), "tap exitPopup/Cancel", "wait 1",
               "tap play3CardBtn", "wait 3", "quit 7"});
    const auto outcome = runGame(script);
    ASSERT_TRUE(outcome.finished) << outcome.log;
    // 7 is the script's own quit: Ok would have ended the run with 0 before it, a failed step with 1.
    EXPECT_EQ(outcome.exitCode, 7) << outcome.log;
    EXPECT_EQ(count(outcome.log, "GET /auth/"), 0) << "a remembered player needs no login";
    EXPECT_EQ(count(outcome.log, "GET /playnow/startgame"), 1) << outcome.log;
    EXPECT_NE(outcome.log.find("[ads] showing an interstitial"), std::string::npos);
    EXPECT_EQ(pushDeviceIdOf(player.userId), kRegistrationId);
}

TEST_F(LobbyE2e, OkOnTheExitConfirmationEndsTheRunCleanly) {
    testutil::seedRememberedPlayer(dataDir(), "Mirth");
    // The ad manager and the push notifier live to the end of the process, past the device they
    // were hooked to: the run must still end with the game's own code.
    const auto outcome = runGame(lines({"waitfor play3CardBtn 600", "key back", "waitfor interstitialAd 60",
                                        "tap interstitialAd/interstitialCloseBtn", "waitfor exitPopup 60",
                                        "tap exitPopup/Ok", "wait 5", "quit 7"}));
    ASSERT_TRUE(outcome.finished) << outcome.log;
    EXPECT_EQ(outcome.exitCode, 0) << outcome.log;
}

TEST_F(LobbyE2e, WithTooFewChipsPlayNowShowsTheRefillPopupAndStartsNoGame) {
    testutil::seedRememberedPlayer(dataDir(), "Brambo", 200);
    const auto outcome =
        runGame(lines({"waitfor play3CardBtn 600", "tap play3CardBtn", "waitfor lobbyRefillPopup 60",
                       "screenshot " + shot("lobby_refill.png").string(), "quit 7"}));
    ASSERT_TRUE(outcome.finished) << outcome.log;
    EXPECT_EQ(outcome.exitCode, 7) << outcome.log;
    EXPECT_EQ(count(outcome.log, "GET /playnow/startgame"), 0) << outcome.log;
}

// A stand-in of the service that configures the game as its own, answers the connectivity probe
// with the given HTTP status, and every start-game request with a page that is not JSON; it counts
// those requests.
class StandInSite {
public:
    explicit StandInSite(int probeStatus) {
        _port = _server.bind_to_any_port("127.0.0.1");
        _service = std::make_unique<hcserver::GameService>(hcserver::ServiceSettings{}, url());
        _server.Get("/config/VadedArurOdidu",
                    [this](const httplib::Request& request, httplib::Response& response) {
                        const auto answer = _service->configuration(request.get_param_value("version"),
                                                                    request.get_param_value("appid"));
                        response.set_content(answer.dump(), "application/json");
                    });
        _server.Get("/", [probeStatus](const httplib::Request&, httplib::Response& response) {
            response.status = probeStatus;
            response.set_content("probe", "text/plain");
        });
        _server.Get("/playnow/startgame", [this](const httplib::Request&, httplib::Response& response) {
            ++_starts;
            response.set_content("<html>busy</html>", "text/html");
        });
        _thread = std::thread([this] { _server.listen_after_bind(); });
    }
    ~StandInSite() {
        _server.stop();
        if (_thread.joinable()) _thread.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port); }
    int starts() const { return _starts; }

private:
    httplib::Server _server;
    std::unique_ptr<hcserver::GameService> _service;
    std::thread _thread;
    std::atomic<int> _starts{0};
    int _port = 0;
};

TEST_F(LobbyE2e, AProbeThatFailsShowsTheConnectionMessageOnTheFirstScreen) {
    StandInSite site(503);
    GameProcess::write(file("script"),
                       lines({"waitfor noInternetMsg 600",
                              "screenshot " + shot("preloading_no_connection.png").string(), "quit 7"}));
    const auto outcome =
        GameProcess::run({"--service-url", site.url(), "--headless", "--time-scale", "10", "--data-dir",
                          dataDir().string(), "--script", file("script").string()},
                         file("log"), std::chrono::seconds(120));
    ASSERT_TRUE(outcome.finished) << outcome.log;
    EXPECT_EQ(outcome.exitCode, 7) << outcome.log;
    EXPECT_NE(outcome.log.find("the connection probe failed"), std::string::npos) << outcome.log;
}

TEST_F(LobbyE2e, AStartGameAnswerThatIsNotJsonShowsTheGameErrorAndPlayNowWorksAgain) {
    testutil::seedRememberedPlayer(dataDir(), "Tazmere");
    StandInSite service(200);
    GameProcess::write(
        file("script"),
        lines({"waitfor play3CardBtn 600", "tap play3CardBtn", "waitfor gameErrorPopup 60", "wait 1",
               "screenshot " + shot("lobby_game_error.png").string(), "tap gameErrorPopup/Ok", "wait 1",
               "tap play3CardBtn", "waitfor gameErrorPopup 60", "quit 7"}));
    const auto outcome =
        GameProcess::run({"--service-url", service.url(), "--headless", "--time-scale", "10", "--data-dir",
                          dataDir().string(), "--script", file("script").string()},
                         file("log"), std::chrono::seconds(120));
    ASSERT_TRUE(outcome.finished) << outcome.log;
    // A waitfor that timed out would have ended the run with 1.
    EXPECT_EQ(outcome.exitCode, 7) << outcome.log;
    EXPECT_EQ(service.starts(), 2);
    EXPECT_NE(outcome.log.find("a start-game answer with no known status: <html>busy</html>"),
              std::string::npos)
        << outcome.log;
}

TEST_F(LobbyE2e, TheFirstScreenShowsTheSplashWithItsLoadingText) {
    GameProcess::write(file("script"), lines({"waitfor loadingText 600",
                                              "screenshot " + shot("preloading.png").string(), "quit 7"}));
    const auto outcome =
        GameProcess::run({"--service-url", "embedded", "--headless", "--time-scale", "10", "--data-dir",
                          dataDir().string(), "--script", file("script").string()},
                         file("log"), std::chrono::seconds(120));
    ASSERT_TRUE(outcome.finished) << outcome.log;
    EXPECT_EQ(outcome.exitCode, 7) << outcome.log;
}

}  // namespace
