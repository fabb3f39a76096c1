/*
 * Turns the raw login response into a stored, signed-in player in steps that the managers call in
 * order: decodeFor, isSuccess, toUserInfo, then remember. The small readers at the top replace
 * missing values with 0 or empty text, so the later steps need no checks for absent keys.
 */
#include "viral/LoginAnswer.h"

#include "app/Constants.h"
#include "core/Event.h"
#include "models/MainModel.h"
#include "models/UserInfo.h"
#include "models/localstorage/LocalStorage.h"
#include "models/localstorage/RecordJson.h"
#include "net/HttpRequest.h"
#include "net/PercentEncoding.h"
#include "ui/Utf8.h"
#include "viral/LoginAttempt.h"

namespace {

int32_t wholeOr0(const rt::Json& answer, std::string_view key) {
    return rt::jsonInt32(answer, key).value_or(0);
}

std::string textOrEmpty(const rt::Json& answer, std::string_view key) {
    return rt::jsonText(answer, key).value_or(std::string());
}

}  // namespace

std::optional<rt::Json> LoginAnswer::decode(const rt::Event& complete) {
    const rt::HttpRequest* request = rt::HttpRequest::from(complete);
    if (!request) return std::nullopt;
    const std::string text = request->data();
    if (text.empty()) return std::nullopt;
    auto json = rt::parseJson(text);
    if (!json || !json->is_object()) return std::nullopt;
    return json;
}

std::optional<rt::Json> LoginAnswer::decodeFor(LoginAttempt& attempt, const rt::Event& complete) {
    // Tested before decoding, so a late answer is neither parsed nor reported as a failure.
    if (!attempt.pending()) return std::nullopt;
    auto answer = decode(complete);
    if (!answer) attempt.fail("the login answer is empty or not JSON");
    return answer;
}

std::string LoginAnswer::status(const rt::Json& answer) {
    return textOrEmpty(answer, "status");
}

bool LoginAnswer::isSuccess(const rt::Json& answer) {
    // A missing user_id reads as 0 and so fails this test too.
    return status(answer) == "ok" && wholeOr0(answer, "user_id") > 0;
}

std::shared_ptr<UserInfo> LoginAnswer::toUserInfo(const rt::Json& answer, bool decodeExternalId) {
    std::string extid = textOrEmpty(answer, "extid");
    // Both login managers leave decodeExternalId false, so they keep "extid" as the service sent
    // it.
    if (decodeExternalId) extid = rt::percentDecodeOnce(extid);
    auto user = std::make_shared<UserInfo>(
        extid, wholeOr0(answer, "user_id"), textOrEmpty(answer, "first_name"), wholeOr0(answer, "chips"),
        wholeOr0(answer, "gold"), 0, textOrEmpty(answer, "gender"), wholeOr0(answer, "bonus"),
        wholeOr0(answer, "bonusid"), wholeOr0(answer, "bonuschips"), wholeOr0(answer, "challenges_level"),
        textOrEmpty(answer, "pushnotifyid"));
    applyLoginToken(answer, *user);
    return user;
}

void LoginAnswer::remember(const std::shared_ptr<UserInfo>& user, const std::optional<std::string>& guestId) {
    if (!user) return;
    auto& storage = LocalStorage::getInstance();
    LocalUserProfile profile = storage.localuserprofile();
    // The new count goes into the profile first and is then copied to the player before
    // setUserInfo, so the stored player and the one in MainModel carry the same number. With 4
    // logins stored, all of them read 5 afterwards.
    profile.logInCount += 1;
    profile.extid = user->externalID();
    if (guestId) profile.guestExtid = *guestId;
    storage.setLocaluserprofile(profile);
    user->loginCount = profile.logInCount;
    storage.setUserInfo(*user);
    MainModel::getInstance().userInfo = user;
}

// Copies whole characters while counting their UTF-16 units, and stops at the first that does not
// fit. With a limit of 10, nine letters followed by an emoji give 9 + 2 = 11, so the result is the
// nine letters, and anything after the emoji is dropped too.
std::string LoginAnswer::cutFirstName(std::string_view name, size_t maxUnits) {
    const std::string clean = rt::Utf8::sanitize(name);
    std::string out;
    size_t units = 0;
    size_t pos = 0;
    while (pos < clean.size()) {
        const size_t length = rt::Utf8::sequenceLength(clean, pos);
        // Without this stop, a zero length would leave pos where it is and the loop would never
        // end.
        if (length == 0) break;
        const size_t needed = rt::Utf8::decodeAt(clean, pos) > 0xFFFF ? 2 : 1;
        if (units + needed > maxUnits) break;
        out.append(clean, pos, length);
        units += needed;
        pos += length;
    }
    return out;
}
