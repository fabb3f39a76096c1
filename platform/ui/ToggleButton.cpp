/*
 * Adds a selected flag to the button and fills the selected side of the skin, icon and label
 * format tables inherited from it. A tap and a direct call both go through setIsSelected(), which
 * is the one place that changes the flag and dispatches the event. The other setters store a value
 * for one state, or a default for the selected side, and mark the matching part invalid.
 */
#include "ui/ToggleButton.h"

#include "ui/UiEvents.h"

namespace rt {

ToggleButton::ToggleButton(std::string label) : UiButton(std::move(label)) {}
ToggleButton::~ToggleButton() = default;

void ToggleButton::setIsSelected(bool on) {
    // An unchanged value dispatches nothing, which also ends the recursion when a listener sets
    // the same value again.
    if (_selected == on) return;
    _selected = on;
    invalidate(INVALIDATION_SELECTED);
    // Dispatched last, so that listeners already read the new selection.
    dispatchEventWith(UiEvents::CHANGE);
}

void ToggleButton::onTap() {
    // With toggling off a tap leaves the selection alone, while setIsSelected() still changes it
    // from code.
    if (_toggle) setIsSelected(!_selected);
}

// The per-state skin setters below all end here, so storing and invalidating stay together.
void ToggleButton::setSelectedSkin(ButtonState state, std::shared_ptr<DisplayObject> skin) {
    _skins.setSelected(state, Skin::of(std::move(skin)));
    invalidate(INVALIDATION_SKIN);
}

void ToggleButton::setSelectedIcon(ButtonState state, std::shared_ptr<DisplayObject> icon) {
    // Icons share the skin flag, so changing one refreshes the same part as changing a skin.
    _icons.setSelected(state, Skin::of(std::move(icon)));
    invalidate(INVALIDATION_SKIN);
}

void ToggleButton::setSelectedFormat(ButtonState state, std::optional<TextFormat> format) {
    _labelFormats.setSelected(state, std::move(format));
    // A format affects the label rather than the skins, hence the styles flag.
    invalidate(INVALIDATION_STYLES);
}

void ToggleButton::setDefaultSelectedSkin(std::shared_ptr<DisplayObject> skin) {
    // Stored without a state, apart from the four per-state entries.
    _skins.setDefaultSelected(Skin::of(std::move(skin)));
    invalidate(INVALIDATION_SKIN);
}
void ToggleButton::setSelectedUpSkin(std::shared_ptr<DisplayObject> skin) {
    setSelectedSkin(ButtonState::Up, std::move(skin));
}
void ToggleButton::setSelectedDownSkin(std::shared_ptr<DisplayObject> skin) {
    setSelectedSkin(ButtonState::Down, std::move(skin));
}
void ToggleButton::setSelectedHoverSkin(std::shared_ptr<DisplayObject> skin) {
    setSelectedSkin(ButtonState::Hover, std::move(skin));
}
void ToggleButton::setSelectedDisabledSkin(std::shared_ptr<DisplayObject> skin) {
    setSelectedSkin(ButtonState::Disabled, std::move(skin));
}

void ToggleButton::setDefaultSelectedLabelFormat(std::optional<TextFormat> format) {
    _labelFormats.setDefaultSelected(std::move(format));
    invalidate(INVALIDATION_STYLES);
}
void ToggleButton::setSelectedUpLabelFormat(std::optional<TextFormat> format) {
    setSelectedFormat(ButtonState::Up, std::move(format));
}
void ToggleButton::setSelectedDownLabelFormat(std::optional<TextFormat> format) {
    setSelectedFormat(ButtonState::Down, std::move(format));
}
void ToggleButton::setSelectedHoverLabelFormat(std::optional<TextFormat> format) {
    setSelectedFormat(ButtonState::Hover, std::move(format));
}
void ToggleButton::setSelectedDisabledLabelFormat(std::optional<TextFormat> format) {
    setSelectedFormat(ButtonState::Disabled, std::move(format));
}

void ToggleButton::setDefaultSelectedIcon(std::shared_ptr<DisplayObject> icon) {
    // Wrapped by Skin::of like the skins, since both tables store the same kind of value.
    _icons.setDefaultSelected(Skin::of(std::move(icon)));
    invalidate(INVALIDATION_SKIN);
}
void ToggleButton::setSelectedUpIcon(std::shared_ptr<DisplayObject> icon) {
    setSelectedIcon(ButtonState::Up, std::move(icon));
}
void ToggleButton::setSelectedDownIcon(std::shared_ptr<DisplayObject> icon) {
    setSelectedIcon(ButtonState::Down, std::move(icon));
}
void ToggleButton::setSelectedHoverIcon(std::shared_ptr<DisplayObject> icon) {
    setSelectedIcon(ButtonState::Hover, std::move(icon));
}
void ToggleButton::setSelectedDisabledIcon(std::shared_ptr<DisplayObject> icon) {
    setSelectedIcon(ButtonState::Disabled, std::move(icon));
}

}  // namespace rt
