// The social network's picture path and the default pictures answer real PNG files.
#include <zlib.h>

#include <algorithm>
#include <thread>

#include "RawConnection.h"
#include "ServiceTestSupport.h"

namespace hctest {
namespace {

// Fetches pictures over HTTP and takes the PNG files apart by hand, so that header, checksums and
// pixels are checked without an image library. decode walks the chunks, reading their big-endian
// numbers with be32, joins the compressed data and inflates it into a Png, whose size and bytes
// the tests then compare. be32 needs four bytes from the given position on; its casts through
// uint8_t keep bytes of 0x80 and above from turning negative. For example, 00 00 04 00 gives 1024.
std::uint32_t be32(const std::string& s, size_t at) {
    return (std::uint32_t(std::uint8_t(s[at])) << 24) | (std::uint32_t(std::uint8_t(s[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(s[at + 2])) << 8) | std::uint32_t(std::uint8_t(s[at + 3]));
}

// A row takes width * 4 + 1 bytes, so a picture 64 pixels wide has 257 bytes per row.
struct Png {
    std::uint32_t width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // rows with their filter byte, as decompressed
};

// Walks the chunks (checking every CRC with zlib's), reads IHDR and inflates IDAT.
Png decode(const std::string& file) {
    Png png;
    EXPECT_EQ(file.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    std::string idat;
    size_t at = 8;
    bool ended = false;
    // A chunk is at least 12 bytes: length, type and checksum of 4 each. The test stops the walk
    // at a cut-off file as well as after IEND.
    while (at + 12 <= file.size() && !ended) {
        const std::uint32_t len = be32(file, at);
        const std::string type = file.substr(at + 4, 4);
        // Starts at the type, not the data, because a PNG checksum covers both but leaves out the
        // length; hence len + 4 below.
        const auto* body = reinterpret_cast<const Bytef*>(file.data() + at + 4);
        EXPECT_EQ(::crc32(0, body, len + 4), be32(file, at + 8 + len)) << type;
        if (type == "IHDR") {
            png.width = be32(file, at + 8);
            png.height = be32(file, at + 12);
            EXPECT_EQ(file[at + 16], 8);  // bit depth
            EXPECT_EQ(file[at + 17], 6);  // RGBA
        }
        // PNG may split one zlib stream over several IDAT chunks, so they are joined before being
        // inflated.
        if (type == "IDAT") idat += file.substr(at + 8, len);
        ended = type == "IEND";
        at += 12 + len;
    }
    EXPECT_TRUE(ended);
    // Nothing may follow IEND.
    EXPECT_EQ(at, file.size());
    // Goes into uncompress as the room available and comes back as the bytes written, which is why
    // it is compared again afterwards. A picture of 57 by 31 needs (228 + 1) * 31 = 7099.
    uLongf size = (png.width * 4 + 1) * png.height;
    png.pixels.resize(size);
    EXPECT_EQ(uncompress(png.pixels.data(), &size, reinterpret_cast<const Bytef*>(idat.data()), idat.size()),
              Z_OK);
    EXPECT_EQ(size, (png.width * 4 + 1) * png.height);
    return png;
}

using PicturesTest = ServiceTest;

TEST_F(PicturesTest, SocialPictureHasTheAskedSize) {
    // Unequal sides would reveal width and height swapped; 1 is the smallest side and 1024 the
    // largest one accepted.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{100, 100}, {57, 31}, {1, 1}, {1024, 300}}) {
        Reply r =
            client->get("/100004211/picture", {{"width", std::to_string(w)}, {"height", std::to_string(h)}});
        ASSERT_EQ(r.httpStatus, 200);
        EXPECT_EQ(r.contentType, "image/png");
        const Png png = decode(r.body);
        EXPECT_EQ(png.width, static_cast<std::uint32_t>(w));
        EXPECT_EQ(png.height, static_cast<std::uint32_t>(h));
    }
}

TEST_F(PicturesTest, PictureIsADrawnAvatarNotABlank) {
    Reply r = client->get("/100004211/picture", {{"width", "64"}, {"height", "64"}});
    const Png png = decode(r.body);
    // Skips y whole rows, the filter byte and x pixels of 4 bytes: pixel(32, 4) is at 4 * 257 + 1
    // + 128 = 1157. No filter is undone, so the bytes are colours only in rows of filter type 0.
    auto pixel = [&](int x, int y) { return &png.pixels[static_cast<size_t>(y) * (64 * 4 + 1) + 1 + x * 4]; };
    EXPECT_EQ(pixel(0, 0)[3], 0);      // transparent corner
    EXPECT_EQ(pixel(32, 4)[3], 255);   // the disc
    EXPECT_EQ(pixel(32, 26)[3], 255);  // the head
    // Compares red, green and blue only; alpha is 255 at both points.
    EXPECT_NE(std::vector<std::uint8_t>(pixel(32, 4), pixel(32, 4) + 3),
              std::vector<std::uint8_t>(pixel(32, 26), pixel(32, 26) + 3));
    // Different players, different colours; the same player, the same picture.
    Reply other = client->get("/100004212/picture", {{"width", "64"}, {"height", "64"}});
    EXPECT_NE(other.body, r.body);
    EXPECT_EQ(client->get("/100004211/picture", {{"width", "64"}, {"height", "64"}}).body, r.body);
}

TEST_F(PicturesTest, DefaultPicturesPerGender) {
    // The lower-case spelling must work too. The paths end in .jpg, yet the bodies have to decode
    // as PNG.
    for (const char* gender : {"Male", "Female", "male"}) {
        Reply r = client->get(std::string("/vadaduvoze/profilepic/") + gender + ".jpg");
        ASSERT_EQ(r.httpStatus, 200) << gender;
        const Png png = decode(r.body);
        EXPECT_GT(png.width, 0u);
        EXPECT_EQ(png.width, png.height);
    }
    EXPECT_NE(client->get("/vadaduvoze/profilepic/Male.jpg").body,
              client->get("/vadaduvoze/profilepic/Female.jpg").body);
    EXPECT_EQ(client->get("/vadaduvoze/profilepic/Robot.jpg").httpStatus, 404);
    // The icon a guest login names is such a picture.
    Reply login =
        client->get("/auth/newguest", {{"externalid", "pic@x.org"}, {"did", "201"}, {"gender", "Male"}});
    // The icon is a full address that starts with the service's own, which is cut off because the
    // client takes paths.
    const std::string icon = login.json["icon"];
    EXPECT_EQ(client->get(icon.substr(server->baseUrl().size())).httpStatus, 200);
}

// The largest picture travels compressed, a small part of its 4 MB of pixels, and is drawn once:
// asked again, it is the same bytes.
TEST_F(PicturesTest, TheLargestPictureIsCompressedAndKept) {
    Reply big = client->get("/100004211/picture", {{"width", "1024"}, {"height", "1024"}});
    ASSERT_EQ(big.httpStatus, 200);
    // The pixels alone are 1024 * 1024 * 4 = 4194304 bytes, so the limit of 262144 is a sixteenth
    // of them.
    EXPECT_LT(big.body.size(), 256u * 1024u);
    const Png png = decode(big.body);
    EXPECT_EQ(png.width, 1024u);
    EXPECT_EQ(client->get("/100004211/picture", {{"width", "1024"}, {"height", "1024"}}).body, big.body);
}

TEST_F(PicturesTest, BadSizesAreRefused) {
    // Sizes are sent as text so that words and numbers too large for 64 bits can be tried. The
    // other side is valid in each pair, so a single value causes the refusal.
    for (const auto& [w, h] : std::vector<std::pair<std::string, std::string>>{
             {"0", "10"}, {"10", "1025"}, {"-5", "10"}, {"ten", "10"}, {"99999999999999999999", "1"}}) {
        EXPECT_EQ(client->get("/100004211/picture", {{"width", w}, {"height", h}}).httpStatus, 400)
            << w << "x" << h;
    }
    // Without any size the picture is 100 wide, not an error.
    Reply fallback = client->get("/100004211/picture");
    ASSERT_EQ(fallback.httpStatus, 200);
    EXPECT_EQ(decode(fallback.body).width, 100u);
}

// Connections that pipeline many new pictures each get them one at a time, and behind anybody who
// has had fewer drawn: another player's picture is drawn next, not after the flood. One picture
// worker, so the order of the log is the order of drawing; pictures are told apart there by their
// widths. The flood's pictures are the largest there are, so that few are finished while the
// player's request travels to the queue (the queue's order itself: FairWorkQueueTest).
class PictureFloodTest : public ServiceTest {
protected:
    void SetUp() override {
        settings.pictureWorkers = 1;
        ServiceTest::SetUp();
    }

    std::vector<std::string> pictureLines() const {
        std::vector<std::string> lines;
        for (const auto& l : log.lines()) {
            if (l.find("/{id}/picture") != std::string::npos) lines.push_back(l);
        }
        return lines;
    }
};

TEST_F(PictureFloodTest, AFloodOfPicturesWaitsBehindAnotherPlayersPicture) {
    // First come, first drawn, the player's picture would wait behind the next picture of every
    // flooder.
    constexpr int kFlooders = 16;
    constexpr int kEach = 3;
    std::vector<std::unique_ptr<RawConnection>> flooders;
    for (int f = 0; f < kFlooders; ++f) {
        flooders.push_back(std::make_unique<RawConnection>(server->port()));
        std::string requests;
        for (int k = 0; k < kEach; ++k) {
            requests += "GET /flood" + std::to_string(f) + "/picture?width=" + std::to_string(1024 - k) +
                        "&height=1024 HTTP/1.1\r\nHost: x\r\n\r\n";
        }
        ASSERT_TRUE(flooders.back()->send(requests));
    }
    // Once every flooder has had its first picture, each has its next one queued or being drawn.
    for (auto& f : flooders) ASSERT_NE(f->readAnswer().find("HTTP/1.1 200 OK"), std::string::npos);

    Reply mine = client->get("/player1/picture", {{"width", "77"}, {"height", "77"}});
    ASSERT_EQ(mine.httpStatus, 200);
    auto isMine = [](const std::string& l) { return l.find("width=77 ") != std::string::npos; };
    std::vector<std::string> lines;
    for (int i = 0; i < 5000; ++i) {
        lines = pictureLines();
        if (std::any_of(lines.begin(), lines.end(), isMine)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const auto at = std::find_if(lines.begin(), lines.end(), isMine);
    ASSERT_NE(at, lines.end());
    // Of the flood's later pictures, only the one being drawn when the player's came, and perhaps
    // one its request was still travelling behind, went before it.
    const auto later = std::count_if(
        lines.begin(), at, [](const std::string& l) { return l.find("width=1024 ") == std::string::npos; });
    EXPECT_LE(later, 3) << "flood pictures drawn before the player's";

    // The flood is answered in full all the same.
    for (auto& f : flooders) {
        for (int k = 1; k < kEach; ++k) EXPECT_NE(f->readAnswer().find("HTTP/1.1 200 OK"), std::string::npos);
    }
}

}  // namespace
}  // namespace hctest
