#pragma once
// One playing card and its text form: a suit letter (d, c, h, s) followed by the rank, 1 (ace) to
// 13 (king), as the game client draws it ("h12" is the queen of hearts).
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hcserver {

struct Card {
    char suit = 'd';  // 'd', 'c', 'h' or 's'
    int rank = 1;     // 1 ace, 2..10, 11 jack, 12 queen, 13 king

    bool operator==(const Card&) const = default;

    // The rank for comparisons: the ace counts high (14).
    int value() const { return rank == 1 ? 14 : rank; }
    std::string toString() const;

    static std::optional<Card> parse(std::string_view text);
    // Three cards joined by "," with no blanks.
    static std::string join(std::span<const Card> cards);
    // The inverse of join; nullopt unless every entry is a card and none repeats.
    static std::optional<std::vector<Card>> parseList(std::string_view text);
    // The 52 cards in a fixed order: suits d, c, h, s, ranks 1..13 within each.
    static std::vector<Card> fullDeck();
};

using Hand = std::array<Card, 3>;

}  // namespace hcserver
