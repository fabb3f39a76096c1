#include <gtest/gtest.h>

#include <cmath>

#include "models/UserInfo.h"
#include "models/localstorage/FreeChipsSettings.h"
#include "models/localstorage/LocalUserProfile.h"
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
    EXPECT_TRUE(std::isnan(u.loginCount));
    EXPECT_EQ(u.skuID, -1);
    EXPECT_EQ(u.skuId, 0);
    EXPECT_EQ(u.level + u.xpMin + u.xpMax + u.xpValue, 0);
    EXPECT_FALSE(u.isBonusCollectedForTheDay);
    EXPECT_TRUE(u.notifications().empty());
}

TEST(LocalRecords, DefaultsAreThoseOfAFreshInstall) {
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

    FreeChipsSettings f(false, true, false);
    EXPECT_FALSE(f.isLikeUsed);
    EXPECT_TRUE(f.isMVDownloaded);
    EXPECT_FALSE(f.isBTPDownloaded);
}

}  // namespace
