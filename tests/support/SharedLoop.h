#pragma once
// One manual-clock loop for a whole test program: the game's singletons read files on the loop that
// was current when they started, so every test runs on the same one (made current again each time).
#include <memory>

#include "core/Clock.h"
#include "core/Loop.h"

namespace testutil {

struct SharedLoop {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::Loop loop{clock};

    static SharedLoop& get() {
        static SharedLoop shared;
        shared.loop.makeCurrent();
        return shared;
    }
};

}  // namespace testutil
