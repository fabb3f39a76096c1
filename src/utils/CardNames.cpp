/*
 * Ace and face ranks are matched first, then 2 to 10; ranks such as 1 or 15 fall through to "".
 */
#include "utils/CardNames.h"

std::string CardNames::getCardName(int rank) {
    switch (rank) {
        case 0:
        case 14:
            return "A";
        case 11:
            return "J";
        case 12:
            return "Q";
        case 13:
            return "K";
        default:
            break;
    }
    if (rank >= 2 && rank <= 10) return std::to_string(rank);
    return {};
}
