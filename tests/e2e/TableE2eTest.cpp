// From the lobby to the table and back, the whole program headless: Play Now opens the game room,
// a hand is dealt and folded against the embedded service, and the room's back button (which asks for
// an interstitial) with Ok takes the player back to the lobby; the service's ledger holds exactly the
// hand that was played. The run mixes its sounds as if heard.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameProcess.h"
#include "app/ServiceEndpoints.h"
#include "server/AccountStore.h"
#include "server/Database.h"
#include "support/RememberedPlayer.h"
#include "support/TempDir.h"

namespace {

using e2e::GameProcess;

class TableE2e : public ::testing::Test {
protected:
    std::filesystem::path file(const std::string& name) const { return dir.path() / name; }
    std::filesystem::path dataDir() const { return dir.path() / "data"; }
    static std::string shot(const std::string& name) { return e2e::screenshotPath(name).string(); }

    std::int64_t balanceOf(std::int64_t userId) const {
        hcserver::Database db((dataDir() / ServiceEndpoints::DATABASE_FILE).string());
        hcserver::AccountStore accounts(db, 2147483647);
        const auto account = accounts.find(userId);
        return account ? account->chips : -1;
    }

    testutil::TempDir dir{"hc-table-e2e"};
};

TEST_F(TableE2e, PlayNowDealsAHandAtTheTableAndTheBackButtonWithOkReturnsToTheLobby) {
    const auto player = testutil::seedRememberedPlayer(dataDir(), "Tazmere", 5000);
    GameProcess::write(file("device.json"), R"({"ads": {"loadMs": 300, "showMs": 500, "answer": "close"}})");
    GameProcess::write(file("script"),
                       "waitfor play3CardBtn 120\n"
                       "tap play3CardBtn\n"
                       "waitfor _tableView 20\n"
                       "waitfor _anteRoundPanel 20\n"
                       "tap _panelContainer/_submitButton\n"
                       "waitfor _playRoundPanel 20\n"
                       "wait 1\n"
                       "screenshot " +
                           shot("e2e_table_play.png") +
                           "\n"
                           "tap _panelContainer/_foldBtn\n"
                           "waitfor _3CpSettlementPopup 20\n"
                           "tap returnBtn\n"
                           "waitfor _confirmationPopup 10\n"
                           "wait 2\n"
                           "tap _confirmationPopup/Ok\n"
                           "waitfor LobbyScreenVw 10\n"
                           "quit 7\n");
    // Time runs 4 times as fast: a loaded machine still has 2.5 s of its own to press Fold in time.
    const auto outcome = GameProcess::run(
        {"--service-url", "embedded", "--headless", "--mixed-audio", "--time-scale", "4", "--data-dir",
         dataDir().string(), "--device", file("device.json").string(), "--script", file("script").string()},
        file("log"), std::chrono::seconds(120));
    ASSERT_TRUE(outcome.finished) << outcome.log;
    EXPECT_EQ(outcome.exitCode, 7) << outcome.log;
    // The room's minimum ante, folded: the ante is lost and nothing else moved.
    EXPECT_EQ(balanceOf(player.userId), 5000 - 100);
    EXPECT_NE(outcome.log.find("GET /playnow/playround"), std::string::npos);
    // Every cue of the table was registered when it played, and the lobby built again loaded nothing
    // twice.
    EXPECT_EQ(outcome.log.find("no sound registered"), std::string::npos) << outcome.log;
    EXPECT_EQ(outcome.log.find("Attempt to load the same asset twice"), std::string::npos) << outcome.log;
    // Nothing before the table asked for an ad in this run: the back button's ask is the first.
    EXPECT_NE(outcome.log.find("[ads] showing an interstitial"), std::string::npos) << outcome.log;
}

}  // namespace
