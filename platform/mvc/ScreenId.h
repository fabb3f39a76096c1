#pragma once
// The name of a screen class, held as a value: a navigation target, the next view of the shared model,
// the key of a view hook and of the screen factory table. An empty id names no screen.
#include <compare>
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <utility>

namespace rt {

class ScreenId {
public:
    ScreenId() = default;
    // Implicit on purpose: a screen name written as text is a screen id.
    ScreenId(std::string name) : _name(std::move(name)) {}
    ScreenId(const char* name) : _name(name ? name : "") {}

    const std::string& name() const { return _name; }
    bool empty() const { return _name.empty(); }

    auto operator<=>(const ScreenId&) const = default;
    bool operator==(const ScreenId&) const = default;

    // For trace lines: "no screen registered for " + id.
    friend std::string operator+(const std::string& text, const ScreenId& id) { return text + id._name; }
    friend std::ostream& operator<<(std::ostream& out, const ScreenId& id) { return out << id._name; }

private:
    std::string _name;
};

}  // namespace rt

template <>
struct std::hash<rt::ScreenId> {
    std::size_t operator()(const rt::ScreenId& id) const noexcept {
        return std::hash<std::string>{}(id.name());
    }
};
