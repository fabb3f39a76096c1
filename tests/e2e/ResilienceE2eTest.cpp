// The game killed with SIGKILL at chosen moments of a journey, then started again on the same data
// directory: in the middle of a hand, between the store's payment and the service's credit, while
// purchases are being written to the device's store, and at random moments of shopping and hands. No purchase is lost or credited twice,
// the device's store stays readable, the next start reaches the lobby and every balance on the
// service still equals its ledger.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "GameProcess.h"
#include "ServiceDatabase.h"
#include "ServiceProcess.h"
#include "app/ServiceEndpoints.h"
#include "data/SecureStore.h"
#include "device/DeviceServices.h"
#include "models/localstorage/LocalStorage.h"
#include "server/Database.h"
#include "support/RememberedPlayer.h"
#include "support/TempDir.h"

namespace {

using e2e::GameProcess;

constexpr const char* kStoreDevice = R"({"ads": {"supported": false}})";

class KilledGame : public ::testing::Test {
protected:
    std::filesystem::path file(const std::string& name) const { return dir.path() / name; }
    std::filesystem::path dataDir() const { return dir.path() / "data"; }
    std::filesystem::path database() const { return dataDir() / ServiceEndpoints::DATABASE_FILE; }

    std::vector<std::string> args(const std::string& script, const std::string& service = "embedded",
                                  const std::string& device = kStoreDevice) {
        GameProcess::write(file("device.json"), device);
        GameProcess::write(file(script + ".script"), scripts[script]);
        return {"--service-url", service, "--headless", "--time-scale", "4", "--data-dir", dataDir().string(),
                "--device", file("device.json").string(), "--script", file(script + ".script").string()};
    }

    // The program started with a script, killed once its log shows `moment` (`times` times).
    std::string killAt(const std::string& script, const std::string& moment, int times = 1,
                       const std::string& service = "embedded", const std::string& device = kStoreDevice) {
        const pid_t pid = GameProcess::start(args(script, service, device), file("killed.log"));
        EXPECT_NE(pid, 0);
        const bool reached = GameProcess::waitForLog(file("killed.log"), moment, times);
        GameProcess::killNow(pid);
        const std::string log = GameProcess::read(file("killed.log"));
        EXPECT_TRUE(reached) << "never reached '" << moment << "':\n" << log;
        return log;
    }

    // The next start, to the lobby and out.
    e2e::Outcome relaunch(const std::string& service = "embedded") {
        scripts["relaunch"] = "waitfor play3CardBtn 120\nwait 3\nquit 7\n";
        return GameProcess::run(args("relaunch", service), file("relaunch.log"), std::chrono::seconds(150));
    }

    std::int64_t query(const std::string& sql) const { return e2e::queryNumber(database(), sql); }
    std::int64_t brokenLedgers() const {
        return query("SELECT COUNT(*) FROM accounts a WHERE a.chips <> "
                     "(SELECT COALESCE(SUM(delta), 0) FROM ledger l WHERE l.user_id = a.user_id)");
    }
    std::int64_t balance(std::int64_t userId) const {
        return query("SELECT chips FROM accounts WHERE user_id = " + std::to_string(userId));
    }
    std::int64_t orders() const { return query("SELECT COUNT(*) FROM store_orders"); }
    std::int64_t creditsOf(const std::string& order) const {
        return query("SELECT COUNT(*) FROM store_orders WHERE transid = '" + order + "'");
    }
    // The orders the device's store still holds unconsumed.
    std::set<std::string> ownedOrders() const {
        std::set<std::string> out;
        const auto list = nlohmann::json::parse(
            GameProcess::read(dataDir() / rt::DeviceServices::OWNED_PURCHASES_FILE), nullptr, false);
        if (!list.is_array()) return out;
        for (const auto& item : list) {
            if (item.is_object()) out.insert(item.value("orderId", std::string()));
        }
        return out;
    }
    std::int64_t packRows() const { return query("SELECT COUNT(*) FROM ledger WHERE reason = 'chips pack'"); }

    // The player record on the device; -1 when the store cannot give one.
    std::int64_t storedChips() const {
        LocalStorage::getInstance().setStore(std::make_shared<rt::SecureStore>(dataDir()));
        auto user = LocalStorage::getInstance().getUserInfo();
        return user ? user->chips : -1;
    }

    static std::set<std::string> ordersIn(const std::string& log) {
        std::set<std::string> out;
        const std::string marker = "[store] order ";
        for (size_t at = log.find(marker); at != std::string::npos; at = log.find(marker, at + 1)) {
            const size_t from = at + marker.size();
            out.insert(log.substr(from, log.find(' ', from) - from));
        }
        return out;
    }

