// The packaged face map reaches the display layer's registry: the names texts ask for draw with the
// packaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/PackagedFonts.h"
#include "display/FontRegistry.h"

namespace {

std::string fileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

TEST(PackagedFonts, RegistersTheFacesOfTheMapWithTheirBoldFiles) {
    rt::FontRegistry& registry = rt::FontRegistry::instance();
    registry.clear();
    EXPECT_GT(PackagedFonts::registerAll(registry), 10);
    EXPECT_EQ(fileName(registry.resolveFace("Verdana", false)), "DejaVuSans.ttf");
    EXPECT_EQ(fileName(registry.resolveFace("Verdana", true)), "DejaVuSans-Bold.ttf");
    EXPECT_EQ(fileName(registry.resolveFace("NotoSansThaiUI-Bold", false)), "NotoSansThaiUI-Bold.ttf");
    EXPECT_TRUE(std::filesystem::exists(registry.resolveFace("NotoSansUI", true)));
    // A face the map does not know draws with the device default.
    EXPECT_EQ(fileName(registry.resolveFace("Comic Sans", false)), "DejaVuSans.ttf");
    EXPECT_NE(registry.openFont("Verdana", 20, false), nullptr);
    registry.clear();
}

}  // namespace
