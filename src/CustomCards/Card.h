#pragma once
// One card as the service's card string names it: a suit letter ("d", "c", "h", "s") and a rank
// (1 ace, 2 to 10, 11 jack, 12 queen, 13 king). An entry that could not be read keeps an empty suit
// and a rank that is not a number, so that it draws as a card back.
#include <cmath>
#include <limits>
#include <string>
#include <utility>

class Card {
public:
    Card() = default;
    Card(std::string suit, double rank) : _suit(std::move(suit)), _rank(rank) {}

    const std::string& suit() const { return _suit; }
    void setSuit(std::string suit) { _suit = std::move(suit); }
    double rank() const { return _rank; }
    void setRank(double rank) { _rank = rank; }

    // Whether the entry was read as a suit letter followed by a number.
    bool isReadable() const { return !_suit.empty() && std::isfinite(_rank); }

private:
    std::string _suit;
    double _rank = std::numeric_limits<double>::quiet_NaN();
};
