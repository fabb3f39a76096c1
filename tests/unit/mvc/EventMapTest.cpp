/*
 * Maps listeners onto sprites through an event map and checks that they stop hearing events when
 * the map is cleared by hand or destroyed. It also covers a dispatcher that dies before the map
 * does.
 */
#include <gtest/gtest.h>

#include <memory>

#include "display/Sprite.h"
#include "mvc/EventMap.h"

namespace {

struct Counter {
    int calls = 0;
    void onTap(rt::Event&) { ++calls; }
};

TEST(EventMap, UnmapDisarmsEveryMappedListenerAtOnce) {
    auto a = std::make_shared<rt::Sprite>();
    auto b = std::make_shared<rt::Sprite>();
    Counter counter;
    int lambdaCalls = 0;
    rt::EventMap map;
    map.mapListener(a, "tap", &counter, &Counter::onTap);
    map.mapListener(a, "tap", &counter, &Counter::onTap);  // the same listener: one registration
    map.mapListener(b, "tap", [&](rt::Event&) { ++lambdaCalls; });
    // Three calls made two registrations: the repeated object and method on a count once, the
    // lambda on b adds the other.
    EXPECT_EQ(map.size(), 2u);
    a->dispatchEventWith("tap");
    b->dispatchEventWith("tap");
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(lambdaCalls, 1);

    map.unmapListeners();
    a->dispatchEventWith("tap");
    b->dispatchEventWith("tap");
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(lambdaCalls, 1);
    EXPECT_FALSE(a->hasEventListener("tap"));
    EXPECT_FALSE(b->hasEventListener("tap"));
    EXPECT_EQ(map.size(), 0u);
}

TEST(EventMap, DispatcherGoneFirstIsSkippedAndOthersAreStillDisarmed) {
    auto kept = std::make_shared<rt::Sprite>();
    Counter counter;
    {
        rt::EventMap map;
        auto gone = std::make_shared<rt::Sprite>();
        map.mapListener(gone, "tap", &counter, &Counter::onTap);
        map.mapListener(kept, "tap", &counter, &Counter::onTap);
        // Drops the last reference held here. The case has a meaning only while the map does not
        // own its dispatchers; otherwise the sprite would live on until the map goes.
        gone.reset();
    }  // the destructor unmaps
    kept->dispatchEventWith("tap");
    EXPECT_EQ(counter.calls, 0);
    EXPECT_FALSE(kept->hasEventListener("tap"));
}

}  // namespace
