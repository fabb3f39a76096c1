/*
 * Keeps a stack of pop-ups, lowest first, in _entries and mirrors it in one layer sprite under the
 * root, where a modal pop-up's overlay sits just below it. layer() and addPopUp() go through
 * ensureLayer(), which looks the root up anew and moves the layer and the listeners when it has
 * changed. Additions to the root bring the layer back to the top, and stage resizes place overlays
 * and centred pop-ups again. An entry leaves through forget(), whether removePopUp() asks for it
 * or the pop-up's own removal event does.
 */
#include "ui/PopUpManager.h"

#include <algorithm>

#include "display/DisplayRoot.h"
#include "display/Events.h"
#include "display/Stage.h"
#include "ui/Toolkit.h"

namespace rt {

PopUpManager& PopUpManager::instance() {
    static PopUpManager manager;
    return manager;
}

PopUpManager::PopUpManager() = default;

PopUpManager::~PopUpManager() {
    // These listeners capture this manager, and the pop-ups may outlive it.
    for (auto& entry : _entries) entry.popUp->removeEventListener(entry.removedListener);
    detach();
}

void PopUpManager::setRoot(std::shared_ptr<DisplayObjectContainer> root) {
    _explicitRoot = root;
    _hasExplicitRoot = root != nullptr;
    ensureLayer();
}

std::shared_ptr<DisplayObjectContainer> PopUpManager::resolveRoot() const {
    // An explicit root that has been destroyed gives null here, not the current stage; the flag
    // tells that case from no root set.
    if (_hasExplicitRoot) return _explicitRoot.lock();
    DisplayRoot* current = DisplayRoot::current();
    return current ? current->stage() : nullptr;
}

std::shared_ptr<DisplayObjectContainer> PopUpManager::root() const {
    return resolveRoot();
}

DisplayObjectContainer* PopUpManager::layer() {
    return ensureLayer() ? _layer.get() : nullptr;
}

void PopUpManager::setOverlayFactory(OverlayFactory factory) {
    _overlayFactory = std::move(factory);
}

bool PopUpManager::ensureLayer() {
    auto root = resolveRoot();
    if (!root) {
        detach();
        return false;
    }
    if (_attachedRoot.lock() != root) attachTo(root);
    if (_layer->parent() != root.get()) root->addChild(_layer);
    return true;
}

void PopUpManager::attachTo(const std::shared_ptr<DisplayObjectContainer>& root) {
    detach();
    if (!_layer) {
        _layer = std::make_shared<Sprite>();
        _layer->setName(LAYER_NAME);
    }
    _attachedRoot = root;
    root->addEventListener(
        Events::ADDED, [this](Event& e) { onRootAdded(e); }, this);
    Stage* stage = root->stage();
    auto heldStage = stage ? stage->weak_from_this().lock() : nullptr;
    if (heldStage) {
        heldStage->addEventListener(
            Events::RESIZE, [this](Event&) { onStageResize(); }, this);
        _watchedStage = heldStage;
    }
    root->addChild(_layer);
}

void PopUpManager::detach() {
    if (auto old = _attachedRoot.lock()) old->removeEventListenersOf(this);
    if (auto stage = _watchedStage.lock()) stage->removeEventListenersOf(this);
    _attachedRoot.reset();
    _watchedStage.reset();
}

void PopUpManager::onRootAdded(Event& e) {
    auto root = _attachedRoot.lock();
    auto* added = dynamic_cast<DisplayObject*>(e.target());
    if (!root || !added || added == _layer.get() || added->parent() != root.get()) return;
    if (_layer->parent() == root.get()) root->setChildIndex(_layer.get(), root->numChildren() - 1);
}

void PopUpManager::onStageResize() {
    for (auto& entry : _entries) {
        if (entry.overlay) stretchOverStage(*entry.overlay);
        if (entry.centered) centerPopUp(entry.popUp.get());
    }
}

std::shared_ptr<DisplayObject> PopUpManager::makeOverlay(const OverlayFactory& custom) const {
    std::shared_ptr<DisplayObject> overlay;
    // A factory that is empty or returns null passes the turn to the next: this pop-up's own, then
    // the manager's, then the toolkit's.
    if (custom) overlay = custom();
    if (!overlay && _overlayFactory) overlay = _overlayFactory();
    if (!overlay) overlay = Toolkit::createPopUpOverlay();
    return overlay;
}

std::shared_ptr<DisplayObject> PopUpManager::addPopUp(std::shared_ptr<DisplayObject> popUp, bool isModal,
                                                      bool isCentered, OverlayFactory customOverlayFactory) {
    if (!popUp || !ensureLayer()) return nullptr;
    // Drops the old entry and overlay, so that the pop-up is listed once and takes the new modal
    // and centring settings.
    if (isPopUp(popUp.get())) removePopUp(popUp.get());
    Entry entry{popUp, nullptr, isCentered, 0};
    if (isModal) {
        entry.overlay = makeOverlay(customOverlayFactory);
        entry.overlay->setTouchable(true);
        _layer->addChild(entry.overlay);
        stretchOverStage(*entry.overlay);
    }
    _layer->addChild(popUp);
    // The listener captures a raw pointer; a shared one, stored in the pop-up's own listener,
    // would make the pop-up own itself.
    DisplayObject* raw = popUp.get();
    entry.removedListener = popUp->addEventListener(
        Events::REMOVED,
        [this, raw](Event& e) {
            if (e.target() == raw) forget(raw, true);
        },
        this);
    _entries.push_back(entry);
    if (isCentered) centerPopUp(raw);
    // Typing must not reach a text field that the modal overlay now covers.
    Stage* stage = _layer->stage();
    DisplayObject* focus = stage ? stage->focus() : nullptr;
    auto* container = dynamic_cast<DisplayObjectContainer*>(raw);
    bool focusInside = focus == raw || (container && container->contains(focus));
    if (isModal && focus && !focusInside) stage->setFocus(nullptr);
    return popUp;
}

void PopUpManager::forget(const DisplayObject* popUp, bool disposeOverlay) {
    auto it = std::find_if(_entries.begin(), _entries.end(),
                           [popUp](const Entry& e) { return e.popUp.get() == popUp; });
    if (it == _entries.end()) return;
    // The copy keeps the pop-up and overlay alive after the erase, which comes before the
    // overlay's removal so that a nested call finds no entry.
    Entry entry = *it;
    _entries.erase(it);
    entry.popUp->removeEventListener(entry.removedListener);
    if (entry.overlay) entry.overlay->removeFromParent(disposeOverlay);
}

bool PopUpManager::removePopUp(DisplayObject* popUp, bool dispose) {
    if (!isPopUp(popUp)) return false;
    // Keeps the object alive when the entry and the parent let go of it. forget() runs before the
    // removal because it takes off the listener that would otherwise call it a second time.
    auto hold = popUp->weak_from_this().lock();
    forget(popUp, true);
    popUp->removeFromParent(dispose);
    return true;
}

void PopUpManager::removeAllPopUps(bool dispose) {
    // Works on a copy because removePopUp() erases from _entries; a pop-up that a listener has
    // removed meanwhile is refused there.
    auto entries = _entries;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) removePopUp(it->popUp.get(), dispose);
}

