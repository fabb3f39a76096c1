// A player's whole journey through the program, headless on an empty data directory with the embedded
// service: a guest signs in under a typed name, picks a room from the lobby's list, plays one hand,
// folds one and lets one time out, buys an accessory at the table, goes back to the lobby, buys a
// chips pack through the purchase sheet, takes a free-chips reward, turns the sound off in the
// settings, signs out, signs in through the social network and leaves through the exit
// confirmation. A relaunch reaches the lobby as the remembered player with the same balance.
// The service's ledger must then account for every chip: each balance is the sum of its ledger rows,
// and the guest's balance is what the screens told the player -- the opening balance in the chips
// box plus every hand's total, pack and reward, less the accessory's price.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "app/ServiceEndpoints.h"
#include "data/SecureStore.h"
#include "models/localstorage/LocalStorage.h"
#include "server/Database.h"
#include "server/Statement.h"
#include "support/TempDir.h"

namespace {

using e2e::GameProcess;

// Script lines that keep a picture of the screen, once its animations have settled, in the folder of
// the journey's screenshots.
std::string shotLine(const std::string& name) {
    return "wait 1\nscreenshot " + e2e::screenshotPath(name, "journey").string() + "\n";
}

struct AccountRow {
    std::int64_t userId = 0;
    std::string firstName;
    std::int64_t chips = 0;
    std::int64_t ledgerSum = 0;
};

class JourneyE2e : public ::testing::Test {
protected:
    std::filesystem::path file(const std::string& name) const { return dir.path() / name; }
    std::filesystem::path dataDir() const { return dir.path() / "data"; }
    static std::string shot(const std::string& name) { return shotLine(name); }

    e2e::Outcome runGame(const std::string& script) {
        GameProcess::write(file("device.json"), R"({"ads": {"supported": false}, "social": {"login": "success"}})");
        GameProcess::write(file("script"), script);
        // Time runs 4 times as fast, as at the table's own journey: a loaded machine still has
        // seconds of its own to press Play or Fold within the countdown.
        return GameProcess::run({"--service-url", "embedded", "--headless", "--time-scale", "4", "--data-dir",
                                 dataDir().string(), "--device", file("device.json").string(), "--script",
                                 file("script").string(), "--trace-urls"},
                                file("log"), std::chrono::seconds(170));
    }

    std::vector<AccountRow> accounts() const {
        hcserver::Database db((dataDir() / ServiceEndpoints::DATABASE_FILE).string());
        std::vector<AccountRow> rows;
        hcserver::Statement select(db.handle(),
                                   "SELECT a.user_id, a.first_name, a.chips, "
                                   "(SELECT COALESCE(SUM(delta), 0) FROM ledger l WHERE l.user_id = a.user_id) "
                                   "FROM accounts a ORDER BY a.user_id");
        while (select.step()) {
            rows.push_back(AccountRow{select.integer(0), select.text(1), select.integer(2), select.integer(3)});
        }
        return rows;
    }

    static const AccountRow* named(std::vector<AccountRow>&& rows, const std::string& name) = delete;
    static const AccountRow* named(const std::vector<AccountRow>& rows, const std::string& name) {
        for (const auto& row : rows) {
            if (row.firstName == name) return &row;
        }
        return nullptr;
    }

    // The texts a "print PATH" line of the script traced, in order.
    static std::vector<std::string> printed(const std::string& log, const std::string& path) {
        std::vector<std::string> out;
        const std::string marker = "Automation: print " + path + " = ";
        for (size_t at = log.find(marker); at != std::string::npos; at = log.find(marker, at + 1)) {
            const size_t from = at + marker.size();
            out.push_back(log.substr(from, log.find('\n', from) - from));
        }
        return out;
    }

    // The first whole number in a text, thousands separators allowed ("2,500 Chips", " -200").
    static std::int64_t amountIn(const std::string& text, const std::string& pattern = R"((-?[0-9][0-9,]*))") {
        std::smatch match;
        if (!std::regex_search(text, match, std::regex(pattern))) {
            ADD_FAILURE() << "no amount in '" << text << "'";
            return 0;
        }
        std::string digits;
        for (char c : match[1].str()) {
            if (c != ',') digits += c;
        }
        return std::stoll(digits);
    }

