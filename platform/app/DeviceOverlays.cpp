#include "app/DeviceOverlays.h"

#include "device/DeviceServices.h"
#include "display/Events.h"
#include "display/Quad.h"
#include "display/Sprite.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "display/TouchEvent.h"

namespace rt {

namespace {
constexpr std::uint32_t SHEET_COLOR = 0x101820;
constexpr std::uint32_t BANNER_COLOR = 0x2E6B4F;
constexpr std::uint32_t CLOSE_COLOR = 0x000000;
constexpr std::uint32_t TEXT_COLOR = 0xFFFFFF;
}  // namespace

DeviceOverlays::DeviceOverlays(Stage& stage, DeviceServices& services) : _stage(stage), _services(services) {
    _layer = std::make_shared<Sprite>();
    _layer->setName(LAYER_NAME);
    _services.ads().setOverlayHook([this](bool visible) { showInterstitial(visible); });
}

DeviceOverlays::~DeviceOverlays() {
    _services.ads().setOverlayHook(nullptr);
    if (_frameListener) _layer->removeEventListener(_frameListener);
    _layer->removeFromParent();
    if (_interstitial) _interstitial->removeEventListenersOf(this);
}

DisplayObject* DeviceOverlays::interstitial() const {
    return _interstitial && _interstitial->parent() ? _interstitial.get() : nullptr;
}

void DeviceOverlays::showInterstitial(bool visible) {
    if (!visible) {
        if (_interstitial) _interstitial->removeFromParent();
        if (_frameListener) _layer->removeEventListener(_frameListener);
        _frameListener = 0;
        _layer->removeFromParent();
        return;
    }
    // Built anew for each show: the stage may have changed size since the last one.
    if (_interstitial) _interstitial->removeEventListenersOf(this);
    _interstitial = buildInterstitial();
    _layer->addChild(_interstitial);
    _stage.addChild(_layer);
    if (!_frameListener) {
        _frameListener = _layer->addEventListener(
            Events::ENTER_FRAME, [this](Event&) { keepOnTop(); }, this);
    }
}

std::shared_ptr<Sprite> DeviceOverlays::buildInterstitial() {
    const double w = _stage.stageWidth();
    const double h = _stage.stageHeight();
    auto sheet = std::make_shared<Sprite>();
    sheet->setName(INTERSTITIAL_NAME);
    // Takes every touch: nothing of the game beneath reacts while the ad is up.
    sheet->addChild(std::make_shared<Quad>(w, h, SHEET_COLOR));

    auto banner = std::make_shared<Quad>(w * 0.8, h * 0.3, BANNER_COLOR);
    banner->setX(w * 0.1);
    banner->setY(h * 0.35);
    sheet->addChild(banner);

    auto title =
        std::make_shared<TextField>(w * 0.8, h * 0.1, "Advertisement", "Verdana", 28, TEXT_COLOR, true);
    title->setX(w * 0.1);
    title->setY(h * 0.4);
    title->setHAlign(HAlign::Center);
    sheet->addChild(title);
    auto unit =
        std::make_shared<TextField>(w * 0.8, h * 0.08, _services.ads().adUnitId(), "Verdana", 12, TEXT_COLOR);
    unit->setX(w * 0.1);
    unit->setY(h * 0.52);
    unit->setHAlign(HAlign::Center);
    sheet->addChild(unit);

    auto close = std::make_shared<Sprite>();
    close->setName(CLOSE_NAME);
    close->addChild(std::make_shared<Quad>(CLOSE_SIZE, CLOSE_SIZE, CLOSE_COLOR));
    auto cross = std::make_shared<TextField>(CLOSE_SIZE, CLOSE_SIZE, "X", "Verdana", 30, TEXT_COLOR, true);
    cross->setHAlign(HAlign::Center);
    cross->setVAlign(VAlign::Center);
    cross->setTouchable(false);
    close->addChild(cross);
    close->setX(w - CLOSE_SIZE - CLOSE_MARGIN);
    close->setY(CLOSE_MARGIN);
    close->addEventListener(Events::TOUCH, this, &DeviceOverlays::onCloseTouched);
    sheet->addChild(close);
    return sheet;
}

void DeviceOverlays::onCloseTouched(Event& event) {
    auto* touch = dynamic_cast<TouchEvent*>(&event);
    auto* target = dynamic_cast<DisplayObject*>(event.currentTarget());
    if (!touch || !touch->getTouch(target, TouchPhase::Ended)) return;
    _services.ads().closeInterstitial();
}

void DeviceOverlays::keepOnTop() {
    if (_layer->parent() != &_stage) return;
    const int top = _stage.numChildren() - 1;
    if (_stage.getChildIndex(_layer.get()) != top) _stage.setChildIndex(_layer.get(), top);
}

}  // namespace rt
