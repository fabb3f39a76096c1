/*
 * Runs a button and a lazily made list that share one selection. Tapping the button or pressing a
 * key goes through openList(), which copies the selection into the list and shows it in a callout
 * or directly through the pop-up manager; a choice comes back through onListChange(), which closes
 * first and then selects. _open guards both ways, so a repeated open or close does nothing.
 * _settingList marks the picker's own writes to the list, so that they are not taken for a user's
 * choice. The list is kept between openings.
 */
#include "ui/PickerList.h"

#include <algorithm>

#include "display/Keyboard.h"
#include "display/KeyboardEvent.h"
#include "display/Stage.h"
#include "display/TouchEvent.h"
#include "ui/Callout.h"
#include "ui/List.h"
#include "ui/PopUpManager.h"
#include "ui/UiButton.h"
#include "ui/UiEvents.h"

namespace rt {

PickerList::PickerList() {
    addEventListener(Events::REMOVED_FROM_STAGE, this, &PickerList::onRemovedFromStage);
    addEventListener(Events::KEY_DOWN, this, &PickerList::onKey);
}

// Takes an open pop-up down without dispatching "close". The listeners go first, so that neither
// the list nor the callout can call back into a picker being destroyed.
PickerList::~PickerList() {
    watchStage(false);
    if (_list) _list->removeEventListenersOf(this);
    if (_callout) _callout->removeEventListenersOf(this);
    if (_open && _list) {
        if (_callout) {
            _callout->close(false);
        } else {
            manager().removePopUp(_list.get());
        }
    }
}

PopUpManager& PickerList::manager() const {
    return _manager ? *_manager : PopUpManager::instance();
}

void PickerList::setDataProvider(std::vector<ListItem> items) {
    closeList();
    _items = std::move(items);
    if (_list) {
        // The list may dispatch "change" while it takes the new items; the flag makes
        // onListChange() ignore it.
        _settingList = true;
        _list->setDataProvider(_items);
        _settingList = false;
    }
    invalidate(INVALIDATION_DATA);
    int next = _items.empty() ? -1 : 0;
    // A new list is a new selection, even at the same index.
    _selectedIndex = -2;
    // -2 equals no index that can be set, so this dispatches "change" for 0 and also for -1 with
    // an empty list.
    setSelectedIndex(next);
}

void PickerList::setSelectedIndex(int index) {
    // With three items, index 3 becomes -1, the same as clearing the selection.
    if (index < -1 || index >= static_cast<int>(_items.size())) index = -1;
    if (index == _selectedIndex) return;
    _selectedIndex = index;
    invalidate(INVALIDATION_SELECTED);
    dispatchEventWith(UiEvents::CHANGE);
}

const ListItem* PickerList::selectedItem() const {
    return _selectedIndex >= 0 ? &_items[static_cast<size_t>(_selectedIndex)] : nullptr;
}

void PickerList::setPrompt(const std::string& prompt) {
    _prompt = prompt;
    invalidate(INVALIDATION_DATA);
}

void PickerList::setButtonFactory(ButtonFactory factory) {
    _buttonFactory = std::move(factory);
}

void PickerList::setListFactory(ListFactory factory) {
    _listFactory = std::move(factory);
}

void PickerList::setIsEnabled(bool on) {
    if (!on) closeList();
    Control::setIsEnabled(on);
}

void PickerList::initialize() {
    _button = _buttonFactory ? _buttonFactory() : nullptr;
    if (!_button) _button = std::make_shared<UiButton>();
    _button->setStyleName(DEFAULT_CHILD_STYLE_NAME_BUTTON);
    _button->addEventListener(UiEvents::TRIGGERED, this, &PickerList::onButtonTriggered);
    addChild(_button);
}

void PickerList::draw() {
    const ListItem* item = selectedItem();
    _button->setLabel(item ? item->label : _prompt);
    _button->setIsEnabled(isEnabled());
    // NaN drops the size set by the previous draw, so that the button is measured at its natural
    // size before it is stretched to the picker's.
    _button->setSize(NaN, NaN);
    setSizeInternal(_button->width(), _button->height());
    _button->setSize(actualWidth(), actualHeight());
    _button->validate();
}

void PickerList::ensureList() {
    if (_list) return;
    _list = _listFactory ? _listFactory() : nullptr;
    if (!_list) _list = std::make_shared<List>();
    _list->setStyleName(DEFAULT_CHILD_STYLE_NAME_LIST);
    _list->setCustomItemRendererStyleName(DEFAULT_CHILD_STYLE_NAME_ITEM_RENDERER);
    _settingList = true;
    _list->setDataProvider(_items);
    _settingList = false;
    _list->addEventListener(UiEvents::CHANGE, this, &PickerList::onListChange);
}

void PickerList::onButtonTriggered(Event&) {
    if (_open) {
        closeList();
    } else {
        openList();
    }
}

void PickerList::onKey(KeyboardEvent& e) {
    if (e.keyCode() == Keyboard::SPACE || e.keyCode() == Keyboard::ENTER) openList();
}

void PickerList::openList() {
    if (_open || !isEnabled() || _items.empty() || !stage()) return;
    ensureList();
    _settingList = true;
    _list->setSelectedIndex(_selectedIndex);
    _settingList = false;
    // Set before the pop-up is shown and taken back if showing it fails; "open" is dispatched only
    // after success.
    _open = true;
    if (_mode == PopUpMode::Callout) {
        _callout = Callout::show(_list, *_button, Callout::Direction::Any, true, &manager());
        if (!_callout) {
            _open = false;
            return;
        }
        _callout->setDisposeOnSelfClose(false);
        _callout->addEventListener(UiEvents::CLOSE, this, &PickerList::onCalloutClose);
    } else {
        Stage* s = stage();
        // On a stage 480 wide with a margin of 20 the list is 440 wide; a margin too big for the
        // stage gives 0 rather than a negative size.
        _list->setWidth(std::max(0.0, s->stageWidth() - 2 * _margin));
        _list->setMaxHeight(std::max(0.0, s->stageHeight() - 2 * _margin));
        if (!manager().addPopUp(_list, true, true)) {
            _open = false;
            return;
        }
        watchStage(true);
    }
    dispatchEventWith(OPEN);
}

void PickerList::closeList() {
    if (!_open) return;
    _open = false;
    watchStage(false);
    // Holds the picker until the end, since a "close" listener may release it.
    auto self = weak_from_this().lock();
    if (_callout) {
        // Taken out of the member and stripped of the picker's listeners first, so that close()
        // does not lead to onCalloutClose() and a second "close".
        auto callout = std::exchange(_callout, nullptr);
        callout->removeEventListenersOf(this);
        callout->close(false);
        // The list goes back to the picker for the next opening.
        callout->setContent(nullptr);
    } else if (_list) {
        manager().removePopUp(_list.get());
    }
    dispatchEventWith(UiEvents::CLOSE);
}

void PickerList::onListChange(Event&) {
    if (_settingList || !_list) return;
    int chosen = _list->selectedIndex();
    if (chosen < 0) return;
    auto self = weak_from_this().lock();  // a listener of "change" may let go of the picker
    closeList();
    setSelectedIndex(chosen);
}

void PickerList::onCalloutClose(Event&) {
    // The callout closed itself (a touch outside it).
    if (!_open) return;
    _open = false;
    if (_callout) {
        _callout->removeEventListenersOf(this);
        _callout->setContent(nullptr);
        _callout.reset();
    }
    dispatchEventWith(UiEvents::CLOSE);
}

void PickerList::watchStage(bool on) {
    // An earlier subscription is dropped first, so at most one stage is listened to; the weak
    // pointer covers a stage that is already gone.
    if (auto watched = _watchedStage.lock()) {
        watched->removeEventListener(_stageListener);
        _watchedStage.reset();
        _stageListener = 0;
    }
    if (!on) return;
    Stage* s = stage();
    if (!s) return;
    _watchedStage = s->weak_from_this();
    _stageListener = s->addEventListener(
        Events::TOUCH,
        [this](Event& e) {
            if (auto* touch = dynamic_cast<TouchEvent*>(&e)) onStageTouch(*touch);
        },
        this);
}

void PickerList::onStageTouch(TouchEvent& e) {
    if (!_open || !_list) return;
    Stage* s = stage();
    if (!s) return;
    for (const Touch& t : e.touches()) {
        if (t.phase() != TouchPhase::Began) continue;
        DisplayObject* target = t.target();
        // A touch on the overlay, or one with no target, counts as outside.
        if (target && _list->contains(target)) continue;
        closeList();
        return;
    }
}

void PickerList::onRemovedFromStage(Event& e) {
    // Only the picker's own removal counts, not that of an object inside it.
    if (e.target() == this) closeList();
}

void PickerList::dispose() {
    if (isDisposed()) return;
    closeList();
    if (_list) {
        _list->removeEventListenersOf(this);
        _list->dispose();
    }
    Control::dispose();
}

}  // namespace rt
