/*
 * Fills a player record from the constructor's arguments, moving the texts in. Fields without an
 * argument, such as token and loginCount, keep the defaults of their declarations and must be set
 * afterwards. _externalID comes last to match the declaration order.
 */
#include "models/UserInfo.h"

#include <utility>

UserInfo::UserInfo(std::string externalID, int32_t userID, std::string firstName, int32_t chips, int32_t gold,
                   int32_t powerups, std::string gender, int32_t bonusCount, int32_t bonusId,
                   int32_t bonusChips, int32_t challengeLevel, std::string deviceId)
    : userID(userID),
      firstName(std::move(firstName)),
      chips(chips),
      gold(gold),
      powerups(powerups),
      gender(std::move(gender)),
      bonusCount(bonusCount),
      bonusId(bonusId),
      bonusChips(bonusChips),
      challengeLevel(challengeLevel),
      deviceId(std::move(deviceId)),
      _externalID(std::move(externalID)) {}
