/*
 * Draws the phone's own screens (advert, sign-in, share, mail, tweet and purchase sheets) over the
 * game and passes the player's answer back to the service that asked. A service raises its hook, a
 * build method makes a new sheet from the stage size and the service's data, and showSheet() puts
 * it in that service's slot on one shared layer. A touch on a control only sends an answer to the
 * service; the handlers never remove a sheet themselves, which happens when the hook is called
 * again with false or null. The layer is on the stage only while it holds a sheet, and a frame
 * listener keeps it topmost for that time.
 */
#include "app/DeviceOverlays.h"

#include "device/DeviceServices.h"
#include "display/Events.h"
#include "display/Quad.h"
#include "display/Sprite.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "display/TouchEvent.h"

#include <algorithm>

namespace rt {

namespace {
constexpr std::uint32_t SHEET_COLOR = 0x101820;
constexpr std::uint32_t BANNER_COLOR = 0x2E6B4F;
constexpr std::uint32_t CLOSE_COLOR = 0x000000;
constexpr std::uint32_t TEXT_COLOR = 0xFFFFFF;
constexpr std::uint32_t DIM_COLOR = 0x000000;
constexpr std::uint32_t PANEL_COLOR = 0xF2F2F5;
constexpr std::uint32_t SOCIAL_COLOR = 0x3B5998;
// Also works as a marker: addSheetButton() compares a button's colour with this one to choose dark
// text, so another button given this colour gets dark text too.
constexpr std::uint32_t CANCEL_COLOR = 0xDADDE3;
constexpr std::uint32_t DARK_TEXT_COLOR = 0x1C1E21;
constexpr std::uint32_t STORE_COLOR = 0x01875F;
constexpr std::uint32_t MUTED_TEXT_COLOR = 0x5F6368;
// The top and bottom pairs are the two ends of the vertical gradients in the sample advert's
// picture.
constexpr std::uint32_t AD_SKY_TOP = 0x3A2A6B;
constexpr std::uint32_t AD_SKY_BOTTOM = 0xF28C48;
constexpr std::uint32_t AD_SEA_TOP = 0x2A5C8A;
constexpr std::uint32_t AD_SEA_BOTTOM = 0x10233F;
constexpr std::uint32_t AD_SUN_COLOR = 0xFFD27A;
constexpr std::uint32_t AD_BADGE_COLOR = 0xF2C230;
// The design width and height the sheets are drawn for; larger screens scale them, as a phone's
// density scales its own screens.
constexpr double DESIGN_WIDTH = 480;
constexpr double DESIGN_HEIGHT = 800;
}  // namespace

// Stage pixels for one point of the design. The smaller ratio wins, so that scaled sizes fit both
// ways: a 960 x 1280 stage gives min(2.0, 1.6) = 1.6, and a 15 point text becomes 24 pixels. A
// stage without a size gives 1.0, which keeps text and control sizes above zero.
double DeviceOverlays::unit() const {
    const double factor = std::min(_stage.stageWidth() / DESIGN_WIDTH, _stage.stageHeight() / DESIGN_HEIGHT);
    return factor > 0 ? factor : 1.0;
}

// The layer is made here but stays off the stage until the first sheet. The hooks capture this, so
// the object must not outlive its registration with the services; the destructor clears all four.
DeviceOverlays::DeviceOverlays(Stage& stage, DeviceServices& services) : _stage(stage), _services(services) {
    _layer = std::make_shared<Sprite>();
    _layer->setName(LAYER_NAME);
    _services.ads().setOverlayHook([this](bool visible) { showInterstitial(visible); });
    _services.social().setSignInSheetHook([this](bool visible) { showSignIn(visible); });
    // One hook serves the share, mail and tweet sheets: a request opens the sheet of its kind,
    // null closes whichever is open.
    _services.social().setSheetsHook([this](const SocialNetwork::Request* open) { showShareSheet(open); });
    _services.store().setSheetHook([this](bool visible) { showPurchase(visible); });
}

DeviceOverlays::~DeviceOverlays() {
    // The hooks go first, so that no service can call into an object that is being taken apart.
    _services.ads().setOverlayHook(nullptr);
    _services.social().setSignInSheetHook(nullptr);
    _services.social().setSheetsHook(nullptr);
    _services.store().setSheetHook(nullptr);
    // The frame listener also captures this, and the layer is shared, so the listener is removed
    // explicitly and not left to the layer's own end.
    if (_frameListener) _layer->removeEventListener(_frameListener);
    _layer->removeFromParent();
    if (_interstitial) _interstitial->removeEventListenersOf(this);
    if (_signIn) _signIn->removeEventListenersOf(this);
    if (_share) _share->removeEventListenersOf(this);
    if (_purchase) _purchase->removeEventListenersOf(this);
}

DisplayObject* DeviceOverlays::interstitial() const {
    // A sheet counts as up only while it has a parent; one that is still in its slot but was taken
    // off the layer is reported as null. The other three getters follow the same rule.
    return _interstitial && _interstitial->parent() ? _interstitial.get() : nullptr;
}

DisplayObject* DeviceOverlays::signInSheet() const {
    return _signIn && _signIn->parent() ? _signIn.get() : nullptr;
}

void DeviceOverlays::showLayer() {
    _stage.addChild(_layer);
    // The pop-up layer moves itself above whatever joins the stage; the device's screens go back on
    // top at once, not a frame later, so that no touch of that frame reaches a pop-up beneath.
    keepOnTop();
    // Zero means no listener is registered. Without this test a second sheet opened over the first
    // would add a second listener, and hideLayerWhenEmpty() would remove just the last one.
    if (!_frameListener) {
        _frameListener = _layer->addEventListener(
            Events::ENTER_FRAME, [this](Event&) { keepOnTop(); }, this);
    }
}

void DeviceOverlays::hideLayerWhenEmpty() {
    // Sheets of different services can be up together, so closing one must leave the layer in
    // place for the others.
    if (_layer->numChildren() > 0) return;
    if (_frameListener) _layer->removeEventListener(_frameListener);
    // Back to zero, or the next showLayer() would take the listener as still registered and the
    // layer would no longer be kept on top.
    _frameListener = 0;
    _layer->removeFromParent();
}

// The one way a sheet enters or leaves its slot. The old sheet is detached before the slot is
// overwritten, since afterwards nothing here could reach it to take it off the layer. When one
// sheet replaces another the layer stays on the stage; only a null sheet leads to the check for an
// empty layer.
void DeviceOverlays::showSheet(std::shared_ptr<Sprite>& slot, std::shared_ptr<Sprite> sheet) {
    if (slot) {
        slot->removeEventListenersOf(this);
        slot->removeFromParent();
    }
    slot = std::move(sheet);
    if (!slot) {
        hideLayerWhenEmpty();
        return;
    }
    // The newest sheet becomes the last child of the layer, so it covers a sheet of another
    // service that is still up.
    _layer->addChild(slot);
    showLayer();
}

void DeviceOverlays::showInterstitial(bool visible) {
    // Built anew for each show: the stage may have changed size since the last one.
    showSheet(_interstitial, visible ? buildInterstitial() : nullptr);
}

void DeviceOverlays::showSignIn(bool visible) {
    showSheet(_signIn, visible ? buildSignIn() : nullptr);
}

DisplayObject* DeviceOverlays::shareSheet() const {
    return _share && _share->parent() ? _share.get() : nullptr;
}

void DeviceOverlays::showShareSheet(const SocialNetwork::Request* request) {
    // The request is read only during this call: the sheet gets texts built from it, and the
    // pointer is not kept.
    showSheet(_share, request ? buildShareSheet(*request) : nullptr);
}

std::shared_ptr<Sprite> DeviceOverlays::buildShareSheet(const SocialNetwork::Request& request) {
    const double w = _stage.stageWidth();
    const double h = _stage.stageHeight();
    // A parameter missing from the request reads as empty text, so the sheet still opens with a
    // blank in its place.
    const auto param = [&request](const char* key) {
        auto found = request.params.find(key);
        return found == request.params.end() ? std::string() : found->second;
    };
    // These defaults are those of the plain share sheet. Mail and tweet replace them, and a kind
    // that is neither is shown as a share, with subject and message as its text.
    std::string name = SHARE_SHEET_NAME, title = "Share", body, send = "Share";
    std::string doneResult = "shared";
    if (request.kind == "mail") {
        name = MAIL_SHEET_NAME;
        title = "New Message";
        body = "To: " + param("recipients") + "\nSubject: " + param("subject") + "\n\n" + param("body");
        send = "Send";
        doneResult = "sent";
    } else if (request.kind == "tweet") {
        name = TWEET_SHEET_NAME;
        title = "Tweet";
        body = param("text");
        send = "Post";
        doneResult = "finished";
    } else {
        body = param("subject") + "\n\n" + param("message");
    }

    // The parts are fractions of the stage height. On an 800 pixel stage the panel starts at 400,
    // the text runs from 464 to 640, the send button from 656 to 716 and the cancel button from
    // 728 to 788.
    const double top = h * 0.5;
    auto sheet = sheetBase(name, top, title, PANEL_COLOR, DARK_TEXT_COLOR);
    auto text = std::make_shared<TextField>(w * 0.9, h * 0.22, body, "Verdana", 15 * unit(), DARK_TEXT_COLOR);
    text->setX(w * 0.05);
    text->setY(top + h * 0.08);
    text->setHAlign(HAlign::Left);
    text->setVAlign(VAlign::Top);
    sheet->addChild(text);
    // Kept in a member because the touch handler sees just the control, not the request. Each kind
    // has its own word for success (shared, sent or finished), and the next sheet built overwrites
    // it.
    _shareDoneResult = doneResult;
    addSheetButton(*sheet, SHEET_SEND_NAME, send, SOCIAL_COLOR, top + h * 0.32,
                   &DeviceOverlays::onShareTouched);
    addSheetButton(*sheet, SHEET_CANCEL_NAME, "Cancel", CANCEL_COLOR, top + h * 0.41,
                   &DeviceOverlays::onShareTouched);
    return sheet;
}

// Adds a button 80% of the stage wide and centred by its 10% left offset. The handler receives
// every touch phase, and since two buttons of a sheet share one handler, the name set here is what
// tells them apart.
void DeviceOverlays::addSheetButton(Sprite& sheet, const char* name, const std::string& label,
                                    std::uint32_t color, double y, void (DeviceOverlays::*handler)(Event&)) {
    const double w = _stage.stageWidth();
    const double h = _stage.stageHeight();
    auto button = std::make_shared<Sprite>();
    button->setName(name);
    button->addChild(std::make_shared<Quad>(w * 0.8, h * 0.075, color));
    auto text = std::make_shared<TextField>(w * 0.8, h * 0.075, label, "Verdana", 20 * unit(),
                                            color == CANCEL_COLOR ? DARK_TEXT_COLOR : TEXT_COLOR, true);
    text->setHAlign(HAlign::Center);
    text->setVAlign(VAlign::Center);
    // The label lies over the coloured quad and would otherwise take the touch; with it out of the
    // way the quad is what gets hit.
    text->setTouchable(false);
    button->addChild(text);
    button->setX(w * 0.1);
    button->setY(y);
    button->addEventListener(Events::TOUCH, this, handler);
    sheet.addChild(button);
}

// Children are drawn in the order they are added: the dimming first, then the panel, the title bar
// and the title. Callers add their own content afterwards, which puts it above all of these. A
// header in PANEL_COLOR leaves no visible bar, just the title.
std::shared_ptr<Sprite> DeviceOverlays::sheetBase(const std::string& name, double top,
                                                  const std::string& title, std::uint32_t headerColor,
                                                  std::uint32_t titleColor) {
    const double w = _stage.stageWidth();
    const double h = _stage.stageHeight();
    auto sheet = std::make_shared<Sprite>();
    sheet->setName(name);
    // The dimmed game beneath takes no touch while the sheet is up.
    auto dim = std::make_shared<Quad>(w, h, DIM_COLOR);
    dim->setAlpha(0.6);
    sheet->addChild(dim);
    // The panel reaches from top to the lower edge: with top at 480 on an 800 pixel stage it is
    // 320 high.
    sheet->addChild(std::make_shared<Quad>(w, h - top, PANEL_COLOR))->setY(top);
    sheet->addChild(std::make_shared<Quad>(w, h * 0.07, headerColor))->setY(top);
    auto header = std::make_shared<TextField>(w, h * 0.07, title, "Verdana", 24 * unit(), titleColor, true);
    header->setY(top);
    header->setHAlign(HAlign::Center);
    header->setVAlign(VAlign::Center);
    sheet->addChild(header);
    return sheet;
}

// Filters the touch events of a control down to the release, so pressing and moving give null and
// one tap gives one answer. It uses currentTarget(), the button that holds the listener and the
// name, and not the child that was hit.
DisplayObject* DeviceOverlays::endedTouchTarget(Event& event) {
    auto* touch = dynamic_cast<TouchEvent*>(&event);
    auto* target = dynamic_cast<DisplayObject*>(event.currentTarget());
    if (!touch || !target || !touch->getTouch(target, TouchPhase::Ended)) return nullptr;
    return target;
}

void DeviceOverlays::onShareTouched(Event& event) {
    auto* target = endedTouchTarget(event);
    if (!target) return;
    // The cancel word differs between services: this one is answered "cancelled", while sign-in
    // and purchase are answered "cancel".
    _services.social().answerSheet(target->name() == SHEET_SEND_NAME ? _shareDoneResult : "cancelled");
}

std::shared_ptr<Sprite> DeviceOverlays::buildSignIn() {
    const double w = _stage.stageWidth();
    const double h = _stage.stageHeight();
    const double top = h * 0.58;
    auto sheet = sheetBase(SIGN_IN_NAME, top, "Sign in", SOCIAL_COLOR, TEXT_COLOR);

    const auto& profile = _services.social().config().profile;
    // The full name is preferred, and the first name stands in when it is empty. The profile is
    // read at each showing, so the button follows the configuration of that moment.
    const std::string who = profile.name.empty() ? profile.firstName : profile.name;
    auto ask = std::make_shared<TextField>(w * 0.9, h * 0.1,
                                           "Harrow Club asks for your public profile, birthday and photos.",
                                           "Verdana", 16 * unit(), DARK_TEXT_COLOR);
    ask->setX(w * 0.05);
    ask->setY(top + h * 0.08);
    ask->setHAlign(HAlign::Center);
    sheet->addChild(ask);

    addSheetButton(*sheet, SIGN_IN_ACCEPT_NAME, "Continue as " + who, SOCIAL_COLOR, top + h * 0.2,
                   &DeviceOverlays::onSignInTouched);
    addSheetButton(*sheet, SIGN_IN_CANCEL_NAME, "Cancel", CANCEL_COLOR, top + h * 0.3,
                   &DeviceOverlays::onSignInTouched);
    return sheet;
}

void DeviceOverlays::onSignInTouched(Event& event) {
    auto* target = endedTouchTarget(event);
    if (!target) return;
    // Anything but the accept button counts as cancel, so a further button on this sheet would
    // need its own case here.
    _services.social().answerSignIn(target->name() == SIGN_IN_ACCEPT_NAME ? "success" : "cancel");
}

DisplayObject* DeviceOverlays::purchaseSheet() const {
    return _purchase && _purchase->parent() ? _purchase.get() : nullptr;
}

void DeviceOverlays::showPurchase(bool visible) {
    showSheet(_purchase, visible ? buildPurchase() : nullptr);
}

std::shared_ptr<Sprite> DeviceOverlays::buildPurchase() {
    const double w = _stage.stageWidth();
    const double h = _stage.stageHeight();
    auto& store = _services.store();
    // The hook carries no product, so the store must already have its sheetProduct() set when it
    // asks for the sheet.
    const auto listing = store.listingFor(store.sheetProduct());
    const double top = h * 0.6;
    auto sheet = sheetBase(PURCHASE_SHEET_NAME, top, "Store", PANEL_COLOR, STORE_COLOR);
    auto title = std::make_shared<TextField>(w * 0.6, h * 0.06, listing.title, "Verdana", 22 * unit(),
                                             DARK_TEXT_COLOR, true);
    // Title and price share one row: the title spans 5% to 65% of the width and the price 65% to
    // 95%, aligned right, so the two boxes do not overlap.
    title->setPosition(w * 0.05, top + h * 0.07);
    title->setHAlign(HAlign::Left);
    title->setVAlign(VAlign::Center);
    sheet->addChild(title);
    auto price = std::make_shared<TextField>(w * 0.3, h * 0.06, listing.price, "Verdana", 22 * unit(),
                                             DARK_TEXT_COLOR, true);
    price->setPosition(w * 0.65, top + h * 0.07);
    price->setHAlign(HAlign::Right);
    price->setVAlign(VAlign::Center);
    sheet->addChild(price);
    auto app = std::make_shared<TextField>(w * 0.9, h * 0.04, "Harrow Club", "Verdana", 15 * unit(),
                                           MUTED_TEXT_COLOR);
    app->setPosition(w * 0.05, top + h * 0.13);
    sheet->addChild(app);
    addSheetButton(*sheet, PURCHASE_BUY_NAME, "Buy", STORE_COLOR, top + h * 0.19,
                   &DeviceOverlays::onPurchaseTouched);
    addSheetButton(*sheet, PURCHASE_CANCEL_NAME, "Cancel", CANCEL_COLOR, top + h * 0.29,
                   &DeviceOverlays::onPurchaseTouched);
    return sheet;
}

void DeviceOverlays::onPurchaseTouched(Event& event) {
    auto* target = endedTouchTarget(event);
    if (!target) return;
    _services.store().answerSheet(target->name() == PURCHASE_BUY_NAME ? "buy" : "cancel");
}

// Does not use sheetBase(): the advert's backdrop is opaque and covers the whole stage, with no
// dimmed game or title bar.
std::shared_ptr<Sprite> DeviceOverlays::buildInterstitial() {
    const double w = _stage.stageWidth();
    const double h = _stage.stageHeight();
    const double u = unit();
    auto sheet = std::make_shared<Sprite>();
    sheet->setName(INTERSTITIAL_NAME);
    // Takes every touch: nothing of the game beneath reacts while the ad is up.
    sheet->addChild(std::make_shared<Quad>(w, h, SHEET_COLOR));
    sheet->addChild(buildSampleAdvert(w * 0.08, h * 0.14, w * 0.84, h * 0.7));

    auto close = std::make_shared<Sprite>();
    close->setName(CLOSE_NAME);
    const double closeSide = CLOSE_SIZE * u;
    close->addChild(std::make_shared<Quad>(closeSide, closeSide, CLOSE_COLOR));
    auto cross = std::make_shared<TextField>(closeSide, closeSide, "X", "Verdana", 30 * u, TEXT_COLOR, true);
    cross->setHAlign(HAlign::Center);
    cross->setVAlign(VAlign::Center);
    cross->setTouchable(false);
    close->addChild(cross);
    // Measured from the right edge: on a 480 x 800 stage the control's left side is at 480 - 56 -
    // 16 = 408. It ends at 72 from the top, above the advert, which starts at 112.
    close->setX(w - closeSide - CLOSE_MARGIN * u);
    close->setY(CLOSE_MARGIN * u);
    close->addEventListener(Events::TOUCH, this, &DeviceOverlays::onCloseTouched);
    // Added after the advert so that the control lies above it on any stage shape.
    sheet->addChild(close);
    return sheet;
}

// Everything inside is placed relative to the panel's own corner, as x and y go to the sprite as a
// whole. The picture, texts and button scale with w and h, while the marks and font sizes follow
// unit().
std::shared_ptr<Sprite> DeviceOverlays::buildSampleAdvert(double x, double y, double w, double h) {
    const double u = unit();
    auto ad = std::make_shared<Sprite>();
    ad->setPosition(x, y);
    // The advert is only a picture: a tap on "Book now" falls through to the sheet's backdrop,
    // which has no listener.
    ad->setTouchable(false);
    ad->addChild(std::make_shared<Quad>(w, h, PANEL_COLOR));

    // The picture: an evening sky over the sea, as a travel advert shows it.
    const double pictureH = h * 0.5;
    auto sky = std::make_shared<Quad>(w, pictureH * 0.7, AD_SKY_TOP);
    // Vertices 2 and 3 are the lower corners; the upper two keep the colour given to the
    // constructor, which makes the gradient.
    sky->setVertexColor(2, AD_SKY_BOTTOM);
    sky->setVertexColor(3, AD_SKY_BOTTOM);
    ad->addChild(sky);
    auto sea = std::make_shared<Quad>(w, pictureH * 0.3, AD_SEA_TOP);
    sea->setVertexColor(2, AD_SEA_BOTTOM);
    sea->setVertexColor(3, AD_SEA_BOTTOM);
    sea->setY(pictureH * 0.7);
    ad->addChild(sea);
    auto sun = std::make_shared<Quad>(w * 0.16, pictureH * 0.06, AD_SUN_COLOR);
    // Centred, as 0.42 plus half of 0.16 is 0.5, and resting on the horizon, as 0.64 plus 0.06 is
    // the 0.7 where the sea begins.
    sun->setPosition(w * 0.42, pictureH * 0.64);
    ad->addChild(sun);

    // The network's marks: what sits here is an advert, and one for testing.
    auto badge = std::make_shared<Quad>(34 * u, 22 * u, AD_BADGE_COLOR);
    badge->setPosition(8 * u, 8 * u);
    ad->addChild(badge);
    auto badgeText =
        std::make_shared<TextField>(34 * u, 22 * u, "Ad", "Verdana", 13 * u, DARK_TEXT_COLOR, true);
    badgeText->setPosition(8 * u, 8 * u);
    ad->addChild(badgeText);
    auto test = std::make_shared<TextField>(w * 0.5, 22 * u, "Test ad", "Verdana", 13 * u, TEXT_COLOR, true);
    // The box is half the panel wide and moved left by 8 points, so its right-aligned text ends 8
    // points from the edge, matching the badge on the left.
    test->setPosition(w * 0.5 - 8 * u, 8 * u);
    test->setHAlign(HAlign::Right);
    ad->addChild(test);

    auto headline = std::make_shared<TextField>(w * 0.9, h * 0.1, "Sunset Express", "Verdana", 28 * u,
                                                DARK_TEXT_COLOR, true);
    headline->setPosition(w * 0.05, pictureH + h * 0.04);
    ad->addChild(headline);
    auto pitch = std::make_shared<TextField>(w * 0.9, h * 0.14,
                                             "A night train to the coast. Sleeper cabins from $49, breakfast "
                                             "by the sea.",
                                             "Verdana", 16 * u, MUTED_TEXT_COLOR);
    pitch->setPosition(w * 0.05, pictureH + h * 0.14);
    ad->addChild(pitch);

    const double buttonW = w * 0.8, buttonH = h * 0.11;
    auto action = std::make_shared<Quad>(buttonW, buttonH, STORE_COLOR);
    // Leaves 5% of the panel below the button: with h at 560 it is 61.6 high and starts at 470.4.
    action->setPosition((w - buttonW) / 2, h - buttonH - h * 0.05);
    ad->addChild(action);
    auto actionText =
        std::make_shared<TextField>(buttonW, buttonH, "Book now", "Verdana", 22 * u, TEXT_COLOR, true);
    actionText->setPosition(action->x(), action->y());
    ad->addChild(actionText);
    return ad;
}

void DeviceOverlays::onCloseTouched(Event& event) {
    auto* touch = dynamic_cast<TouchEvent*>(&event);
    auto* target = dynamic_cast<DisplayObject*>(event.currentTarget());
    if (!touch || !touch->getTouch(target, TouchPhase::Ended)) return;
    // Closing goes through the ads service, so its own state and the sheet change together.
    _services.ads().closeInterstitial();
}

void DeviceOverlays::keepOnTop() {
    // The layer may be off the stage when this runs, and then it has no index there to change.
    if (_layer->parent() != &_stage) return;
    const int top = _stage.numChildren() - 1;
    // The order is touched only when something else is last, since this runs every frame while a
    // sheet is up.
    if (_stage.getChildIndex(_layer.get()) != top) _stage.setChildIndex(_layer.get(), top);
}

}  // namespace rt
