#pragma once
// A social-network wrapper that remembers one dialog to show once a sign-in has succeeded: the request
// (invite) dialog or the feed dialog. It never logs anybody in to the game's service.
#include <cstdint>

#include "viral/ViralWrapper.h"

class FBViralInterface : public ViralWrapper {
public:
    static constexpr int32_t NOTHING_PENDING = -1;
    static constexpr int32_t INVITE_PENDING = 10;
    static constexpr int32_t FEED_PENDING = 20;

    explicit FBViralInterface(int32_t requestCode = NOTHING_PENDING);

    int32_t pendingRequest() const { return _requestCode; }
    // With a session open already no sign-in event follows, so the pending dialog is shown at once.
    void login(bool isNewUser) override;

protected:
    void onLoginSuccess() override;
    void onLoginFailed(int32_t reason) override;

private:
    int32_t _requestCode;
};
