#pragma once
// The base of the push notifiers. Its initialisation is a separate step that the factory runs once
// the notifier is fully built: called from this constructor it would never reach a subclass.
#include <cstdint>
#include <memory>
#include <string>

#include "utils/notifications/IPushNotifications.h"

namespace rt {
class Event;
class HttpRequest;
}  // namespace rt

class Push : public IPushNotifications {
public:
    static inline const std::string CLASS_NAME = "Push";
    static inline const std::string SEND_MESSAGE_PATH = "/pushnotify/sendmessage";

    Push() = default;
    ~Push() override = default;
    Push(const Push&) = delete;
    Push& operator=(const Push&) = delete;

    void initialize() override {}
    // Asks the service to push a message to a player; the answer is ignored, a failure logged.
    void remoteMessage(int32_t userid, const std::string& msgBody, const std::string& msgTitle) override;
    void localMessage(int32_t, const std::string&, const std::string&) override {}

protected:
    // Bounds the answers of this notifier's requests.
    std::shared_ptr<int> _life = std::make_shared<int>(0);

private:
    void onRemoteMessageError(rt::Event& event);

    std::shared_ptr<rt::HttpRequest> _loader;
};
