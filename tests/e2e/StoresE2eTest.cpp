// The stores from the lobby, end to end with the embedded service: a chips pack bought through the
// device's purchase sheet is one order and one ledger row and the balance the service gives; a
// purchase whose credit cannot reach the service is credited once in the next run; a cancelled
// purchase is no order; the store opens on the iOS family without a store, its packs not for sale.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "GameProcess.h"
#include "ServiceDatabase.h"
#include "ServiceProcess.h"
#include "app/ServiceEndpoints.h"
#include "device/DeviceServices.h"
#include "models/localstorage/LocalStorage.h"
#include "server/Database.h"
#include "support/RememberedPlayer.h"
#include "support/TempDir.h"

namespace {

using e2e::GameProcess;

// Product id of the pack used for the purchase prepared on disk below. It appears both in the
// owned purchase record and inside its receipt, and the tests expect it to add 2500 chips.
constexpr const char* kPack2 = "zuv.ezadozavud.idevizadudorivovaduvivov.chipspack2";

// googletest builds a fresh fixture for each test, so no accounts, orders or device records pass
// from one test to the next. Within one test every run gets the same data directory, so a second
// run acts as a later start on the same device.
class StoresE2e : public ::testing::Test {
protected:
    // Scripts, device descriptions and logs lie beside the data directory, not in it, so they stay
    // apart from what the game itself stores.
    std::filesystem::path file(const std::string& name) const { return dir.path() / name; }
    std::filesystem::path dataDir() const { return dir.path() / "data"; }
    static std::string shot(const std::string& name) { return e2e::screenshotPath(name).string(); }

    // Writes the device description and the script, then starts the game with the embedded service
    // and returns its outcome. A second call in the same test replaces both files but keeps the
    // data directory, so accounts, orders and the stored player record carry over. The run gets up
    // to 120 seconds of wall clock.
    e2e::Outcome runGame(const std::string& script, const std::string& device = R"({"ads": {"supported": false}})",
                         std::vector<std::string> extra = {}) {
        GameProcess::write(file("device.json"), device);
        GameProcess::write(file("script"), script);
        std::vector<std::string> args{"--service-url", "embedded", "--headless", "--time-scale", "10",
                                      "--data-dir", dataDir().string(), "--device", file("device.json").string(),
                                      "--script", file("script").string()};
        // Options a test adds come after the fixed ones, for example "--platform ios" or "--screen
        // 800x1280".
        args.insert(args.end(), extra.begin(), extra.end());
        return GameProcess::run(args, file("log"), std::chrono::seconds(120));
    }

    // One number out of the service's database.
    std::int64_t query(const std::string& sql) const {
        // The embedded service and the separate service process both use this file name in the
        // data directory, so the same helpers serve both kinds of test. They are called once the
        // run has ended, when its final state is in the file.
        return e2e::queryNumber(dataDir() / ServiceEndpoints::DATABASE_FILE, sql);
    }
    std::int64_t orders(std::int64_t userId) const {
        return query("SELECT COUNT(*) FROM store_orders WHERE user_id = " + std::to_string(userId));
    }
    // The ledger also holds rows for other reasons, such as 'accessory' and 'free chips', so the
    // reason is part of the filter. A purchase credited twice would show here as 2.
    std::int64_t packLedgerRows(std::int64_t userId) const {
        return query("SELECT COUNT(*) FROM ledger WHERE reason = 'chips pack' AND user_id = " + std::to_string(userId));
    }
    std::int64_t balance(std::int64_t userId) const {
        return query("SELECT chips FROM accounts WHERE user_id = " + std::to_string(userId));
    }
    // The balance of the player record the game keeps on the device.
    std::int64_t storedChips() const {
        // Points this test process's own LocalStorage at the directory the game wrote to, so the
        // record is read through the game's own code. The singleton keeps that store after the
        // call returns.
        LocalStorage::getInstance().setStore(std::make_shared<rt::SecureStore>(dataDir()));
        auto user = LocalStorage::getInstance().getUserInfo();
        // A missing player record gives -1, which cannot equal any of the balances the tests
        // expect, so it shows up as a failed comparison.
        return user ? user->chips : -1;
    }

