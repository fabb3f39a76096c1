#pragma once
// Shows one screen at a time under a root container, and stacks views over it.
//
// setScreen runs entirely inside the caller, in this order: the old screen leaves the root (it is not
// disposed) and its mediators' view-removed hooks run; the new screen is built with the parameter;
// stacked views leave the root; the new screen is added under the root, its post-construction hook
// runs, then its mediators' view-added hooks. Screens and stacked views taken off stay referenced
// until a task posted on the loop releases them, so a navigation started from deep inside the old
// screen's own call stack never destroys that screen under its feet.
//
// The view hooks fire for objects added or removed directly under the root only, whoever adds them.
//
// Held by a std::shared_ptr, a manager may be dropped by its own hooks or by a screen's constructor:
// it keeps itself alive until the call that ran them returns.
#include <any>
#include <memory>
#include <optional>
#include <vector>

#include "core/Event.h"
#include "display/DisplayObjectContainer.h"
#include "mvc/ScreenId.h"
#include "mvc/ScreenRegistry.h"
#include "mvc/ViewHooks.h"

namespace rt {

class Loop;

class ViewManager : public std::enable_shared_from_this<ViewManager> {
public:
    // loop: where released screens are let go of (null: Loop::current(), which must exist).
    ViewManager(std::shared_ptr<DisplayObjectContainer> root, ScreenRegistry screens = {},
                Loop* loop = nullptr);
    ~ViewManager();
    ViewManager(const ViewManager&) = delete;
    ViewManager& operator=(const ViewManager&) = delete;

    // False, changing nothing, when no factory is registered for id (or it builds nothing).
    [[nodiscard]] bool setScreen(const ScreenId& id, std::any param = {});
    // Adds view over the current screen; false when it is null or already stacked under the root.
    bool stackView(std::shared_ptr<DisplayObject> view);

    const std::shared_ptr<DisplayObject>& currentScreen() const { return _current; }
    const ScreenId& currentScreenId() const { return _currentId; }
    // The screen id of an object: the current screen's, else the one its class was registered with.
    std::optional<ScreenId> screenIdOf(const DisplayObject& object) const;

    const std::shared_ptr<DisplayObjectContainer>& root() const { return _root; }
    ScreenRegistry& screens() { return _screens; }
    const ScreenRegistry& screens() const { return _screens; }
    ViewHooks& hooks() { return _hooks; }

private:
    void onRootChildAdded(Event& event);
    void onRootChildRemoved(Event& event);
    DisplayObject* directChild(const Event& event) const;
    void takeOff(const std::shared_ptr<DisplayObject>& object);
    void removeStackedViews();
    void retire(std::shared_ptr<DisplayObject> object);

    std::shared_ptr<DisplayObjectContainer> _root;
    ScreenRegistry _screens;
    ViewHooks _hooks;
    Loop& _loop;
    std::shared_ptr<DisplayObject> _current;
    ScreenId _currentId;
    // The screen being taken off, while its view-removed hooks run.
    std::shared_ptr<DisplayObject> _leaving;
    ScreenId _leavingId;
    unsigned _generation = 0;
    std::vector<std::shared_ptr<DisplayObject>> _stacked;
    std::vector<std::shared_ptr<DisplayObject>> _retired;
    ListenerId _addedListener = 0;
    ListenerId _removedListener = 0;
};

}  // namespace rt
