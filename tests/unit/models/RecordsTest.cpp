/*
 * Pins down the plain data records: which constructor argument lands in which field, what a field
 * holds when nothing was passed, and how the login token travels from an answer into the JSON form
 * and back. Most arguments within a test are distinct, so two swapped fields show up as a
 * mismatch. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "models/UserInfo.h"
#include "models/localstorage/FreeChipsSettings.h"
#include "models/localstorage/LocalUserProfile.h"
#include "models/localstorage/RecordJson.h"
#include "models/localstorage/UserSettings.h"

namespace {

TEST(UserInfo, ConstructorTakesTheFieldsInRecordOrder) {
    UserInfo u("ext-1", 11, "Ann", 1200, 7, 3, "Female", 2, 4, 500, 6, "reg-9");
    EXPECT_EQ(u.externalID(), "ext-1");
    EXPECT_EQ(u.userID, 11);
    EXPECT_EQ(u.firstName, "Ann");
    EXPECT_EQ(u.chips, 1200);
    EXPECT_EQ(u.gold, 7);
    EXPECT_EQ(u.powerups, 3);
    EXPECT_EQ(u.gender, "Female");
    EXPECT_EQ(u.bonusCount, 2);
    EXPECT_EQ(u.bonusId, 4);
    EXPECT_EQ(u.bonusChips, 500);
    EXPECT_EQ(u.challengeLevel, 6);
    EXPECT_EQ(u.deviceId, "reg-9");
}

TEST(UserInfo, FieldsOutsideTheConstructorStartAtTheirDefaults) {
    // A record rebuilt from the device store passes no external id and no power-ups.
    UserInfo u("", 11, "Ann", 1200, 7);
    EXPECT_EQ(u.externalID(), "");
    EXPECT_EQ(u.powerups, 0);
    // NaN compares unequal even to itself, so EXPECT_EQ could never pass here. A login count
    // nobody has set is therefore different from a count of 0.
    EXPECT_TRUE(std::isnan(u.loginCount));
    EXPECT_EQ(u.skuID, -1);
    EXPECT_EQ(u.skuId, 0);
    EXPECT_EQ(u.level + u.xpMin + u.xpMax + u.xpValue, 0);
    EXPECT_FALSE(u.isBonusCollectedForTheDay);
    EXPECT_TRUE(u.notifications().empty());
}

// The login token comes from the login answer and survives the stored record, so a remembered login
// can go on moving chips without a new login.
TEST(UserInfo, TheLoginTokenIsReadFromTheAnswerAndKeptInTheStoredRecord) {
    UserInfo u("ext-1", 11, "Ann", 1200);
    applyLoginToken(rt::Json{{"status", "ok"}, {"user_id", 11}, {"token", "9f86d081884c7d659a2feaa0c55ad015"}}, u);
    EXPECT_EQ(u.token, "9f86d081884c7d659a2feaa0c55ad015");
    const UserInfo back = userInfoFromJson(toJson(u));
    // The token has to pass through both toJson and userInfoFromJson; dropping the key on either
    // side would give an empty text here.
    EXPECT_EQ(back.token, "9f86d081884c7d659a2feaa0c55ad015");
    EXPECT_EQ(back.userID, 11);

    // An answer without a text token leaves none behind, and so does an older record.
    applyLoginToken(rt::Json{{"status", "ok"}, {"token", 12345}}, u);
    // The number 12345 is not turned into "12345". The token read above is overwritten with an
    // empty one, so a stale token cannot outlive a new answer.
    EXPECT_EQ(u.token, "");
    EXPECT_EQ(userInfoFromJson(rt::Json{{"userID", 11}}).token, "");
}

TEST(LocalRecords, DefaultsAreThoseOfAFreshInstall) {
    // The comparison covers the record as a whole, while the two checks below name single fields
    // so that a failure points at them.
    EXPECT_EQ(LocalUserProfile(), LocalUserProfile("", 0, 0, 0, "", 0));
    LocalUserProfile fresh;
    EXPECT_EQ(fresh.loggedInAs, 0);
    EXPECT_EQ(fresh.logInCount, 0);

    UserSettings settings;
    EXPECT_TRUE(settings.isSoundOn);
    EXPECT_TRUE(settings.isVibrationOn);
    EXPECT_TRUE(settings.isChatBubbleOn);
    EXPECT_TRUE(settings.isTutorial);
    EXPECT_EQ(settings.language, "English");
    EXPECT_EQ(settings.minBuyIn, 0);

    FreeChipsSettings flags;
    EXPECT_FALSE(flags.isLikeUsed || flags.isMVDownloaded || flags.isBTPDownloaded);
}

TEST(LocalRecords, ConstructorsTakeTheFieldsInStoredOrder) {
    // Six different values, with 201 and 1001 both integers: exchanging them would still compile,
    // and just these checks would notice.
    LocalUserProfile p("77", 201, 1, 1001, "mail@example.org", 4);
    EXPECT_EQ(p.loggedInID, "77");
    EXPECT_EQ(p.loggedInAs, 201);
    EXPECT_EQ(p.dID, 1);
    EXPECT_EQ(p.loggedInSource, 1001);
    EXPECT_EQ(p.extid, "mail@example.org");
    EXPECT_EQ(p.logInCount, 4);

    UserSettings s(false, true, false, true, "Deutsch");
    EXPECT_FALSE(s.isSoundOn);
    EXPECT_TRUE(s.isVibrationOn);
    EXPECT_FALSE(s.isChatBubbleOn);
    EXPECT_TRUE(s.isTutorial);
    EXPECT_EQ(s.language, "Deutsch");

    // The single true sits in the middle, so a shift by one place in either direction fails.
    FreeChipsSettings f(false, true, false);
    EXPECT_FALSE(f.isLikeUsed);
    EXPECT_TRUE(f.isMVDownloaded);
    EXPECT_FALSE(f.isBTPDownloaded);
}

}  // namespace
