#pragma once
// A 32-byte key in a file of its own, mode 0600, made on first use from the system's CSPRNG and
// published atomically: written to a temporary file, then linked into place without replacing a key
// file that appeared meanwhile. An existing key file is never overwritten.
#include <array>
#include <filesystem>
#include <optional>
#include <string_view>

namespace rt {

class KeyFile {
public:
    static constexpr size_t KEY_BYTES = 32;
    using Key = std::array<unsigned char, KEY_BYTES>;

    KeyFile() = delete;

    // The key in the file, made first when there is none. nullopt when the file is unreadable or of
    // the wrong size, or cannot be made; the reason is traced under the owner's name.
    static std::optional<Key> loadOrCreate(const std::filesystem::path& path, std::string_view owner);
};

}  // namespace rt
