#pragma once
// A display object that a control shows behind (or beside) its content, with the size it had when it
// was handed over: that size is what the control measures itself with, whatever size it later gives
// the object to fill its box.
#include <memory>
#include <optional>

#include "display/DisplayObject.h"

namespace rt {

struct Skin {
    std::shared_ptr<DisplayObject> object;
    double width = 0;
    double height = 0;

    Skin() = default;
    // Implicit, so a display object can be passed wherever a skin is asked for.
    Skin(std::shared_ptr<DisplayObject> o)  // NOLINT(google-explicit-constructor)
        : object(std::move(o)), width(object ? object->width() : 0), height(object ? object->height() : 0) {}

    // A skin of the object, or none for a null object (a setter given null removes the skin).
    static std::optional<Skin> of(std::shared_ptr<DisplayObject> o) {
        if (!o) return std::nullopt;
        return Skin(std::move(o));
    }

    explicit operator bool() const { return object != nullptr; }
    DisplayObject* get() const { return object.get(); }
};

}  // namespace rt
