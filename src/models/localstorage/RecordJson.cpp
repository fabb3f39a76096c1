/*
 * Maps the device records to JSON objects and back, without touching the store. Each decoder
 * builds a default record first and passes its fields as fallbacks to the small typed getters, so
 * the defaults stay defined in the record classes alone. Keys are spelled out separately in the
 * encoder and the decoder: one changed on one side only makes that field read back as its default.
 * The player record is not symmetrical, since more members are written than are rebuilt.
 */
#include "models/localstorage/RecordJson.h"

#include <string>
#include <string_view>

namespace {

// Text fields take text, and numbers as their decimal text (ids written as numbers); a boolean, an
// array or an object is not a text.
std::string textOr(const rt::Json& object, std::string_view key, const std::string& fallback) {
    const rt::Json* value = rt::jsonMember(object, key);
    // The kind is tested before the conversion: 12345 becomes "12345", while true or null gives
    // the fallback.
    if (!value || !(value->is_string() || value->is_number())) return fallback;
    return rt::jsonText(*value).value_or(fallback);
}
// The getter returns an empty optional when the member cannot serve as a number, and the fallback
// takes its place. The next two helpers work the same way for their types.
double numberOr(const rt::Json& object, std::string_view key, double fallback) {
    return rt::jsonDouble(object, key).value_or(fallback);
}
int32_t intOr(const rt::Json& object, std::string_view key, int32_t fallback) {
    return rt::jsonInt32(object, key).value_or(fallback);
}
bool boolOr(const rt::Json& object, std::string_view key, bool fallback) {
    return rt::jsonBool(object, key).value_or(fallback);
}

}  // namespace

// A field added to the profile needs an entry here and in profileFromJson; otherwise it is lost on
// the next save and read.
rt::Json toJson(const LocalUserProfile& profile) {
    return rt::Json{{"loggedInID", profile.loggedInID},
                    {"loggedInAs", profile.loggedInAs},
                    {"dID", profile.dID},
                    {"loggedInSource", profile.loggedInSource},
                    {"extid", profile.extid},
                    {"logInCount", profile.logInCount},
                    {"guestExtid", profile.guestExtid},
                    {"guestSecret", profile.guestSecret}};
}

rt::Json toJson(const UserSettings& settings) {
    return rt::Json{{"isSoundOn", settings.isSoundOn},
                    {"isVibrationOn", settings.isVibrationOn},
                    {"isChatBubbleOn", settings.isChatBubbleOn},
                    {"isTutorial", settings.isTutorial},
                    {"language", settings.language},
                    {"minBuyIn", settings.minBuyIn}};
}

rt::Json toJson(const FreeChipsSettings& flags) {
    return rt::Json{{"isLikeUsed", flags.isLikeUsed},
                    {"isMVDownloaded", flags.isMVDownloaded},
                    {"isBTPDownloaded", flags.isBTPDownloaded}};
}

// skuID and skuId are separate members, because JSON keys are case-sensitive.
rt::Json toJson(const UserInfo& user) {
    // A login count that was never copied in is not a number, which JSON cannot hold: it is written
    // as null and, since the rebuild ignores it, nothing is lost.
    return rt::Json{
        {"userID", user.userID},         {"firstName", user.firstName},
        {"chips", user.chips},           {"gold", user.gold},
        {"powerups", user.powerups},     {"gender", user.gender},
        {"bonusCount", user.bonusCount}, {"bonusId", user.bonusId},
        {"bonusChips", user.bonusChips}, {"challengeLevel", user.challengeLevel},
        {"deviceId", user.deviceId},     {"token", user.token},
        {"loginCount", user.loginCount}, {"skuID", user.skuID},
        {"skuId", user.skuId},           {"level", user.level},
        {"xpMin", user.xpMin},           {"xpMax", user.xpMax},
        {"xpValue", user.xpValue},       {"isBonusCollectedForTheDay", user.isBonusCollectedForTheDay}};
}

LocalUserProfile profileFromJson(const rt::Json& object) {
    // For example, {"loggedInAs": 2, "extid": 55} gives loggedInAs 2 and extid "55"; the other
    // fields come from this default record, as empty text or 0.
    const LocalUserProfile d;
    LocalUserProfile profile(textOr(object, "loggedInID", d.loggedInID),
                             numberOr(object, "loggedInAs", d.loggedInAs), numberOr(object, "dID", d.dID),
                             numberOr(object, "loggedInSource", d.loggedInSource),
                             textOr(object, "extid", d.extid), numberOr(object, "logInCount", d.logInCount));
    // The two guest fields are not constructor arguments and have to be assigned afterwards.
    // Without the second one the secret would read as empty, and LocalStorage::guestSecret() would
    // replace the stored one.
    profile.guestExtid = textOr(object, "guestExtid", d.guestExtid);
    profile.guestSecret = textOr(object, "guestSecret", d.guestSecret);
    return profile;
}

UserSettings settingsFromJson(const rt::Json& object) {
    const UserSettings d;
    // The four flags are matched to the constructor by position, so two swapped arguments would
    // still compile.
    return UserSettings(boolOr(object, "isSoundOn", d.isSoundOn),
                        boolOr(object, "isVibrationOn", d.isVibrationOn),
                        boolOr(object, "isChatBubbleOn", d.isChatBubbleOn),
                        boolOr(object, "isTutorial", d.isTutorial), textOr(object, "language", d.language));
}

FreeChipsSettings freeChipsFromJson(const rt::Json& object) {
    const FreeChipsSettings d;
    return FreeChipsSettings(boolOr(object, "isLikeUsed", d.isLikeUsed),
                             boolOr(object, "isMVDownloaded", d.isMVDownloaded),
                             boolOr(object, "isBTPDownloaded", d.isBTPDownloaded));
}

UserInfo userInfoFromJson(const rt::Json& object) {
    const UserInfo d;
    // The fixed "" and 0 hold the places of the external id and the power-ups. The neighbouring
    // integers are also matched by position alone, so their order has to follow the constructor.
    UserInfo user("", intOr(object, "userID", d.userID), textOr(object, "firstName", d.firstName),
                  intOr(object, "chips", d.chips), intOr(object, "gold", d.gold), 0,
                  textOr(object, "gender", d.gender), intOr(object, "bonusCount", d.bonusCount),
                  intOr(object, "bonusId", d.bonusId), intOr(object, "bonusChips", d.bonusChips),
                  intOr(object, "challengeLevel", d.challengeLevel), textOr(object, "deviceId", d.deviceId));
    const rt::Json* token = rt::jsonMember(object, "token");
    // Stricter than textOr: a token stored as the number 123 is not turned into "123". When no
    // text is found, the token keeps the value the constructor gave it.
    if (token && token->is_string()) user.token = token->get<std::string>();
    return user;
}

void applyLoginToken(const rt::Json& loginAnswer, UserInfo& user) {
    const rt::Json* token = rt::jsonMember(loginAnswer, "token");
    // Assigns in both cases, so a token the player already had does not outlive an answer without
    // one. The pointer is tested first because a missing member yields null.
    user.token = token && token->is_string() ? token->get<std::string>() : std::string();
}
