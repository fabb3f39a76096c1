#pragma once
// The social network's own signing key, with which it issues the access tokens of its sessions, as
// an identity provider does: "<payload>.<signature>", both base64url without padding, the payload
// being the JSON object {"id": <profile id>, "exp": <expiry in Unix seconds>} and the signature the
// Ed25519 signature of those payload bytes. A service that trusts the network checks them with the
// public key alone.
//
// The key is a secret of the network: it comes from a setting (a 32-byte seed as 64 hex digits) or
// from a key file kept in the data directory, never from the program itself.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

class SocialTokenSigner {
public:
    // In the data directory: the seed of the network's key when no setting gives one.
    static constexpr const char* KEY_FILE = "social-network.key";

    // The key of a seed given as 64 hex digits; none for any other text.
    static std::optional<SocialTokenSigner> fromSeedText(std::string_view seedHex);
    // The key of the data directory's key file, made first when there is none; none when the file
    // cannot be read or made (traced).
    static std::optional<SocialTokenSigner> fromKeyFile(const std::filesystem::path& dataDir);
    // A key of this run only.
    static SocialTokenSigner makeRandom();

    ~SocialTokenSigner();
    SocialTokenSigner(const SocialTokenSigner&) = default;
    SocialTokenSigner& operator=(const SocialTokenSigner&) = default;

    // The public key as 64 hex digits, the form a service takes it in.
    std::string publicKeyText() const;
    std::string issue(std::string_view profileId, std::int64_t expiresAtSeconds) const;

private:
    using Seed = std::array<unsigned char, 32>;
    explicit SocialTokenSigner(const Seed& seed);

    std::array<unsigned char, 64> _secretKey{};
    std::array<unsigned char, 32> _publicKey{};
};

}  // namespace rt
