/*
 * Relays the events of a hand in play to the table as game signals: the play call, plays received,
 * the dealer's outcome, side shows and chat. Each method picks the fields its signal carries and
 * leaves the rest of the message unread, and none remembers an earlier message. Side-show results,
 * match results and dealt cards have routes that lead to empty methods.
 */
#include "controls/poker/servermsgs/handlers/MatchPlayHandler.h"

#include "signals/GameProxySignals.h"

std::vector<AbstractBaseHandler::Route> MatchPlayHandler::routes() {
    auto all = AbstractBaseHandler::routes();
    // The name "matchresults" is also routed by GameEntryHandler. Both methods are empty, so it
    // makes no difference which one answers; that would change if either gained a body.
    std::vector<Route> own = {
        route("roundended", this, &MatchPlayHandler::roundended),
        route("cardstrength", this, &MatchPlayHandler::cardstrength),
        route("buypowerup", this, &MatchPlayHandler::buypowerup),
        route("sideshowinitiated", this, &MatchPlayHandler::sideshowinitiated),
        route("sideshowrejected", this, &MatchPlayHandler::sideshowrejected),
        route("sideshowresults", this, &MatchPlayHandler::sideshowresults),
        route("sfsinvitation", this, &MatchPlayHandler::sfsinvitation),
        route("matchresults", this, &MatchPlayHandler::matchresults),
        route("reentry", this, &MatchPlayHandler::reentry),
        route("publicchat", this, &MatchPlayHandler::publicchat),
        route("tcpplay", this, &MatchPlayHandler::tcpplay),
        route("playrecieved", this, &MatchPlayHandler::playrecieved),
        route("dealerqualified", this, &MatchPlayHandler::dealerqualified),
        route("dealernotqualified", this, &MatchPlayHandler::dealernotqualified),
        route("tcpcards", this, &MatchPlayHandler::tcpcards),
    };
    all.insert(all.end(), own.begin(), own.end());
    return all;
}

void MatchPlayHandler::roundended(const ServerMessage& params) {
    GameProxySignals::getInstance().roundended(params.getInt("potvalue"));
}

void MatchPlayHandler::cardstrength(const ServerMessage& params) {
    // Here the player id is read as a 32-bit field, unlike in reentry() and playrecieved(), where
    // it is a 64-bit one. The getter is chosen per message, so don't copy it from one method to
    // another.
    GameProxySignals::getInstance().cardstrength(params.getInt("playerid"), params.getInt("cardstrength"));
}

void MatchPlayHandler::buypowerup(const ServerMessage& params) {
    GameProxySignals::getInstance().buypowerup(params.getInt("productid"));
}

void MatchPlayHandler::sideshowinitiated(const ServerMessage& params) {
    // Field names follow each message's own spelling: "InviterSeatID" here, but "invitor" and
    // "Loser" in the rejection.
    GameProxySignals::getInstance().sideShowInitiatedMessage(
        params.getInt("InviterSeatID"), params.getInt("InviteeSeatID"), params.getUtfString("InviteType"));
}

void MatchPlayHandler::sideshowrejected(const ServerMessage& params) {
    GameProxySignals::getInstance().sideshowRejected(params.getInt("invitor"), params.getInt("Loser"));
}

void MatchPlayHandler::sideshowresults(const ServerMessage&) {}

void MatchPlayHandler::sfsinvitation(const ServerMessage& params) {
    // The invitation is a nested object and is handed on whole, so its fields are left to the
    // listeners.
    GameProxySignals::getInstance().sfsinvitation(params.getClass("invitation"));
}

void MatchPlayHandler::matchresults(const ServerMessage&) {}

void MatchPlayHandler::reentry(const ServerMessage& params) {
    GameProxySignals::getInstance().reentry(toInt(params.getLong("playerid")));
}

void MatchPlayHandler::publicchat(const ServerMessage& params) {
    GameProxySignals::getInstance().onPublicChatReceived(params.getUtfString("Name"),
                                                         params.getUtfString("Message"));
}

void MatchPlayHandler::tcpplay(const ServerMessage& params) {
    // Only the time allowed for the decision is passed on; the message names no player to the
    // listeners.
    GameProxySignals::getInstance().notifyForPlay(toInt(params.getLong("timer")));
}

void MatchPlayHandler::playrecieved(const ServerMessage& params) {
    GameProxySignals::getInstance().playRecieved(toInt(params.getLong("playerid")));
}

void MatchPlayHandler::dealerqualified(const ServerMessage& params) {
    // The dealer's outcome comes as one of two messages. This one carries a hand strength, while
    // dealernotqualified() has none to give and so takes no parameter.
    GameProxySignals::getInstance().dealerQualified(params.getInt("cardstrength"));
}

void MatchPlayHandler::dealernotqualified() {
    GameProxySignals::getInstance().dealerNotQualified();
}

void MatchPlayHandler::tcpcards(const ServerMessage&) {}
