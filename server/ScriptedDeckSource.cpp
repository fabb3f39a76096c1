/*
 * Builds full decks from scripted hands and queues them, first in, first out. A hand is parsed and
 * checked before the lock is taken, so a refused one leaves the queue untouched.
 */
#include "server/ScriptedDeckSource.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace hcserver {

void ScriptedDeckSource::push(std::string_view playerCards, std::string_view dealerCards) {
    auto player = Card::parseList(playerCards);
    auto dealer = Card::parseList(dealerCards);
    if (!player || !dealer || player->size() != 3 || dealer->size() != 3) {
        throw std::invalid_argument("a scripted hand needs three cards for each side");
    }
    std::vector<Card> deck = *player;
    deck.insert(deck.end(), dealer->begin(), dealer->end());
    for (const Card& c : Card::fullDeck()) {
        // Scripted cards count 1 and are skipped, keeping places 0 to 5, player first; a repeated
        // one counts 2 and throws.
        const auto found = std::count(deck.begin(), deck.end(), c);
        if (found > 1) throw std::invalid_argument("a scripted hand repeats " + c.toString());
        if (found == 0) deck.push_back(c);
    }
    std::lock_guard lock(_mutex);
    _decks.push_back(std::move(deck));
}

size_t ScriptedDeckSource::remaining() const {
    std::lock_guard lock(_mutex);
    return _decks.size();
}

std::vector<Card> ScriptedDeckSource::nextDeck() {
    std::lock_guard lock(_mutex);
    if (_decks.empty()) throw std::runtime_error("no scripted deck left");
    std::vector<Card> deck = std::move(_decks.front());
    _decks.pop_front();
    return deck;
}

void ScriptedDeckSource::giveBack(std::vector<Card> deck) {
    std::lock_guard lock(_mutex);
    // Goes to the front, so the next call to nextDeck deals this deck again before those still
    // waiting.
    _decks.push_front(std::move(deck));
}

}  // namespace hcserver
