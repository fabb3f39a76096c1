/*
 * Relays the opening of a hand to the table: the call for antes, the deal and the end of the
 * countdown each become one game signal. The handler does not check that they come in that order;
 * it forwards each message as it arrives. The messages about a match starting and antes received
 * are routed to empty methods.
 */
#include "controls/poker/servermsgs/handlers/MatchEntryHandler.h"

#include <algorithm>

#include "models/MainModel.h"
#include "signals/GameProxySignals.h"

std::vector<AbstractBaseHandler::Route> MatchEntryHandler::routes() {
    auto all = AbstractBaseHandler::routes();
    // Methods that take the message and methods without a parameter can stand side by side,
    // because route() has an overload for each and wraps both in the same call type.
    std::vector<Route> own = {
        route("tcpante", this, &MatchEntryHandler::tcpante),
        route("shuffleanddeal", this, &MatchEntryHandler::shuffleanddeal),
        route("stopcountdown", this, &MatchEntryHandler::stopcountdown),
        route("matchstarted", this, &MatchEntryHandler::matchstarted),
        route("matchstarting", this, &MatchEntryHandler::matchstarting),
        route("startante", this, &MatchEntryHandler::startante),
        route("anterecieved", this, &MatchEntryHandler::anterecieved),
    };
    all.insert(all.end(), own.begin(), own.end());
    return all;
}

void MatchEntryHandler::tcpante(const ServerMessage& params) {
    // Both fields are 64-bit in the message and 32-bit in the signal, so only values up to
    // 2,147,483,647 pass unchanged.
    GameProxySignals::getInstance().tcpAnte(toInt(params.getLong("ante")), toInt(params.getLong("timer")));
}

void MatchEntryHandler::shuffleanddeal() {
    GameProxySignals::getInstance().shuffleanddeal();
}

void MatchEntryHandler::stopcountdown() {
    // Ends the display that the countdown message of GameEntryHandler starts; the two meet only
    // through the signals.
    GameProxySignals::getInstance().removeCountDownTimer();
}

void MatchEntryHandler::matchstarted(const ServerMessage&) {}
void MatchEntryHandler::matchstarting(const ServerMessage&) {}
void MatchEntryHandler::startante(const ServerMessage&) {}
void MatchEntryHandler::anterecieved(const ServerMessage&) {}

void MatchEntryHandler::recordPlayerBets(std::int32_t playerId, std::int32_t ante, std::int32_t ppAmount) {
    TcpPlayerObj player;
    player.playerId = playerId;
    player.ante = ante;
    player.ppAmount = ppAmount;
    MainModel::getInstance().tcpPlayerArray.push_back(player);
}

bool MatchEntryHandler::hasPlayerBets(std::int32_t playerId) {
    const auto& players = MainModel::getInstance().tcpPlayerArray;
    return std::any_of(players.begin(), players.end(),
                       [playerId](const TcpPlayerObj& p) { return p.playerId == playerId; });
}
