/*
 * Builds the signed requests of the game table and hands their outcomes back. Each public request
 * method collects its variables and passes them to send, which adds the signed-in player's token,
 * or to sendSigned with a token of the caller's choice; sendSigned completes the URL and starts
 * the request. The ante and play requests read _userId and _gameId, which other code must have set
 * beforehand: starting a game does not fill them in. The older call... methods for start and ante
 * pass their answers through invokeOnOk to the server-message invoker.
 */
#include "signals/GameServerProxy.h"

#include <stdexcept>
#include <utility>

#include "core/Trace.h"
#include "net/HttpRequest.h"
#include "net/PercentEncoding.h"
#include "net/UrlVariables.h"
#include "services/ServiceLoader.h"

namespace {
// These texts are the message names the invoker receives. Whatever it dispatches to has to match
// them letter for letter, including the spelling of "anterecieved".
const std::string kRoomJoinSuccess = "roomjoinsuccess";
const std::string kAnteReceived = "anterecieved";
}  // namespace

// The guard is declared before the instance because the constructor needs its address, and both
// are created on the first call.
GameServerProxy& GameServerProxy::getInstance() {
    static const Guard guard;
    static GameServerProxy instance(&guard);
    return instance;
}

GameServerProxy::GameServerProxy(const Guard* guard) {
    if (!guard) {
        throw std::logic_error(
            "Cannot create instance of singleton class GameServerProxy, use getInstance() instead");
    }
}

GameServerProxy::~GameServerProxy() = default;

// The handlers passed in capture a bare this, so they are tied to _life here instead of being
// registered directly.
ServiceCallback GameServerProxy::own(std::function<void(rt::Event&)> handler) {
    return ServiceCallback(_life, std::move(handler));
}

// The token is read when the request is sent and not cached, so a change of player takes effect
// with the next request. With nobody signed in it is empty.
void GameServerProxy::send(const std::string& path, const rt::UrlVariables& variables,
                           ServiceCallback callBack, ServiceCallback onFailure) {
    // Every path of this client moves chips, so every request carries the player's login token.
    sendSigned(path, variables, ServiceLoader::signedInToken(), std::move(callBack), std::move(onFailure));
}

void GameServerProxy::sendSigned(const std::string& path, const rt::UrlVariables& variables,
                                 const std::string& token, ServiceCallback callBack,
                                 ServiceCallback onFailure) {
    // The caller's variables are const, so the token is added to a copy. The request methods leave
    // the token out of their own lists and rely on this step.
    rt::UrlVariables signedIn = variables;
    signedIn.set("token", token);
    // For an ioError the trace comes before onFailure because listeners run in the order given. A
    // securityError reaches onFailure without a trace. onFailure is listed twice and must stay a
    // copy in both places; callBack is used once and can be moved.
    myLoader = ServiceLoader::start(ServiceLoader::gameServiceUrl(path), signedIn,
                                    {{rt::HttpRequest::COMPLETE, std::move(callBack)},
                                     {rt::HttpRequest::IO_ERROR, own([this](rt::Event& e) { onIOError(e); })},
                                     {rt::HttpRequest::IO_ERROR, onFailure},
                                     {rt::HttpRequest::SECURITY_ERROR, onFailure}});
}

void GameServerProxy::onIOError(rt::Event& event) {
    rt::trace(ServiceLoader::ioErrorTrace(event), rt::TraceLevel::Warning);
}

// Takes the id from the signed-in player, not from _userId, so it does not depend on setUserId.
// The new game id is in the answer: the callback has to pass it to setGameId before the first
// ante.
void GameServerProxy::startNewGameService(ServiceCallback callBack, ServiceCallback onFailure) {
    rt::UrlVariables variables{{"uid", rt::percentDecodeOnce(ServiceLoader::signedInUserId())}};
    send(START_GAME_PATH, variables, std::move(callBack), std::move(onFailure));
}

void GameServerProxy::anteRoundService(const std::string& ante, const std::string& pp,
                                       ServiceCallback callBack, ServiceCallback onFailure) {
    // _userId and _gameId are read now, at the time of the call. Both start out empty and are sent
    // that way if nothing has set them.
    rt::UrlVariables variables{{"uid", _userId},
                               {"gameid", rt::percentDecodeOnce(_gameId)},
                               {"ante", rt::percentDecodeOnce(ante)},
                               {"pp", rt::percentDecodeOnce(pp)}};
    send(ANTE_ROUND_PATH, variables, std::move(callBack), std::move(onFailure));
}

