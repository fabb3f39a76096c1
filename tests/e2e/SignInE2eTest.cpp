// Signing in on a fresh data directory: the login screen, the guest link, a typed name, Enter, the
// lobby, the settings panel with sound off and on, sign-out, the social button, the device's sign-in
// sheet accepted, the lobby. A second run on the same directory reaches the lobby with no login
// request. The service then holds one guest account under the typed name and one social account,
// each with its opening balance in the ledger; a guest login after the social sign-out leaves the
// social account as it was. With the sheet answered "cancel" by the device file, the controls are
// armed again and no account is made.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "ServiceProcess.h"
#include "app/ServiceEndpoints.h"
#include "data/SecureStore.h"
#include "models/localstorage/LocalStorage.h"
#include "server/Database.h"
#include "server/Statement.h"
#include "support/TempDir.h"

namespace {

using e2e::GameProcess;

struct AccountRow {
    std::int64_t userId = 0;
    std::string extid;
    std::string firstName;
    std::int64_t loginKind = 0;
    std::int64_t chips = 0;
    std::int64_t ledgerRows = 0;
    std::int64_t ledgerSum = 0;
    std::int64_t lastLoginAt = 0;
};

class SignInE2e : public ::testing::Test {
protected:
    std::filesystem::path file(const std::string& name) const { return dir.path() / name; }
    std::filesystem::path dataDir() const { return dir.path() / "data"; }
    std::string shot(const std::string& name) const { return e2e::screenshotPath(name).string(); }

    e2e::Outcome runGame(const std::string& script, const std::string& device,
                         const std::vector<std::string>& more = {}) {
        GameProcess::write(file("device.json"), device);
        GameProcess::write(file("script"), script);
        std::vector<std::string> args{"--service-url",
                                      "embedded",
                                      "--headless",
                                      "--time-scale",
                                      "5",
                                      "--data-dir",
                                      dataDir().string(),
                                      "--device",
                                      file("device.json").string(),
                                      "--script",
                                      file("script").string()};
        args.insert(args.end(), more.begin(), more.end());
        return GameProcess::run(args, file("log"), std::chrono::seconds(150));
    }

    std::vector<AccountRow> accounts() const {
        return accountsIn(dataDir() / ServiceEndpoints::DATABASE_FILE);
    }

    static std::vector<AccountRow> accountsIn(const std::filesystem::path& database) {
        hcserver::Database db(database.string());
        std::vector<AccountRow> rows;
        hcserver::Statement select(
            db.handle(),
            "SELECT a.user_id, a.extid, a.first_name, a.login_kind, a.chips, "
            "(SELECT COUNT(*) FROM ledger l WHERE l.user_id = a.user_id), "
            "(SELECT COALESCE(SUM(delta), 0) FROM ledger l WHERE l.user_id = a.user_id), "
            "a.last_login_at FROM accounts a ORDER BY a.login_kind DESC");
        while (select.step()) {
            rows.push_back(AccountRow{select.integer(0), select.text(1), select.text(2), select.integer(3),
                                      select.integer(4), select.integer(5), select.integer(6),
                                      select.integer(7)});
        }
        return rows;
    }

    static int count(const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }

