/*
 * Supplies the routes that the derived handlers put ahead of their own, and an empty default for
 * the step after a message.
 */
#include "controls/poker/servermsgs/handlers/AbstractBaseHandler.h"

#include "core/Trace.h"
#include "signals/GameProxySignals.h"

AbstractBaseHandler::~AbstractBaseHandler() = default;

// The routes hold a bare pointer to this handler, so it must outlive every copy of the list.
std::vector<AbstractBaseHandler::Route> AbstractBaseHandler::routes() {
    return {
        route("admmsg", this, &AbstractBaseHandler::admmsg),
        route("pelko", this, &AbstractBaseHandler::pelko),
    };
}

void AbstractBaseHandler::processPiggyBack(const ServerMessage&) {}

void AbstractBaseHandler::admmsg(const ServerMessage& params) {
    GameProxySignals::getInstance().admMsg(toInt(params.getLong("playerid")), params.getUtfString("title"),
                                           params.getUtfString("message"));
}

void AbstractBaseHandler::pelko() {
    rt::trace("AbstractBaseHandler: a piggy-back message arrived");
}
