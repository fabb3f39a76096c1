#pragma once
// A player the game remembers from an earlier run: an account on the service's database (made with
// the service library, as a guest login would make it, with the device's guest secret) and, in the
// encrypted store of the data directory, the login profile and the player record that login would
// have left.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/Constants.h"
#include "app/ServiceEndpoints.h"
#include "data/MemorySecureStore.h"
#include "data/SecureStore.h"
#include "models/UserInfo.h"
#include "models/localstorage/LocalStorage.h"
#include "models/localstorage/RecordJson.h"
#include "net/Json.h"
#include "server/GameService.h"
#include "server/LoginRequest.h"
#include "server/ServiceSettings.h"

namespace testutil {

struct RememberedPlayer {
    std::int64_t userId = 0;
    // The login token the service gave, which the player's chips-moving requests carry.
    std::string token;
    std::int32_t chips = 0;
    std::string externalId;
    std::string firstName;
};

// The account starts with startingChips; the store keeps login kind `loginKind`.
inline RememberedPlayer seedRememberedPlayer(const std::filesystem::path& dataDir,
                                             const std::string& firstName, std::int64_t startingChips = 5000,
                                             double loginKind = Constants::GUEST_LOGIN_OPTION) {
    std::filesystem::create_directories(dataDir);
    RememberedPlayer player;
    player.externalId = firstName + ".seeded@harrowclub.example";
    player.firstName = firstName;
    auto& storage = LocalStorage::getInstance();
    storage.setStore(std::make_shared<rt::SecureStore>(dataDir));
    hcserver::Json answer;
    {
        hcserver::ServiceSettings settings;
        settings.dbPath = (dataDir / ServiceEndpoints::DATABASE_FILE).string();
        settings.startingChips = startingChips;
        hcserver::GameService service(settings, "http://127.0.0.1");
        hcserver::LoginRequest login;
        login.externalId = player.externalId;
        login.loginOption = static_cast<int>(loginKind);
        login.firstName = firstName;
        login.gender = "Male";
        login.guestSecret = storage.guestSecret();
        answer = service.login(login);
    }
    player.userId = answer.value("user_id", std::int64_t{0});
    player.chips = static_cast<std::int32_t>(answer.value("chips", std::int64_t{0}));
    player.token = answer.value("token", std::string());
    if (player.userId <= 0) throw std::runtime_error("the service made no account");

    LocalUserProfile profile = storage.localuserprofile();
    profile.loggedInAs = loginKind;
    profile.extid = player.externalId;
    profile.guestExtid = player.externalId;
    profile.loggedInID = std::to_string(player.userId);
    profile.logInCount = 1;
    storage.setLocaluserprofile(profile);
    UserInfo user(player.externalId, static_cast<std::int32_t>(player.userId), firstName, player.chips);
    user.gender = "Male";
    applyLoginToken(answer, user);
    player.token = user.token;
    storage.setUserInfo(user);
    // The game process opens the store itself; this one lets go of the file.
    storage.setStore(std::make_shared<rt::MemorySecureStore>());
    return player;
}

}  // namespace testutil
