#pragma once
// A guest login for testing with a fixed mail address (a packaged setting) as identity. No path of the
// application makes it; it answers like the guest login, and also records the product id of the answer.
#include <memory>
#include <string>

#include "viral/LoginAttempt.h"
#include "viral/SNManager.h"

namespace rt {
class Event;
}

class TestGuestUser : public SNManager {
public:
    static inline const std::string MAIL_SETTING = "test_guest_mail";

    void login(bool isNewUser) override;
    void logOut() override {}

    static std::string testMail();

private:
    void onLoginAnswer(rt::Event& event);

    LoginAttempt _attempt;
    std::string _identity;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};
