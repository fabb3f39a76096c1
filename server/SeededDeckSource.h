#pragma once
// Reproducible decks from a seed, for tests and benchmarks only: the same seed deals the same
// sequence of games.
#include <cstdint>
#include <mutex>
#include <random>

#include "server/DeckSource.h"

namespace hcserver {

class SeededDeckSource : public DeckSource {
public:
    explicit SeededDeckSource(std::uint64_t seed) : _engine(seed) {}
    std::vector<Card> nextDeck() override;
    bool instant() const override { return true; }

private:
    std::mutex _mutex;  // starts shuffle on several workers at once
    std::mt19937_64 _engine;
};

}  // namespace hcserver
