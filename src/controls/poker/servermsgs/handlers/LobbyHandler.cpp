/*
 * Passes messages that do not belong to a table on to the general proxy signals, where the table
 * handlers use the game ones. Account and reward updates are routed but change nothing.
 */
#include "controls/poker/servermsgs/handlers/LobbyHandler.h"

#include "signals/ProxySignals.h"

std::vector<AbstractBaseHandler::Route> LobbyHandler::routes() {
    auto all = AbstractBaseHandler::routes();
    std::vector<Route> own = {
        route("productused", this, &LobbyHandler::productused),
        route("onnotification", this, &LobbyHandler::onnotification),
        route("UserInfo", this, &LobbyHandler::UserInfo),
        route("attrewardupdated", this, &LobbyHandler::attrewardupdated),
    };
    all.insert(all.end(), own.begin(), own.end());
    return all;
}

void LobbyHandler::productused(const ServerMessage& params) {
    // The player id arrives as a 64-bit field and is narrowed to the signal's 32 bits, while the
    // seat and the product are read as 32-bit fields already.
    ProxySignals::getInstance().onUsedProductSignal(toInt(params.getLong("playerid")),
                                                    params.getInt("seatid"), params.getInt("skuid"));
}

void LobbyHandler::onnotification() {
    ProxySignals::getInstance().onNotification();
}

void LobbyHandler::UserInfo(const ServerMessage&) {}
void LobbyHandler::attrewardupdated(const ServerMessage&) {}
