/*
 * Converts typed device records to JSON text in a key-value store and back. A read passes through
 * up to three steps: readJson parses the text, readObject insists on an object, and
 * readOrWriteDefault decodes it or stores a default record. The setters go the other way, through
 * toJson and write. The methods share one store pointer, so setStore has to run before the first
 * access if the default store is not wanted.
 */
#include "models/localstorage/LocalStorage.h"

#include <sodium.h>

#include <stdexcept>
#include <utility>

#include "data/KeyValueStore.h"
#include "data/SecureStore.h"
#include "models/localstorage/RecordJson.h"
#include "utils/ErrorHandler.h"

namespace {
constexpr std::string_view kClassName = "LocalStorage";
}

LocalStorage& LocalStorage::getInstance() {
    static const Guard guard;
    static LocalStorage instance(&guard);
    return instance;
}

LocalStorage::LocalStorage(const Guard* guard) {
    // getInstance() passes the address of its static guard, which is never null, so only a
    // construction from elsewhere can land here.
    if (!guard) {
        // The class name is misspelt in this message on purpose: it is the text the game has always shown.
        throw std::logic_error(
            "Cannot create instance of singleton class LocalStorag, use getInstance() instead");
    }
}

LocalStorage::~LocalStorage() = default;

// Takes effect from the next access; nothing is copied from the previous store. A null pointer
// makes the next access open the default store.
void LocalStorage::setStore(std::shared_ptr<rt::KeyValueStore> store) {
    _store = std::move(store);
}

rt::KeyValueStore& LocalStorage::store() {
    if (!_store) _store = std::make_shared<rt::SecureStore>();
    return *_store;
}

std::optional<rt::Json> LocalStorage::readJson(std::string_view item) {
    auto text = store().getText(item);
    // An item that was never written is an ordinary case and stays out of the log, unlike damaged
    // text below. Callers get nullopt for both.
    if (!text) return std::nullopt;
    auto json = rt::parseJson(*text);
    if (!json) {
        ErrorHandler::log(kClassName, "item " + std::string(item) + " is not JSON; read as absent");
        return std::nullopt;
    }
    return json;
}

std::optional<rt::Json> LocalStorage::readObject(std::string_view item) {
    auto json = readJson(item);
    if (!json) return std::nullopt;
    // Valid JSON such as 5 or [1] passes readJson and stops here, so decoders are handed objects
    // only.
    if (!json->is_object()) {
        ErrorHandler::log(kClassName, "item " + std::string(item) + " is not an object; read as absent");
        return std::nullopt;
    }
    return json;
}

void LocalStorage::write(std::string_view item, const rt::Json& value) {
    // NaN and infinities become null instead of throwing; text that is not valid UTF-8 is replaced
    // rather than making the whole record unwritable.
    std::string text = value.dump(-1, ' ', false, rt::Json::error_handler_t::replace);
    // The setters return nothing, so the log entry is the only sign that a value was not stored.
    if (!store().setText(item, text)) {
        ErrorHandler::log(kClassName, "item " + std::string(item) + " could not be written");
    }
}

// Reading can therefore write: an absent or undecodable item is replaced by the defaults. An
// object that merely lacks some members is decoded and left in the store as it is.
template <class Record, class Decode>
Record LocalStorage::readOrWriteDefault(std::string_view item, Decode decode) {
    if (auto object = readObject(item)) return decode(*object);
    Record fresh;
    write(item, toJson(fresh));
    return fresh;
}

LocalUserProfile LocalStorage::localuserprofile() {
    return readOrWriteDefault<LocalUserProfile>(PROFILE_ITEM, profileFromJson);
}

void LocalStorage::setLocaluserprofile(const LocalUserProfile& profile) {
    write(PROFILE_ITEM, toJson(profile));
}

std::string LocalStorage::guestSecret() {
    LocalUserProfile profile = localuserprofile();
    // A stored secret is returned unchanged, so repeated calls keep giving the same one.
    if (!profile.guestSecret.empty()) return profile.guestSecret;
    // sodium_init returns 0 on the first start and 1 when already started; only a negative result
    // is a failure.
    if (sodium_init() < 0) throw std::runtime_error("the crypto library cannot start");
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    // Two digits per byte and the closing NUL: 32 * 2 + 1 = 65 characters.
    char hex[sizeof bytes * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    // Unlike a plain memset, this wipe is not optimised away.
    sodium_memzero(bytes, sizeof bytes);
    profile.guestSecret = hex;
    // The profile was read in full above, so its other fields are written back with their values.
    setLocaluserprofile(profile);
    return profile.guestSecret;
}

void LocalStorage::setUserInfo(const UserInfo& user) {
    write(USER_INFO_ITEM, rt::Json{{USER_INFO_PROPERTY, toJson(user)}});
}

std::shared_ptr<UserInfo> LocalStorage::getUserInfo() {
    auto object = readObject(USER_INFO_ITEM);
    if (!object) return nullptr;
    const rt::Json* record = rt::jsonObject(*object, USER_INFO_PROPERTY);
    if (!record) {
        ErrorHandler::log(kClassName, "item " + USER_INFO_ITEM + " holds no player record; read as absent");
        return nullptr;
    }
    return std::make_shared<UserInfo>(userInfoFromJson(*record));
}

UserSettings LocalStorage::usersettings() {
    return readOrWriteDefault<UserSettings>(SETTINGS_ITEM, settingsFromJson);
}

void LocalStorage::setUsersettings(const UserSettings& settings) {
    write(SETTINGS_ITEM, toJson(settings));
}

FreeChipsSettings LocalStorage::freeChipsSetting() {
    return readOrWriteDefault<FreeChipsSettings>(FREE_CHIPS_ITEM, freeChipsFromJson);
}

void LocalStorage::setFreeChipsSetting(const FreeChipsSettings& flags) {
    write(FREE_CHIPS_ITEM, toJson(flags));
}

double LocalStorage::sLoggedIn() {
    // This item is a bare number, not an object, so readObject would reject it.
    auto json = readJson(LOGGED_IN_AS_ITEM);
    if (!json) return 0;
    return rt::jsonDouble(*json).value_or(0);
}

void LocalStorage::setSLoggedIn(double value) {
    write(LOGGED_IN_AS_ITEM, rt::Json(value));
}

bool LocalStorage::clearLocalUserData(std::string_view itemName) {
    return store().removeItem(itemName);
}

// Afterwards the next read of the profile, settings or flags stores defaults again, and
// guestSecret() makes a new secret.
void LocalStorage::deleteAllLocalStorage() {
    if (!store().clear()) ErrorHandler::log(kClassName, "the store could not be emptied");
}
