/*
 * Sends a push message by passing the player's id, the title and the text to the push service.
 * remoteMessage returns once the request is started; a failure arrives later as an event and is
 * logged.
 */
#include "utils/notifications/Push.h"

#include "app/Global.h"
#include "core/ErrorEvent.h"
#include "net/HttpRequest.h"
#include "net/UrlVariables.h"
#include "services/ServiceLoader.h"
#include "utils/ErrorHandler.h"

void Push::remoteMessage(int32_t userid, const std::string& msgBody, const std::string& msgTitle) {
    const auto base = Global::baseUrl();
    // Without a service address nothing is sent, and the caller learns of it only through the log.
    if (!base) {
        ErrorHandler::log(CLASS_NAME, ":remoteMessage::Error in calling push service: no service address", 0);
        return;
    }
    rt::UrlVariables variables{{"uid", std::to_string(userid)}, {"title", msgTitle}, {"msg", msgBody}};
    // One handler serves both kinds of failure.
    ServiceCallback onError(_life, [this](rt::Event& e) { onRemoteMessageError(e); });
    _loader = ServiceLoader::start(
        *base + SEND_MESSAGE_PATH, variables,
        {{rt::ErrorEvent::IO_ERROR, onError}, {rt::ErrorEvent::SECURITY_ERROR, onError}});
}

void Push::onRemoteMessageError(rt::Event& event) {
    const auto* error = dynamic_cast<const rt::ErrorEvent*>(&event);
    ErrorHandler::log(
        CLASS_NAME,
        ":remoteMessage::Error in calling push service: " + (error ? error->text() : event.type()), 0);
}
