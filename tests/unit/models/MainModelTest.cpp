/*
 * Sends balance updates through the game hub and follows them into the model's player, the stored
 * record and the model's listeners. The fixture's listener turns each account event into a short
 * text in events, so a test can compare both the number and the order of announcements. The model
 * outlives every test, so each one starts with a new player and an empty store.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Event.h"
#include "data/MemorySecureStore.h"
#include "events/UserEvent.h"
#include "models/MainModel.h"
#include "models/localstorage/LocalStorage.h"
#include "signals/GameProxySignals.h"

namespace {

// The model is one object for the whole run: each test signs in a fresh player and removes its own
// listeners.
class MainModelAccount : public ::testing::Test {
protected:
    void SetUp() override {
        // The balance reaches the stored record too: an in-memory store keeps it out of the user's.
        LocalStorage::getInstance().setStore(std::make_shared<rt::MemorySecureStore>());
        // The player starts with 100 chips and 5 gold; the tests rely on these numbers to tell a
        // change from a repeat.
        model.userInfo = std::make_shared<UserInfo>("ext", 9, "Ann", 100, 5);
        listener = model.addEventListener(UserEvent::USER_ACCOUNT_UPDATED, [this](rt::Event& e) {
            auto* user = dynamic_cast<UserEvent*>(&e);
            ASSERT_NE(user, nullptr);
            // The pointer form of any_cast gives null on a wrong type instead of throwing, so a
            // changed payload shows up as a failed assertion.
            auto* info = std::any_cast<std::map<std::string, std::string>>(&user->Info);
            ASSERT_NE(info, nullptr);
            // The suffix makes an event that does not bubble fail the comparisons with plain
            // "chips" or "gold".
            events.push_back(info->at("type") + (e.bubbles() ? "" : " (not bubbling)"));
            // Runs while the model is still sending its update, which lets a test change the model
            // at that very moment.
            if (onEvent) onEvent();
        });
    }
    void TearDown() override {
        // The listener captures this fixture, and the model lives on after it, so leaving it
        // registered would call into a destroyed object.
        model.removeEventListener(listener);
        model.userInfo.reset();
    }

    MainModel& model = MainModel::getInstance();
    GameProxySignals& hub = GameProxySignals::getInstance();
    rt::ListenerId listener = 0;
    std::vector<std::string> events;
    std::function<void()> onEvent;
};

TEST_F(MainModelAccount, EveryNewBalanceIsWrittenToTheStoredPlayerRecord) {
    hub.accountupdated(4321, 5);
    auto stored = LocalStorage::getInstance().getUserInfo();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->userID, 9);
    EXPECT_EQ(stored->chips, 4321);
    EXPECT_TRUE(model.setUserChips(77));
    EXPECT_EQ(model.userInfo->chips, 77);
    EXPECT_EQ(LocalStorage::getInstance().getUserInfo()->chips, 77);
    // Not a whole balance: nothing changes, in memory or in the store.
    EXPECT_FALSE(model.setUserChips(std::nan("")));
    EXPECT_EQ(LocalStorage::getInstance().getUserInfo()->chips, 77);
    // With no player signed in, setUserChips() returns false and leaves the earlier record alone,
    // so 77 stays in the store.
    model.userInfo.reset();
    EXPECT_FALSE(model.setUserChips(500));
    EXPECT_EQ(LocalStorage::getInstance().getUserInfo()->chips, 77);
}

TEST_F(MainModelAccount, UpdateStoresChangedValuesAndAnnouncesEachChange) {
    struct Step {
        double chips;
        int32_t gold;
        int32_t wantChips;
        int32_t wantGold;
        std::vector<std::string> wantEvents;
    };
    // The rows build on each other, starting from 100 chips and 5 gold. The first changes only
    // chips, the second only gold, the third both with chips announced first, and the fourth
    // repeats the third, so nothing is announced.
    const Step steps[] = {
        {250, 5, 250, 5, {"chips"}},
        {250, 8, 250, 8, {"gold"}},
        {300, 9, 300, 9, {"chips", "gold"}},
        {300, 9, 300, 9, {}},
    };
    for (const auto& s : steps) {
        events.clear();
        hub.accountupdated(s.chips, s.gold);
        EXPECT_EQ(model.userInfo->chips, s.wantChips) << s.chips << "/" << s.gold;
        EXPECT_EQ(model.userInfo->gold, s.wantGold) << s.chips << "/" << s.gold;
        EXPECT_EQ(events, s.wantEvents) << s.chips << "/" << s.gold;
    }
}

TEST_F(MainModelAccount, BalanceThatIsNoChipsCountIsIgnored) {
    // Besides NaN and infinity, 1e12 and its negative lie far outside the int32_t range of about
    // 2.1 billion either way. Gold is sent as its current 5, so no gold event can hide among the
    // results.
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          1e12, -1e12};
    for (double chips : bad) {
        hub.accountupdated(chips, 5);
        EXPECT_EQ(model.userInfo->chips, 100) << chips;
    }
    EXPECT_TRUE(events.empty());
}

TEST_F(MainModelAccount, UpdateWithNoSignedInPlayerIsHarmless) {
    model.userInfo.reset();
    hub.accountupdated(500, 3);
    hub.updateInventory();
    EXPECT_EQ(model.userInfo, nullptr);
    EXPECT_TRUE(events.empty());
}

TEST_F(MainModelAccount, ListenerReplacingThePlayerMidUpdateIsHarmless) {
    // Keeps the player alive after the listener clears the model. The "chips" event already
    // empties it, yet the gold value and its event must still follow for the same player.
    auto first = model.userInfo;
    onEvent = [this] { model.userInfo.reset(); };
    hub.accountupdated(400, 6);
    EXPECT_EQ(first->chips, 400);
    EXPECT_EQ(first->gold, 6);
    EXPECT_EQ(events, (std::vector<std::string>{"chips", "gold"}));
}

// The child exits with 0 only if the player still has 100 chips and 5 gold after cleanup() and an
// update to 999 and 77. The exit code carries the result because the child's memory is not shared
// with the parent.
TEST(MainModelDeathTest, CleanupStopsAccountUpdates) {
    // Run in a child process: the subscription cannot be restored in this one.
    EXPECT_EXIT(
        {
            auto& model = MainModel::getInstance();
            model.userInfo = std::make_shared<UserInfo>("ext", 9, "Ann", 100, 5);
            model.cleanup();
            GameProxySignals::getInstance().accountupdated(999, 77);
            std::exit(model.userInfo->chips == 100 && model.userInfo->gold == 5 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// View names are not queued: the second call replaces the first.
TEST(MainModel, NextViewKeepsTheLastScreenSet) {
    auto& model = MainModel::getInstance();
    model.setNextView("GameRoomScreen");
    model.setNextView("LobbyScreen");
    EXPECT_EQ(model.getNextView(), "LobbyScreen");
}

}  // namespace
