#pragma once
// The application's private item store: named byte strings kept across runs. SecureStore keeps them
// encrypted on disk; MemorySecureStore is the same in memory for tests.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    // The item's bytes, or nullopt when it is absent or cannot be read.
    virtual std::optional<std::vector<std::uint8_t>> getItem(std::string_view name) = 0;
    // Replaces the item; false when it could not be stored (the old value then stays).
    virtual bool setItem(std::string_view name, const std::vector<std::uint8_t>& value) = 0;
    // Removes the item; true when it existed.
    virtual bool removeItem(std::string_view name) = 0;
    // Removes every item; false when the store could not be emptied.
    virtual bool clear() = 0;

    // The same with text (UTF-8) values.
    std::optional<std::string> getText(std::string_view name) {
        auto bytes = getItem(name);
        if (!bytes) return std::nullopt;
        return std::string(bytes->begin(), bytes->end());
    }
    bool setText(std::string_view name, std::string_view text) {
        return setItem(name, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
};

}  // namespace rt