bool PopUpManager::isPopUp(const DisplayObject* popUp) const {
    return popUp && std::any_of(_entries.begin(), _entries.end(),
                                [popUp](const Entry& e) { return e.popUp.get() == popUp; });
}

bool PopUpManager::isTopLevelPopUp(const DisplayObject* popUp) const {
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
        // Tested before the overlay, so a modal pop-up's own overlay does not count against it:
        // with A, modal B and C from the bottom up, B and C give true and A false.
        if (it->popUp.get() == popUp) return true;
        if (it->overlay) return false;
    }
    return false;
}

DisplayObject* PopUpManager::overlayOf(const DisplayObject* popUp) const {
    for (const auto& e : _entries) {
        if (e.popUp.get() == popUp) return e.overlay.get();
    }
    return nullptr;
}

void PopUpManager::stretchOverStage(DisplayObject& overlay) {
    Stage* stage = overlay.stage();
    DisplayObjectContainer* parent = overlay.parent();
    if (!stage || !parent) return;
    // The corners are converted because the parent's coordinates may be scaled: under a root
    // scaled by 2, a stage of 800 by 600 gives an overlay of 400 by 300.
    Point topLeft = parent->globalToLocal({0, 0});
    Point bottomRight = parent->globalToLocal({stage->stageWidth(), stage->stageHeight()});
    overlay.setPosition(topLeft.x, topLeft.y);
    overlay.setWidth(bottomRight.x - topLeft.x);
    overlay.setHeight(bottomRight.y - topLeft.y);
}

void PopUpManager::centerPopUp(DisplayObject* popUp) {
    if (!popUp) return;
    Stage* stage = popUp->stage();
    DisplayObjectContainer* parent = popUp->parent();
    if (!stage || !parent) return;
    Point topLeft = parent->globalToLocal({0, 0});
    Point bottomRight = parent->globalToLocal({stage->stageWidth(), stage->stageHeight()});
    Rectangle b = popUp->getBounds(parent);
    double cx = topLeft.x + (bottomRight.x - topLeft.x - b.width) / 2;
    double cy = topLeft.y + (bottomRight.y - topLeft.y - b.height) / 2;
    // Moves by the difference between wanted and present bounds, as x need not be the bounds' left
    // edge. With a stage 800 wide, x at 0 and bounds 100 wide starting at -50, cx is 350 and x
    // becomes 400.
    popUp->setPosition(popUp->x() + cx - b.x, popUp->y() + cy - b.y);
}

}  // namespace rt
