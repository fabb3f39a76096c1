/*
 * Captures the trace while ErrorHandler::log runs and checks that each call writes one line of
 * class and message, leaving out the player id even when the caller passes one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Trace.h"
#include "utils/ErrorHandler.h"

namespace {

TEST(ErrorHandler, WritesClassAndMessageButNotThePlayerId) {
    rt::TraceCapture capture;
    ErrorHandler::log("CommonView", "cleanupSignals cleanupSignals count: 0", 48213);
    ErrorHandler::log("PushNotifications", ":remoteMessage::Error in calling push service: timeout");
    EXPECT_EQ(capture.lines(),
              (std::vector<std::string>{
                  "CommonView : Message = cleanupSignals cleanupSignals count: 0",
                  "PushNotifications : Message = :remoteMessage::Error in calling push service: timeout",
              }));
    EXPECT_FALSE(capture.contains("48213"));
}

}  // namespace
