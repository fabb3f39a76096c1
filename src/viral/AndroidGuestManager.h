#pragma once
// The guest login of the Android family. The guest's identity, in this order: the guest's own id kept
// from the last guest login, the device account's mail address, or an id made from the manager's
// making time. It never takes a social account's id from the stored profile, so a guest never signs
// in to (or renames) a social player's account. The identity goes to the service's new-guest address
// (with the typed name and gender) or to the login address; the answer becomes the signed-in player.
//
// Sharing from a guest session goes through a social-network wrapper made on the first share.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "viral/LoginAttempt.h"
#include "viral/SNManager.h"

namespace rt {
class Event;
}
class DeviceMailIDScriptSample;
class FBViralInterface;

class AndroidGuestManager : public SNManager {
public:
    static inline const std::string CLASS_NAME = "AndroidGuestManager";

    AndroidGuestManager();
    // The making time given, in milliseconds since the Unix epoch (tests).
    explicit AndroidGuestManager(int64_t madeAtMs);
    ~AndroidGuestManager() override;

    void Initialize() override {}
    void login(bool isNewUser) override;
    void logOut() override;
    void inviteFriends() override;
    void shareWithFriends(const std::string& ticketNo, const std::string& subject,
                          const std::string& message) override;
    void postFeedFacebook() override;
    void tweeterShare() override;
    void feedbackMail() override;
    // Let go of for a new login: hears nothing more from the device or the service.
    void disconnect() override;

    // The identity of the order above; none when the device-mail bridge cannot be made.
    std::optional<std::string> getDeviceMailID();
    // "androidguest@" + the making time's digits + ".com".
    std::string fallbackIdentity() const;
    int64_t madeAtMs() const { return _madeAtMs; }

    const std::shared_ptr<FBViralInterface>& viralInterface() const { return _viralInterface; }

private:
    // The wrapper of the first sharing operation, made with its pending dialog and initialised.
    FBViralInterface& sharer(int32_t pendingRequest, bool signIn);
    void onLoginAnswer(rt::Event& event);
    void onLoginTransportFailure(rt::Event& event);

    std::shared_ptr<FBViralInterface> _viralInterface;
    std::unique_ptr<DeviceMailIDScriptSample> _deviceID;
    int64_t _madeAtMs;
    // The identity the running login sent.
    std::string _identity;
    LoginAttempt _attempt;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};
