#include <gtest/gtest.h>

#include <cstdlib>

#include "data/FakeFileSource.h"

namespace {

// A file source installed by a static: at exit the thread's thread_locals go before any static, and
// the source must still be able to leave the registry of installed sources.
// In a fresh process of its own, so that nothing built by earlier tests changes the exit order.
TEST(ExitOrderDeathTest, AFileSourceOwnedByAStaticGoesCleanlyAtExit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static rt::FakeFileSource files;
            std::exit(&rt::FileSource::current() == &files ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
