#pragma once
// A value per button state, with defaults. Looking up a state of a selected button takes, in order:
// the selected value of that state, the default selected value, the value of that state, the
// default value.
#include <map>
#include <optional>

#include "ui/ButtonState.h"

namespace rt {

template <class T>
class StateValues {
public:
    void setDefault(std::optional<T> v) { _default = std::move(v); }
    void set(ButtonState state, std::optional<T> v) { put(_states, state, std::move(v)); }
    void setDefaultSelected(std::optional<T> v) { _defaultSelected = std::move(v); }
    void setSelected(ButtonState state, std::optional<T> v) { put(_selected, state, std::move(v)); }

    const std::optional<T>& defaultValue() const { return _default; }
    const std::optional<T>& defaultSelectedValue() const { return _defaultSelected; }
    const T* stateValue(ButtonState state, bool selected) const {
        const auto& map = selected ? _selected : _states;
        auto it = map.find(state);
        return it != map.end() ? &it->second : nullptr;
    }

    // The value in force, or null when none applies.
    const T* get(ButtonState state, bool selected) const {
        if (selected) {
            if (auto* v = stateValue(state, true)) return v;
            if (_defaultSelected) return &*_defaultSelected;
        }
        if (auto* v = stateValue(state, false)) return v;
        if (_default) return &*_default;
        return nullptr;
    }

    template <class Fn>
    void forEach(Fn&& fn) const {
        if (_default) fn(*_default);
        if (_defaultSelected) fn(*_defaultSelected);
        for (const auto& [s, v] : _states) fn(v);
        for (const auto& [s, v] : _selected) fn(v);
    }

private:
    static void put(std::map<ButtonState, T>& map, ButtonState state, std::optional<T> v) {
        if (v) {
            map[state] = std::move(*v);
        } else {
            map.erase(state);
        }
    }

    std::optional<T> _default;
    std::optional<T> _defaultSelected;
    std::map<ButtonState, T> _states;
    std::map<ButtonState, T> _selected;
};

}  // namespace rt
