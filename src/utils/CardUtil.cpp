/*
 * Splits a hand string at its commas, turns each piece into a Card and maps suit letters and ranks
 * to picture names. Unreadable input does not throw: it becomes a default Card or a NaN rank,
 * which getRankName() later prints as "NaN".
 */
#include "utils/CardUtil.h"

#include <cmath>

#include "core/NumberText.h"
#include "utils/CardNames.h"
#include "utils/CardType.h"

namespace {

// Rank text is digits with an optional sign; parseNumber alone would also take blanks, "+" and ".".
bool isRankText(std::string_view text) {
    if (text.empty()) return false;
    size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

}  // namespace

std::vector<Card> CardUtil::getCards(std::string_view cardString) {
    std::vector<Card> cards;
    cards.reserve(CARDS_PER_HAND);
    size_t start = 0;
    // For "d10,s1" the first pass reads "d10" and moves start to 4, the second reads "s1" and
    // breaks, and the padding below adds the third card. start may equal the size, so a trailing
    // comma yields an empty entry.
    while (cards.size() < CARDS_PER_HAND && start <= cardString.size()) {
        const size_t comma = cardString.find(',', start);
        const size_t end = comma == std::string_view::npos ? cardString.size() : comma;
        cards.push_back(readCard(cardString.substr(start, end - start)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    while (cards.size() < CARDS_PER_HAND) cards.emplace_back();
    return cards;
}

Card CardUtil::readCard(std::string_view entry) {
    // Also keeps substr(1, 2) valid, since it would throw on an empty entry. A lone "d" gives
    // empty rank text and so NaN, while "d100" is cut to rank 10.
    if (entry.empty()) return {};
    const std::string suit(entry.substr(0, 1));
    const std::string_view rankText = entry.substr(1, 2);
    if (!isRankText(rankText)) return Card(suit, std::nan(""));
    return Card(suit, rt::parseNumber(rankText).value_or(std::nan("")));
}

std::optional<std::string> CardUtil::getSuitName(std::string_view suit) {
    if (suit == CardType::DIAMOND) return CardNames::Diamond;
    if (suit == CardType::CLUB) return CardNames::Club;
    if (suit == CardType::HEART) return CardNames::Heart;
    if (suit == CardType::SPADE) return CardNames::Spade;
    return std::nullopt;
}

std::string CardUtil::getRankName(double rank) {
    if (rank == 1 || rank == 14) return CardNames::Ace;
    if (rank == 11) return CardNames::Jack;
    if (rank == 12) return CardNames::Queen;
    if (rank == 13) return CardNames::King;
    // Has to precede the cast below: infinity equals its own floor, and converting it to an
    // integer is undefined.
    if (!std::isfinite(rank)) return "NaN";
    if (rank == std::floor(rank)) return std::to_string(static_cast<long long>(rank));
    return std::to_string(rank);
}
