// The table of a room with the service's answers made by hand (fake transport): what the table does
// with answers the service would never write.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CustomCards/CustomCard.h"
#include "controls/AnteRoundPanel.h"
#include "core/Trace.h"
#include "data/MemorySecureStore.h"
#include "display/Button.h"
#include "display/Events.h"
#include "models/localstorage/LocalStorage.h"
#include "net/FakeHttpClient.h"
#include "signals/GameServerProxy.h"
#include "unit/table/TableFixture.h"
#include "views/game/GameRoomVw.h"
#include "views/game/tableview/VadedArurOdiduTableVw.h"

namespace {

class TableAnswersTest : public tabletest::RoomFixture {
protected:
    void SetUp() override {
        RoomFixture::SetUp();
        if (IsSkipped()) return;
        LocalStorage::getInstance().setStore(std::make_shared<rt::MemorySecureStore>());
        GameServerProxy::getInstance().setGameId("41");
    }
    void TearDown() override {
        for (size_t i : http.pendingIndices()) http.failIO(i);
        loop().advance(0);
        leaveRoom();
        GameServerProxy::getInstance().setGameId("");
        RoomFixture::TearDown();
        loop().runFrame();
    }

    // The start countdown, Deal, and the ante round answered with text.
    void dealAnswered(const std::string& text) {
        loop().advance(GameRoomVw::START_COUNTDOWN_SECONDS * 1000);
        ASSERT_NE(table->anteRoundPanel(), nullptr);
        table->anteRoundPanel()->submitButton()->dispatchEventWith(rt::Events::TRIGGERED);
        const auto ante = http.findLast(GameServerProxy::ANTE_ROUND_PATH);
        ASSERT_TRUE(ante.has_value());
        http.respond(*ante, text);
        loop().advance(0);
    }

    // The player's cards turned up, by their rank picture, "back" for a card back.
    std::vector<std::string> playerFaces() const {
        std::vector<std::string> faces;
        const auto& layer = *table->cardContainerView();
        for (int i = 0; i < layer.numChildren(); ++i) {
            auto* card = dynamic_cast<CustomCard*>(layer.getChildAt(i).get());
            if (!card || card->name().rfind("playerCard", 0) != 0) continue;
            faces.push_back(card->isCardBack() ? "back" : card->rankTextureName());
        }
        return faces;
    }

    rt::FakeHttpClient http{loop()};
};

TEST_F(TableAnswersTest, ACardOfAKnownSuitWithoutARankTurnsUpAsACardBack) {
    struct Case {
        const char* cards;
        std::vector<std::string> faces;
    };
    const Case cases[] = {
        {"c13,01,cs7", {"b_k", "back", "back"}},
        {"h-,d5,s", {"back", "r_5", "back"}},
    };
    // A rank that is not a number must not reach the faces as one: such a card is no face with a
    // missing picture, it is the card back.
    rt::TraceCapture traces;
    for (const auto& c : cases) {
        openRoom();
        dealAnswered(std::string(R"({"ante":100,"chips":900,"gameid":"41","pp":0,"status":"ok","ucards":")") +
                     c.cards + "\"}");
        loop().advance(VadedArurOdiduTableVw::REVEAL_DELAY_MS);
        EXPECT_EQ(playerFaces(), c.faces) << c.cards;
        leaveRoom();
        loop().runFrame();
    }
    EXPECT_FALSE(traces.contains("no picture for rank"));
}

}  // namespace
