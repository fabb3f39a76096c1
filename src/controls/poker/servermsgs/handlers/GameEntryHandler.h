#pragma once
// Messages about entering a room and a game: joining, buy-in, leaving, the countdown to a match.
#include "controls/poker/servermsgs/handlers/AbstractBaseHandler.h"

class GameEntryHandler : public AbstractBaseHandler {
public:
    GameEntryHandler() = default;

    std::vector<Route> routes() override;

    void roomjoinsuccess();
    void buyinerror();
    void userexitroom();
    // (CountdownState, Tick)
    void countdown(const ServerMessage& params);
    void matchover();
    void tolobbyongameexit();
    // Messages a single-player table has no use for.
    void RoomCreationFailed(const ServerMessage& params);
    void roomlost();
    void reward(const ServerMessage& params);
    void seatallotted(const ServerMessage& params);
    void gamemiddlejoin(const ServerMessage& params);
    void buyinsuccess(const ServerMessage& params);
    void oppbuyin(const ServerMessage& params);
    void newmatch(const ServerMessage& params);
    void gamejoinsuccess(const ServerMessage& params);
    void publicMessageReceived();
    void matchresults(const ServerMessage& params);
};
