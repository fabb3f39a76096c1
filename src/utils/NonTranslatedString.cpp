/*
 * Builds invitation texts and store addresses from fixed wording and values in ConfigSettings.
 */
#include "utils/NonTranslatedString.h"

#include "app/ConfigSettings.h"

namespace {
// Looked up on every call, with nothing cached here, so each text follows the current settings.
std::string setting(const std::string& id) {
    return ConfigSettings::getInstance().getValue(id);
}
}  // namespace

// The link is appended with no separator, so any space must come from the wording itself.
std::string NonTranslatedString::INVITE_ANDROID_FRIENDS_MEG() {
    return INVITE_FRIENDS_TEXT + setting(ANDROID_STORE_LINK_ID);
}

std::string NonTranslatedString::INVITE_IOS_FRIENDS_MEG() {
    return INVITE_FRIENDS_TEXT + setting(IOS_STORE_LINK_ID);
}

std::string NonTranslatedString::TICKET_MSG() {
    return "Join me for a game of 3-Card-Poker at  " + setting(TICKET_WEB_LINK_ID);
}

std::string NonTranslatedString::PLAY_STORE_URL() {
    return setting(PLAY_STORE_URL_ID);
}

std::string NonTranslatedString::APP_STORE_URL() {
    return setting(APP_STORE_URL_ID);
}
