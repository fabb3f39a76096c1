#pragma once
// Where each game's shuffled 52-card deck comes from. The service deals the player the first
// three cards of the deck and the dealer the next three. Called from many threads at once, before
// the start of a game is written (so that no shuffle runs while the database is held).
#include <vector>

#include "server/Card.h"

namespace hcserver {

class DeckSource {
public:
    virtual ~DeckSource() = default;
    // A permutation of Card::fullDeck(). May throw when no deck can be had (a scripted source that
    // ran out); the game then is not started.
    virtual std::vector<Card> nextDeck() = 0;
    // A deck drawn for a start that was then refused. A random source forgets it; a scripted one
    // deals it next, so that a refusal does not shift the hands a test laid out.
    virtual void giveBack(std::vector<Card> deck) { (void)deck; }
    // Whether a deck comes at once, computed without waiting for anything, so that it may be drawn
    // on a thread that serves connections. A source that may wait (a scripted one) says no.
    virtual bool instant() const { return false; }
};

}  // namespace hcserver
