#pragma once
// The game's wrapper over the device's social-network extension: initialising it with the social
// application id, login with the read permissions, logout, the profile and friends requests, the
// request and feed dialogs, the share sheet, the mail composer and the tweet sheet. Subclasses hear
// the outcomes through the hooks.
//
// Each wrapper registers its own handlers on the extension when it initialises and takes them off when
// it goes, so a wrapper that has been let go of never acts on a later event. Every handler runs inside
// one guard that logs anything thrown.
#include <cstdint>
#include <string>
#include <vector>

#include "models/FacebookFriend.h"

namespace rt {
class Event;
class SocialEvent;
class SocialNetwork;
}  // namespace rt

class ViralWrapper {
public:
    static inline const std::string READ_PERMISSIONS = "user_photos,user_birthday";
    static inline const std::string NOT_LOGGED_IN = "Not logged in!";
    static inline const std::string INVITE_MESSAGE = "Inviting you to play Harrow Club 3-card Poker.";
    static inline const std::string INVITE_TITLE = "Invite Friends";
    static inline const std::string TWEET_TEXT = "The great poker train";
    static inline const std::string MAIL_SUBJECT = "Harrow Club";
    static inline const std::string MAIL_BODY = "Thanks for your feedback.";
    // Settings of the packaged file.
    static inline const std::string FEED_LINK_SETTING = "feed_store_listing_url";
    static inline const std::string FEED_PICTURE_SETTING = "feed_picture_url";
    static inline const std::string MAIL_TO_SETTING = "feedback_mail_to";
    static inline const std::string MAIL_CC_SETTING = "feedback_mail_cc";
    // Reasons handed to onLoginFailed.
    static constexpr int32_t CANCELLED = 1;
    static constexpr int32_t FAILED = 0;

    static inline std::string accessToken;

    ViralWrapper();
    virtual ~ViralWrapper();
    ViralWrapper(const ViralWrapper&) = delete;
    ViralWrapper& operator=(const ViralWrapper&) = delete;

    // Once per object; an object on a device without the extension stays uninitialised, so a later
    // call tries again.
    void Initialize();
    bool isInitialized() const { return _initialized; }
    // Asks the extension to sign in unless a session is open already. The flag is not used.
    virtual void login(bool isNewUser);
    void logOut();
    // The signed-in profile ("me"); a stored login kind of 0 becomes the social login's.
    void getUserInfo();
    void inviteFriends();
    void inviteFriend(const std::string& externalID);
    void postFeedFacebook();
    void getFriendsFacebook();
    void sendGenericMessage(const std::string& ticketNo, const std::string& subject,
                            const std::string& message);
    void sendFeedbackEmail();
    void postTwitter();
    void sendGenericMessageWithImage();
    void sendImageEmail() {}
    void postTwitterPic() {}
    bool checkLoggedInFacebook();

    bool isLoggedIn() const { return _isLoggedIn; }

    // The friends of a friends answer: those who have the game and the others, as [name, id] pairs in
    // the answer's order.
    static void splitFriends(const rt::SocialEvent& answer, std::vector<FacebookFriend>& installed,
                             std::vector<FacebookFriend>& others);

protected:
    // The extension of the device, or nullptr where there is none (or the shell has let it go).
    static rt::SocialNetwork* extension();
    // Takes this object's handlers off the extension: it hears no further event.
    void stopListening();

    virtual void onLoginFailed(int32_t /*reason*/) {}
    virtual void onLoginSuccess() {}
    virtual void onLogOut() {}
    virtual void onFBResponseMyProfile(const rt::SocialEvent& /*event*/) {}
    virtual void onFBFriendsReceived(const std::vector<FacebookFriend>& /*installed*/,
                                     const std::vector<FacebookFriend>& /*others*/) {}
    // A graph request that failed, by its path.
    virtual void onGraphFailed(const std::string& /*graphPath*/) {}

    bool _isLoggedIn = false;

private:
    void onEvent(rt::Event& event);
    void handle(const rt::SocialEvent& event);
    void onRawResponse(const rt::SocialEvent& event);
    void detach();

    bool _initialized = false;
    // The extension this object's handlers are registered on.
    rt::SocialNetwork* _registeredOn = nullptr;
};
