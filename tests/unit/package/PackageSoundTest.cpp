// The two sound folders: one MP3 per sound id, named after it, and nothing the queue would skip.
#include <gtest/gtest.h>

#include <filesystem>

#include "PackageDir.h"
#include "RequiredNames.h"

namespace hctest {
namespace {

namespace fs = std::filesystem;

bool looksLikeMp3(const std::vector<std::uint8_t>& b)
{
    if (b.size() >= 3 && b[0] == 'I' && b[1] == 'D' && b[2] == '3') {
        return true;
    }
    // An MPEG audio frame header: 11 set sync bits, then a valid layer.
    return b.size() >= 4 && b[0] == 0xFF && (b[1] & 0xE0) == 0xE0 && (b[1] & 0x06) != 0;
}

TEST(PackageSoundTest, EverySoundIdHasItsFileInItsFolder)
{
    const PackageDir package;
    for (const char* group : {"login", "remaining"}) {
        const std::string folder = std::string("assets/audio/") + group;
        for (const auto& id : RequiredNames::instance().words(std::string("sounds ") + group)) {
            const std::string file = folder + "/" + id + ".mp3";
            ASSERT_TRUE(package.exists(file)) << file;
            const auto bytes = PackageDir::readBytes(package.path(file));
            EXPECT_TRUE(looksLikeMp3(bytes)) << file << " is not MP3 audio";
            EXPECT_GT(bytes.size(), 2000u) << file << " is too short to be a sound";
        }
        for (const auto& file : package.filesBelow(folder)) {
            EXPECT_EQ(fs::path(file).extension(), ".mp3") << file << " does not belong in a sound folder";
        }
    }
}

} // namespace
} // namespace hctest
