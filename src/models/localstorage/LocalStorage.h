#pragma once
// What the application keeps on the device between runs: the login profile, the last signed-in
// player record, the user settings and the once-only free-chips flags, each one JSON object in one
// item of the encrypted key-value store.
//
// There is no caching: every read goes to the store and returns a new record, so a changed copy
// changes nothing until it is written back through its setter, and the later write wins whole.
// An item that cannot be decoded (not JSON, or not an object) reads as absent: the profile, the
// settings and the free-chips flags then write and return their defaults, the player record reads as
// none. A member that is missing or of the wrong kind takes the record's default.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "models/UserInfo.h"
#include "models/localstorage/FreeChipsSettings.h"
#include "models/localstorage/LocalUserProfile.h"
#include "models/localstorage/UserSettings.h"
#include "net/Json.h"

namespace rt {
class KeyValueStore;
}

class LocalStorage {
    // Only getInstance() can name the guard; any other construction (a null guard) throws.
    struct Guard {};

public:
    static inline const std::string PROFILE_ITEM = "VadedArurOdidu1.0";
    static inline const std::string USER_INFO_ITEM = "VadedArurOdidu1.0userInfo";
    static inline const std::string SETTINGS_ITEM = "UserSettings1";
    static inline const std::string FREE_CHIPS_ITEM = "FreeChips1.10";
    // Read, never written by the game.
    static inline const std::string LOGGED_IN_AS_ITEM = "LoggedInAs";
    // The one member of the player record's item.
    static inline const std::string USER_INFO_PROPERTY = "userInfo";

    static LocalStorage& getInstance();

    explicit LocalStorage(const Guard* guard);
    ~LocalStorage();
    LocalStorage(const LocalStorage&) = delete;
    LocalStorage& operator=(const LocalStorage&) = delete;

    // The store the items live in. The program gives it the encrypted store of the user's data
    // directory, tests an in-memory one; when none was given, the first access opens the encrypted
    // store in its default directory.
    void setStore(std::shared_ptr<rt::KeyValueStore> store);
    rt::KeyValueStore& store();

    LocalUserProfile localuserprofile();
    void setLocaluserprofile(const LocalUserProfile& profile);
    // The device's guest secret from the login profile: 256 random bits as 64 hex digits, made and
    // stored there the first time it is asked for (before any login sends it, so that a login whose
    // answer is lost leaves the device with the secret the service may have registered).
    std::string guestSecret();

    // Written after every successful login.
    void setUserInfo(const UserInfo& user);
    // A new record rebuilt from the stored one; none before any login, after a sign-out, or when the
    // item cannot be decoded.
    std::shared_ptr<UserInfo> getUserInfo();

    UserSettings usersettings();
    void setUsersettings(const UserSettings& settings);

    FreeChipsSettings freeChipsSetting();
    void setFreeChipsSetting(const FreeChipsSettings& flags);

    // The number in "LoggedInAs"; 0 when it is absent or not a number. Reading writes nothing.
    double sLoggedIn();
    void setSLoggedIn(double value);

    // Removes the item; true when it existed.
    bool clearLocalUserData(std::string_view itemName);
    // Empties the whole store.
    void deleteAllLocalStorage();

private:
    // The item as a JSON value; nullopt when absent or not JSON (traced).
    std::optional<rt::Json> readJson(std::string_view item);
    // The item as a JSON object; nullopt when absent or not an object (traced).
    std::optional<rt::Json> readObject(std::string_view item);
    void write(std::string_view item, const rt::Json& value);

    template <class Record, class Decode>
    Record readOrWriteDefault(std::string_view item, Decode decode);

    std::shared_ptr<rt::KeyValueStore> _store;
};
