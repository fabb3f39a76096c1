/*
 * Lays out one friend's invite row in the constructor with a placeholder picture, then lets
 * postConstruct fetch the real one and swap it in. The row listens to its own button to open the
 * invitation, and its creator may add a listener to the same button. cleanup ends the row's part
 * and disposes of the button, so it belongs after the press has been dispatched.
 */
#include "views/stores/InviteRandomFriendVw.h"

#include "app/Constants.h"
#include "app/SNManagerFactory.h"
#include "display/Button.h"
#include "display/Events.h"
#include "display/Image.h"
#include "display/Quad.h"
#include "display/TextField.h"
#include "display/TextFormat.h"
#include "models/localstorage/LocalStorage.h"
#include "utils/ElementsInfo.h"
#include "utils/Fonts.h"
#include "utils/IterativeAssetManager.h"
#include "utils/LayoutScale.h"
#include "utils/ProfilePic.h"

namespace {
// Places inside the row, in the design space.
constexpr double ROW_HEIGHT = 130;
constexpr double PICTURE_X = 30, PICTURE_Y = 15;
constexpr double OFFER_X = 150, OFFER_Y = 20;
constexpr double NAME_X = 150, NAME_Y = 62;
constexpr double BUTTON_X = 300, BUTTON_Y = 56;
// Scaled by widthRatio(), while ROW_HEIGHT is scaled by yScale() and the places above go through
// placeByAxisScale().
constexpr double FONT_SIZE = 20;
}  // namespace

// Children are stacked in the order they are added: plate, square, picture, texts, button. Moving
// the plate down would cover the others.
InviteRandomFriendVw::InviteRandomFriendVw(const std::string& firstName, const std::string& friendId)
    : _firstName(firstName), _friendId(friendId) {
    auto& assets = IterativeAssetManager::getInstance();
    const auto scale = LayoutScale::current();
    const auto& fonts = Fonts::getInstance();
    // Kept as a member because the fetched picture must be given the same size later.
    _side = ElementsInfo::getInstance().pictureSide(scale);
    const rt::Point pictureAt = scale.placeByAxisScale(PICTURE_X, PICTURE_Y);

    // The banner is the row's plate; the picture sits on it, in its black square.
    if (auto banner = assets.getTexture("playerprofile")) {
        auto plate = std::make_shared<rt::Image>(banner);
        plate->setName("playerprofile");
        plate->setWidth(Constants::screenWidth);
        // For example, a yScale() of 2 makes the plate 260 high. Without the banner texture the
        // row simply has no plate.
        plate->setHeight(ROW_HEIGHT * scale.yScale());
        addChild(plate);
    }
    // Same side and place as the picture, so it shows only where the picture is transparent.
    auto square = std::make_shared<rt::Quad>(_side, _side, fonts.colorBlack);
    square->setPosition(pictureAt.x, pictureAt.y);
    addChild(square);
    _picture = std::make_shared<rt::Image>(assets.getTexture(PLACEHOLDER));
    _picture->setName("friendPicture");
    _picture->setWidth(_side);
    _picture->setHeight(_side);
    _picture->setPosition(pictureAt.x, pictureAt.y);
    addChild(_picture);

    const double size = FONT_SIZE * scale.widthRatio();
    auto offer = std::make_shared<rt::TextField>(1, 1, OFFER_TEXT, "Impact", size, fonts.colorWhite);
    // The field starts as a 1 x 1 box and grows to fit its text; the name below does the same.
    offer->setAutoSize(rt::AutoSize::Both);
    const rt::Point offerAt = scale.placeByAxisScale(OFFER_X, OFFER_Y);
    offer->setPosition(offerAt.x, offerAt.y);
    addChild(offer);

    auto name = std::make_shared<rt::TextField>(1, 1, firstName, fonts.fontBold, size, fonts.colorGreen, true);
    name->setName("friendName");
    name->setAutoSize(rt::AutoSize::Both);
    const rt::Point nameAt = scale.placeByAxisScale(NAME_X, NAME_Y);
    name->setPosition(nameAt.x, nameAt.y);
    addChild(name);

    actionBtn = std::make_shared<rt::Button>(assets.getTexture("generic_btn"), "Invite");
    actionBtn->setName("actionBtn");
    actionBtn->setTextFormat(rt::TextFormat(fonts.fontBold, size, fonts.colorGreen, true));
    const rt::Point buttonAt = scale.placeByAxisScale(BUTTON_X, BUTTON_Y);
    actionBtn->setPosition(buttonAt.x, buttonAt.y);
    actionBtn->addEventListener(rt::Events::TRIGGERED, this, &InviteRandomFriendVw::onInvite);
    addChild(actionBtn);
}

InviteRandomFriendVw::~InviteRandomFriendVw() = default;

// Apart from the constructor because shared_from_this() needs a row already held by a shared
// pointer. With another kind of login the placeholder stays.
void InviteRandomFriendVw::postConstruct() {
    if (LocalStorage::getInstance().localuserprofile().loggedInAs != Constants::FB_LOGIN_OPTION) return;
    const auto size = ElementsInfo::getInstance().invitePictureRequestSize();
    _fetcher = std::make_unique<ProfilePic>();
    auto self = std::static_pointer_cast<InviteRandomFriendVw>(shared_from_this());
    // The lambda uses a bare this, so self goes with it as the owner of the callback.
    _fetcher->getProfilePic(_friendId, static_cast<int32_t>(size.x), static_cast<int32_t>(size.y), "Male",
                            ProfilePic::Callback(self,
                                                 [this](const ProfilePic::Picture& fetched) {
                                                     // A fetch that brings no bitmap leaves the
                                                     // placeholder in place.
                                                     if (!fetched.bitmap) return;
                                                     _picture->setTexture(fetched.bitmap);
                                                     // The size is set again so that the new texture
                                                     // fills the square whatever its own dimensions.
                                                     _picture->setWidth(_side);
                                                     _picture->setHeight(_side);
                                                 }),
                            static_cast<int32_t>(Constants::FB_LOGIN_OPTION));
}

// Handles the invitation only; the reward is requested by the creator's own listener.
void InviteRandomFriendVw::onInvite(rt::Event&) {
    SNManagerFactory::inviteFBFriend(_friendId);
}

// Removes only the row's own listeners; a creator that added some must remove them itself. They go
// before the button is disposed of.
void InviteRandomFriendVw::cleanup() {
    if (actionBtn) {
        actionBtn->removeEventListenersOf(this);
        actionBtn->dispose();
    }
}
