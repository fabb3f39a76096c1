/*
 * Builds the whole message box inside the constructor and then only waits for a press or for the
 * teardown. The layout is read first, because the defaults for both records come from it; the
 * background goes in before the texts, because it lies behind them and the body and message are
 * placed by its size. A press on either button reaches onButtonTriggered, which hands the event to
 * the stored callback. cleanUp undoes everything once, whether it is called directly or through
 * dispose.
 */
#include "views/popup/GenericPopup.h"

#include <cmath>
#include <utility>

#include "app/Constants.h"
#include "data/Xml.h"
#include "display/Button.h"
#include "display/Events.h"
#include "display/Image.h"
#include "display/TextField.h"
#include "utils/Fonts.h"
#include "utils/IterativeAssetManager.h"
#include "utils/MainElementsInfo.h"
#include "utils/TextHandler.h"
#include "views/popup/PopupButtonCaption.h"

namespace {

// A scale factor that start-up has not set yet counts as 1.
double usable(double factor) {
    // A factor of 0 would pile every element onto the origin, and a NaN or infinite one would give
    // positions that cannot be drawn.
    return std::isfinite(factor) && factor > 0 ? factor : 1.0;
}
double xScale() {
    return usable(Constants::X_SCALE);
}
double yScale() {
    return usable(Constants::Y_SCALE);
}

// Gives the number as written in the layout, in design units; the caller applies the scale where
// screen points are wanted.
double attr(pugi::xml_node layout, const char* element, const char* attribute) {
    return rt::xmlAttrNumber(rt::xmlChild(layout, element), attribute);
}

// A Fonts size as a whole number of points.
int32_t wholeSize(double size) {
    // The fraction is cut off, not rounded, so 17.9 becomes 17.
    return static_cast<int32_t>(size);
}

// An empty label counts as none.
bool isSet(const std::optional<std::string>& label) {
    return label.has_value() && !label->empty();
}

// Taking the pointer by value keeps the object alive after its parent has let go of it, so dispose
// still has something to work on. Null is accepted, since the optional parts may never have been
// made.
void discard(std::shared_ptr<rt::DisplayObject> object) {
    if (!object) return;
    object->removeFromParent();
    object->dispose();
}

}  // namespace

GenericPopup::GenericPopup(PopupMessage& message, PopupCallback callback, PopupButtons* buttons,
                           int /*fontSize*/)
    : _callback(std::move(callback)) {
    readLayout();
    fillMessageDefaults(message);

    // All work is done on a copy, so a null record and a supplied one take the same path from here
    // on.
    PopupButtons used;
    if (buttons) {
        used = *buttons;
    } else {
        auto& texts = TextHandler::getInstance();
        used.label1 = texts.getText(OK_LABEL_ID);
        used.label2 = texts.getText(CANCEL_LABEL_ID);
    }
    fillButtonDefaults(used);
    // Only the positions go back to the caller; the labels in its record stay as they were.
    if (buttons) {
        buttons->btn1PosX = used.btn1PosX;
        buttons->btn1PosY = used.btn1PosY;
        buttons->btn2PosX = used.btn2PosX;
        buttons->btn2PosY = used.btn2PosY;
    }
    _buttons = used;

    addBackground();
    // An empty text makes no field at all, so the matching getter returns null for it.
    if (!message.headerText.empty()) addHeader(message);
    if (!message.bodyText.empty()) addBody(message);
    if (!message.message.empty()) addMessage(message);
    addButtons(used);
}

// Covers a popup destroyed without dispose; after cleanUp both pointers are null and nothing is
// left to do.
GenericPopup::~GenericPopup() {
    // A button someone still holds must not call into a popup that is gone.
    if (_ok) _ok->removeEventListenersOf(this);
    if (_cancel) _cancel->removeEventListenersOf(this);
}

void GenericPopup::readLayout() {
    _layout = MainElementsInfo::getInstance().element("genericpopup");
}

