/*
 * Turns messages about rooms and match entry into game signals, keeping no state of its own.
 * routes() binds each message name to a method, and the method reads the fields it needs and
 * raises one signal at once. Several messages are bound to empty methods, so they have a route but
 * no effect.
 */
#include "controls/poker/servermsgs/handlers/GameEntryHandler.h"

#include "signals/GameProxySignals.h"

std::vector<AbstractBaseHandler::Route> GameEntryHandler::routes() {
    // Starts from the base list, so the inherited admmsg and pelko stay reachable through this
    // object.
    auto all = AbstractBaseHandler::routes();
    // The strings are the names the messages arrive under, so their spelling and case matter:
    // "RoomCreationFailed" is capitalised while "roomlost" is not. A new message needs a line here
    // as well as its method.
    std::vector<Route> own = {
        route("roomjoinsuccess", this, &GameEntryHandler::roomjoinsuccess),
        route("buyinerror", this, &GameEntryHandler::buyinerror),
        route("userexitroom", this, &GameEntryHandler::userexitroom),
        route("countdown", this, &GameEntryHandler::countdown),
        route("matchover", this, &GameEntryHandler::matchover),
        route("tolobbyongameexit", this, &GameEntryHandler::tolobbyongameexit),
        route("RoomCreationFailed", this, &GameEntryHandler::RoomCreationFailed),
        route("roomlost", this, &GameEntryHandler::roomlost),
        route("reward", this, &GameEntryHandler::reward),
        route("seatallotted", this, &GameEntryHandler::seatallotted),
        route("gamemiddlejoin", this, &GameEntryHandler::gamemiddlejoin),
        route("buyinsuccess", this, &GameEntryHandler::buyinsuccess),
        route("oppbuyin", this, &GameEntryHandler::oppbuyin),
        route("newmatch", this, &GameEntryHandler::newmatch),
        route("gamejoinsuccess", this, &GameEntryHandler::gamejoinsuccess),
        route("publicMessageReceived", this, &GameEntryHandler::publicMessageReceived),
        route("matchresults", this, &GameEntryHandler::matchresults),
    };
    // Appending keeps the inherited routes in front, the order the base class promises.
    all.insert(all.end(), own.begin(), own.end());
    return all;
}

void GameEntryHandler::roomjoinsuccess() {
    GameProxySignals::getInstance().roomJoined();
}

void GameEntryHandler::buyinerror() {
    GameProxySignals::getInstance().buyinfailure();
}

void GameEntryHandler::userexitroom() {
    GameProxySignals::getInstance().userexitroom();
}

// Both numbers are read as 32-bit fields and passed on unchanged; the countdown itself is not
// tracked here, so each message stands alone.
void GameEntryHandler::countdown(const ServerMessage& params) {
    GameProxySignals::getInstance().countdownTimerStart(params.getInt("CountdownState"),
                                                        params.getInt("Tick"));
}

void GameEntryHandler::matchover() {
    GameProxySignals::getInstance().matchover();
}

void GameEntryHandler::tolobbyongameexit() {
    GameProxySignals::getInstance().toLobbyOnGameExit();
}

// The empty methods from here on still take part in routes(). Giving one a body is enough to make
// its message act, with no change to the list.
void GameEntryHandler::RoomCreationFailed(const ServerMessage&) {}
void GameEntryHandler::roomlost() {}
void GameEntryHandler::reward(const ServerMessage&) {}
void GameEntryHandler::seatallotted(const ServerMessage&) {}
void GameEntryHandler::gamemiddlejoin(const ServerMessage&) {}
void GameEntryHandler::buyinsuccess(const ServerMessage&) {}
void GameEntryHandler::oppbuyin(const ServerMessage&) {}
void GameEntryHandler::newmatch(const ServerMessage&) {}
void GameEntryHandler::gamejoinsuccess(const ServerMessage&) {}
void GameEntryHandler::publicMessageReceived() {}
void GameEntryHandler::matchresults(const ServerMessage&) {}
