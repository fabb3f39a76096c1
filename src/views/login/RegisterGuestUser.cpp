/*
 * Builds the guest-name popup from scaled layout entries and leads the OK button and the Enter key
 * into one submit path. Submitting reads the input, leaves at once for an empty or blank name, and
 * otherwise stores a new record in the shared MainModel before it calls back. The text-input
 * styling is handed to the theme before the input itself is made. Listeners on the popup and its
 * two controls are registered with the popup as owner, which is how dispose takes them off again.
 */
#include "views/login/RegisterGuestUser.h"

#include <algorithm>
#include <utility>

#include "assets/AssetNames.h"
#include "display/Button.h"
#include "display/Events.h"
#include "display/Image.h"
#include "display/NineSliceImage.h"
#include "display/Texture.h"
#include "models/MainModel.h"
#include "ui/TextInput.h"
#include "utils/AppTheme.h"
#include "utils/Fonts.h"
#include "utils/IterativeAssetManager.h"
#include "utils/LayoutScale.h"
#include "utils/MainElementsInfo.h"
#include "utils/TextHandler.h"
#include "views/popup/PopupButtonCaption.h"

namespace {

// The slice rectangle reaches past the picture's edges, so the whole picture stretches as one piece;
// it is cut to the picture, which a slice grid must lie within.
constexpr double kSliceWidth = 10000;
constexpr double kSliceHeight = 500;

// The skin's size comes from the layout's toggle entry, not from the picture. A 300 by 80 picture
// gives a slice rectangle of min(10000, 300) by min(500, 80), so 300 by 80; without a texture both
// sides are 0.
std::shared_ptr<rt::DisplayObject> inputSkin() {
    const auto& layout = MainElementsInfo::getInstance().uiElements();
    const rt::Point size = LayoutScale::current().sizeByContentScale(layout.loginToggle);
    auto texture = IterativeAssetManager::getInstance().getTexture(AssetNames::whiteblackbtn);
    const double w = texture ? texture->width() : 0;
    const double h = texture ? texture->height() : 0;
    auto skin = std::make_shared<rt::NineSliceImage>(
        texture, rt::Rectangle(0, 0, std::min(kSliceWidth, w), std::min(kSliceHeight, h)));
    skin->setWidth(size.x);
    skin->setHeight(size.y);
    return skin;
}

void styleNameInput(rt::TextInput& input) {
    const auto& layout = MainElementsInfo::getInstance().uiElements();
    // As wide as its skin and the ticket drawn under it, on a tablet too.
    const LayoutScale scale = LayoutScale::current();
    // Entries 2 and 3 of the layout's loginText are its width and height; the constructor takes
    // the position from the same entry.
    const rt::Point size(scale.xOnPicture(LayoutScale::at(layout.loginText, 2)),
                         scale.y(LayoutScale::at(layout.loginText, 3)));
    // Two calls, so that the normal and the focused state each get a display object of their own
    // instead of sharing one.
    input.setBackgroundSkin(inputSkin());
    input.setBackgroundFocusedSkin(inputSkin());
    input.setWidth(size.x);
    input.setHeight(size.y);
    input.setPadding(rt::Padding(2, 0, 0, 10));
    auto& fonts = Fonts::getInstance();
    rt::TextFormat format(fonts.fontRegular, fonts.largeFont(), fonts.colorBlack);
    format.hAlign = rt::HAlign::Left;
    input.setTextEditorFormat(format);
}

}  // namespace

RegisterGuestUser::RegisterGuestUser(Callback callback) : _callback(std::move(callback)) {
    setName(CLASS_NAME);
    registerInputStyling();
    auto& assets = IterativeAssetManager::getInstance();
    const auto& layout = MainElementsInfo::getInstance().uiElements();
    const LayoutScale scale = LayoutScale::current();

    auto background = addChild(assets.getImage("welcome_screen"));
    background->setName("welcome_screen");
    rt::Point at = scale.place(layout.loginPos);
    background->setPosition(at.x, at.y);

    loginText = addChild(std::make_shared<rt::TextInput>());
    loginText->setName("loginText");
    loginText->setMaxChars(MAX_CHARS);
    // The input and the button stand on the popup's picture, which a tablet's width ratio would
    // spread them past.
    at = scale.placeOnPicture(layout.loginText);
    loginText->setPosition(at.x, at.y);
    loginText->addEventListener("enter", this, &RegisterGuestUser::onEnter);

    loginButton = addChild(std::make_shared<rt::Button>(assets.getTexture("ok_btn")));
    loginButton->setName("loginButton");
    // The picture leaves its words to whoever shows it, as the message popups' buttons do.
    PopupButtonCaption::apply(*loginButton, TextHandler::getInstance().getText(OK_LABEL_ID));
    at = scale.placeOnPicture(layout.loginButton);
    loginButton->setPosition(at.x, at.y);
    loginButton->addEventListener(rt::Events::TRIGGERED, this, &RegisterGuestUser::onOk);
    addEventListener(rt::Events::ADDED_TO_STAGE, this, &RegisterGuestUser::onAddedToStage);
}

RegisterGuestUser::~RegisterGuestUser() = default;

void RegisterGuestUser::registerInputStyling() {
    const auto& theme = MainModel::getInstance().CurrentTheme;
    // Without a theme nothing is registered and the popup is still built. The initializer captures
    // nothing of the popup, so the theme can keep it after the popup is gone.
    if (!theme) return;
    theme->setInitializer<rt::TextInput>([](rt::TextInput& input) { styleNameInput(input); });
}

std::string RegisterGuestUser::text() const {
    // A missing input reads as an empty name, which submit() ignores.
    return loginText ? loginText->text() : std::string();
}

bool RegisterGuestUser::isBlank(const std::string& text) {
    // Only the space character counts: "  a" finds the a at index 2 and is not blank, and a tab is
    // not blank either. An empty text counts as blank, so submit() has to test for empty first.
    return text.find_first_not_of(' ') == std::string::npos;
}

void RegisterGuestUser::submit() {
    const std::string name = text();
    if (name.empty()) return;
    if (isBlank(name)) {
        // The input exists here, since without one the name would have been empty and the method
        // would have returned above.
        loginText->setText("");
        return;
    }
    // Stored before the callback runs, so that the callback already finds the new player in the
    // model.
    MainModel::getInstance().userInfo =
        std::make_shared<UserInfo>("", 0, name, 0, 0, 0, NEW_GUEST_GENDER, 0, 0, 0, 0, "");
    // A copy: the callback may take this popup down.
    auto callback = _callback;
    if (callback) callback(true);
}

void RegisterGuestUser::onOk(rt::Event& /*event*/) {
    submit();
}

void RegisterGuestUser::onEnter(rt::Event& /*event*/) {
    submit();
}

void RegisterGuestUser::onAddedToStage(rt::Event& /*event*/) {
    if (loginText) loginText->setFocus();
}

void RegisterGuestUser::dispose() {
    // Submitting after this point reports to nobody. When the callback itself disposes the popup,
    // only the member is cleared and submit()'s copy runs on to its end.
    _callback = nullptr;
    removeEventListenersOf(this);
    if (loginText) loginText->removeEventListenersOf(this);
    if (loginButton) loginButton->removeEventListenersOf(this);
    rt::Sprite::dispose();
}
