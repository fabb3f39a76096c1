#pragma once
// The client of the game web service for everything that moves chips at the table: starting a game,
// the ante and play rounds, buying an accessory and crediting a chips pack. The service decides
// cards, payouts and balances; the answers go to the callers, which decode them.
//
// Transport convention, shared with WebServiceInterface and FreeChipsService:
// - every request is a new request object stored in myLoader, replacing the previous reference; a
//   request still in flight is not cancelled: it completes and reaches its own callback;
// - "complete" goes to the caller's callback, bound to the caller's lifetime (ServiceCallback): the
//   answer for a caller that is gone is dropped;
// - "ioError" is traced as "IOError" + error number + "Error = " + error text, "securityError" is
//   ignored; the answer's callback is not called for either, the failure callback that the table's
//   requests hand over is called for both.
//
// The paths are on the game web service's host (the GAME_SERVICE_HOST entry of ConfigSettings).
#include <functional>
#include <memory>
#include <string>

#include "core/Event.h"
#include "net/Json.h"
#include "services/ServiceCallback.h"

namespace rt {
class HttpRequest;
class UrlVariables;
}  // namespace rt

class GameServerProxy {
    // Only getInstance() can name the guard; any other construction (a null guard) throws.
    struct Guard {};

public:
    static inline const std::string START_GAME_PATH = "/playnow/startgame";
    static inline const std::string ANTE_ROUND_PATH = "/playnow/anteround";
    static inline const std::string PLAY_ROUND_PATH = "/playnow/playround";
    static inline const std::string ACCESSORY_PURCHASE_PATH = "/playnow/accessorypurchase";
    static inline const std::string BUY_CHIPS_PATH = "/auth/buychips";

    // Where the older request flavours hand an "ok" answer on: the server-message dispatcher's
    // invoke(message, answer). Until the dispatcher is wired in it is empty and the message goes
    // nowhere.
    using ServerMessageInvoker = std::function<void(const std::string& message, const rt::Json& answer)>;

    static GameServerProxy& getInstance();

    explicit GameServerProxy(const Guard* guard);
    ~GameServerProxy();
    GameServerProxy(const GameServerProxy&) = delete;
    GameServerProxy& operator=(const GameServerProxy&) = delete;

    // The signed-in player's id as decimal text, set by the lobby; sent as uid by the ante, play and
    // chips-pack requests.
    const std::string& userId() const { return _userId; }
    void setUserId(std::string userId) { _userId = std::move(userId); }
    // The game id of the last "ok" start-game answer, stored by whoever received it.
    const std::string& gameId() const { return _gameId; }
    void setGameId(std::string gameId) { _gameId = std::move(gameId); }

    // uid (percent-decoded) = the signed-in player's user id. A transport or TLS failure is traced
    // and then handed to onFailure, so that a caller waiting to join a room can give up.
    void startNewGameService(ServiceCallback callBack, ServiceCallback onFailure = {});
    // uid = userId; gameid, ante, pp percent-decoded. A transport or TLS failure is traced and handed
    // to onFailure, so that the hand does not wait for an answer that cannot come.
    void anteRoundService(const std::string& ante, const std::string& pp, ServiceCallback callBack,
                          ServiceCallback onFailure = {});
    // uid = userId; gameid, play ("1" play, "0" fold) percent-decoded; failures as for the ante.
    void playRoundService(const std::string& playSatus, ServiceCallback callBack,
                          ServiceCallback onFailure = {});
    // uid (percent-decoded) = the signed-in player's user id; item; chips = cost; failures as for the
    // ante.
    void accessoryPurchaseService(const std::string& item, double cost, ServiceCallback callBack,
                                  ServiceCallback onFailure = {});
    // uid = userId; productid; chips; transid (the store's order id).
    void buyChipsService(const std::string& productid, const std::string& chips, const std::string& transid,
                         ServiceCallback callBack);
    // The same credit for a named player (the one who paid, who may no longer be signed in), with that
    // player's login token; a transport or TLS failure is traced and handed to onFailure.
    void buyChipsServiceFor(const std::string& uid, const std::string& token, const std::string& productid,
                            const std::string& chips, const std::string& transid, ServiceCallback callBack,
                            ServiceCallback onFailure);

    // Older flavours of the start, ante and play requests, which hand their answer to the
    // server-message dispatcher instead of a callback. Nothing calls them; the arguments the
    // requests do not send are accepted and ignored.
    void callStartGameService(const std::string& uid);
    void callSubmitAntePPvaluesService(const std::string& myPlayerId, const std::string& gameId,
                                       const std::string& ante, const std::string& ppAmount);
    void callSubmitPlayValuesService(const std::string& myPlayerId, const std::string& gameId,
                                     const std::string& PlayStatus, const std::string& play,
                                     const std::string& ppAmount);

    void setServerMessageInvoker(ServerMessageInvoker invoker) { _serverMessageInvoker = std::move(invoker); }

    // The request object of the most recent request.
    std::shared_ptr<rt::HttpRequest> myLoader;

private:
    void send(const std::string& path, const rt::UrlVariables& variables, ServiceCallback callBack,
              ServiceCallback onFailure = {});
    void sendSigned(const std::string& path, const rt::UrlVariables& variables, const std::string& token,
                    ServiceCallback callBack, ServiceCallback onFailure);
    void onIOError(rt::Event& event);
    // Hands an "ok" answer to the dispatcher as message; any other answer is left alone.
    void invokeOnOk(rt::Event& event, const std::string& message);
    ServiceCallback own(std::function<void(rt::Event&)> handler);

    std::string _userId;
    std::string _gameId;
    ServerMessageInvoker _serverMessageInvoker;
    // Bounds the client's own handlers.
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};
