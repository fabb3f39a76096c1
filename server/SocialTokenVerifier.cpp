/*
 * Checks a token made of payload, dot and signature, both parts in unpadded URL-safe base64,
 * against one Ed25519 public key, and returns the profile id it carries. The constructor sets the
 * key that later checks read. A refused token gives nullopt, and the payload is parsed as JSON
 * only after its signature holds.
 */
#include "server/SocialTokenVerifier.h"

#include <sodium.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

namespace hcserver {

namespace {

// Far more than a profile id and an expiry need; a longer token is not one of the network's.
constexpr size_t kMaxTokenBytes = 1024;

std::optional<std::vector<unsigned char>> fromBase64Url(std::string_view text) {
    // Decoded bytes never outnumber the base64 characters (4 characters give 3 bytes), so this
    // buffer is large enough until the resize below.
    std::vector<unsigned char> bytes(text.size());
    size_t length = 0;
    const char* end = nullptr;
    // Given an end pointer, libsodium stops at a foreign character without failing, so comparing
    // the end refuses trailing text such as a second dot.
    if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, &end,
                          sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0 ||
        end != text.data() + text.size()) {
        return std::nullopt;
    }
    bytes.resize(length);
    return bytes;
}

}  // namespace

bool SocialTokenVerifier::isKeyText(std::string_view text) {
    if (text.size() != 2 * crypto_sign_PUBLICKEYBYTES) return false;
    for (char c : text) {
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex) return false;
    }
    return true;
}

SocialTokenVerifier::SocialTokenVerifier(std::string_view publicKeyHex) {
    static_assert(sizeof(_key) == crypto_sign_PUBLICKEYBYTES);
    if (sodium_init() < 0) throw std::runtime_error("the crypto library cannot start");
    // An empty key returns before _hasKey is set, and without it profileId refuses every token.
    if (publicKeyHex.empty()) return;
    size_t length = 0;
    if (!isKeyText(publicKeyHex) ||
        sodium_hex2bin(_key.data(), _key.size(), publicKeyHex.data(), publicKeyHex.size(), nullptr, &length,
                       nullptr) != 0 ||
        length != _key.size()) {
        throw std::invalid_argument("the social network's public key must be 64 hex digits");
    }
    _hasKey = true;
}

std::optional<std::string> SocialTokenVerifier::profileId(std::string_view token,
                                                          std::int64_t nowSeconds) const {
    if (!_hasKey || token.size() > kMaxTokenBytes) return std::nullopt;
    const size_t dot = token.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const auto payload = fromBase64Url(token.substr(0, dot));
    const auto signature = fromBase64Url(token.substr(dot + 1));
    if (!payload || !signature || signature->size() != crypto_sign_BYTES) return std::nullopt;
    if (crypto_sign_verify_detached(signature->data(), payload->data(), payload->size(), _key.data()) != 0) {
        return std::nullopt;
    }
    // Signed by the network, so well-formed in practice; read leniently all the same.
    const auto claims = nlohmann::json::parse(payload->begin(), payload->end(), nullptr, false);
    // With exceptions turned off, malformed JSON parses to a discarded value, which is no object
    // and so ends here too.
    if (!claims.is_object()) return std::nullopt;
    const auto id = claims.find("id");
    const auto expiry = claims.find("exp");
    if (id == claims.end() || !id->is_string() || expiry == claims.end() || !expiry->is_number_integer()) {
        return std::nullopt;
    }
    // The expiry second itself is already too late: exp 1000 passes at 999 and is refused at 1000.
    if (expiry->get<std::int64_t>() <= nowSeconds) return std::nullopt;
    std::string profile = id->get<std::string>();
    if (profile.empty()) return std::nullopt;
    return profile;
}

}  // namespace hcserver
