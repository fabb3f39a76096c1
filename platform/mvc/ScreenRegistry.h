#pragma once
// The factory table of the screens: for each screen id, how to build a new screen object from the one
// optional parameter that navigation passes, and the screen's sprite-sheet folder (empty when it has
// none). Screens registered with their class (add<T>) are also recognised by the class of an object,
// so the view hooks of that class fire however the object reached the root.
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "display/DisplayObject.h"
#include "mvc/ScreenId.h"

namespace rt {

class ScreenRegistry {
public:
    using Factory = std::function<std::shared_ptr<DisplayObject>(const std::any& param)>;

    // A later registration of the same id replaces the earlier one.
    void add(const ScreenId& id, Factory factory, std::string spriteSheetName = {});

    // T is built with the parameter when it takes a const std::any&, else with no argument.
    template <class T>
    void add(const ScreenId& id, std::string spriteSheetName = {}) {
        static_assert(std::is_base_of_v<DisplayObject, T>, "a screen is a display object");
        add(id, &ScreenRegistry::build<T>, std::move(spriteSheetName));
        _byType.insert_or_assign(std::type_index(typeid(T)), id);
    }

    bool has(const ScreenId& id) const;
    // A new object of the screen, or null when the id has no factory (or the factory gave none).
    std::shared_ptr<DisplayObject> create(const ScreenId& id, const std::any& param) const;
    // The folder of the screen's texture atlases under the theme root; empty when none or unknown.
    std::string spriteSheetName(const ScreenId& id) const;
    // The id of an object whose class was registered with add<T>.
    std::optional<ScreenId> idOfClass(const DisplayObject& object) const;

private:
    struct Entry {
        Factory factory;
        std::string spriteSheetName;
    };

    template <class T>
    static std::shared_ptr<DisplayObject> build(const std::any& param) {
        if constexpr (std::is_constructible_v<T, const std::any&>) {
            return std::make_shared<T>(param);
        } else {
            return std::make_shared<T>();
        }
    }

    std::unordered_map<ScreenId, Entry> _entries;
    std::unordered_map<std::type_index, ScreenId> _byType;
};

}  // namespace rt
