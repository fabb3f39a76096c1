// The social network's access tokens and its signing key: the key is the network's secret, from the
// device file or a key file of the data directory; a service that has only the public key takes the
// network's tokens and nothing else.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>

#include "DeviceTestSupport.h"
#include "device/DeviceServices.h"
#include "device/SocialNetwork.h"
#include "server/SocialTokenVerifier.h"

namespace {

const std::string kSeed = "0101010101010101010101010101010101010101010101010101010101010101";

struct SocialTokens : devicetest::ManualLoop {
    testutil::TempDir dir{"hc-social-key"};

    static rt::SocialNetwork::Config configWith(const std::string& seed) {
        rt::SocialNetwork::Config c = rt::SocialNetwork::Config::defaults();
        c.signingKey = seed;
        return c;
    }
    std::string publicKeyOf(rt::SocialNetwork::Config c, const std::filesystem::path& dataDir) {
        rt::SocialNetwork::resolveSigner(c, dataDir);
        return c.signer->publicKeyText();
    }
};

TEST_F(SocialTokens, AnOpenSessionsTokenNamesTheProfileUntilItExpires) {
    rt::SocialNetwork social(loop, configWith(kSeed));
    social.setClock([] { return std::int64_t{1'800'000'000}; });
    EXPECT_EQ(social.accessToken(), "") << "no session";
    social.init("123456789012345");
    social.openSessionWithReadPermissions("user_photos");
    loop.advance(0);
    ASSERT_TRUE(social.isSessionOpen());

    const std::string token = social.accessToken();
    const hcserver::SocialTokenVerifier service(social.publicKey());
    EXPECT_EQ(service.profileId(token, 1'800'000'000), social.config().profile.id);
    EXPECT_EQ(service.profileId(token, 1'800'000'000 + social.config().tokenLifetimeS - 1),
              social.config().profile.id);
    EXPECT_EQ(service.profileId(token, 1'800'000'000 + social.config().tokenLifetimeS), std::nullopt);
    // Another network's key, and a token of this network taken apart and put together again, prove nothing.
    EXPECT_EQ(hcserver::SocialTokenVerifier(publicKeyOf(configWith(""), {})).profileId(token, 1'800'000'000),
              std::nullopt);
    const auto dot = token.find('.');
    EXPECT_EQ(service.profileId(token.substr(0, dot) + "." + token.substr(0, dot), 1'800'000'000),
              std::nullopt);
    for (const auto& line : traces.lines())
        EXPECT_EQ(line.find(token.substr(dot + 1, 20)), std::string::npos);

    social.closeSession();
    loop.advance(0);
    EXPECT_EQ(social.accessToken(), "");
}

TEST_F(SocialTokens, TheKeyComesFromTheDeviceFileElseFromTheDataDirectorysKeyFile) {
    const std::filesystem::path data = dir.path() / "data";
    // The device file's seed: the same key wherever it runs.
    const std::string given = publicKeyOf(configWith(kSeed), data);
    EXPECT_EQ(given, publicKeyOf(configWith(kSeed), {}));
    EXPECT_FALSE(std::filesystem::exists(data / rt::SocialTokenSigner::KEY_FILE)) << "no key file needed";

    // Without one, the key file of the data directory, made once (owner only) and kept.
    const std::string kept = publicKeyOf(configWith(""), data);
    EXPECT_NE(kept, given);
    EXPECT_EQ(publicKeyOf(configWith(""), data), kept);
    struct stat st {};
    ASSERT_EQ(::stat((data / rt::SocialTokenSigner::KEY_FILE).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::ifstream file(data / rt::SocialTokenSigner::KEY_FILE, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.size(), 32u);

    // A seed that is not one is not used; the key file stands in.
    EXPECT_EQ(publicKeyOf(configWith("not hex"), data), kept);
    EXPECT_TRUE(traced("signing key is not 64 hex digits"));
    // Without a data directory, a key of the run only: a new one each time.
    EXPECT_NE(publicKeyOf(configWith(""), {}), publicKeyOf(configWith(""), {}));

    // The device file is read for it, and the device services sign with what it says.
    auto device =
        rt::DeviceServices::fromJsonText(loop, R"({"social": {"signingKey": ")" + kSeed + R"("}})", data);
    EXPECT_EQ(device->social().publicKey(), given);
    auto plain = rt::DeviceServices::fromJsonText(loop, "{}", data);
    EXPECT_EQ(plain->social().publicKey(), kept);
}

}  // namespace