    std::map<std::string, std::string> scripts;
    testutil::TempDir dir{"hc-killed-game"};
};

TEST_F(KilledGame, KilledInTheMiddleOfAHandTheNextStartPlaysOnAndTheBooksHold) {
    const auto player = testutil::seedRememberedPlayer(dataDir(), "Hound", 5000);
    scripts["hand"] = "waitfor play3CardBtn 120\n"
                      "tap play3CardBtn\n"
                      "waitfor _anteRoundPanel 60\n"
                      "tap _panelContainer/_submitButton\n"
                      "waitfor _playRoundPanel 60\n"
                      "wait 120\n";
    // Killed once the ante is taken and the cards are dealt, before the play round is asked for.
    const std::string killed = killAt("hand", "GET /playnow/anteround");
    EXPECT_EQ(killed.find("GET /playnow/playround"), std::string::npos) << killed;
    EXPECT_EQ(brokenLedgers(), 0);
    EXPECT_GE(storedChips(), 0) << "the device's store is readable";

    scripts["again"] = "waitfor play3CardBtn 120\n"
                       "tap play3CardBtn\n"
                       "waitfor _anteRoundPanel 60\n"
                       "tap _panelContainer/_submitButton\n"
                       "waitfor _playRoundPanel 60\n"
                       "tap _panelContainer/_foldBtn\n"
                       "waitfor _3CpSettlementPopup 60\n"
                       "wait 2\n"
                       "quit 7\n";
    const auto outcome = GameProcess::run(args("again"), file("again.log"), std::chrono::seconds(150));
    ASSERT_EQ(outcome.exitCode, 7) << outcome.log;
    EXPECT_EQ(brokenLedgers(), 0);
    // Two antes gone, the second hand folded; the first hand never settled twice.
    EXPECT_EQ(balance(player.userId), 5000 - 100 - 100);
    EXPECT_EQ(query("SELECT COUNT(*) FROM (SELECT game_id FROM ledger WHERE reason IN ('play', 'fold') "
                    "GROUP BY game_id HAVING COUNT(*) > 1)"),
              0);
    EXPECT_GE(storedChips(), 0) << "the device's store is readable";
}

#ifdef HC_SERVER_BINARY
// The store took the money; the credit is on its way to a service that holds still, and the game
// dies before any answer. The service then answers (or not) the credit nobody listens for; the next
// start asks for it again. One order, one credit.
TEST_F(KilledGame, KilledBetweenPaymentAndCreditThePurchaseIsCreditedOnce) {
    const auto player = testutil::seedRememberedPlayer(dataDir(), "Lucy", 3000);
    e2e::ServerProcess server(database(), file("server.log"));
    ASSERT_FALSE(server.url().empty()) << GameProcess::read(file("server.log"));
    scripts["buy"] = "waitfor play3CardBtn 120\n"
                     "tap storeBtn\n"
                     "waitfor chipsStore/chipsItem2/BuyBtn 30\n"
                     "tap chipsStore/chipsItem2/BuyBtn\n"
                     "waitfor purchaseSheet 30\n"
                     "wait 8\n"
                     "tap purchaseSheet/purchaseBuyBtn\n"
                     "wait 120\n";
    const pid_t pid = GameProcess::start(args("buy", server.url()), file("killed.log"));
    ASSERT_NE(pid, 0);
    ASSERT_TRUE(GameProcess::waitForLog(file("killed.log"), "purchase sheet shown")) << GameProcess::read(file("killed.log"));
    server.pause();
    const bool paid = GameProcess::waitForLog(file("killed.log"), "purchase succeeded");
    GameProcess::killNow(pid);
    server.resume();
    const std::string killed = GameProcess::read(file("killed.log"));
    ASSERT_TRUE(paid) << killed;
    EXPECT_EQ(killed.find("[store] consumed"), std::string::npos) << killed;
    EXPECT_GE(storedChips(), 0);

    for (int run = 0; run < 2; ++run) {
        const auto outcome = relaunch(server.url());
        ASSERT_EQ(outcome.exitCode, 7) << outcome.log;
        EXPECT_EQ(orders(), 1) << "run " << run;
        EXPECT_EQ(packRows(), 1) << "run " << run;
        EXPECT_EQ(balance(player.userId), 3000 + 2500) << "run " << run;
    }
    EXPECT_EQ(brokenLedgers(), 0);
    EXPECT_EQ(storedChips(), 3000 + 2500);
    const auto left = nlohmann::json::parse(GameProcess::read(dataDir() / rt::DeviceServices::OWNED_PURCHASES_FILE));
    EXPECT_TRUE(left.empty()) << left.dump();
}
#endif

#ifdef HC_SERVER_BINARY
// The service killed at a chosen moment of a hand: while the ante panel is up, then (started again)
// while the play panel is up. Deal and Play then get no answer; the table does not freeze but shows
// its game-error popup, whose button leads back to the lobby. The service started once more settles
// the hand it was left with when the next game starts, and the books hold.
TEST_F(KilledGame, TheServiceKilledInTheMiddleOfAHandLeavesTheTableByItsGameErrorPopup) {
    const auto player = testutil::seedRememberedPlayer(dataDir(), "Ivo", 5000);
    const auto shot = [](const std::string& name) { return e2e::screenshotPath(name).string(); };
    struct Moment {
        std::string name;
        std::string before;  // up to the panel on which the service is killed
        std::string press;
    };
    const Moment moments[] = {
        {"ante", "waitfor _anteRoundPanel 60\n", "tap _panelContainer/_submitButton\n"},
        {"play",
         "waitfor _anteRoundPanel 60\ntap _panelContainer/_submitButton\nwaitfor _playRoundPanel 60\n",
         "tap _panelContainer/_playBtn\n"},
    };
    for (const auto& moment : moments) {
        SCOPED_TRACE("killed during the " + moment.name + " round");
        e2e::ServerProcess server(database(), file("server.log"));
        ASSERT_FALSE(server.url().empty()) << GameProcess::read(file("server.log"));
        scripts[moment.name] = "waitfor play3CardBtn 120\ntap play3CardBtn\n" + moment.before +
                               "mark service-gone\nwait 2\n" + moment.press +
                               "waitfor _errorMsgPopup 60\nwait 1\nscreenshot " +
                               shot("e2e_table_service_gone_" + moment.name + ".png") +
                               "\ntap _errorMsgPopup/Ok\nwaitfor LobbyScreenVw 30\nquit 7\n";
        const pid_t pid = GameProcess::start(args(moment.name, server.url()), file(moment.name + ".log"));
        ASSERT_NE(pid, 0);
        const bool marked =
            GameProcess::waitForLog(file(moment.name + ".log"), "Automation: mark service-gone");
        server.killNow();
        const auto outcome = GameProcess::waitFor(pid, file(moment.name + ".log"), std::chrono::seconds(120));
        ASSERT_TRUE(marked) << outcome.log;
        ASSERT_EQ(outcome.exitCode, 7) << outcome.log;
        EXPECT_NE(outcome.log.find("game error"), std::string::npos) << outcome.log;
        EXPECT_EQ(outcome.log.find("Automation: line"), std::string::npos) << outcome.log;
    }
    // Only the second hand's ante reached the service; the next game settles that hand as a fold.
    e2e::ServerProcess server(database(), file("server.log"));
    scripts["next"] = "waitfor play3CardBtn 120\ntap play3CardBtn\nwaitfor _anteRoundPanel 60\nquit 7\n";
    const auto outcome =
        GameProcess::run(args("next", server.url()), file("next.log"), std::chrono::seconds(150));
    ASSERT_EQ(outcome.exitCode, 7) << outcome.log;
    EXPECT_EQ(balance(player.userId), 5000 - 100);
    EXPECT_EQ(query("SELECT COUNT(*) FROM ledger WHERE reason LIKE 'fold%'"), 1);
    EXPECT_EQ(brokenLedgers(), 0);
    EXPECT_GE(storedChips(), 0) << "the device's store is readable";
}
#endif

// Purchases one after another, the sheet answering by itself; each credit writes the player record
// and the list of owned purchases. Killed at the first, second and third credit's moment of writing,
// the device's store stays readable and, after the next start, every order the store gave is
// credited exactly once.
TEST_F(KilledGame, KilledWhileTheStoreIsWrittenNoPurchaseIsLostOrDoubled) {
    const auto player = testutil::seedRememberedPlayer(dataDir(), "Brinda", 3000);
    const std::string device = R"({"ads": {"supported": false}, "store": {"sheet": "buy", "delayMs": 0}})";
    std::string buying = "waitfor play3CardBtn 120\ntap storeBtn\nwaitfor chipsStore/chipsItem1/BuyBtn 30\n";
    for (int i = 0; i < 6; ++i) buying += "tap chipsStore/chipsItem1/BuyBtn\nwait 1\n";
    buying += "wait 120\n";
    scripts["buying"] = buying;
    std::set<std::string> given;
    for (int moment = 1; moment <= 3; ++moment) {
        const std::string killed = killAt("buying", "[store] order ", moment, "embedded", device);
        for (const auto& order : ordersIn(killed)) given.insert(order);
        EXPECT_GE(storedChips(), 0) << "the device's store is readable after kill " << moment;
        const auto outcome = relaunch();
        ASSERT_EQ(outcome.exitCode, 7) << outcome.log;
        EXPECT_EQ(brokenLedgers(), 0);
        EXPECT_EQ(orders(), static_cast<std::int64_t>(given.size())) << "after kill " << moment;
        EXPECT_EQ(packRows(), orders());
        EXPECT_EQ(balance(player.userId), 3000 + 1000 * orders());
        EXPECT_EQ(storedChips(), balance(player.userId));
    }
    for (const auto& order : given) EXPECT_EQ(creditsOf(order), 1) << order;
}

// Kills at moments nobody chose: shopping runs and runs of hands by turns, each killed after a
// random time (the seed is printed, so a failing round can be replayed), then started again. Whatever
// was cut short, the books hold after every start: each balance equals its ledger, every order the
// store gave is credited exactly once, no game is settled twice and the device's store is readable.
TEST_F(KilledGame, KilledAtRandomMomentsNothingIsLostOrDoubled) {
    testutil::seedRememberedPlayer(dataDir(), "Maud", 100000);
    const std::string device = R"({"ads": {"supported": false}, "store": {"sheet": "buy", "delayMs": 0}})";
    std::string shopping = "waitfor play3CardBtn 120\ntap storeBtn\nwaitfor chipsStore/chipsItem1/BuyBtn 30\n";
    for (int i = 0; i < 8; ++i) shopping += "tap chipsStore/chipsItem1/BuyBtn\nwait 1\n";
    scripts["shopping"] = shopping + "wait 120\n";
    std::string hands = "waitfor play3CardBtn 120\ntap play3CardBtn\n";
    for (int h = 0; h < 6; ++h) {
        hands += "waitfor _panelContainer/_submitButton 120\ntap _panelContainer/_submitButton\n";
        hands += h % 2 ? "waitfor _panelContainer/_foldBtn 120\ntap _panelContainer/_foldBtn\n"
                       : "waitfor _panelContainer/_playBtn 120\ntap _panelContainer/_playBtn\n";
        hands += "waitfor _3CpSettlementPopup 120\n";
    }
    scripts["hands"] = hands + "wait 120\n";

    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    // A shopping run has bought all it will after some 7 s, a run of hands is in its third hand by 15 s.
    std::uniform_int_distribution<int> shoppingMs(300, 7000), handsMs(1000, 15000);
    std::set<std::string> given;
    for (int round = 0; round < 6; ++round) {
        const std::string script = round % 2 ? "hands" : "shopping";
        const int delay = round % 2 ? handsMs(random) : shoppingMs(random);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round) + ": " + script +
                     " killed after " + std::to_string(delay) + " ms");
        const pid_t pid = GameProcess::start(args(script, "embedded", device), file("killed.log"));
        ASSERT_NE(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        GameProcess::killNow(pid);
        for (const auto& order : ordersIn(GameProcess::read(file("killed.log")))) given.insert(order);
        // The store keeps an order before it says so: a kill between the two leaves it owned, unsaid.
        for (const auto& order : ownedOrders()) given.insert(order);

        const auto outcome = relaunch();
        ASSERT_EQ(outcome.exitCode, 7) << outcome.log;
        EXPECT_EQ(brokenLedgers(), 0);
        EXPECT_EQ(packRows(), orders());
        // A credit the short relaunch had no time for is still owned on the device, for the next start.
        const auto owned = ownedOrders();
        for (const auto& order : given) {
            const auto credited = creditsOf(order);
            EXPECT_LE(credited, 1) << order;
            EXPECT_TRUE(credited == 1 || owned.count(order)) << order << " is neither credited nor owned";
        }
        EXPECT_EQ(query("SELECT COUNT(*) FROM (SELECT game_id FROM ledger WHERE reason IN ('play', 'fold') "
                        "GROUP BY game_id HAVING COUNT(*) > 1)"),
                  0);
        // The record may lag the service by a credit still on its way (it is sent again at the next
        // start) or by a hand cut short; it must stay readable.
        EXPECT_GE(storedChips(), 0) << "the device's store is readable";
    }
    // Starts that are left alone settle what is still owned: then every order is credited once.
    for (int start = 0; start < 3 && !ownedOrders().empty(); ++start) {
        ASSERT_EQ(relaunch().exitCode, 7);
    }
    EXPECT_TRUE(ownedOrders().empty());
    EXPECT_EQ(orders(), static_cast<std::int64_t>(given.size()));
    for (const auto& order : given) EXPECT_EQ(creditsOf(order), 1) << order;
    EXPECT_EQ(brokenLedgers(), 0);
}

}  // namespace
