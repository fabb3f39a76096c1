/*
 * Builds the login scene from layout places scaled to the current screen, then waits on frame
 * events to sound one horn. postConstruct() creates the children and starts the watch; the frame
 * handler ends it when the time is reached, and dispose() or the destructor ends it if the screen
 * goes first. Both buttons are public members without listeners here, so taps are left to whoever
 * holds the view.
 */
#include "views/login/LoginScreenView.h"

#include "app/Constants.h"
#include "audio/SoundDirector.h"
#include "core/Loop.h"
#include "display/Button.h"
#include "display/Events.h"
#include "display/Image.h"
#include "tcp/model/impl/AppInfo.h"
#include "utils/CustomTextfield.h"
#include "utils/Fonts.h"
#include "utils/IterativeAssetManager.h"
#include "utils/LayoutScale.h"
#include "utils/MainElementsInfo.h"
#include "utils/TextHandler.h"

namespace {

void place(rt::DisplayObject& object, const rt::Point& at) {
    object.setPosition(at.x, at.y);
}

}  // namespace

LoginScreenView::LoginScreenView(const std::any& /*params*/) {
    setName(CLASS_NAME);
}

LoginScreenView::~LoginScreenView() {
    stopHornWatch();
}

void LoginScreenView::postConstruct() {
    auto& assets = IterativeAssetManager::getInstance();
    const auto& layout = MainElementsInfo::getInstance().uiElements();
    const LayoutScale scale = LayoutScale::current();

    auto background = addChild(assets.getImage("bg_screen"));
    background->setName("bg_screen");
    background->setWidth(Constants::stageWidth);
    background->setHeight(Constants::stageHeight);

    auto picture = addChild(assets.getImage("login_screen"));
    picture->setName("login_screen");
    place(*picture, scale.place(layout.loginPos));
    picture->setWidth(Constants::stageWidth);

    fbLoginBtn = addChild(std::make_shared<rt::Button>(assets.getTexture("login_fb")));
    fbLoginBtn->setName("fbLoginBtn");
    place(*fbLoginBtn, scale.place(layout.fbbtnPos));

    auto& fonts = Fonts::getInstance();
    // The 1 by 1 size is only a start: auto-sizing in both directions lets the field grow to its
    // translated text.
    GuestLoginBtn =
        std::make_shared<CustomTextfield>(1, 1, TextHandler::getInstance().getText("GuestLogin"),
                                          fonts.fontRegular, fonts.smallFont(), fonts.colorWhite, true);
    GuestLoginBtn->setName("GuestLoginBtn");
    GuestLoginBtn->setUnderline(true);
    GuestLoginBtn->setAutoSize(rt::AutoSize::Both);
    place(*GuestLoginBtn, scale.place(layout.guestbtnPos));
    // The link is created on every platform, so the pointer is set after postConstruct(); with the
    // iOS login source it simply has no parent and is not drawn.
    if (AppInfo::loginSource != Constants::IOS_LOGIN_SOURCE) addChild(GuestLoginBtn);

    _watchingHorn = true;
    addEventListener(rt::Events::ENTER_FRAME, this, &LoginScreenView::onEnterFrame);
}

void LoginScreenView::onEnterFrame(rt::Event& /*event*/) {
    if (!_watchingHorn) return;
    const rt::Loop* loop = rt::Loop::current();
    // With the last horn at 0, a frame at 19990 ms returns here and one at 20004 ms goes on. A
    // missing loop just postpones the check to a later frame.
    if (!loop || loop->now() - _lastHornTime < HORN_AFTER_MS) return;
    // The watch ends before the sound starts, so no later frame can sound it again.
    stopHornWatch();
    _hornSounded = true;
    SoundDirector::getInstance().playSound(SoundDirector::TRAIN_HORN, 1, 1);
}

void LoginScreenView::stopHornWatch() {
    // The flag makes repeated calls harmless: the frame handler, dispose() and the destructor may
    // each get here, and the listener is removed once.
    if (!_watchingHorn) return;
    _watchingHorn = false;
    removeEventListener(rt::Events::ENTER_FRAME, this, &LoginScreenView::onEnterFrame);
}

void LoginScreenView::dispose() {
    stopHornWatch();
    rt::Sprite::dispose();
}
