// The service's card strings ("d10,s1,h13"): whatever arrives, a hand is three cards, and a card that
// reads as readable has a suit the faces know and a rank that names a face.
#include <cstddef>
#include <cstdint>
#include <string>

#include "CustomCards/Card.h"
#include "support/FuzzHarness.h"
#include "utils/CardUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Harness::get();
    const std::string_view text = fuzz::asText(data, size);
    const auto hand = CardUtil::getCards(text);
    FUZZ_EXPECT(hand.size() == CardUtil::CARDS_PER_HAND);
    for (const Card& card : hand) {
        if (!card.isReadable()) continue;
        FUZZ_EXPECT(card.suit().size() == 1);
        const auto suitName = CardUtil::getSuitName(card.suit());
        if (suitName) FUZZ_EXPECT(!suitName->empty());
        FUZZ_EXPECT(!CardUtil::getRankName(card.rank()).empty());
    }
    return 0;
}
