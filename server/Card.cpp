/*
 * Converts cards and card lists to text and back. Parsing is strict: it accepts only the spelling
 * toString() writes, so a card has exactly one text form and duplicates in a list can be found by
 * comparing cards.
 */
#include "server/Card.h"

#include <algorithm>
#include <charconv>

namespace hcserver {

namespace {
constexpr std::string_view kSuits = "dchs";
}

std::string Card::toString() const {
    std::string out;
    out.push_back(suit);
    out.append(std::to_string(rank));
    return out;
}

std::optional<Card> Card::parse(std::string_view text) {
    if (text.size() < 2 || text.size() > 3) return std::nullopt;
    if (kSuits.find(text[0]) == std::string_view::npos) return std::nullopt;
    std::string_view digits = text.substr(1);
    // Turns away "d01", which would otherwise be a second spelling of "d1".
    if (digits[0] == '0') return std::nullopt;
    int rank = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), rank);
    // The end check refuses trailing characters: in "h1x" the number stops at the x. A minus sign
    // does get through here, and the range check below catches it.
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    if (rank < 1 || rank > 13) return std::nullopt;
    return Card{text[0], rank};
}

std::string Card::join(std::span<const Card> cards) {
    std::string out;
    for (const Card& c : cards) {
        if (!out.empty()) out += ',';
        out += c.toString();
    }
    return out;
}

std::optional<std::vector<Card>> Card::parseList(std::string_view text) {
    std::vector<Card> cards;
    size_t start = 0;
    // Using <= lets a trailing comma produce one more, empty item, which parse() rejects; "d1,"
    // and an empty text therefore both give nullopt.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string_view item =
            text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        auto card = parse(item);
        if (!card || std::find(cards.begin(), cards.end(), *card) != cards.end()) return std::nullopt;
        cards.push_back(*card);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return cards;
}

std::vector<Card> Card::fullDeck() {
    std::vector<Card> deck;
    deck.reserve(52);
    for (char s : kSuits) {
        for (int r = 1; r <= 13; ++r) deck.push_back(Card{s, r});
    }
    return deck;
}

}  // namespace hcserver
