#pragma once
// Checks the access tokens of the social network, as a service checks those of its identity
// provider: a token is "<payload>.<signature>", both base64url without padding, the payload being
// the JSON object {"id": <profile id>, "exp": <expiry in Unix seconds>} and the signature the
// network's Ed25519 signature of those payload bytes. Only the network's public key is needed here.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hcserver {

class SocialTokenVerifier {
public:
    // The network's public key as 64 hex digits; empty: no token is trusted. Throws
    // std::invalid_argument for anything else.
    explicit SocialTokenVerifier(std::string_view publicKeyHex);

    bool hasKey() const { return _hasKey; }
    // The profile id that the token proves at nowSeconds; none when it is malformed, not signed
    // with the network's key, or expired.
    std::optional<std::string> profileId(std::string_view token, std::int64_t nowSeconds) const;

    // Whether a text is a key as the settings give it: 64 hex digits.
    static bool isKeyText(std::string_view text);

private:
    std::array<unsigned char, 32> _key{};
    bool _hasKey = false;
};

}  // namespace hcserver
