#pragma once
// Decks shuffled with the system's cryptographic random source, for real play.
#include "server/DeckSource.h"

namespace hcserver {

class SecureDeckSource : public DeckSource {
public:
    SecureDeckSource();
    std::vector<Card> nextDeck() override;
    bool instant() const override { return true; }  // one call to the random source
};

}  // namespace hcserver
