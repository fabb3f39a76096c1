#pragma once
// Messages of a hand in play: bets received, the play call, the dealer's qualification, the round's
// end, chat and side shows.
#include "controls/poker/servermsgs/handlers/AbstractBaseHandler.h"

class MatchPlayHandler : public AbstractBaseHandler {
public:
    MatchPlayHandler() = default;

    std::vector<Route> routes() override;

    // (potvalue)
    void roundended(const ServerMessage& params);
    // (playerid, seatid, cardstrength); the seat is not passed on.
    void cardstrength(const ServerMessage& params);
    // (productid)
    void buypowerup(const ServerMessage& params);
    // (InviterSeatID, InviteeSeatID, InviteType, betamount); the bet is not passed on.
    void sideshowinitiated(const ServerMessage& params);
    // (invitor, Loser)
    void sideshowrejected(const ServerMessage& params);
    // (Winner.WinnerSeatID, Loser.LoserSeatID): nothing listens for the result.
    void sideshowresults(const ServerMessage& params);
    // (invitation)
    void sfsinvitation(const ServerMessage& params);
    // (timer): the table settles from the web service's answers, never from this message.
    void matchresults(const ServerMessage& params);
    // (playerid)
    void reentry(const ServerMessage& params);
    // (Name, Message)
    void publicchat(const ServerMessage& params);
    // (timer)
    void tcpplay(const ServerMessage& params);
    // (bet, playerid, seatid, wallet); only the player is passed on.
    void playrecieved(const ServerMessage& params);
    // (cardstrength)
    void dealerqualified(const ServerMessage& params);
    void dealernotqualified();
    void tcpcards(const ServerMessage& params);
};
