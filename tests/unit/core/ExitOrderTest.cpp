#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/Trace.h"

namespace {

// A static that traces from its destructor, built before the first trace sink was installed: at
// exit it goes after everything built later, and the trace must still work.
// In a fresh process of its own, so that traces of earlier tests do not change the exit order.
TEST(ExitOrderDeathTest, TracingFromAStaticDestructorWorksAtExit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            struct Leaving {
                ~Leaving() { rt::trace("leaving"); }
            };
            static Leaving leaving;
            auto lines = std::make_shared<std::vector<std::string>>();
            const std::string prefix(64, '>');  // a sink too big to be stored inside the function object
            rt::setTraceSink([lines, prefix](rt::TraceLevel, const std::string& line) {
                lines->push_back(prefix + line);
            });
            rt::trace("running");
            std::exit(lines->size() == 1 ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