    // Script lines: from the lobby through the chips store to the free-chips offers.
    static std::string openFreeChips() {
        // Begins with a tap on the lobby's store button, so the script before it must already have
        // waited for the lobby.
        return "tap storeBtn\n"
               "waitfor chipsStore/freeChips 10\n"
               "tap chipsStore/freeChips\n"
               "waitfor freeChipsVw 10\n";
    }
    // Script lines: back to the store, the offers again, a second press on the like, and the end.
    static std::string pressLikeAgain() {
        // Has to be joined on while the offers are open and no popup covers them. It ends with the
        // quit, so nothing may follow it. The wait after the last press leaves time for a wrongly
        // sent request to reach the log before the run ends.
        return "tap freeChipsVw/returnBtn\n"
               "waitfor chipsStore 10\n"
               "tap chipsStore/freeChips\n"
               "waitfor freeChipsVw 10\n"
               "tap freeChipsVw/likeUsItem/actionBtn\n"
               "wait 2\n"
               "quit 7\n";
    }

    // Counts occurrences in the whole log of a run. The search goes on one character after each
    // hit, so overlapping hits count too: "aa" in "aaa" is found at 0 and at 1 and gives 2.
    static int count(const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }

    testutil::TempDir dir{"hc-stores-e2e"};
};

// Follows one purchase through the user interface and then checks it in four places: the order,
// the ledger, the service's account and the record on the device.
TEST_F(StoresE2e, APackBoughtFromTheLobbyIsOneOrderAndTheServicesBalance) {
    // The player is put into the data directory before the start, so the script can wait for the
    // lobby at once without a login step.
    const auto player = testutil::seedRememberedPlayer(dataDir(), "Hound", 5000);
    const std::string script = "waitfor play3CardBtn 150\n"
                               "tap storeBtn\n"
                               "waitfor chipsStore 10\n"
                               "wait 1\n"
                               "screenshot " + shot("chips_store.png") + "\n"
                               "tap chipsItem2/BuyBtn\n"
                               "waitfor purchaseSheet 10\n"
                               "wait 1\n"
                               "screenshot " + shot("purchase_sheet.png") + "\n"
                               "tap purchaseSheet/purchaseBuyBtn\n"
                               "wait 3\n"
                               "tap chipsStore/returnBtn\n"
                               "wait 2\n"
                               "screenshot " + shot("lobby_after_purchase.png") + "\n"
                               "quit 7\n";
    const auto outcome = runGame(script);
    ASSERT_TRUE(outcome.finished) << outcome.log;
    // Status 7 comes from the script's last line, while a waitfor that runs out ends the run with
    // status 1. This check therefore shows that every awaited screen appeared, and the database
    // checks below are only worth reading after it.
    ASSERT_EQ(outcome.exitCode, 7) << outcome.log;
    EXPECT_EQ(orders(player.userId), 1);
    EXPECT_EQ(packLedgerRows(player.userId), 1);
    // One credit gives 5000 + 2500 = 7500; a second one would give 10000.
    EXPECT_EQ(balance(player.userId), 5000 + 2500);
    // The game must have stored the balance on the device too, not only shown it in the lobby.
    EXPECT_EQ(storedChips(), 5000 + 2500);
}

// After the cancel the script waits for the store's return button, so the run also fails if
// closing the sheet takes the store away with it.
TEST_F(StoresE2e, ACancelledPurchaseIsNoOrderAndLeavesTheBalance) {
    const auto player = testutil::seedRememberedPlayer(dataDir(), "Lucy", 3000);
    const std::string script = "waitfor play3CardBtn 150\n"
                               "tap storeBtn\n"
                               "waitfor chipsStore 10\n"
                               "tap chipsItem1/BuyBtn\n"
                               "waitfor purchaseSheet 10\n"
                               "tap purchaseSheet/purchaseCancelBtn\n"
                               "wait 3\n"
                               "waitfor chipsStore/returnBtn 5\n"
                               "quit 7\n";
    const auto outcome = runGame(script);
    ASSERT_TRUE(outcome.finished) << outcome.log;
    ASSERT_EQ(outcome.exitCode, 7) << outcome.log;
    EXPECT_EQ(orders(player.userId), 0);
    EXPECT_EQ(balance(player.userId), 3000);
    // Not even a refused credit request may be sent; the counts above alone would not tell that
    // apart.
    EXPECT_EQ(outcome.log.find("GET /auth/buychips"), std::string::npos) << outcome.log;
}

// The state a program stopped between the store's payment and the credit leaves behind: the store
// holds the paid order, the game never heard of it. The next start credits it once; a start after
// that credits nothing more.
TEST_F(StoresE2e, APaidPurchaseTheGameNeverCreditedIsCreditedOnceAtTheNextStarts) {
    const auto player = testutil::seedRememberedPlayer(dataDir(), "Brinda", 4000);
    // The receipt is JSON text built from raw string pieces: an orders array with one entry that
    // carries the same order id and product id as the record around it.
    const std::string receipt = R"({"orders":[{"orderId":"SIM.e2e.0001","productId":")" + std::string(kPack2) + R"("}]})";
    // The outer braces list the array's elements and the next ones make a single object of three
    // key and value pairs. With one level less, the array would hold three two-element arrays
    // instead. The receipt goes in as a string, so dump() escapes its quotes.
    nlohmann::json owned = nlohmann::json::array(
        {{{"orderId", "SIM.e2e.0001"}, {"productId", kPack2}, {"receipt", receipt}}});
    // Must be written before the first start, since the game is meant to find the paid purchase
    // there when it comes up.
    GameProcess::write(dataDir() / rt::DeviceServices::OWNED_PURCHASES_FILE, owned.dump());
    const std::string script = "waitfor play3CardBtn 150\nwait 3\nquit 7\n";
    // The expectations are the same after both runs. The first has to bring the balance from 4000
    // to 6500, and the second has to leave it there; a repeated credit would show as 9000 and as a
    // second order.
    for (int run = 0; run < 2; ++run) {
        const auto outcome = runGame(script);
        ASSERT_TRUE(outcome.finished) << outcome.log;
        ASSERT_EQ(outcome.exitCode, 7) << outcome.log;
        EXPECT_EQ(orders(player.userId), 1) << "run " << run;
        EXPECT_EQ(packLedgerRows(player.userId), 1) << "run " << run;
        EXPECT_EQ(balance(player.userId), 4000 + 2500) << "run " << run;
    }
    EXPECT_EQ(storedChips(), 4000 + 2500);
    const auto left = nlohmann::json::parse(GameProcess::read(dataDir() / rt::DeviceServices::OWNED_PURCHASES_FILE));
    // An empty array means the purchase was consumed once it had been credited, so no later start
    // finds it again.
    EXPECT_TRUE(left.empty()) << left.dump();
}

// A paid purchase the service refuses for good (a product its catalogue does not sell): the player is
// told once that it could not be credited; it is sent no more, at no store opening and in no later
// run, and it stays unconsumed with the store, which refunds it.
TEST_F(StoresE2e, APurchaseTheServiceRefusesForGoodIsToldOnceAndNeitherSentAgainNorConsumed) {
    const auto player = testutil::seedRememberedPlayer(dataDir(), "Brinda", 4000);
    // Unlike the pack above, this product is unknown to the service, which makes the refusal final
    // and not a failure to be tried again.
    const std::string product = "zuv.ezadozavud.idevizadudorivovaduvivov.chipspack9";
    const std::string receipt = R"({"orders":[{"orderId":"SIM.e2e.0009","productId":")" + product + R"("}]})";
    nlohmann::json owned =
        nlohmann::json::array({{{"orderId", "SIM.e2e.0009"}, {"productId", product}, {"receipt", receipt}}});
    GameProcess::write(dataDir() / rt::DeviceServices::OWNED_PURCHASES_FILE, owned.dump());
    // The first script meets the refusal popup, closes it and then opens the store, which would be
    // an occasion to send the purchase again. The second is a later start that goes through the
    // lobby to the store and expects no popup.
    const std::vector<std::string> scripts = {
        "waitfor purchaseRefusedPopup 150\n"
        "wait 1\n"
        "screenshot " +
            shot("purchase_refused.png") +
            "\n"
            "tap purchaseRefusedPopup/Ok\n"
            "wait 1\n"
            "tap storeBtn\n"
            "wait 3\n"
            "quit 7\n",
        "waitfor play3CardBtn 150\nwait 3\ntap storeBtn\nwait 3\nquit 7\n"};
    for (size_t run = 0; run < scripts.size(); ++run) {
        const auto outcome = runGame(scripts[run]);
        ASSERT_TRUE(outcome.finished) << outcome.log;
        ASSERT_EQ(outcome.exitCode, 7) << outcome.log;
        // The count covers a whole run: in run 0 the one request at the start and none when the
        // store opens, in run 1 none at all.
        EXPECT_EQ(count(outcome.log, "GET /auth/buychips"), run == 0 ? 1 : 0) << outcome.log;
        EXPECT_EQ(count(outcome.log, "refused for good (unknown product)"), run == 0 ? 1 : 0) << outcome.log;
    }
    EXPECT_EQ(orders(player.userId), 0);
    EXPECT_EQ(balance(player.userId), 4000);
    const auto left =
        nlohmann::json::parse(GameProcess::read(dataDir() / rt::DeviceServices::OWNED_PURCHASES_FILE));
    // This has to be a fatal check, because indexing a const JSON array past its end is undefined
    // behaviour and the next line reads element 0.
    ASSERT_EQ(left.size(), 1u) << left.dump();
    EXPECT_EQ(left[0].value("orderId", ""), "SIM.e2e.0009");
}

// Shows that pressing a buy button does no harm where nothing is for sale: the script can still
// leave the store and reach the lobby again.
TEST_F(StoresE2e, OnTheIosFamilyTheStoreOpensWithItsPacksNotForSale) {
    const auto player = testutil::seedRememberedPlayer(dataDir(), "Tazmere", 3000);
    const std::string script = "waitfor play3CardBtn 150\n"
                               "tap storeBtn\n"
                               "waitfor chipsStore 10\n"
                               "tap chipsItem4/BuyBtn\n"
                               "wait 2\n"
                               "tap chipsStore/returnBtn\n"
                               "wait 1\n"
                               "waitfor play3CardBtn 5\n"
                               "quit 7\n";
    const auto outcome = runGame(script, R"({"ads": {"supported": false}})", {"--platform", "ios"});
    ASSERT_TRUE(outcome.finished) << outcome.log;
    ASSERT_EQ(outcome.exitCode, 7) << outcome.log;
    // This is the log line that tells a purchase sheet has opened; the service test at the end of
    // the file waits for the same text.
    EXPECT_EQ(outcome.log.find("purchase sheet shown"), std::string::npos);
    EXPECT_EQ(orders(player.userId), 0);
}

TEST_F(StoresE2e, ARoomTooDearOffersTheStoreAndOneWithinReachStartsTheGame) {
    // 1500 chips are chosen to lie between the two rooms: too few for room3, which brings the
    // refill popup, and enough for room2, which opens the table. Nothing is bought in between, so
    // the second tap meets the same balance.
    testutil::seedRememberedPlayer(dataDir(), "Hound", 1500);
    const std::string script = "waitfor play3CardBtn 150\n"
                               "tap selectRoomBtn\n"
                               "waitfor roomSelectionVw 10\n"
                               "wait 1\n"
                               "screenshot " + shot("rooms.png") + "\n"
                               "tap roomSelectionVw/room3/bgShape\n"
                               "waitfor roomRefillPopup 10\n"
                               "wait 1\n"
                               "screenshot " + shot("rooms_refill.png") + "\n"
                               "tap roomRefillPopup/Ok\n"
                               "waitfor chipsStore 10\n"
                               "tap chipsStore/returnBtn\n"
                               "wait 1\n"
                               "tap roomSelectionVw/room2/bgShape\n"
                               "waitfor _tableView 20\n"
                               "wait 2\n"
                               "screenshot " + shot("table_room2.png") + "\n"
                               "quit 7\n";
    const auto outcome = runGame(script);
    ASSERT_TRUE(outcome.finished) << outcome.log;
    ASSERT_EQ(outcome.exitCode, 7) << outcome.log;
    // Exactly one start request: the room that was too dear was turned down without asking the
    // service for a game.
    EXPECT_EQ(count(outcome.log, "GET /playnow/startgame"), 1) << outcome.log;
}

TEST_F(StoresE2e, AnAccessoryBoughtAtTheTableIsChargedOnceAndStandsOnTheTable) {
    const auto player = testutil::seedRememberedPlayer(dataDir(), "Lucy", 5000);
    const std::string script = "waitfor play3CardBtn 150\n"
                               "tap play3CardBtn\n"
                               "waitfor _tableView 20\n"
                               "waitfor _tableView/storeBtn 20\n"
                               "tap _tableView/storeBtn\n"
                               "waitfor ascesStore 10\n"
                               "wait 1\n"
                               "screenshot " + shot("accessories.png") + "\n"
                               "tap ascesStore/itemsContainer/martini\n"
                               "waitfor _tableView/accessory 10\n"
                               "wait 2\n"
                               "screenshot " + shot("table_accessory.png") + "\n"
                               "quit 7\n";
    const auto outcome = runGame(script);
    ASSERT_TRUE(outcome.finished) << outcome.log;
    ASSERT_EQ(outcome.exitCode, 7) << outcome.log;
    // The accessory is looked for by its ledger reason and not by the balance, because the hand at
    // the table may move chips as well.
    EXPECT_EQ(query("SELECT COUNT(*) FROM ledger WHERE reason = 'accessory' AND user_id = " +
                    std::to_string(player.userId)),
              1);
    EXPECT_EQ(count(outcome.log, "GET /playnow/accessorypurchase"), 1) << outcome.log;

    // On a screen wider for its height than the design, the grid is drawn smaller to keep inside.
    const auto wide = runGame("waitfor play3CardBtn 150\n"
                              "tap play3CardBtn\n"
                              "waitfor _tableView/storeBtn 20\n"
                              "tap _tableView/storeBtn\n"
                              "waitfor ascesStore 10\n"
                              "wait 1\n"
                              "screenshot " + shot("accessories_800x1280.png") + "\n"
                              "quit 7\n",
                              R"({"ads": {"supported": false}})", {"--screen", "800x1280"});
    // Nothing here measures the grid; the run only proves that the store opens on this screen
    // size, and the screenshot is there to be looked at.
    EXPECT_EQ(wide.exitCode, 7) << wide.log;
}

// The offer is pressed twice in one run, the second time after leaving the offers and coming back,
// so the used-up state has to outlast the view.
TEST_F(StoresE2e, ALikeFromTheFreeChipsOffersIsOneRewardAndIsUsedUpAfterwards) {
    const auto player = testutil::seedRememberedPlayer(dataDir(), "Tazmere", 3000);
    const std::string script = "waitfor play3CardBtn 150\n"
                               "tap storeBtn\n"
                               "waitfor chipsStore/freeChips 10\n"
                               "tap chipsStore/freeChips\n"
                               "waitfor freeChipsVw 10\n"
                               "wait 1\n"
                               "screenshot " + shot("free_chips.png") + "\n"
                               "tap freeChipsVw/likeUsItem/actionBtn\n"
                               "waitfor rewardPopup 10\n"
                               "wait 1\n"
                               "screenshot " + shot("free_chips_reward.png") + "\n"
                               "tap rewardPopup/Ok\n"
                               "wait 1\n" +
                               pressLikeAgain();
    const auto outcome = runGame(script, R"({"ads": {"supported": false}})", {"--trace-urls"});
    ASSERT_TRUE(outcome.finished) << outcome.log;
    ASSERT_EQ(outcome.exitCode, 7) << outcome.log;
    EXPECT_EQ(query("SELECT COUNT(*) FROM ledger WHERE reason = 'free chips' AND user_id = " +
                    std::to_string(player.userId)),
              1);
    // The ledger alone could not tell whether the service turned down a second request; this shows
    // that the game never sent one.
    EXPECT_EQ(count(outcome.log, "GET /freechips/likeus"), 1) << outcome.log;
    // The size of the reward is not fixed here, only that the service and the device agree on the
    // balance after it.
    EXPECT_EQ(balance(player.userId), storedChips());
}

// The service paid the like before, but this device does not know it (its data was lost, or the
// player plays on a new device): the refusal is told, and the offer is used up from then on.
TEST_F(StoresE2e, ALikeThePlayerWasPaidForBeforeIsToldAndUsedUpOnADeviceThatDidNotKnow) {
    const auto player = testutil::seedRememberedPlayer(dataDir(), "Tazmere", 3000);
    auto first = runGame("waitfor play3CardBtn 150\n" + openFreeChips() +
                         "tap freeChipsVw/likeUsItem/actionBtn\nwaitfor rewardPopup 10\nquit 7\n");
    // The rest of the test depends on this reward having been paid, so it stops here if the first
    // run did not reach the popup.
    ASSERT_EQ(first.exitCode, 7) << first.log;
    {
        // The block ends the test's own store object before the next game process starts on the
        // same directory.
        rt::SecureStore store(dataDir());
        // Only the device's record of used offers is removed. The service's database stays in the
        // same directory, so the service still knows of the payment while the game offers the like
        // again.
        ASSERT_TRUE(store.removeItem(LocalStorage::FREE_CHIPS_ITEM));
    }

    const auto outcome = runGame("waitfor play3CardBtn 150\n" + openFreeChips() +
                                     "tap freeChipsVw/likeUsItem/actionBtn\n"
                                     "waitfor rewardRefusedPopup 10\n"
                                     "wait 1\n"
                                     "screenshot " + shot("free_chips_refused.png") + "\n"
                                     "tap rewardRefusedPopup/Ok\n"
                                     "wait 1\n" + pressLikeAgain(),
                                 R"({"ads": {"supported": false}})", {"--trace-urls"});
    ASSERT_TRUE(outcome.finished) << outcome.log;
    ASSERT_EQ(outcome.exitCode, 7) << outcome.log;
    // One request: the second press met a used-up offer.
    EXPECT_EQ(count(outcome.log, "GET /freechips/likeus"), 1) << outcome.log;
    // Taken over both runs: the single row is the first run's reward, and the refused like added
    // none.
    EXPECT_EQ(query("SELECT COUNT(*) FROM ledger WHERE reason = 'free chips' AND user_id = " +
                    std::to_string(player.userId)),
              1);
    // The flag was removed with its item before the second run, so finding it set now means the
    // refusal itself marked the offer as used.
    LocalStorage::getInstance().setStore(std::make_shared<rt::SecureStore>(dataDir()));
    EXPECT_TRUE(LocalStorage::getInstance().freeChipsSetting().isLikeUsed);
    // The singleton lives on after this test, so it is given a store in memory and no longer holds
    // the one on this test's directory.
    LocalStorage::getInstance().setStore(std::make_shared<rt::MemorySecureStore>());
}

TEST_F(StoresE2e, TheTablesRefillPopupOpensTheStoreAndAfterAPurchaseTheNextHandStarts) {
    // 250 chips are enough to be dealt one hand, but after the ante and the fold too few are left
    // for another, which is what brings up the refill popup.
    const auto player = testutil::seedRememberedPlayer(dataDir(), "Hound", 250);
    const std::string script = "waitfor play3CardBtn 150\n"
                               "tap play3CardBtn\n"
                               "waitfor _anteRoundPanel 30\n"
                               "tap _panelContainer/_submitButton\n"
                               "waitfor _playRoundPanel 20\n"
                               "tap _panelContainer/_foldBtn\n"
                               "waitfor _errorMsgPopup 60\n"
                               "tap _errorMsgPopup/Ok\n"
                               "waitfor inGameStore 10\n"
                               "tap inGameStore/chipsItem1/BuyBtn\n"
                               "waitfor purchaseSheet 10\n"
                               "tap purchaseSheet/purchaseBuyBtn\n"
                               // the credit's answer comes before the store closes, also on a slow
                               // (sanitized) build: the next-hand check reads the new balance
                               "wait 30\n"
                               "tap inGameStore/returnBtn\n"
                               "waitfor _anteRoundPanel 30\n"
                               "quit 7\n";
    const auto outcome = runGame(script);
    ASSERT_TRUE(outcome.finished) << outcome.log;
    ASSERT_EQ(outcome.exitCode, 7) << outcome.log;
    EXPECT_EQ(orders(player.userId), 1);
    // One request for the hand that was folded and one for the hand after the purchase; without
    // the credited chips the second would not come.
    EXPECT_EQ(count(outcome.log, "GET /playnow/startgame"), 2) << outcome.log;
    // The ante has moved the balance as well, so the two records are compared with each other and
    // not with a fixed number.
    EXPECT_EQ(balance(player.userId), storedChips());
}

TEST_F(StoresE2e, ASocialPlayerInvitesARandomFriendForChips) {
    // Three friends do not have the game and the fourth does. Which of the three is invited is
    // left open, and the checks below do not depend on it.
    const std::string device = R"({"ads": {"supported": false}, "social": {"login": "success", "friends": [)"
                               R"({"id": "9001", "name": "Ann Lee", "first_name": "Ann", "installed": false},)"
                               R"({"id": "9002", "name": "Bob Ray", "first_name": "Bob", "installed": false},)"
                               R"({"id": "9003", "name": "Cy Fox", "first_name": "Cy", "installed": false},)"
                               R"({"id": "9004", "name": "Di Oak", "first_name": "Di", "installed": true}]}})";
    // No player is seeded here: the account comes into being through the social login, so the
    // script starts at the login button.
    const std::string script = "waitfor fbLoginBtn 150\n"
                               "tap fbLoginBtn\n"
                               "waitfor play3CardBtn 60\n"
                               "wait 5\n"
                               "tap storeBtn\n"
                               "waitfor chipsStore/freeChips 10\n"
                               "tap chipsStore/freeChips\n"
                               "waitfor freeChipsVw/inviteRandomFriendItem 10\n"
                               "wait 2\n"
                               "screenshot " + shot("free_chips_invite.png") + "\n"
                               "tap freeChipsVw/inviteRandomFriendItem/actionBtn\n"
                               "waitfor rewardPopup 10\n"
                               "quit 7\n";
    const auto outcome = runGame(script, device, {"--trace-urls"});
    ASSERT_TRUE(outcome.finished) << outcome.log;
    ASSERT_EQ(outcome.exitCode, 7) << outcome.log;
    EXPECT_EQ(count(outcome.log, "GET /freechips/invitefriends"), 1) << outcome.log;
    // The test does not know the new player's id, so all rows are counted. That works because the
    // database is new and this is its only player.
    EXPECT_EQ(query("SELECT COUNT(*) FROM ledger WHERE reason = 'free chips'"), 1);
}

#ifdef HC_SERVER_BINARY
// Runs the service as a process of its own, so that the test can take it away while the game goes
// on and later bring it back.
TEST_F(StoresE2e, APurchaseWhoseCreditFindsNoServiceIsCreditedOnceWhenTheServiceIsBack) {
    const auto player = testutil::seedRememberedPlayer(dataDir(), "Hound", 3000);
    // Both service processes open this one file, so the second knows the account the first served.
    // It is also the file the query helpers read.
    const auto db = dataDir() / ServiceEndpoints::DATABASE_FILE;
    {
        e2e::ServerProcess server(db, file("server1.log"));
        ASSERT_FALSE(server.url().empty()) << GameProcess::read(file("server1.log"));
        // The long wait with the sheet open is the window in which the service is stopped. Virtual
        // time runs ten times faster, so on the wall clock it lasts only a tenth of the number
        // given.
        GameProcess::write(file("script"), "waitfor play3CardBtn 150\n"
                                           "tap storeBtn\n"
                                           "tap chipsStore/chipsItem2/BuyBtn\n"
                                           "waitfor purchaseSheet 10\n"
                                           "wait 40\n"
                                           "tap purchaseSheet/purchaseBuyBtn\n"
                                           "wait 5\n"
                                           "quit 7\n");
        GameProcess::write(file("device.json"), R"({"ads": {"supported": false}})");
        // Declared outside the thread that fills it in, and read only after the join, so no lock
        // is needed.
        e2e::Outcome outcome;
        // The run returns only when the game has ended, so it needs its own thread while this one
        // watches the log. No fatal check may stand between here and the join: leaving the scope
        // with a joinable thread would terminate the test program.
        std::thread game([&] {
            outcome = GameProcess::run({"--service-url", server.url(), "--headless", "--time-scale", "10",
                                        "--data-dir", dataDir().string(), "--device", file("device.json").string(),
                                        "--script", file("script").string()},
                                       file("log"), std::chrono::seconds(120));
        });
        // The service goes while the player looks at the purchase sheet.
        for (int i = 0; i < 3000 && GameProcess::read(file("log")).find("purchase sheet shown") == std::string::npos; ++i) {
            // 3000 rounds of 20 ms bound the wait to roughly a minute. If the line never comes,
            // the loop simply ends and the checks after the join report the failure.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // The service must be gone before the script presses the buy button, so it is stopped
        // before the join and not after it.
        server.stop();
        game.join();
        ASSERT_EQ(outcome.exitCode, 7) << outcome.log;
        // The game has to notice that the credit did not get through and keep the purchase for
        // later.
        EXPECT_NE(outcome.log.find("it stays pending"), std::string::npos) << outcome.log;
    }
    // The service has no trace of the purchase yet, although the player has already paid the
    // store.
    EXPECT_EQ(orders(player.userId), 0);
    EXPECT_EQ(balance(player.userId), 3000);

    e2e::ServerProcess back(db, file("server2.log"));
    ASSERT_FALSE(back.url().empty());
    // The script gives the game two occasions to credit the pending purchase, the start and the
    // opening of the store. Only one of them may lead to an order.
    GameProcess::write(file("script"), "waitfor play3CardBtn 150\nwait 3\ntap storeBtn\nwait 3\nquit 7\n");
    // The address is taken from the new process, as it need not be the one the first service had.
    // The data directory is the same, so the pending purchase is found again.
    const auto outcome = GameProcess::run({"--service-url", back.url(), "--headless", "--time-scale", "10",
                                           "--data-dir", dataDir().string(), "--device", file("device.json").string(),
                                           "--script", file("script").string()},
                                          file("log"), std::chrono::seconds(120));
    // Stopped before the fatal check and before the database is read, so the queries see the file
    // with no service working on it.
    back.stop();
    ASSERT_EQ(outcome.exitCode, 7) << outcome.log;
    EXPECT_EQ(orders(player.userId), 1);
    EXPECT_EQ(packLedgerRows(player.userId), 1);
    // 3000 + 2500 = 5500; crediting at both occasions would give 8000.
    EXPECT_EQ(balance(player.userId), 3000 + 2500);
    EXPECT_EQ(storedChips(), 3000 + 2500);
}
#endif

}  // namespace