    static int count(const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }

    std::int64_t storedChips() const {
        LocalStorage::getInstance().setStore(std::make_shared<rt::SecureStore>(dataDir()));
        auto user = LocalStorage::getInstance().getUserInfo();
        return user ? user->chips : -1;
    }

    testutil::TempDir dir{"hc-journey-e2e"};
};

// One hand from its ante round: Deal, then the play round's choice (none: the countdown runs out).
std::string hand(const std::string& choice, const std::string& name) {
    std::string s = "waitfor _anteRoundPanel 60\n"
                    "tap _panelContainer/_submitButton\n"
                    "waitfor _playRoundPanel 30\n";
    if (!choice.empty()) s += "tap _panelContainer/" + choice + "\n";
    s += "waitfor _3CpSettlementPopup 60\n"
         "print _3CpSettlementPopup/totalValue\n" +
         shotLine(name);
    return s;
}

TEST_F(JourneyE2e, AGuestPlaysShopsSignsOutAndInAndTheLedgerAccountsForEveryChip) {
    const std::string journey =
        "waitfor fbLoginBtn 120\n" + shot("01_login.png") +
        "tap GuestLoginBtn\n"
        "waitfor loginText 60\n"
        "tap loginText\n"
        "type Hound\n" +
        shot("02_guest_name.png") +
        "key enter\n"
        "waitfor play3CardBtn 60\n"
        "print welcomeMeg\n" +
        shot("03_lobby.png") +
        "tap selectRoomBtn\n"
        "waitfor roomSelectionVw 20\n" +
        shot("04_rooms.png") +
        "tap roomSelectionVw/room1/bgShape\n"
        "waitfor _tableView/faceBg 60\n"
        "tap _tableView/faceBg\n"
        "waitfor playChipsVw 20\n"
        "print playChipsVw\n" +
        shot("05_table_chips_box.png") +
        "tap playChipsVw/Bg\n" +
        hand("_playBtn", "06_payout_played.png") + hand("_foldBtn", "07_payout_folded.png") +
        hand("", "08_payout_timed_out.png") +
        "waitfor _tableView/storeBtn 60\n"
        "tap _tableView/storeBtn\n"
        "waitfor ascesStore 20\n"
        "print ascesStore/itemsContainer/martini\n" +
        shot("09_accessories.png") +
        "tap ascesStore/itemsContainer/martini\n"
        "waitfor _tableView/accessory 20\n" +
        shot("10_table_accessory.png") +
        "tap returnBtn\n"
        "waitfor _confirmationPopup 20\n" +
        shot("11_leave_table.png") +
        "tap _confirmationPopup/Ok\n"
        "waitfor play3CardBtn 60\n"
        "tap storeBtn\n"
        "waitfor chipsStore/chipsItem2/BuyBtn 20\n" +
        shot("12_chips_store.png") +
        "tap chipsStore/chipsItem2/BuyBtn\n"
        "waitfor purchaseSheet 20\n"
        "print purchaseSheet\n" +
        shot("13_purchase_sheet.png") +
        "tap purchaseSheet/purchaseBuyBtn\n"
        "waitfor chipsStore/freeChips 20\n"
        "wait 3\n"
        "tap chipsStore/freeChips\n"
        "waitfor freeChipsVw/likeUsItem/actionBtn 20\n" +
        shot("14_free_chips.png") +
        "tap freeChipsVw/likeUsItem/actionBtn\n"
        "waitfor rewardPopup 30\n"
        "print rewardPopup\n" +
        shot("15_reward.png") +
        "tap rewardPopup/Ok\n"
        "wait 1\n"
        "tap freeChipsVw/returnBtn\n"
        "waitfor chipsStore/returnBtn 20\n"
        "tap chipsStore/returnBtn\n"
        "wait 1\n"
        "tap settingBtn\n"
        "waitfor settingsVw/musicon 30\n"
        "tap settingsVw/musicon\n"
        "waitfor settingsVw/musicoff 30\n" +
        shot("16_settings_sound_off.png") +
        "tap settingsVw/exit\n"
        "waitfor fbLoginBtn 60\n"
        "tap fbLoginBtn\n"
        "waitfor play3CardBtn 60\n"
        "print welcomeMeg\n" +
        shot("17_lobby_social.png") +
        "key back\n"
        "waitfor exitPopup 30\n" +
        shot("18_exit.png") +
        "tap exitPopup/Ok\n"
        "wait 30\n"
        "quit 9\n";
    auto outcome = runGame(journey);
    ASSERT_TRUE(outcome.finished) << outcome.log;
    // The exit confirmation ends the program by itself, before the script's own quit.
    ASSERT_EQ(outcome.exitCode, 0) << outcome.log;
    EXPECT_EQ(count(outcome.log, "GET /auth/newguest"), 1) << outcome.log;
    EXPECT_EQ(count(outcome.log, "GET /auth/login "), 1) << outcome.log;
    EXPECT_EQ(count(outcome.log, "GET /playnow/playround"), 3) << outcome.log;
    EXPECT_NE(outcome.log.find("playround uid="), std::string::npos);
    EXPECT_EQ(count(outcome.log, "play=1 "), 1) << "one hand played, the others folded or timed out";

    // What the screens told the player.
    const auto welcome = printed(outcome.log, "welcomeMeg");
    ASSERT_EQ(welcome.size(), 2u) << outcome.log;
    EXPECT_NE(welcome[0].find("Dear Hound"), std::string::npos);
    EXPECT_NE(welcome[1].find("Dear Robin"), std::string::npos);
    const auto box = printed(outcome.log, "playChipsVw");
    ASSERT_EQ(box.size(), 1u) << outcome.log;
    const std::int64_t opening = amountIn(box[0]);
    const auto totals = printed(outcome.log, "_3CpSettlementPopup/totalValue");
    ASSERT_EQ(totals.size(), 3u) << outcome.log;
    std::int64_t won = 0;
    for (const auto& total : totals) won += amountIn(total);
    const auto price = printed(outcome.log, "ascesStore/itemsContainer/martini");
    ASSERT_EQ(price.size(), 1u);
    const auto sheet = printed(outcome.log, "purchaseSheet");
    ASSERT_EQ(sheet.size(), 1u);
    const auto reward = printed(outcome.log, "rewardPopup");
    ASSERT_EQ(reward.size(), 1u);
    const std::int64_t shown = opening + won - amountIn(price[0]) + amountIn(sheet[0], R"(([0-9][0-9,]*) Chips)") +
                               amountIn(reward[0], R"(won ([0-9][0-9,]*) chips)");

    const auto rows = accounts();
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& row : rows) EXPECT_EQ(row.chips, row.ledgerSum) << row.firstName;
    const AccountRow* guest = named(rows, "Hound");
    const AccountRow* social = named(rows, "Robin");
    ASSERT_TRUE(guest && social);
    EXPECT_EQ(guest->chips, shown) << outcome.log;

    // The relaunch: the remembered social player, no login, the same balance on the device and the service.
    outcome = runGame("waitfor play3CardBtn 120\nprint welcomeMeg\n" + shot("19_relaunch_lobby.png") + "quit 7\n");
    ASSERT_EQ(outcome.exitCode, 7) << outcome.log;
    EXPECT_EQ(count(outcome.log, "GET /auth/"), 0) << outcome.log;
    const auto again = printed(outcome.log, "welcomeMeg");
    ASSERT_EQ(again.size(), 1u);
    EXPECT_NE(again[0].find("Dear Robin"), std::string::npos);
    const auto rowsAfter = accounts();
    const AccountRow* after = named(rowsAfter, "Robin");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->chips, social->chips);
    EXPECT_EQ(storedChips(), social->chips);
}

}  // namespace
