/*
 * Keeps copies of the items in a map that lives only as long as the object, so storing and
 * clearing report success.
 */
#include "data/MemorySecureStore.h"

namespace rt {

std::optional<std::vector<std::uint8_t>> MemorySecureStore::getItem(std::string_view name) {
    // The map's transparent comparison finds a view without building a string.
    auto it = _items.find(name);
    if (it == _items.end()) return std::nullopt;
    return it->second;
}

bool MemorySecureStore::setItem(std::string_view name, const std::vector<std::uint8_t>& value) {
    _items[std::string(name)] = value;
    return true;
}

bool MemorySecureStore::removeItem(std::string_view name) {
    auto it = _items.find(name);
    if (it == _items.end()) return false;
    _items.erase(it);
    return true;
}

bool MemorySecureStore::clear() {
    _items.clear();
    return true;
}

}  // namespace rt
