/*
 * Keeps one current screen and a list of stacked views as children of a root container, and turns
 * the root's ADDED and REMOVED events into view hooks. setScreen and stackView only change the
 * children; the listeners then look up the screen id and run its hooks. Hooks and factories may
 * navigate again, so setScreen compares a generation counter after such steps. Views taken off are
 * released by a task posted to the loop.
 */
#include "mvc/ViewManager.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/Guard.h"
#include "core/Loop.h"
#include "core/Trace.h"
#include "display/Events.h"
#include "mvc/View.h"

namespace rt {
namespace {

Loop& loopOrCurrent(Loop* loop) {
    if (!loop) loop = Loop::current();
    if (!loop) throw std::invalid_argument("ViewManager: no loop to release screens on");
    return *loop;
}

}  // namespace

ViewManager::ViewManager(std::shared_ptr<DisplayObjectContainer> root, ScreenRegistry screens, Loop* loop)
    : _root(std::move(root)), _screens(std::move(screens)), _loop(loopOrCurrent(loop)) {
    if (!_root) throw std::invalid_argument("ViewManager: no root");
    _addedListener = _root->addEventListener(
        Events::ADDED, [this](Event& e) { onRootChildAdded(e); }, this);
    _removedListener = _root->addEventListener(
        Events::REMOVED, [this](Event& e) { onRootChildRemoved(e); }, this);
}

ViewManager::~ViewManager() {
    // Both listeners capture this, so they must go before the manager does.
    _root->removeEventListener(_addedListener);
    _root->removeEventListener(_removedListener);
}

bool ViewManager::setScreen(const ScreenId& id, std::any param) {
    // An unknown id returns before the counter moves, so it does not cancel a navigation under
    // way.
    if (!_screens.has(id)) return false;
    auto keep = weak_from_this().lock();
    // A hook or a constructor may navigate again; the later navigation wins and this one stops.
    const auto generation = ++_generation;
    // _current is emptied first, so a nested setScreen cannot take the old screen off twice;
    // _leaving lets its removal hooks still find the id.
    if (auto old = std::exchange(_current, nullptr)) {
        _leaving = old;
        _leavingId = std::exchange(_currentId, ScreenId());
        takeOff(old);
        _leaving.reset();
        _leavingId = ScreenId();
    }
    // If this call is generation 5 and a removal hook navigates, the counter reads 6 and the newer
    // screen stays.
    if (generation != _generation) return true;
    auto screen = _screens.create(id, param);
    if (generation != _generation) {
        if (screen) retire(std::move(screen));
        return true;
    }
    // The old screen is already off by now, while stacked views remain.
    if (!screen) {
        trace("ViewManager: the factory of " + id + " built no screen", TraceLevel::Error);
        return false;
    }
    removeStackedViews();
    if (generation != _generation) {
        retire(std::move(screen));
        return true;
    }
    // Set before addChild, because the added listener needs it for screens registered without a
    // class.
    _current = screen;
    _currentId = id;
    _root->addChild(screen);
    return true;
}

bool ViewManager::stackView(std::shared_ptr<DisplayObject> view) {
    if (!view) return false;
    auto keep = weak_from_this().lock();
    // Forgets views that left the root some other way, so they can be stacked again.
    std::erase_if(_stacked, [this](const auto& v) { return v->parent() != _root.get(); });
    if (std::find(_stacked.begin(), _stacked.end(), view) != _stacked.end()) return false;
    _stacked.push_back(view);
    _root->addChild(std::move(view));
    return true;
}

std::optional<ScreenId> ViewManager::screenIdOf(const DisplayObject& object) const {
    if (_current && &object == _current.get()) return _currentId;
    if (_leaving && &object == _leaving.get()) return _leavingId;
    return _screens.idOfClass(object);
}

DisplayObject* ViewManager::directChild(const Event& event) const {
    auto* object = dynamic_cast<DisplayObject*>(event.target());
    // Filters out events from deeper descendants.
    return object && object->parent() == _root.get() ? object : nullptr;
}

void ViewManager::onRootChildAdded(Event& event) {
    auto* child = directChild(event);
    if (!child) return;
    auto keepManager = weak_from_this().lock();
    auto keep = child->shared_from_this();
    if (auto* view = dynamic_cast<View*>(child); view && !view->_postConstructed) {
        // Set before the call, so adding the view again inside the hook does not repeat it.
        view->_postConstructed = true;
        guarded("view postConstruct", [view] { view->postConstruct(); });
    }
    auto id = screenIdOf(*child);
    if (!id) return;
    _hooks.run(ViewHooks::Kind::Added, *id, *child, [this, child] { return child->parent() == _root.get(); });
}

void ViewManager::onRootChildRemoved(Event& event) {
    auto* child = directChild(event);
    if (!child) return;
    auto keepManager = weak_from_this().lock();
    auto keep = child->shared_from_this();
    auto id = screenIdOf(*child);
    if (!id) return;
    _hooks.run(ViewHooks::Kind::Removed, *id, *child, [] { return true; });
}

void ViewManager::takeOff(const std::shared_ptr<DisplayObject>& object) {
    if (object->parent() == _root.get()) _root->removeChild(object.get());
    retire(object);
}

void ViewManager::removeStackedViews() {
    // Removal hooks may stack views, which would upset a loop over _stacked itself.
    auto stacked = std::move(_stacked);
    _stacked.clear();
    for (auto& view : stacked) takeOff(view);
}

// Deferred because a handler of the object may still be running.
void ViewManager::retire(std::shared_ptr<DisplayObject> object) {
    // The task's copy is the last reference the framework keeps; it goes on the next frame.
    _loop.post([held = std::move(object)]() mutable { held.reset(); });
}

}  // namespace rt
