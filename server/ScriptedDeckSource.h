#pragma once
// Decks laid out by a test: each queued hand fixes the player's three cards and the dealer's three;
// the rest of the deck follows in the fixed order. Reachable only through the library, never from
// the command line.
#include <deque>
#include <mutex>
#include <string_view>

#include "server/DeckSource.h"

namespace hcserver {

class ScriptedDeckSource : public DeckSource {
public:
    // Card strings as the client gets them, e.g. ("h1,h13,h12", "s2,c7,d9"). Throws
    // std::invalid_argument for anything but six distinct cards.
    void push(std::string_view playerCards, std::string_view dealerCards);
    size_t remaining() const;

    // Throws std::runtime_error when nothing is queued.
    std::vector<Card> nextDeck() override;
    void giveBack(std::vector<Card> deck) override;

private:
    mutable std::mutex _mutex;
    std::deque<std::vector<Card>> _decks;
};

}  // namespace hcserver
