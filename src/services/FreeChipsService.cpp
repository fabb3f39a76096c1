/*
 * Requests the free-chips rewards, with one public method per offer. The methods differ only in
 * their path and hand the callback on to send, which adds the player's id and token, starts the
 * request and keeps it as the current loader. A completed request goes to the caller's callback,
 * an I/O error to the client's own handler.
 */
#include "services/FreeChipsService.h"

#include <stdexcept>
#include <utility>

#include "core/Trace.h"
#include "net/HttpRequest.h"
#include "net/PercentEncoding.h"
#include "net/UrlVariables.h"
#include "services/ServiceLoader.h"

FreeChipsService& FreeChipsService::getInstance() {
    static const Guard guard;
    static FreeChipsService instance(&guard);
    return instance;
}

FreeChipsService::FreeChipsService(const Guard* guard) {
    if (!guard) {
        throw std::logic_error(
            "Cannot create instance of singleton class FreeChipsService, use getInstance() instead");
    }
}

FreeChipsService::~FreeChipsService() = default;

void FreeChipsService::likeUsService(ServiceCallback callBack) {
    send(LIKE_US_PATH, std::move(callBack));
}
void FreeChipsService::downloadMVService(ServiceCallback callBack) {
    send(DOWNLOAD_MV_PATH, std::move(callBack));
}
void FreeChipsService::inviteFaceBookFriendsService(ServiceCallback callBack) {
    send(INVITE_FRIENDS_PATH, std::move(callBack));
}
void FreeChipsService::downloadBTService(ServiceCallback callBack) {
    send(DOWNLOAD_BT_PATH, std::move(callBack));
}
void FreeChipsService::refilChipsService(ServiceCallback callBack) {
    send(REFILL_PATH, std::move(callBack));
}

void FreeChipsService::send(const std::string& path, ServiceCallback callBack) {
    // The id and token are read at the moment of sending. An id held as "a%2Bb" goes into the
    // variables as "a+b", while the token is passed as it stands.
    rt::UrlVariables variables{{"uid", rt::percentDecodeOnce(ServiceLoader::signedInUserId())},
                               {"token", ServiceLoader::signedInToken()}};
    // The error handler captures this, so it is bound to _life and skipped once the client is
    // gone.
    _loader = ServiceLoader::start(
        ServiceLoader::gameServiceUrl(path), variables,
        {{rt::HttpRequest::COMPLETE, std::move(callBack)},
         {rt::HttpRequest::IO_ERROR, ServiceCallback(_life, [this](rt::Event& e) { onIOError(e); })}});
}

void FreeChipsService::onIOError(rt::Event& event) {
    rt::trace(ServiceLoader::ioErrorTrace(event), rt::TraceLevel::Warning);
}
