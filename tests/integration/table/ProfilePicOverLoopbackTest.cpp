/*
 * Fetches profile pictures from the local service and checks the address asked for and the bitmap
 * that comes back. A failure does not reach the callback, so fetch also watches the captured trace
 * output and returns null when an error shows up there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Trace.h"
#include "display/Texture.h"
#include "integration/table/ServiceFixture.h"
#include "utils/ProfilePic.h"

namespace {

class ProfilePicOverLoopbackTest : public tabletest::ServiceFixture {
protected:
    // Fetches and waits for the callback or a logged failure.
    std::shared_ptr<rt::Texture> fetch(const std::string& udid, int w, int h, const std::string& gender,
                                       int from) {
        std::shared_ptr<rt::Texture> bitmap;
        bool failed = false;
        pic.getProfilePic(
            udid, w, h, gender,
            ProfilePic::Callback(owner, [&bitmap](const ProfilePic::Picture& p) { bitmap = p.bitmap; }),
            from);
        loop().runUntil(
            [&] {
                // The traces are kept for the whole test, so after one failure a second fetch
                // would stop waiting at once.
                failed = traces.contains(ProfilePic::CLASS_NAME);
                return bitmap || failed;
            },
            tabletest::kWaitMs);
        return bitmap;
    }

    rt::TraceCapture traces;
    ProfilePic pic;
    std::shared_ptr<int> owner = std::make_shared<int>(0);
};

TEST_F(ProfilePicOverLoopbackTest, TheSocialPictureComesAtTheRequestedSize) {
    auto bitmap = fetch("1000123", 64, 48, "Male", 100);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_DOUBLE_EQ(bitmap->width(), 64);
    EXPECT_DOUBLE_EQ(bitmap->height(), 48);
    EXPECT_EQ(pic.requestedUrl(), server->baseUrl() + "/1000123/picture?width=64&height=48");
}

TEST_F(ProfilePicOverLoopbackTest, GuestsAndEmptyIdsGetTheDefaultPictureOfTheGender) {
    // The number 201 marks a guest, so the default picture is used although an id is given. The
    // second fetch reaches the same branch through its empty id.
    auto guest = fetch("1000123", 64, 48, "Female", 201);
    ASSERT_NE(guest, nullptr);
    EXPECT_EQ(pic.requestedUrl(), server->baseUrl() + "/vadaduvoze/profilepic/Female.jpg");
    auto noId = fetch("", 64, 48, "Male", 100);
    ASSERT_NE(noId, nullptr);
    EXPECT_EQ(pic.requestedUrl(), server->baseUrl() + "/vadaduvoze/profilepic/Male.jpg");
    // The earlier picture of this ProfilePic was released when the new one came.
    EXPECT_TRUE(guest->isDisposed());
}

TEST_F(ProfilePicOverLoopbackTest, AnIdThatWouldChangeTheAddressStaysInItsSegmentAndFails) {
    auto bitmap = fetch("../auth/login?x=1#", 64, 48, "Male", 100);
    EXPECT_EQ(bitmap, nullptr);
    EXPECT_TRUE(traces.contains("IOError"));
    // Slashes become %2F, the question mark %3F, the equals sign %3D and the hash %23, so the id
    // remains one path segment and cannot add a query of its own.
    EXPECT_EQ(pic.requestedUrl(),
              server->baseUrl() + "/..%2Fauth%2Flogin%3Fx%3D1%23/picture?width=64&height=48");
    // The service saw no login request.
    EXPECT_TRUE(logged("/auth/login").empty());
}

TEST_F(ProfilePicOverLoopbackTest, AnAnswerThatIsNoPictureIsAFailureNotACallback) {
    // A bucket setting that points at one of the service's JSON paths: the answer completes with
    // bytes that are no picture.
    ConfigSettings::getInstance().setValue(ConfigSettings::STORAGE_BUCKET_URL,
                                           server->baseUrl() + "/playnow/startgame?uid=1&at=");
    // The guest number selects the bucket address. The setting ends in "&at=", so the picture path
    // appended to it becomes a query value and the JSON path still answers.
    auto bitmap = fetch("", 64, 48, "Male", 201);
    EXPECT_EQ(bitmap, nullptr);
    EXPECT_TRUE(traces.contains("could not be decoded"));
    // The undecodable answer leaves no bitmap behind in the object either.
    EXPECT_EQ(pic.bitmap(), nullptr);
}

}  // namespace
