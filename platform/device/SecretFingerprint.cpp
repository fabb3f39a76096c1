/*
 * Hashes the secret with libsodium's generic hash and prints the first four bytes.
 */
#include "device/SecretFingerprint.h"

#include <sodium.h>

#include <array>
#include <cstdio>

namespace rt {

std::string secretFingerprint(std::string_view secret) {
    if (secret.empty()) return "(none)";
    // Without a working library nothing is derived from the secret; the caller gets a fixed mask.
    if (sodium_init() < 0) return "***";
    std::array<unsigned char, crypto_generichash_BYTES_MIN> hash{};
    crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(secret.data()),
                       secret.size(), nullptr, 0);
    char text[16];
    std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", hash[0], hash[1], hash[2], hash[3]);
    return text;
}

}  // namespace rt
