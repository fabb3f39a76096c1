#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "core/Loop.h"
#include "net/FakeHttpClient.h"
#include "net/HttpRequest.h"

namespace {

// A program that keeps its loop, transport and a request in flight in a static, as a singleton
// does. At exit the thread's thread_locals go before any static: the transport must not need them.
// In a fresh process of its own, so that nothing built by earlier tests changes the exit order.
TEST(ExitOrderDeathTest, ATransportOwnedByAStaticGoesCleanlyAtExit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            struct Program {
                rt::Loop loop{std::make_shared<rt::ManualClock>()};
                rt::FakeHttpClient http{loop};
                std::shared_ptr<rt::HttpRequest> request = rt::HttpRequest::create();
            };
            static Program program;
            program.request->load("http://game.test/config");
            std::exit(rt::HttpTransport::current() == &program.http ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
