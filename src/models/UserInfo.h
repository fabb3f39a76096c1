#pragma once
// One player record: the signed-in player, as the login answer or the device store gave it. The
// record is replaced whole at each login; after construction only the chips balance and the login
// count change.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

class UserInfo {
public:
    UserInfo(std::string externalID = {}, int32_t userID = 0, std::string firstName = {}, int32_t chips = 0,
             int32_t gold = 0, int32_t powerups = 0, std::string gender = {}, int32_t bonusCount = 0,
             int32_t bonusId = 0, int32_t bonusChips = 0, int32_t challengeLevel = 0,
             std::string deviceId = {});

    // The social network's user id or the guest's device mail address; empty in a record rebuilt from
    // the device store.
    const std::string& externalID() const { return _externalID; }
    const std::vector<std::string>& notifications() const { return _notifications; }

    // 0 means no service user; its decimal text is the uid of every request.
    int32_t userID = 0;
    std::string firstName;
    int32_t chips = 0;
    int32_t gold = 0;
    int32_t powerups = 0;
    std::string gender;
    int32_t bonusCount = 0;
    int32_t bonusId = 0;
    int32_t bonusChips = 0;
    int32_t challengeLevel = 0;
    // The push registration id the service knows for this player.
    std::string deviceId;
    // The token the service handed out at this player's last login: the proof, sent with every
    // request that moves chips or changes the account, that the request comes from the player's own
    // client. Kept in the stored record, so a remembered login needs no new one.
    std::string token;
    // The stored profile's login count, copied in after each login; not-a-number before that.
    double loginCount = std::numeric_limits<double>::quiet_NaN();
    int32_t skuID = -1;
    int32_t skuId = 0;
    int32_t level = 0;
    int32_t xpMin = 0;
    int32_t xpMax = 0;
    int32_t xpValue = 0;
    // The player's picture and its texture, referred to, not owned.
    std::weak_ptr<void> myPic;
    std::weak_ptr<void> myPicTexture;
    bool isBonusCollectedForTheDay = false;

private:
    std::string _externalID;
    std::vector<std::string> _notifications;
};
