// Where the requests go: the packaged "embedded" starts the stand-in service in the data directory
// and points the three addresses at it; an address given to the program replaces all three.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/ConfigSettings.h"
#include "app/ServiceEndpoints.h"
#include "server/EmbeddedServer.h"
#include "unit/data/TempDir.h"

namespace {

class ServiceEndpointsTest : public ::testing::Test {
protected:
    // A constructor cannot use the ASSERT macros, because they return from the function, so a
    // failed load is recorded with EXPECT and the test body still runs.
    ServiceEndpointsTest() { EXPECT_TRUE(settings().loadConfigSettingsNow(ConfigSettings::FILE_NAME)); }
    ~ServiceEndpointsTest() override {
        // The settings object is a singleton that outlives the fixture. Addresses written by
        // apply() are cleared here so that they do not reach later tests.
        for (const auto& id : ServiceEndpoints::addressSettings()) settings().clearValue(id);
    }
    static ConfigSettings& settings() { return ConfigSettings::getInstance(); }

    testutil::TempDir dataDir;
};

TEST_F(ServiceEndpointsTest, ThePackagedEmbeddedStartsTheServiceInTheDataDirectory) {
    for (const auto& id : ServiceEndpoints::addressSettings()) ASSERT_EQ(settings().getValue(id), "embedded");
    // The test never creates this subfolder, so apply() has to make it before the database file
    // can appear inside.
    const auto folder = dataDir.path() / "user";
    ServiceEndpoints endpoints;
    std::string error;
    ASSERT_TRUE(endpoints.apply(settings(), "", folder, "", &error)) << error;
    ASSERT_NE(endpoints.embedded(), nullptr);
    const std::string url = endpoints.embedded()->baseUrl();
    // rfind with position 0 can match only at the start, which makes this a prefix check. The port
    // is left open.
    EXPECT_EQ(url.rfind("http://127.0.0.1:", 0), 0u) << url;
    for (const auto& id : ServiceEndpoints::addressSettings()) EXPECT_EQ(settings().getValue(id), url) << id;
    EXPECT_TRUE(std::filesystem::exists(folder / ServiceEndpoints::DATABASE_FILE));
    // The folder holds the players' accounts: the owner's only.
    const auto perms = std::filesystem::status(folder).permissions();
    // Any group or other bit that is set survives the mask: 0700 gives 0, while 0750 would leave
    // 0050 and fail.
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
    endpoints.stop();
    EXPECT_EQ(endpoints.embedded(), nullptr);
}

TEST_F(ServiceEndpointsTest, AGivenAddressReplacesAllThreeAndStartsNothing) {
    ServiceEndpoints endpoints;
    std::string error;
    // The trailing slash goes in but must not come out: the three settings hold the address
    // without it.
    ASSERT_TRUE(endpoints.apply(settings(), "http://127.0.0.1:9/", dataDir.path(), "", &error)) << error;
    EXPECT_EQ(endpoints.embedded(), nullptr);
    for (const auto& id : ServiceEndpoints::addressSettings())
        EXPECT_EQ(settings().getValue(id), "http://127.0.0.1:9") << id;
    EXPECT_FALSE(std::filesystem::exists(dataDir.path() / ServiceEndpoints::DATABASE_FILE));
}

TEST_F(ServiceEndpointsTest, AnUnusableAddressIsRefused) {
    ServiceEndpoints endpoints;
    std::string error;
    // The address has no scheme. Refusal must leave the settings untouched, and the message must
    // quote the rejected text.
    EXPECT_FALSE(endpoints.apply(settings(), "127.0.0.1:9", dataDir.path(), "", &error));
    EXPECT_NE(error.find("127.0.0.1:9"), std::string::npos);
    EXPECT_EQ(settings().getValue(ConfigSettings::CONFIG_SERVICE_URL), "embedded");
}

TEST_F(ServiceEndpointsTest, AFileInPlaceOfTheDataDirectoryIsReported) {
    const auto file = dataDir.path() / "not-a-folder";
    { std::ofstream(file) << "x"; }
    ServiceEndpoints endpoints;
    std::string error;
    // The empty override selects the embedded service, which needs a folder at this path and finds
    // a regular file.
    EXPECT_FALSE(endpoints.apply(settings(), "", file, "", &error));
    EXPECT_NE(error.find("cannot be used"), std::string::npos) << error;
}

TEST(ServiceEndpointsChoice, TheOptionWinsOverTheEnvironment) {
    // An empty option counts as not given. The null pointer is what getenv returns for an unset
    // variable, and it must yield an empty string.
    EXPECT_EQ(ServiceEndpoints::chooseOverride("http://a", "http://b"), "http://a");
    EXPECT_EQ(ServiceEndpoints::chooseOverride("", "http://b"), "http://b");
    EXPECT_EQ(ServiceEndpoints::chooseOverride("", nullptr), "");
}

}  // namespace
