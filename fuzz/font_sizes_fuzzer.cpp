// The packaged font sizes (fontsize.xml), read on the loop, then every size the texts ask for on a
// few screens: whatever the file says, a size comes out that can be drawn.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "app/Constants.h"
#include "app/StartupScales.h"
#include "support/FuzzHarness.h"
#include "utils/Fonts.h"
#include "utils/IterativeAssetManager.h"

namespace {

// The factors start-up sets for an Android screen of that size.
void setScreen(int width, int height) {
    StartupScales scales = StartupScales::compute(width, height, false);
    Constants::X_SCALE = scales.xScale;
    Constants::Y_SCALE = scales.yScale;
    Constants::contentScaleFactor = scales.contentScaleFactor;
}

bool drawable(double size) {
    return std::isfinite(size) && size > 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& harness = fuzz::Harness::get();
    harness.beginInput();
    IterativeAssetManager::getInstance().deviceFolderName = "480_800";
    Fonts& fonts = Fonts::getInstance();
    fonts.restoreDefaultSizes();
    harness.serve(Fonts::fontSizePath(), data, size);
    fonts.loadFont();
    harness.runUntil([&] { return fonts.isLoaded(); }, fuzz::Harness::framesToRead(size));

    for (auto [width, height] : {std::pair{480, 800}, std::pair{1080, 1920}, std::pair{320, 480}}) {
        setScreen(width, height);
        FUZZ_EXPECT(drawable(fonts.headerFont()));
        FUZZ_EXPECT(drawable(fonts.largeFont()));
        FUZZ_EXPECT(drawable(fonts.mediumFont()));
        FUZZ_EXPECT(drawable(fonts.smallFont()));
        FUZZ_EXPECT(drawable(fonts.font30()));
        FUZZ_EXPECT(drawable(fonts.fontPayoutH()));
        FUZZ_EXPECT(drawable(fonts.fontPayoutTotal()));
    }
    return 0;
}