    testutil::TempDir dir{"hc-signin-e2e"};
};

const std::string kAskingDevice = R"({"social": {"login": "ask"}})";

TEST_F(SignInE2e, AGuestAndASocialPlayerSignInAndARelaunchNeedsNoLogin) {
    const std::string journey =
        "waitfor fbLoginBtn 90\n"
        "wait 1\n"
        "screenshot " +
        shot("login.png") +
        "\n"
        "tap GuestLoginBtn\n"
        "waitfor loginText 90\n"
        "tap loginText\n"
        "type Tazmere\n"
        "wait 1\n"
        "screenshot " +
        shot("guest_name.png") +
        "\n"
        "key enter\n"
        "waitfor play3CardBtn 20\n"
        "tap settingBtn\n"
        "waitfor settingsVw 90\n"
        "wait 1\n"
        "screenshot " +
        shot("settings.png") +
        "\n"
        "tap settingsVw/musicon\n"
        "waitfor settingsVw/musicoff 90\n"
        "tap settingsVw/musicoff\n"
        "waitfor settingsVw/musicon 90\n"
        "tap settingsVw/exit\n"
        "waitfor fbLoginBtn 90\n"
        "tap fbLoginBtn\n"
        "waitfor socialSignInSheet 90\n"
        "screenshot " +
        shot("signin_sheet.png") +
        "\n"
        "tap signInAcceptBtn\n"
        "waitfor play3CardBtn 20\n"
        "wait 1\n"
        "quit 7\n";
    auto outcome = runGame(journey, kAskingDevice);
    ASSERT_TRUE(outcome.finished) << outcome.log;
    ASSERT_EQ(outcome.exitCode, 7) << outcome.log;
    EXPECT_EQ(count(outcome.log, "GET /auth/newguest"), 1) << outcome.log;
    EXPECT_EQ(count(outcome.log, "GET /auth/login "), 1) << outcome.log;

    auto rows = accounts();
    ASSERT_EQ(rows.size(), 2u);
    const AccountRow& guest = rows[0];
    const AccountRow& social = rows[1];
    EXPECT_EQ(guest.loginKind, 201);
    EXPECT_EQ(guest.firstName, "Tazmere");
    EXPECT_EQ(social.loginKind, 100);
    EXPECT_EQ(social.firstName, "Robin");
    for (const auto& row : rows) {
        EXPECT_EQ(row.ledgerRows, 1) << row.firstName;
        EXPECT_EQ(row.ledgerSum, row.chips) << row.firstName;
        EXPECT_GT(row.chips, 0) << row.firstName;
    }

    // The social player is remembered: the lobby opens with no login request.
    outcome = runGame("waitfor play3CardBtn 40\nwait 1\nquit 7\n", kAskingDevice);
    ASSERT_EQ(outcome.exitCode, 7) << outcome.log;
    EXPECT_EQ(count(outcome.log, "GET /auth/"), 0) << outcome.log;

    // Signed out, the next guest is the guest of before; the social account is left as it was.
    const std::string guestAgain =
        "waitfor play3CardBtn 40\n"
        "tap settingBtn\n"
        "waitfor settingsVw 90\n"
        "tap settingsVw/exit\n"
        "waitfor GuestLoginBtn 90\n"
        "tap GuestLoginBtn\n"
        "waitfor loginText 90\n"
        "tap loginText\n"
        "type Brambo\n"
        "key enter\n"
        "waitfor play3CardBtn 20\n"
        "quit 7\n";
    outcome = runGame(guestAgain, kAskingDevice);
    ASSERT_EQ(outcome.exitCode, 7) << outcome.log;
    const auto after = accounts();
    ASSERT_EQ(after.size(), 2u) << "the guest found its own account again";
    EXPECT_EQ(after[1].userId, social.userId);
    EXPECT_EQ(after[1].extid, social.extid);
    EXPECT_EQ(after[1].firstName, social.firstName);
    EXPECT_EQ(after[1].chips, social.chips);
    EXPECT_EQ(after[1].lastLoginAt, social.lastLoginAt);
    EXPECT_EQ(after[0].userId, guest.userId);
}

TEST_F(SignInE2e, ACancelledSignInArmsTheControlsAgainAndMakesNoAccount) {
    // The waits leave the answer many frames to come in, also on a loaded machine.
    const std::string script =
        "waitfor fbLoginBtn 90\n"
        "tap fbLoginBtn\n"
        "wait 10\n"
        "tap fbLoginBtn\n"
        "wait 10\n"
        "tap GuestLoginBtn\n"
        "waitfor loginText 90\n"
        "quit 7\n";
    const auto outcome = runGame(script, R"({"social": {"login": "cancel", "delayMs": 300}})");
    ASSERT_TRUE(outcome.finished) << outcome.log;
    // The second press and the guest link answered: the controls were armed again each time.
    EXPECT_EQ(outcome.exitCode, 7) << outcome.log;
    EXPECT_EQ(count(outcome.log, "[social] sign-in sheet answered: cancel"), 2) << outcome.log;
    EXPECT_EQ(count(outcome.log, "GET /auth/"), 0) << outcome.log;
    EXPECT_TRUE(accounts().empty());
}

TEST_F(SignInE2e, TheIosFamilyHasNoGuestLink) {
    const std::string script =
        "waitfor fbLoginBtn 90\n"
        "wait 1\n"
        "waitfor GuestLoginBtn 2\n"
        "quit 7\n";
    const auto outcome = runGame(script, kAskingDevice, {"--platform", "ios"});
    ASSERT_TRUE(outcome.finished) << outcome.log;
    // The wait for the link is the step that fails the script.
    EXPECT_EQ(outcome.exitCode, 1) << outcome.log;
    EXPECT_NE(outcome.log.find("line 3: waitfor GuestLoginBtn"), std::string::npos) << outcome.log;
}

#ifdef HC_SERVER_BINARY
// A service of its own, told the public key of the device's social network, as an operator would
// start one: both kinds of player sign in from the game, and no proof of a login is written in the
// clear anywhere but in the device's sealed store.
TEST_F(SignInE2e, AgainstAStandAloneServiceBothKindsSignIn) {
    GameProcess::write(file("device.json"), kAskingDevice);
    const auto key = GameProcess::run(
        {"--social-public-key", "--data-dir", dataDir().string(), "--device", file("device.json").string()},
        file("key.log"));
    ASSERT_EQ(key.exitCode, 0) << key.log;
    const std::string publicKey = key.log.substr(0, key.log.find('\n'));
    ASSERT_EQ(publicKey.size(), 64u) << key.log;
    const auto database = dir.path() / "service.db";
    e2e::ServerProcess server(database, file("server.log"), {"--social-public-key", publicKey});
    ASSERT_FALSE(server.url().empty()) << GameProcess::read(file("server.log"));

    GameProcess::write(file("script"),
                       "waitfor GuestLoginBtn 90\n"
                       "tap GuestLoginBtn\n"
                       "waitfor loginText 90\n"
                       "tap loginText\n"
                       "type Quenby\n"
                       "key enter\n"
                       "waitfor play3CardBtn 20\n"
                       "tap settingBtn\n"
                       "waitfor settingsVw 90\n"
                       "tap settingsVw/exit\n"
                       "waitfor fbLoginBtn 90\n"
                       "tap fbLoginBtn\n"
                       "waitfor socialSignInSheet 90\n"
                       "tap signInAcceptBtn\n"
                       "waitfor play3CardBtn 20\n"
                       "quit 7\n");
    const auto outcome = GameProcess::run(
        {"--service-url", server.url(), "--headless", "--time-scale", "5", "--data-dir", dataDir().string(),
         "--device", file("device.json").string(), "--script", file("script").string()},
        file("log"), std::chrono::seconds(150));
    server.stop();
    ASSERT_EQ(outcome.exitCode, 7) << outcome.log << GameProcess::read(file("server.log"));
    const auto rows = accountsIn(database);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].loginKind, 201);
    EXPECT_EQ(rows[0].firstName, "Quenby");
    EXPECT_EQ(rows[1].loginKind, 100);

    auto& storage = LocalStorage::getInstance();
    storage.setStore(std::make_shared<rt::SecureStore>(dataDir()));
    const std::string secret = storage.localuserprofile().guestSecret;
    storage.setStore(nullptr);
    ASSERT_EQ(secret.size(), 64u);
    std::vector<std::pair<std::string, std::string>> written{
        {"game output", outcome.log}, {"service log", GameProcess::read(file("server.log"))}};
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dataDir())) {
        if (entry.is_regular_file())
            written.emplace_back(entry.path().string(), GameProcess::read(entry.path()));
    }
    for (const auto& [name, text] : written) {
        EXPECT_EQ(text.find(secret), std::string::npos) << name;
        // An access token begins with the base64 of its JSON payload, '{"'.
        EXPECT_EQ(text.find("eyJ"), std::string::npos) << name;
    }
    EXPECT_NE(written[1].second.find("guestsecret=*"), std::string::npos);
    EXPECT_NE(written[1].second.find("accesstoken=*"), std::string::npos);
}
#endif

}  // namespace
