#include "server/SecureDeckSource.h"

#include <sodium.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <utility>

namespace hcserver {

SecureDeckSource::SecureDeckSource() {
    if (sodium_init() < 0) throw std::runtime_error("the random source could not be initialised");
}

std::vector<Card> SecureDeckSource::nextDeck() {
    std::vector<Card> deck = Card::fullDeck();
    // One call to the random source for the whole shuffle (a call per draw is a system call each).
    std::array<std::uint64_t, 52> draws{};
    randombytes_buf(draws.data(), sizeof draws);
    // Fisher-Yates; a draw above the largest multiple of the range is replaced, so every
    // position is equally likely.
    for (size_t i = deck.size() - 1; i > 0; --i) {
        const std::uint64_t range = i + 1;
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
        std::uint64_t r = draws[i];
        while (r >= limit) randombytes_buf(&r, sizeof r);
        std::swap(deck[i], deck[static_cast<size_t>(r % range)]);
    }
    return deck;
}

}  // namespace hcserver
