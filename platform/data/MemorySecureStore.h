#pragma once
// KeyValueStore in memory, for tests of code that keeps records in the secure store.
#include <map>

#include "data/KeyValueStore.h"

namespace rt {

class MemorySecureStore : public KeyValueStore {
public:
    std::optional<std::vector<std::uint8_t>> getItem(std::string_view name) override;
    bool setItem(std::string_view name, const std::vector<std::uint8_t>& value) override;
    bool removeItem(std::string_view name) override;
    bool clear() override;

    size_t size() const { return _items.size(); }

private:
    std::map<std::string, std::vector<std::uint8_t>, std::less<>> _items;
};

}  // namespace rt
