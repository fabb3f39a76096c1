#include "server/SeededDeckSource.h"

#include <utility>

namespace hcserver {

std::vector<Card> SeededDeckSource::nextDeck() {
    std::vector<Card> deck = Card::fullDeck();
    std::lock_guard lock(_mutex);
    // Our own Fisher-Yates rather than std::shuffle, whose draws differ between standard libraries.
    for (size_t i = deck.size() - 1; i > 0; --i) {
        std::uniform_int_distribution<std::uint64_t> pick(0, i);
        std::swap(deck[i], deck[static_cast<size_t>(pick(_engine))]);
    }
    return deck;
}

}  // namespace hcserver
