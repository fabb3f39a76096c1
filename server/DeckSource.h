#pragma once
// Where each game's shuffled 52-card deck comes from. The service deals the player the first
// three cards of the deck and the dealer the next three. Called with the service's lock held.
#include <vector>

#include "server/Card.h"

namespace hcserver {

class DeckSource {
public:
    virtual ~DeckSource() = default;
    // A permutation of Card::fullDeck(). May throw when no deck can be had (a scripted source that
    // ran out); the game then is not started.
    virtual std::vector<Card> nextDeck() = 0;
};

}  // namespace hcserver
