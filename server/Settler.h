#pragma once
// Settles a hand of Three Card Poker against the dealer.
#include <cstdint>

#include "server/Card.h"
#include "server/HandSettlement.h"
#include "server/Paytable.h"

namespace hcserver {

class Settler {
public:
    explicit Settler(Paytable paytable) : _paytable(paytable) {}

    // played false is a fold: the ante and the pair plus are lost and nothing else is paid.
    HandSettlement settle(const Hand& player, const Hand& dealer, std::int64_t ante, std::int64_t pairPlus,
                          bool played) const;

    const Paytable& paytable() const { return _paytable; }

private:
    Paytable _paytable;
};

}  // namespace hcserver
