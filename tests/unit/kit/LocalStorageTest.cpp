/*
 * Checks how LocalStorage turns its records into JSON text in a key-value store and back again.
 * The fixture gives the process-wide singleton an in-memory store, so a test can plant raw text
 * with put, read it through the typed getters and inspect the raw result with stored. Reads of
 * settings-like records write defaults when an item is absent or cannot be decoded, while the
 * player record and the login kind read as none or 0 and write nothing. Fields of the wrong type
 * fall back one by one without spoiling the rest of the record.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/Trace.h"
#include "data/MemorySecureStore.h"
#include "models/localstorage/LocalStorage.h"
#include "net/Json.h"

namespace {

// GoogleTest builds a new fixture object for each test, so memory starts empty, while storage
// refers to the one singleton that all the tests share.
struct StoreFixture : ::testing::Test {
    std::shared_ptr<rt::MemorySecureStore> memory = std::make_shared<rt::MemorySecureStore>();
    LocalStorage& storage = LocalStorage::getInstance();

    void SetUp() override { storage.setStore(memory); }
    // Leaves the singleton on another empty store, so that items of this test cannot reach
    // whatever uses LocalStorage next in the same process.
    void TearDown() override { storage.setStore(std::make_shared<rt::MemorySecureStore>()); }

    // Reads past LocalStorage to the text itself. An absent item gives JSON null and unparsable
    // text gives the string "not json", so a comparison with an expected object fails in both
    // cases. An item holding the text null looks the same as an absent one.
    rt::Json stored(const std::string& item) {
        auto text = memory->getText(item);
        if (!text) return nullptr;
        return rt::parseJson(*text).value_or(rt::Json("not json"));
    }
    // Plants text without going through the setters, which is how a test gets an item that is
    // damaged or mistyped.
    void put(const std::string& item, const std::string& text) { memory->setText(item, text); }
};

TEST(LocalStorageSingleton, OtherConstructionFailsWithTheGameMessage) {
    try {
        LocalStorage other(nullptr);
        FAIL() << "constructed";
    } catch (const std::logic_error& e) {
        // The message is compared character by character, so its exact spelling is part of what is
        // kept.
        EXPECT_STREQ(e.what(),
                     "Cannot create instance of singleton class LocalStorag, use getInstance() instead");
    }
    EXPECT_EQ(&LocalStorage::getInstance(), &LocalStorage::getInstance());
}

// Each getter runs before its raw item is inspected because the read itself creates the item; in
// the other order stored would give null. The raw records also hold fields that the constructor
// calls do not list: guestExtid, guestSecret and minBuyIn.
TEST_F(StoreFixture, FirstReadsWriteAndReturnTheDefaults) {
    LocalUserProfile profile = storage.localuserprofile();
    EXPECT_EQ(profile, LocalUserProfile("", 0, 0, 0, "", 0));
    EXPECT_EQ(stored(LocalStorage::PROFILE_ITEM), (rt::Json{{"loggedInID", ""},
                                                            {"loggedInAs", 0.0},
                                                            {"dID", 0.0},
                                                            {"loggedInSource", 0.0},
                                                            {"extid", ""},
                                                            {"logInCount", 0.0},
                                                            {"guestExtid", ""},
                                                            {"guestSecret", ""}}));

    EXPECT_EQ(storage.usersettings(), UserSettings(true, true, true, true, "English"));
    EXPECT_EQ(stored(LocalStorage::SETTINGS_ITEM), (rt::Json{{"isSoundOn", true},
                                                             {"isVibrationOn", true},
                                                             {"isChatBubbleOn", true},
                                                             {"isTutorial", true},
                                                             {"language", "English"},
                                                             {"minBuyIn", 0}}));

    EXPECT_EQ(storage.freeChipsSetting(), FreeChipsSettings(false, false, false));
    EXPECT_EQ(stored(LocalStorage::FREE_CHIPS_ITEM),
              (rt::Json{{"isLikeUsed", false}, {"isMVDownloaded", false}, {"isBTPDownloaded", false}}));
}

TEST_F(StoreFixture, ReadsThatHaveNoDefaultWriteNothing) {
    EXPECT_EQ(storage.getUserInfo(), nullptr);
    EXPECT_EQ(storage.sLoggedIn(), 0);
    // Both reads above found nothing, and the size of 0 shows that neither left a default behind.
    EXPECT_EQ(memory->size(), 0u);
}

TEST_F(StoreFixture, RecordsRoundTripUnderTheirItemNames) {
    LocalUserProfile profile("77", 201, 1, 1001, "guest@example.org", 4);
    storage.setLocaluserprofile(profile);
    EXPECT_EQ(storage.localuserprofile(), profile);

    UserSettings settings(false, true, false, true, "Thai");
    storage.setUsersettings(settings);
    EXPECT_EQ(storage.usersettings(), settings);

    FreeChipsSettings flags(true, false, true);
    storage.setFreeChipsSetting(flags);
    EXPECT_EQ(storage.freeChipsSetting(), flags);

    storage.setSLoggedIn(100);
    EXPECT_EQ(storage.sLoggedIn(), 100);

    // The names are spelled out here instead of using the constants. A changed constant would
    // still pass the round trips above, but records already saved under the old name would no
    // longer be found.
    EXPECT_TRUE(memory->getItem("VadedArurOdidu1.0"));
    EXPECT_TRUE(memory->getItem("UserSettings1"));
    EXPECT_TRUE(memory->getItem("FreeChips1.10"));
    EXPECT_TRUE(memory->getItem("LoggedInAs"));
}

// The setter stores the 5, but the getter does not carry the field over, so a caller sees 0
// whatever the item holds.
TEST_F(StoreFixture, SettingsDropMinBuyInOnTheWayBack) {
    UserSettings settings;
    settings.minBuyIn = 5;
    storage.setUsersettings(settings);
    EXPECT_EQ(stored(LocalStorage::SETTINGS_ITEM)["minBuyIn"], 5);
    EXPECT_EQ(storage.usersettings().minBuyIn, 0);
}

TEST_F(StoreFixture, EveryReadIsAFreshCopyUntilWrittenBack) {
    UserSettings first = storage.usersettings();
    first.isSoundOn = false;
    EXPECT_TRUE(storage.usersettings().isSoundOn);

    LocalUserProfile a = storage.localuserprofile();
    LocalUserProfile b = storage.localuserprofile();
    a.loggedInAs = 100;
    b.extid = "someone";
    EXPECT_EQ(storage.localuserprofile().loggedInAs, 0);
    // Storing a puts loggedInAs 100 in the item. Then b, read before that change, replaces the
    // whole record and loggedInAs is 0 again. Fields are not merged, so code that changes a
    // profile should read it afresh just before.
    storage.setLocaluserprofile(a);
    storage.setLocaluserprofile(b);  // the later write wins whole
    EXPECT_EQ(storage.localuserprofile(), b);

    storage.setUserInfo(UserInfo("ext", 9, "Ann", 500));
    auto user = storage.getUserInfo();
    ASSERT_TRUE(user);
    user->chips = 1;
    EXPECT_EQ(storage.getUserInfo()->chips, 500);
    // This compares addresses. Both results live until the comparison is done, so different
    // addresses mean that each read built its own object.
    EXPECT_NE(storage.getUserInfo(), storage.getUserInfo());
}

// Writing and reading are not mirror images: the record holds more fields than the getter uses to
// rebuild the player. A field added to UserInfo therefore needs care on both sides to survive a
// round trip.
TEST_F(StoreFixture, PlayerRecordIsStoredWholeAndRebuiltFromItsKeptFields) {
    UserInfo user("fb-123", 42, "Ann", 1200, 7, 3, "Female", 2, 4, 500, 6, "reg-9");
    user.loginCount = 5;
    user.skuID = 12;
    user.level = 8;
    user.isBonusCollectedForTheDay = true;
    storage.setUserInfo(user);

    rt::Json item = stored(LocalStorage::USER_INFO_ITEM);
    ASSERT_TRUE(item.contains("userInfo"));
    EXPECT_EQ(item.size(), 1u);
    const rt::Json& record = item["userInfo"];
    EXPECT_EQ(record["powerups"], 3);
    EXPECT_EQ(record["loginCount"], 5.0);
    EXPECT_EQ(record["skuID"], 12);
    EXPECT_EQ(record["level"], 8);
    // The external ID is left out of the record, which is why it comes back empty below.
    EXPECT_FALSE(record.contains("externalID"));

    auto back = storage.getUserInfo();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->externalID(), "");
    EXPECT_EQ(back->userID, 42);
    EXPECT_EQ(back->firstName, "Ann");
    EXPECT_EQ(back->chips, 1200);
    EXPECT_EQ(back->gold, 7);
    // The 3 was stored, as checked above, but powerups is not read back.
    EXPECT_EQ(back->powerups, 0);
    EXPECT_EQ(back->gender, "Female");
    EXPECT_EQ(back->bonusCount, 2);
    EXPECT_EQ(back->bonusId, 4);
    EXPECT_EQ(back->bonusChips, 500);
    EXPECT_EQ(back->challengeLevel, 6);
    EXPECT_EQ(back->deviceId, "reg-9");
    // Fields outside the rebuild keep the constructor's values, whatever was stored.
    EXPECT_TRUE(std::isnan(back->loginCount));
    EXPECT_EQ(back->skuID, -1);
    EXPECT_EQ(back->level, 0);
    EXPECT_FALSE(back->isBonusCollectedForTheDay);
}

// loginCount starts as NaN, for which JSON has no number, so null is written. The null must not
// keep the record from being read.
TEST_F(StoreFixture, ANeverCopiedLoginCountIsStoredAsNull) {
    storage.setUserInfo(UserInfo("", 3, "Bo"));
    EXPECT_TRUE(stored(LocalStorage::USER_INFO_ITEM)["userInfo"]["loginCount"].is_null());
    ASSERT_TRUE(storage.getUserInfo());
    EXPECT_EQ(storage.getUserInfo()->userID, 3);
}

TEST_F(StoreFixture, SignOutRemovesThePlayerRecord) {
    storage.setUserInfo(UserInfo("", 3, "Bo"));
    EXPECT_TRUE(storage.clearLocalUserData(LocalStorage::USER_INFO_ITEM));
    EXPECT_EQ(storage.getUserInfo(), nullptr);
    // The result tells whether there was an item to remove, hence false the second time.
    EXPECT_FALSE(storage.clearLocalUserData(LocalStorage::USER_INFO_ITEM));
}

TEST_F(StoreFixture, DeleteAllEmptiesTheStore) {
    // Called for its side effect: the first read writes the default settings, so two items are
    // there to delete.
    storage.usersettings();
    storage.setUserInfo(UserInfo("", 3, "Bo"));
    storage.deleteAllLocalStorage();
    EXPECT_EQ(memory->size(), 0u);
}

// Items that cannot be decoded read as absent: defaults are written over them and returned.
struct CorruptItem {
    // Becomes the end of the generated test name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    const char* text;
};

class UndecodableItems : public StoreFixture, public ::testing::WithParamInterface<CorruptItem> {};

TEST_P(UndecodableItems, ReadAsAbsent) {
    // The capture has to exist before the reads, or their messages would be missed.
    rt::TraceCapture trace;
    const char* text = GetParam().text;
    put(LocalStorage::PROFILE_ITEM, text);
    put(LocalStorage::SETTINGS_ITEM, text);
    put(LocalStorage::FREE_CHIPS_ITEM, text);
    put(LocalStorage::USER_INFO_ITEM, text);

    EXPECT_EQ(storage.localuserprofile(), LocalUserProfile());
    EXPECT_EQ(stored(LocalStorage::PROFILE_ITEM)["loggedInAs"], 0.0);
    EXPECT_EQ(storage.usersettings(), UserSettings());
    EXPECT_EQ(stored(LocalStorage::SETTINGS_ITEM)["language"], "English");
    EXPECT_EQ(storage.freeChipsSetting(), FreeChipsSettings());
    EXPECT_EQ(stored(LocalStorage::FREE_CHIPS_ITEM)["isLikeUsed"], false);
    EXPECT_EQ(storage.getUserInfo(), nullptr);
    // Expected for each kind, so valid JSON that is not an object, such as 42 or [1, 2, 3], is
    // reported just like text that does not parse.
    EXPECT_TRUE(trace.contains("LocalStorage : Message = item VadedArurOdidu1.0 "));
}

INSTANTIATE_TEST_SUITE_P(Kinds, UndecodableItems,
                         ::testing::Values(CorruptItem{"NotJson", "{\"loggedInAs\": 100"},
                                           CorruptItem{"Binary", "\x01\x02\xff\xfe"},
                                           CorruptItem{"Empty", ""}, CorruptItem{"Array", "[1, 2, 3]"},
                                           CorruptItem{"Number", "42"}, CorruptItem{"Text", "\"hello\""},
                                           CorruptItem{"Null", "null"}),
                         [](const auto& param) { return std::string(param.param.name); });

// The outer object decodes in both cases, but the player must be an object under "userInfo";
// another key or an array there gives none.
TEST_F(StoreFixture, PlayerItemWithoutARecordReadsAsNone) {
    put(LocalStorage::USER_INFO_ITEM, R"({"user": {"userID": 5}})");
    EXPECT_EQ(storage.getUserInfo(), nullptr);
    put(LocalStorage::USER_INFO_ITEM, R"({"userInfo": [5]})");
    EXPECT_EQ(storage.getUserInfo(), nullptr);
    // Nothing is invented for it.
    EXPECT_TRUE(memory->getItem(LocalStorage::USER_INFO_ITEM));
}

// Each field is converted alone. The text "201" becomes the number 201 and the number 12345 the
// text "12345", while true for a text, or "many" for a number, gives the default.
TEST_F(StoreFixture, MistypedOrMissingFieldsTakeTheirDefaults) {
    put(LocalStorage::PROFILE_ITEM,
        R"({"loggedInID": true, "loggedInAs": "201", "dID": [1], "extid": 12345, "logInCount": "many"})");
    EXPECT_EQ(storage.localuserprofile(), LocalUserProfile("", 201, 0, 0, "12345", 0));

    put(LocalStorage::SETTINGS_ITEM, R"({"isSoundOn": "false", "isVibrationOn": 0, "isTutorial": "maybe",
                                         "language": {"name": "Thai"}})");
    // The text "false" and the number 0 both read as false. "maybe" is no boolean, so isTutorial
    // keeps its default of true, as does the absent isChatBubbleOn.
    EXPECT_EQ(storage.usersettings(), UserSettings(false, false, true, true, "English"));

    put(LocalStorage::FREE_CHIPS_ITEM, R"({"isLikeUsed": 1, "isMVDownloaded": null})");
    EXPECT_EQ(storage.freeChipsSetting(), FreeChipsSettings(true, false, false));

    put(LocalStorage::USER_INFO_ITEM,
        R"({"userInfo": {"userID": "42", "firstName": ["A"], "chips": 3000000000, "gold": 2.5,
                         "gender": "Male", "deviceId": 77}})");
    auto user = storage.getUserInfo();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->userID, 42);
    EXPECT_EQ(user->firstName, "");
    // 3000000000 exceeds the 32-bit limit of 2147483647 and gives 0, neither clamped nor wrapped;
    // 2.5 likewise gives 0 and is not cut to 2.
    EXPECT_EQ(user->chips, 0);  // beyond 32 bits
    EXPECT_EQ(user->gold, 0);   // not whole
    EXPECT_EQ(user->gender, "Male");
    EXPECT_EQ(user->deviceId, "77");
}

// This item is a bare number, not an object. "abc" does not parse and "{}" parses to the wrong
// type, yet both read as 0; a fraction is kept.
TEST_F(StoreFixture, LoggedInAsThatIsNotANumberReadsAsZero) {
    put(LocalStorage::LOGGED_IN_AS_ITEM, "abc");
    EXPECT_EQ(storage.sLoggedIn(), 0);
    put(LocalStorage::LOGGED_IN_AS_ITEM, "{}");
    EXPECT_EQ(storage.sLoggedIn(), 0);
    put(LocalStorage::LOGGED_IN_AS_ITEM, "201.5");
    EXPECT_EQ(storage.sLoggedIn(), 201.5);
    EXPECT_EQ(memory->getText(LocalStorage::LOGGED_IN_AS_ITEM), "201.5");  // reading writes nothing
}

TEST_F(StoreFixture, TextThatIsNotUtf8StillStoresTheRecord) {
    UserSettings settings;
    // The byte 0xFF cannot occur in UTF-8. The record must still be written and a language other
    // than the default read back; what takes the place of the byte is left open.
    settings.language = std::string("Bad\xff") + "Name";
    storage.setUsersettings(settings);
    EXPECT_TRUE(memory->getItem(LocalStorage::SETTINGS_ITEM));
    EXPECT_NE(storage.usersettings().language, "English");
}

}  // namespace
