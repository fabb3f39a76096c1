/*
 * Requests pictures through a fake HTTP client and answers each request by its index. An answer
 * takes effect once the loop is advanced, and advancing by 0 is enough. The fixture points the two
 * address settings at test hosts and supplies a callback that counts deliveries and keeps the last
 * texture, so each test can tell a delivered picture from a dropped one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ConfigSettings.h"
#include "core/Trace.h"
#include "display/Texture.h"
#include "net/FakeHttpClient.h"
#include "net/HttpLimits.h"
#include "unit/table/TableFixture.h"
#include "utils/ProfilePic.h"

namespace {

// A 2 x 1 PNG: a red and a blue pixel.
const std::vector<std::uint8_t> kTinyPng = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
    0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00,
    0x00, 0x7B, 0x40, 0xE8, 0xDD, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x44, 0x41, 0x54, 0x78,
    0x9C, 0x63, 0xF8, 0xCF, 0x00, 0x04, 0xFF, 0x01, 0x07, 0x00, 0x01, 0xFF, 0xE2, 0x23,
    0x9E, 0x59, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

class ProfilePicTest : public tabletest::TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        // A skip in the base SetUp() returns only from that function, so it has to be checked
        // again here.
        if (IsSkipped()) return;
        auto& settings = ConfigSettings::getInstance();
        // This address has no trailing slash and the next one has; the expected addresses show a
        // single slash after the host in both cases.
        settings.setValue(ConfigSettings::SOCIAL_GRAPH_URL, "http://graph.test");
        settings.setValue(ConfigSettings::STORAGE_BUCKET_URL, "http://bucket.test/");
    }
    // Runs after a skipped SetUp() too, so it also clears settings that were never set.
    void TearDown() override {
        auto& settings = ConfigSettings::getInstance();
        settings.clearValue(ConfigSettings::SOCIAL_GRAPH_URL);
        settings.clearValue(ConfigSettings::STORAGE_BUCKET_URL);
        TableFixture::TearDown();
    }

    rt::FakeHttpClient http{loop()};
    // Serves only as a lifetime token; its value is never read. Resetting it stands for the
    // requester going away.
    std::shared_ptr<int> owner = std::make_shared<int>(0);
    int calls = 0;
    std::shared_ptr<rt::Texture> received;
    ProfilePic::Callback callback() {
        return ProfilePic::Callback(owner, [this](const ProfilePic::Picture& p) {
            ++calls;
            // Shares the texture, so a test can still ask about it after ProfilePic has replaced
            // it.
            received = p.bitmap;
        });
    }
};

TEST_F(ProfilePicTest, TheAddressTakesTheIdPercentEncodedAndTheSizeInOrder) {
    ProfilePic pic;
    // Width and height differ so that swapping them would change the address.
    pic.getProfilePic("1000123", 133, 100, "Male", callback(), 100);
    ASSERT_EQ(http.size(), 1u);
    EXPECT_EQ(http.last().url(), "http://graph.test/1000123/picture?width=133&height=100");

    // "/", "?" and "#" in an id stay inside the path segment.
    pic.getProfilePic("a/b?c#d", 50, 50, "Male", callback(), 100);
    EXPECT_EQ(http.last().url(), "http://graph.test/a%2Fb%3Fc%23d/picture?width=50&height=50");

    // A guest, or a player without a social id, gets the default picture of the gender.
    pic.getProfilePic("1000123", 50, 50, "Female", callback(), 201);
    EXPECT_EQ(http.last().url(), "http://bucket.test/vadaduvoze/profilepic/Female.jpg");
    pic.getProfilePic("", 50, 50, "Male", callback(), 100);
    EXPECT_EQ(http.last().url(), "http://bucket.test/vadaduvoze/profilepic/Male.jpg");
}

TEST_F(ProfilePicTest, APictureMayOutgrowTheServicesAnswersButNotItsOwnCap) {
    // The picture with bytes after its end, which a decoder never reads.
    struct Case {
        std::size_t size;
        bool arrives;
    };
    // The sizes sit on the edges: one byte over the client's default limit still arrives, the
    // picture cap itself is allowed, and one byte more is refused.
    const std::vector<Case> cases = {
        {rt::HttpLimits::DEFAULT_MAX_BYTES + 1, true},
        {ProfilePic::PICTURE_MAX_BYTES, true},
        {ProfilePic::PICTURE_MAX_BYTES + 1, false},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps an earlier case's error from being counted in this
        // one.
        rt::TraceCapture traces;
        calls = 0;
        ProfilePic pic;
        pic.getProfilePic("1000123", 2, 1, "Male", callback(), 100);
        std::vector<std::uint8_t> bytes = kTinyPng;
        bytes.resize(c.size, 0);
        // The client keeps the requests of earlier cases, so the newest is the last index rather
        // than 0.
        http.respondBytes(http.size() - 1, std::move(bytes));
        loop().advance(0);
        EXPECT_EQ(calls, c.arrives ? 1 : 0) << c.size;
        EXPECT_EQ(traces.contains("IOError63"), !c.arrives) << c.size;
    }
}

TEST_F(ProfilePicTest, BytesThatAreNoPictureAreAFailureAndReachNoCallback) {
    rt::TraceCapture traces;
    ProfilePic pic;
    pic.getProfilePic("1000123", 100, 100, "Male", callback(), 100);
    http.respond(0, "<html>not a picture</html>");
    loop().advance(0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(pic.bitmap(), nullptr);
    EXPECT_TRUE(traces.contains("could not be decoded"));

    // The same object is used again after the failed decode; its second request has index 1, and
    // calls stays at 0 across both failures.
    pic.getProfilePic("1000123", 100, 100, "Male", callback(), 100);
    http.failIO(1, 404, "Not Found");
    loop().advance(0);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(traces.contains("IOError404"));
}

TEST_F(ProfilePicTest, APictureReachesALiveOwnerAndReplacesTheEarlierOne) {
    ProfilePic pic;
    pic.getProfilePic("1000123", 2, 1, "Male", callback(), 100);
    http.respondBytes(0, kTinyPng);
    loop().advance(0);
    ASSERT_EQ(calls, 1);
    ASSERT_NE(received, nullptr);
    EXPECT_DOUBLE_EQ(received->width(), 2);
    auto first = received;

    pic.getProfilePic("1000123", 2, 1, "Male", callback(), 100);
    http.respondBytes(1, kTinyPng);
    loop().advance(0);
    EXPECT_EQ(calls, 2);
    // The replaced texture is disposed although the test still holds a reference, so a receiver
    // must not go on drawing an earlier picture.
    EXPECT_TRUE(first->isDisposed());
    EXPECT_FALSE(received->isDisposed());

    // An owner that is gone hears nothing.
    pic.getProfilePic("1000123", 2, 1, "Male", callback(), 100);
    // Dropped between the request and its answer, while the ProfilePic itself is still alive.
    owner.reset();
    http.respondBytes(2, kTinyPng);
    loop().advance(0);
    EXPECT_EQ(calls, 2);
}

TEST_F(ProfilePicTest, AnAnswerForAProfilePicThatIsGoneIsDropped) {
    auto pic = std::make_unique<ProfilePic>();
    pic->getProfilePic("1000123", 2, 1, "Male", callback(), 100);
    // The owner stays alive here, so the silence comes from the destroyed ProfilePic alone.
    pic.reset();
    http.respondBytes(0, kTinyPng);
    loop().advance(0);
    EXPECT_EQ(calls, 0);
}

}  // namespace
