/*
 * Turns a 32-byte seed into an Ed25519 key pair and signs small JSON payloads with it. The seed
 * comes from hex text, a key file or the random generator; each way ends in the constructor, which
 * derives both keys, and the local seed is wiped afterwards.
 */
#include "device/SocialTokenSigner.h"

#include <sodium.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "data/KeyFile.h"

namespace rt {
namespace {

void requireSodium() {
    // sodium_init returns 1 when the library is already running, so calling this repeatedly does
    // no harm.
    if (sodium_init() < 0) throw std::runtime_error("the crypto library cannot start");
}

std::string base64Url(const unsigned char* bytes, size_t size) {
    // The length includes a terminating zero: a 64-byte signature needs 87 bytes here and leaves
    // 86 characters.
    std::string text(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes, size, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    text.pop_back();  // the terminating zero
    return text;
}

}  // namespace

SocialTokenSigner::SocialTokenSigner(const Seed& seed) {
    static_assert(sizeof(Seed) == crypto_sign_SEEDBYTES);
    static_assert(sizeof(_secretKey) == crypto_sign_SECRETKEYBYTES);
    static_assert(sizeof(_publicKey) == crypto_sign_PUBLICKEYBYTES);
    static_assert(sizeof(Seed) == KeyFile::KEY_BYTES);
    requireSodium();
    crypto_sign_seed_keypair(_publicKey.data(), _secretKey.data(), seed.data());
}

// Each copy wipes its own secret key, temporaries included.
SocialTokenSigner::~SocialTokenSigner() {
    sodium_memzero(_secretKey.data(), _secretKey.size());
}

std::optional<SocialTokenSigner> SocialTokenSigner::fromSeedText(std::string_view seedHex) {
    requireSodium();
    Seed seed{};
    size_t length = 0;
    const char* end = nullptr;
    // With an end pointer given, sodium_hex2bin stops at the first character that is not hex and
    // may still return 0. The length and end checks refuse such a partly read seed.
    const bool read = seedHex.size() == 2 * seed.size() &&
                      sodium_hex2bin(seed.data(), seed.size(), seedHex.data(), seedHex.size(), nullptr,
                                     &length, &end) == 0 &&
                      length == seed.size() && end == seedHex.data() + seedHex.size();
    std::optional<SocialTokenSigner> signer;
    if (read) signer = SocialTokenSigner(seed);
    sodium_memzero(seed.data(), seed.size());
    return signer;
}

std::optional<SocialTokenSigner> SocialTokenSigner::fromKeyFile(const std::filesystem::path& dataDir) {
    auto seed = KeyFile::loadOrCreate(dataDir / KEY_FILE, "[social]");
    // Without a seed the caller gets nothing and chooses the fallback itself.
    if (!seed) return std::nullopt;
    SocialTokenSigner signer(*seed);
    sodium_memzero(seed->data(), seed->size());
    return signer;
}

SocialTokenSigner SocialTokenSigner::makeRandom() {
    requireSodium();
    Seed seed{};
    randombytes_buf(seed.data(), seed.size());
    SocialTokenSigner signer(seed);
    sodium_memzero(seed.data(), seed.size());
    return signer;
}

std::string SocialTokenSigner::publicKeyText() const {
    std::string hex(2 * _publicKey.size() + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), _publicKey.data(), _publicKey.size());
    hex.pop_back();
    return hex;
}

std::string SocialTokenSigner::issue(std::string_view profileId, std::int64_t expiresAtSeconds) const {
    // Keys come out sorted and without spaces, as in {"exp":1003600,"id":"42"}. Invalid UTF-8 in
    // the id is replaced instead of throwing.
    const std::string payload = nlohmann::json{{"id", profileId}, {"exp", expiresAtSeconds}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::array<unsigned char, crypto_sign_BYTES> signature{};
    crypto_sign_detached(signature.data(), nullptr, reinterpret_cast<const unsigned char*>(payload.data()),
                         payload.size(), _secretKey.data());
    // The token carries the very bytes that were signed, so a checker must verify the decoded
    // payload as it is, not JSON written anew.
    return base64Url(reinterpret_cast<const unsigned char*>(payload.data()), payload.size()) + "." +
           base64Url(signature.data(), signature.size());
}

}  // namespace rt
