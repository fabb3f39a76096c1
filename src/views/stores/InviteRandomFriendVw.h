#pragma once
// The invite offer for one friend who does not play yet: the friend's picture in a black square under
// the "playerprofile" banner, the offer's line, the friend's first name and the Invite button, whose
// own reaction is the social network's request dialog addressed to that friend.
#include <memory>
#include <string>

#include "display/Sprite.h"

namespace rt {
class Button;
class Event;
class Image;
}  // namespace rt

class ProfilePic;

class InviteRandomFriendVw : public rt::Sprite {
public:
    static inline const std::string OFFER_TEXT = "Get 100 Chips Free.";
    static inline const std::string PLACEHOLDER = "Male";

    InviteRandomFriendVw(const std::string& firstName, const std::string& friendId);
    ~InviteRandomFriendVw() override;

    // Asks for the friend's picture when the stored login is the social network's.
    void postConstruct();

    const std::string& friendId() const { return _friendId; }
    const std::string& firstName() const { return _firstName; }
    const std::shared_ptr<rt::Image>& picture() const { return _picture; }
    void cleanup();

    std::shared_ptr<rt::Button> actionBtn;

private:
    void onInvite(rt::Event& event);

    std::string _firstName;
    std::string _friendId;
    double _side = 0;
    std::shared_ptr<rt::Image> _picture;
    std::unique_ptr<ProfilePic> _fetcher;
};
