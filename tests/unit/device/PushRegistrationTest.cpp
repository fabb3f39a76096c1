/*
 * Checks the two ways rt::PushRegistration answers: from the registerDevice call itself when an id
 * is already known, and otherwise by an event once registerMs has passed on the loop. The fixture
 * stores the events it hears, so a test can check both what arrived and that nothing came early.
 * Launch payloads, injected messages and refused registrations are covered as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DeviceTestSupport.h"
#include "device/PushEvent.h"
#include "device/PushRegistration.h"

namespace {

using rt::PushEvent;

struct Push : devicetest::ManualLoop {
    std::vector<PushEvent> received;

    void listen(rt::PushRegistration& push) {
        for (const char* type : {PushEvent::REGISTERED, PushEvent::UNREGISTERED, PushEvent::MESSAGE,
                                 PushEvent::REGISTRATION_ERROR, PushEvent::RECOVERABLE_ERROR}) {
            // Stores a copy, so the fields can be read after the dispatch. The reference cast
            // throws if an event of one of these types is not a PushEvent.
            push.addEventListener(type,
                                  [this](rt::Event& e) { received.push_back(dynamic_cast<PushEvent&>(e)); });
        }
    }
};

TEST_F(Push, FirstRegistrationAnswersLaterThenAtOnce) {
    rt::PushRegistration push(loop);
    listen(push);
    EXPECT_EQ(push.registerDevice("123456789012"), rt::PushRegistration::REGISTERING);
    EXPECT_FALSE(push.registrationId());
    // Runs only what is due now; the answer has to wait for the registration time.
    loop.advance(0);
    EXPECT_TRUE(received.empty());
    loop.advance(push.config().registerMs);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].type(), PushEvent::REGISTERED);
    const std::string id = received[0].deviceRegistrationId;
    EXPECT_GT(id.size(), 16u);
    EXPECT_EQ(push.registrationId(), id);
    EXPECT_EQ(push.senderId(), "123456789012");

    // The id is known by now, so it is returned with its prefix and no second REGISTERED event
    // follows.
    EXPECT_EQ(push.registerDevice("123456789012"), "registrationID:" + id);
    loop.advance(1000);
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(Push, DeviceRegisteredBeforeAnswersAtOnceWithItsId) {
    rt::PushRegistration::Config config;
    config.registeredBefore = true;
    config.registrationId = "sim-registered-before-0123456789";
    rt::PushRegistration push(loop, config);
    listen(push);
    EXPECT_EQ(push.registerDevice("123456789012"), "registrationID:sim-registered-before-0123456789");
    loop.advance(1000);
    // The return value was the whole answer; a listener hears nothing.
    EXPECT_TRUE(received.empty());
}

TEST_F(Push, LaunchPayloadIsHandedOutOnceAndMessagesComeLater) {
    rt::PushRegistration::Config config;
    config.launchPayload = "{\"msg\":\"bonus\"}";
    rt::PushRegistration push(loop, config);
    listen(push);
    EXPECT_EQ(push.checkPendingFromLaunch(), "{\"msg\":\"bonus\"}");
    // Once the payload is taken, the answer is the text "false", not an empty string.
    EXPECT_EQ(push.checkPendingFromLaunch(), "false");

    push.injectMessage("table open");
    // The flag selects the event type: true gives RECOVERABLE_ERROR.
    push.injectError("service down", true);
    EXPECT_TRUE(received.empty());
    // Injected items wait for the loop and come out in the order they went in.
    loop.advance(0);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].type(), PushEvent::MESSAGE);
    EXPECT_EQ(received[0].message, "table open");
    EXPECT_EQ(received[1].type(), PushEvent::RECOVERABLE_ERROR);
}

TEST_F(Push, RefusedRegistrationEndsInAnError) {
    rt::PushRegistration::Config config;
    config.fails = true;
    rt::PushRegistration push(loop, config);
    listen(push);
    push.registerDevice("123456789012");
    // A refusal takes as long as a successful registration, and leaves no id behind.
    loop.advance(config.registerMs);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].type(), PushEvent::REGISTRATION_ERROR);
    EXPECT_FALSE(push.registrationId());
}

}  // namespace
