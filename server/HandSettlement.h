#pragma once
// The outcome of one hand: the four signed net amounts the client shows (positive won, negative
// lost, 0 pushed) and the dealer's qualification.
#include <cstdint>

namespace hcserver {

struct HandSettlement {
    std::int64_t winAnte = 0;
    std::int64_t winPlay = 0;
    std::int64_t winPairPlus = 0;
    std::int64_t winAnteBonus = 0;
    bool dealerQualifies = false;

    std::int64_t total() const { return winAnte + winPlay + winPairPlus + winAnteBonus; }

    // What the play round gives back to the balance after the play bet (equal to the ante when the
    // player plays) has been taken: every stake still standing plus its win, or minus nothing when
    // lost. With the ante round having taken ante + pair plus, the whole hand changes the balance
    // by exactly total().
    std::int64_t creditAfterPlayBet(std::int64_t ante, std::int64_t pairPlus, bool played) const {
        const std::int64_t play = played ? ante : 0;
        return (ante + winAnte) + (play + winPlay) + (pairPlus + winPairPlus) + winAnteBonus;
    }

    bool operator==(const HandSettlement&) const = default;
};

}  // namespace hcserver
