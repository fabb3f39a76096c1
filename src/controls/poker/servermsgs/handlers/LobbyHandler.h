#pragma once
// Messages outside a table: products used by players, notifications, account updates.
#include "controls/poker/servermsgs/handlers/AbstractBaseHandler.h"

class LobbyHandler : public AbstractBaseHandler {
public:
    LobbyHandler() = default;

    std::vector<Route> routes() override;

    // (playerid, seatid, skuid)
    void productused(const ServerMessage& params);
    void onnotification();
    void UserInfo(const ServerMessage& params);
    void attrewardupdated(const ServerMessage& params);
};
