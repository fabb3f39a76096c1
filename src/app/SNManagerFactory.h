#pragma once
// Where the game gets its social manager, and the invitations, vibration and app rating that go
// through the device. The manager is chosen by the login option and login source of the run (the
// Facebook manager for option 100, the guest manager for option 201 on Android, none otherwise),
// made on first use and given again until resetSNManager() drops it.
//
// The managers are made by the makers their classes register per login option (registerManager);
// the Facebook request dialogs of the invitations likewise go through the registered inviter.
#include <functional>
#include <memory>
#include <string>

#include "viral/SNInterface.h"

class SNManagerFactory {
public:
    using Maker = std::function<std::shared_ptr<SNInterface>()>;
    // Shows the social network's request dialog: to one friend id, or to friends at large ("").
    using FacebookInviter = std::function<void(const std::string& friendId)>;

    static inline const std::string INVITE_SUBJECT = "Lets play 3-card Poker in Harrow Club";
    static inline const std::string INVITE_MESSAGE =
        "I'm seated in Harrow Club playing 3-card Poker. Take a break and join me for a quick game.Gear up "
        "using - ";
    static inline const std::string STORE_LINK_ANDROID_SETTING = "store_link_android";
    static inline const std::string STORE_LINK_IOS_SETTING = "store_link_ios";
    static inline const std::string RATING_APP_NAME = "Harrow Club 3-Card Poker";
    static inline const std::string RATING_PACKAGE_ID = "zuv.ezadozavud.idevizadudorivovaduvivov";

    SNManagerFactory() = delete;

    // The held manager, made first when none is held; null when the login in force has none.
    static std::shared_ptr<SNInterface> getSNManager();
    // Drops the held manager, which stops listening to the device at once (SNInterface::disconnect).
    static void resetSNManager();

    // The manager class of a login option; a later registration replaces the earlier one.
    static void registerManager(double loginOption, Maker maker);
    static void setFacebookInviter(FacebookInviter inviter);

    // The argument is ignored: a stored Facebook login invites through the request dialog, any other
    // shares the store link through the social manager.
    static void inviteFriends(const std::string& meg = {});
    static void inviteFBFriend(const std::string& extID);
    // n milliseconds, when the device can vibrate and the player has vibration on.
    static void vibrate(double n);
    static void initAppRating();
    static void inviteWhatsAppFriends(const std::string&) {}
    static void messangerInvite();
    static void faceBookInvite();

    // The invitation's text with the store link of the platform.
    static std::string inviteMessage();

private:
    static std::shared_ptr<SNInterface> createSNManager();
};
