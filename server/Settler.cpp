/*
 * Ranks both hands and turns the bets into signed amounts: positive for a win, negative for a lost
 * stake. Pair plus is settled first, on the player's hand alone; a fold then returns before the
 * hands are compared.
 */
#include "server/Settler.h"

#include "server/HandEvaluator.h"

namespace hcserver {

HandSettlement Settler::settle(const Hand& player, const Hand& dealer, std::int64_t ante,
                               std::int64_t pairPlus, bool played) const {
    const HandRank playerRank = HandEvaluator::evaluate(player);
    const HandRank dealerRank = HandEvaluator::evaluate(dealer);
    HandSettlement s;
    s.dealerQualifies = HandEvaluator::dealerQualifies(dealerRank);

    if (pairPlus > 0) {
        const std::int64_t pays = _paytable.pairPlusFor(playerRank.category);
        // A pair plus of 10 that pays 6 gives 60 when played, -10 on a fold.
        s.winPairPlus = (played && pays > 0) ? pairPlus * pays : -pairPlus;
    }
    if (!played) {
        s.winAnte = -ante;
        return s;
    }

    const std::int64_t play = ante;
    s.winAnteBonus = ante * _paytable.anteBonusFor(playerRank.category);
    if (!s.dealerQualifies) {
        s.winAnte = ante;
    } else if (playerRank > dealerRank) {
        s.winAnte = ante;
        s.winPlay = play;
    } else if (playerRank < dealerRank) {
        // On a tie neither branch runs, so ante and play keep their initial values.
        s.winAnte = -ante;
        s.winPlay = -play;
    }
    return s;
}

}  // namespace hcserver
