#pragma once
// Suit names (also the names of the suit pictures), rank tokens of the rank pictures, and the short
// label of a rank.
#include <string>

class CardNames {
public:
    static inline const std::string Diamond = "diamond";
    static inline const std::string Club = "club";
    static inline const std::string Heart = "heart";
    static inline const std::string Spade = "spade";
    static inline const std::string Jack = "j";
    static inline const std::string Queen = "q";
    static inline const std::string King = "k";
    static inline const std::string Ace = "a";

    // 0 or 14 "A", 2 to 10 the digits, 11 "J", 12 "Q", 13 "K"; any other rank (1 included) "".
    static std::string getCardName(int rank);
};
