/*
 * Looks screens up in two tables: by id for the factory and sheet name, and by class for the id.
 * An entry with an empty factory counts as absent for has() and create(), yet still gives its
 * sheet name.
 */
#include "mvc/ScreenRegistry.h"

#include <utility>

namespace rt {

void ScreenRegistry::add(const ScreenId& id, Factory factory, std::string spriteSheetName) {
    _entries.insert_or_assign(id, Entry{std::move(factory), std::move(spriteSheetName)});
}

bool ScreenRegistry::has(const ScreenId& id) const {
    auto it = _entries.find(id);
    return it != _entries.end() && it->second.factory;
}

std::shared_ptr<DisplayObject> ScreenRegistry::create(const ScreenId& id, const std::any& param) const {
    auto it = _entries.find(id);
    if (it == _entries.end() || !it->second.factory) return nullptr;
    return it->second.factory(param);
}

std::string ScreenRegistry::spriteSheetName(const ScreenId& id) const {
    auto it = _entries.find(id);
    return it == _entries.end() ? std::string() : it->second.spriteSheetName;
}

std::optional<ScreenId> ScreenRegistry::idOfClass(const DisplayObject& object) const {
    // typeid gives the object's actual class and the match is exact, so an unregistered subclass
    // of a registered screen is not found.
    auto it = _byType.find(std::type_index(typeid(object)));
    if (it == _byType.end()) return std::nullopt;
    return it->second;
}

}  // namespace rt
