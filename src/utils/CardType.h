#pragma once
// The suit letters of the service's card strings.
#include <string>

struct CardType {
    static inline const std::string DIAMOND = "d";
    static inline const std::string CLUB = "c";
    static inline const std::string HEART = "h";
    static inline const std::string SPADE = "s";
};