// Positions taken from the layout are scaled here, so the record ends up in screen points: a
// layout x of 100 at a scale of 1.5 is stored as 150. A position the caller set is used unscaled.
// Because 0 means missing, a font colour of 0, which is black, is replaced by white.
void GenericPopup::fillMessageDefaults(PopupMessage& message) const {
    auto& fonts = Fonts::getInstance();
    if (message.fontName.empty()) message.fontName = fonts.fontBold;
    if (message.fontSize == 0) message.fontSize = wholeSize(fonts.largeFont());
    if (message.fontColour == 0) message.fontColour = fonts.colorWhite;
    if (message.headerFontSize == 0) message.headerFontSize = wholeSize(fonts.largeFont());
    if (!message.headerText.empty()) {
        if (message.headerTextX == 0) message.headerTextX = attr(_layout, "headertext", "x") * xScale();
        if (message.headerTextY == 0) message.headerTextY = attr(_layout, "headertext", "y") * yScale();
    }
    if (!message.bodyText.empty()) {
        if (message.bodyTextX == 0) message.bodyTextX = attr(_layout, "bodyText", "x") * xScale();
        if (message.bodyTextY == 0) message.bodyTextY = attr(_layout, "bodyText", "y") * yScale();
    }
}

// Unlike the text positions, these stay in design units, and addButtons scales them later. Scaling
// here as well would apply the factor twice and write screen points into the caller's record.
void GenericPopup::fillButtonDefaults(PopupButtons& buttons) const {
    if (buttons.btn1PosX == 0) buttons.btn1PosX = attr(_layout, "okbtn", "x");
    if (buttons.btn1PosY == 0) buttons.btn1PosY = attr(_layout, "okbtn", "y");
    if (buttons.btn2PosX == 0) buttons.btn2PosX = attr(_layout, "cancelbtn", "x");
    if (buttons.btn2PosY == 0) buttons.btn2PosY = attr(_layout, "cancelbtn", "y");
    // Positions the caller supplied are cut to whole units too: 12.7 becomes 12.
    buttons.btn1PosX = std::trunc(buttons.btn1PosX);
    buttons.btn1PosY = std::trunc(buttons.btn1PosY);
    buttons.btn2PosX = std::trunc(buttons.btn2PosX);
    buttons.btn2PosY = std::trunc(buttons.btn2PosY);
}

void GenericPopup::addBackground() {
    _background = addChild(IterativeAssetManager::getInstance().getImage(BACKGROUND_TEXTURE));
}

// The header is always bold and black; of the message's font settings it follows only the header
// size.
void GenericPopup::addHeader(const PopupMessage& message) {
    auto& fonts = Fonts::getInstance();
    _header = addChild(std::make_shared<rt::TextField>(1, 1, message.headerText, fonts.fontBold,
                                                       message.headerFontSize, fonts.colorBlack, true));
    _header->setAutoSize(rt::AutoSize::Both);
    _header->setPosition(message.headerTextX, message.headerTextY);
}

// With a background 400 wide and the body at x 30, 340 is left. At x 200 or beyond nothing is
// left, and the 0 returned tells addBody not to wrap.
double GenericPopup::bodyWidthLimit(double bodyX) const {
    const double room = (_background ? _background->width() : 0) - 2 * bodyX;
    return room > 0 ? room : 0;
}

void GenericPopup::addBody(const PopupMessage& message) {
    _body = addChild(std::make_shared<rt::TextField>(1, 1, message.bodyText, message.fontName,
                                                     message.fontSize, message.fontColour, true));
    _body->setAutoSize(rt::AutoSize::Both);
    // A body too long for one line inside the popup wraps within it instead of spilling out.
    const double limit = bodyWidthLimit(message.bodyTextX);
    // The field was first sized to its unwrapped text, so its width here is what that text needs.
    // Only then is the width fixed and the height left to grow with the wrapped lines.
    if (limit > 0 && _body->width() > limit) {
        _body->setAutoSize(rt::AutoSize::Vertical);
        _body->setWidth(limit);
    }
    _body->setPosition(message.bodyTextX, message.bodyTextY);
}

