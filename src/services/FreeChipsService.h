#pragma once
// Asks the game web service to credit the reward of a free-chips offer. The service decides the
// amount; every answer carries status and the player's new balance in chips. Follows the transport
// convention of GameServerProxy: each request replaces the loader field, a request in flight still
// completes to its own callback (bound to the caller's lifetime), an I/O error is only traced and a
// security error ignored.
#include <memory>
#include <string>

#include "core/Event.h"
#include "services/ServiceCallback.h"

namespace rt {
class HttpRequest;
}

class FreeChipsService {
    // Only getInstance() can name the guard; any other construction (a null guard) throws.
    struct Guard {};

public:
    static inline const std::string LIKE_US_PATH = "/freechips/likeus";
    static inline const std::string DOWNLOAD_MV_PATH = "/freechips/downloadMV";
    static inline const std::string INVITE_FRIENDS_PATH = "/freechips/invitefriends";
    static inline const std::string DOWNLOAD_BT_PATH = "/freechips/downloadBTP";
    static inline const std::string REFILL_PATH = "/freechips/refill";

    static FreeChipsService& getInstance();

    explicit FreeChipsService(const Guard* guard);
    ~FreeChipsService();
    FreeChipsService(const FreeChipsService&) = delete;
    FreeChipsService& operator=(const FreeChipsService&) = delete;

    // Each sends uid (percent-decoded) = the signed-in player's user id to its own path.
    void likeUsService(ServiceCallback callBack);
    void downloadMVService(ServiceCallback callBack);
    void inviteFaceBookFriendsService(ServiceCallback callBack);
    void downloadBTService(ServiceCallback callBack);
    void refilChipsService(ServiceCallback callBack);

    // The request object of the most recent request.
    const std::shared_ptr<rt::HttpRequest>& loader() const { return _loader; }

private:
    void send(const std::string& path, ServiceCallback callBack);
    void onIOError(rt::Event& event);

    std::shared_ptr<rt::HttpRequest> _loader;
    // Bounds the client's own handlers.
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};
