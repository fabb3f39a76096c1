// The packaged font sizes (fontsize.xml), read on the loop, then every size the texts ask for on a
// few screens: whatever the file says, a size comes out that can be drawn.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "app/Constants.h"
#include "support/FuzzHarness.h"
#include "utils/Fonts.h"
#include "utils/IterativeAssetManager.h"

namespace {

void setScreen(int width, int height) {
    const double tw = Constants::TARGET_WIDTH;
    const double th = Constants::TARGET_HEIGHT;
    Constants::X_SCALE = std::max(width / tw, height / th);
    Constants::Y_SCALE = std::min(width / tw, height / th);
    Constants::contentScaleFactor = std::max(tw / width, th / height);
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