void GenericPopup::addMessage(const PopupMessage& message) {
    _message = addChild(std::make_shared<rt::TextField>(1, 1, message.message, message.fontName,
                                                        message.fontSize, message.fontColour, true));
    _message->setAutoSize(rt::AutoSize::Both);
    const double w = _background ? _background->width() : 0;
    const double h = _background ? _background->height() : 0;
    // This places the field's top left corner, not its centre: on a 400 by 200 background it
    // starts at 100, 50.
    _message->setPosition(w / 4, h / 4);
}

void GenericPopup::addButtons(const PopupButtons& buttons) {
    auto& texts = TextHandler::getInstance();
    const bool hasLabel1 = isSet(buttons.label1);
    const bool hasLabel2 = isSet(buttons.label2);
    _okLabel = hasLabel1 ? *buttons.label1 : texts.getText(OK_LABEL_ID);
    // Only a first label without a second drops the Cancel button. A second label alone still
    // gives two buttons, with the default text on Ok.
    const bool oneButton = hasLabel1 && !hasLabel2;

    _ok = makeButton(OK_TEXTURE, OK_NAME, _okLabel);
    _ok->setPosition(buttons.btn1PosX * xScale(), buttons.btn1PosY * yScale());
    if (oneButton) {
        // A lone button takes its x from its own layout entry, overriding even an x from the
        // caller, but keeps the y set above.
        _ok->setX(attr(_layout, "onlyokbtn", "x") * xScale());
        return;
    }
    _cancelLabel = hasLabel2 ? *buttons.label2 : texts.getText(CANCEL_LABEL_ID);
    _cancel = makeButton(CANCEL_TEXTURE, CANCEL_NAME, _cancelLabel);
    _cancel->setPosition(buttons.btn2PosX * xScale(), buttons.btn2PosY * yScale());
}

std::shared_ptr<rt::Button> GenericPopup::makeButton(const std::string& texture, const std::string& name,
                                                     const std::string& label) {
    auto button =
        addChild(std::make_shared<rt::Button>(IterativeAssetManager::getInstance().getTexture(texture)));
    button->setName(name);
    PopupButtonCaption::apply(*button, label);
    // The last argument marks the listener as belonging to this popup, which is how
    // removeEventListenersOf finds it later.
    button->addEventListener(
        rt::Events::TRIGGERED, [this](rt::Event& e) { onButtonTriggered(e); }, this);
    return button;
}

// Clearing _callback during the call would destroy the function while it is still running, hence
// the local copy below.
void GenericPopup::onButtonTriggered(rt::Event& event) {
    if (event.currentTarget() != _ok.get() && event.currentTarget() != _cancel.get()) return;
    // A copy: the callback may clean the popup up.
    auto callback = _callback;
    if (callback) callback(event);
}

void GenericPopup::cleanUp() {
    if (_cleanedUp) return;
    // Set before anything is torn down, so a repeated call returns at once.
    _cleanedUp = true;
    _callback = nullptr;
    _buttons.reset();
    _layout = pugi::xml_node();
    if (_ok) _ok->removeEventListenersOf(this);
    if (_cancel) _cancel->removeEventListenersOf(this);
    // Each member is emptied before its object is disposed, so the getters never hand out a
    // disposed part.
    discard(std::exchange(_background, nullptr));
    discard(std::exchange(_header, nullptr));
    discard(std::exchange(_body, nullptr));
    discard(std::exchange(_message, nullptr));
    discard(std::exchange(_ok, nullptr));
    discard(std::exchange(_cancel, nullptr));
    // Takes whatever children are left, such as ones added from outside.
    removeChildren(0, -1, true);
}

// The popup's own parts go first, while the sprite that holds them is still intact.
void GenericPopup::dispose() {
    cleanUp();
    rt::Sprite::dispose();
}
