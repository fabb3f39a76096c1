#pragma once
// Share and invite texts that are the same in every language. The store and web links in them are
// packaged settings (ConfigSetting.xml), read each time a text is asked for.
#include <string>

class NonTranslatedString {
public:
    NonTranslatedString() = delete;

    // Ids of the links in the packaged settings.
    static inline const std::string ANDROID_STORE_LINK_ID = "store_link_android";
    static inline const std::string IOS_STORE_LINK_ID = "store_link_ios";
    static inline const std::string TICKET_WEB_LINK_ID = "ticket_web_link";
    static inline const std::string PLAY_STORE_URL_ID = "play_store_url";
    static inline const std::string APP_STORE_URL_ID = "app_store_url";

    static inline const std::string INVITE_FRIENDS_SUBJECT = "Lets play 3-card Poker in Harrow Club";
    // The invite text without its store link.
    static inline const std::string INVITE_FRIENDS_TEXT =
        "I'm seated in Harrow Club playing 3-card Poker. Take a break and join me for a quick game.Gear up "
        "using - ";
    static inline const std::string PRIVATE_TICKET_SUBJECT = "Pass for you to play in my private club: ";
    static inline const std::string PRIVATE_TICKET_MSG =
        "I have booked a private club for playing 3 card poker games with friends. Come onboard 'The Velmar "
        "Line' using this ticket - ";
    static inline const std::string TICKET_SUBJECT = "Lets play in Harrow Club - Pass number: ";
    static inline const std::string TICKET_MSG2 =
        "I'm enjoying a game of 3 Card Poker in 'Harrow Club 3-Card Poker'. Use this Pass to join me in the "
        "same room - ";

    // The invite text followed by the short link to the Android store page.
    static std::string INVITE_ANDROID_FRIENDS_MEG();
    // The invite text followed by the short link to the iOS store page.
    static std::string INVITE_IOS_FRIENDS_MEG();
    // "Join me for a game of 3-Card-Poker at  " followed by the web page link.
    static std::string TICKET_MSG();
    static std::string PLAY_STORE_URL();
    static std::string APP_STORE_URL();
};