// Uses the same stored game id as the ante, so the id must not be replaced between the two
// requests of one hand.
void GameServerProxy::playRoundService(const std::string& playSatus, ServiceCallback callBack,
                                       ServiceCallback onFailure) {
    rt::UrlVariables variables{{"uid", _userId},
                               {"gameid", rt::percentDecodeOnce(_gameId)},
                               {"play", rt::percentDecodeOnce(playSatus)}};
    send(PLAY_ROUND_PATH, variables, std::move(callBack), std::move(onFailure));
}

void GameServerProxy::accessoryPurchaseService(const std::string& item, double cost, ServiceCallback callBack,
                                               ServiceCallback onFailure) {
    // The item is sent as given, without decoding. The cost becomes plain number text, so 2000
    // goes out as "2000".
    rt::UrlVariables variables{{"uid", rt::percentDecodeOnce(ServiceLoader::signedInUserId())},
                               {"item", item},
                               {"chips", ServiceLoader::numberText(cost)}};
    send(ACCESSORY_PURCHASE_PATH, variables, std::move(callBack), std::move(onFailure));
}

// There is no failure callback here: after a failure the caller is not told, and callBack simply
// never runs.
void GameServerProxy::buyChipsService(const std::string& productid, const std::string& chips,
                                      const std::string& transid, ServiceCallback callBack) {
    rt::UrlVariables variables{
        {"uid", _userId}, {"productid", productid}, {"chips", chips}, {"transid", transid}};
    send(BUY_CHIPS_PATH, variables, std::move(callBack));
}

// Goes around send on purpose of the token: uid and token both come from the caller and must
// belong to the same player. With send, the token would be that of whoever is signed in when the
// credit goes out.
void GameServerProxy::buyChipsServiceFor(const std::string& uid, const std::string& token,
                                         const std::string& productid, const std::string& chips,
                                         const std::string& transid, ServiceCallback callBack,
                                         ServiceCallback onFailure) {
    rt::UrlVariables variables{
        {"uid", uid}, {"productid", productid}, {"chips", chips}, {"transid", transid}};
    sendSigned(BUY_CHIPS_PATH, variables, token, std::move(callBack), std::move(onFailure));
}

// The uid is the caller's, but send still adds the signed-in player's token. The answer goes to
// the invoker only; the game id in it is not stored here.
void GameServerProxy::callStartGameService(const std::string& uid) {
    rt::UrlVariables variables{{"uid", rt::percentDecodeOnce(uid)}};
    send(START_GAME_PATH, variables, own([this](rt::Event& e) { invokeOnOk(e, kRoomJoinSuccess); }));
}

// The game id argument is ignored in favour of _gameId, so passing another id has no effect on
// what is sent.
void GameServerProxy::callSubmitAntePPvaluesService(const std::string& /*myPlayerId*/,
                                                    const std::string& /*gameId*/, const std::string& ante,
                                                    const std::string& ppAmount) {
    rt::UrlVariables variables{{"uid", _userId},
                               {"gameid", rt::percentDecodeOnce(_gameId)},
                               {"ante", rt::percentDecodeOnce(ante)},
                               {"pp", rt::percentDecodeOnce(ppAmount)}};
    send(ANTE_ROUND_PATH, variables, own([this](rt::Event& e) { invokeOnOk(e, kAnteReceived); }));
}

void GameServerProxy::callSubmitPlayValuesService(const std::string& /*myPlayerId*/,
                                                  const std::string& /*gameId*/,
                                                  const std::string& PlayStatus, const std::string& /*play*/,
                                                  const std::string& /*ppAmount*/) {
    // Of the five arguments only PlayStatus is used; the user and the game come from the stored
    // fields.
    rt::UrlVariables variables{{"uid", _userId},
                               {"gameid", rt::percentDecodeOnce(_gameId)},
                               {"play", rt::percentDecodeOnce(PlayStatus)}};
    // Its answer is not acted on.
    send(PLAY_ROUND_PATH, variables, {});
}

// The answer passed on is a local of this method, so an invoker that needs it after returning has
// to copy it.
void GameServerProxy::invokeOnOk(rt::Event& event, const std::string& message) {
    const auto* request = rt::HttpRequest::from(event);
    if (!request) return;
    auto answer = rt::parseJson(request->data());
    // The order of the tests matters: the answer may be dereferenced only once parsing is known to
    // have succeeded. The comparison is exact, so "OK" or a missing status counts as not ok.
    if (!answer || rt::jsonTextOr(*answer, "status") != "ok") return;
    // Calling an empty std::function would throw, so without an invoker the answer is dropped.
    if (_serverMessageInvoker) _serverMessageInvoker(message, *answer);
}
