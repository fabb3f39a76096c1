// The picture cache's bound counts what it really holds: the heap it takes is what it says it
// holds, and filling it past its bound leaves it within the bound.
#include <gtest/gtest.h>
#include <malloc.h>

#include <string>

#include "server/PictureCache.h"

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
TEST(PictureCache, HoldsWhatItCountsAndNoMoreThanItsBound) {
    GTEST_SKIP() << "the sanitizer's allocator keeps books of its own";
}
#else
// Bytes of the heap in use, small blocks and large ones.
size_t heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

TEST(PictureCache, HoldsWhatItCountsAndNoMoreThanItsBound) {
    constexpr size_t kBound = 1024 * 1024;
    hcserver::PictureCache cache(kBound);
    const hcserver::AvatarPainter::Colour disc{52, 96, 170};
    // One drawing first, so that the allocator's own first needs do not count.
    cache.picture("id:warm-up", 8, 8, disc);
    const size_t before = heapInUse();
    const size_t countedBefore = cache.bytes();
    for (int i = 0; i < 100; ++i) cache.picture("id:player" + std::to_string(i), 160, 120, disc);
    const size_t counted = cache.bytes() - countedBefore;
    ASSERT_LT(cache.bytes(), kBound) << "all of them fit";
    const double held = static_cast<double>(heapInUse() - before);
    EXPECT_NEAR(held, static_cast<double>(counted), 0.1 * static_cast<double>(counted))
        << "heap taken " << held << ", counted " << counted;

    for (int i = 100; i < 800; ++i) cache.picture("id:player" + std::to_string(i), 160, 120, disc);
    EXPECT_LE(cache.bytes(), kBound);
    EXPECT_LE(heapInUse() - before, kBound + kBound / 10);
    // The newest are kept, the oldest went first.
    EXPECT_NE(cache.find("id:player799", 160, 120), nullptr);
    EXPECT_EQ(cache.find("id:player0", 160, 120), nullptr);
}
#endif

}  // namespace
