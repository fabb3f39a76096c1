#pragma once
// Reading the service's card strings ("d10,s1,h13": three cards joined by ",", each a suit letter
// followed by at most two rank digits).
//
// The service is outside input: a string with fewer than three entries, an entry with no suit or
// whose rank is not a number gives an unreadable Card in that place (it draws as a card back), so
// callers always get three cards and go on.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CustomCards/Card.h"

class CardUtil {
public:
    static constexpr size_t CARDS_PER_HAND = 3;

    // Always three cards; entries after the third are ignored.
    static std::vector<Card> getCards(std::string_view cardString);
    // One entry: suit = its first character, rank = the number of the next at most two characters.
    static Card readCard(std::string_view entry);
    // "d" diamond, "c" club, "h" heart, "s" spade; any other letter has no name.
    static std::optional<std::string> getSuitName(std::string_view suit);
    // 1 or 14 "a", 11 "j", 12 "q", 13 "k", any other rank its decimal text.
    static std::string getRankName(double rank);
};
