// The timed hand against the service: phases, deadlines, the fold count and the automatic exit, a
// played hand settled by the service, the next-hand check with its refill condition, pause and
// resume, and what leaving the table leaves behind.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <numeric>

#include "CustomCards/CustomCard.h"
#include "controls/AnteRoundPanel.h"
#include "controls/PlayRoundPanel.h"
#include "core/Timer.h"
#include "display/Quad.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "ui/NumericStepper.h"
#include "ui/PopUpManager.h"
#include "utils/TextHandler.h"
#include "views/game/tableview/CountDownView.h"
#include "views/game/tableview/NewCountDownView.h"
#include "views/game/tableview/ThreeCPPlayerSettlementVw.h"
#include "views/popup/GenericPopup.h"

#include "TableFlowFixture.h"

namespace tableflowtest {
namespace {

// The faces turned up in the card layer, by name, as their rank picture names them.
std::vector<std::string> faces(const rt::Sprite& layer, const std::string& prefix) {
    std::vector<std::string> found;
    for (int i = 0; i < layer.numChildren(); ++i) {
        auto* card = dynamic_cast<CustomCard*>(layer.getChildAt(i).get());
        if (card && card->name().rfind(prefix, 0) == 0) found.push_back(card->rankTextureName());
    }
    return found;
}

class HandFlowTest : public TableFlowFixture {
protected:
    // Hands the dealer does not qualify with (queen high is the least that qualifies).
    void queueHands(int count) {
        for (int i = 0; i < count; ++i) decks->push("h1,h13,h12", "s2,c7,d9");
    }

    int countAutoExits() {
        auto counter = std::make_shared<int>(0);
        _autoExits = counter;
        _autoExitConnection =
            NewGameProxySignals::getInstance().autoExitSignal.add([counter] { ++*counter; });
        return 0;
    }

    void TearDown() override {
        _autoExitConnection.disconnect();
        TableFlowFixture::TearDown();
    }

public:
    // For the cases of parameterised tests, which cannot reach the fixture's protected parts.
    void pressDeal() { press(table->anteRoundPanel()->submitButton()); }
    void pressPlay() { press(table->playRoundPanel()->playBtn()); }
    void pressFold() { press(table->playRoundPanel()->foldBtn()); }
    void run(double ms) { TableFlowFixture::run(ms); }

protected:
    std::shared_ptr<int> _autoExits = std::make_shared<int>(0);
    rt::Connection _autoExitConnection;
};

TEST_F(HandFlowTest, AnIdlePlayerFoldsEachHandAndTheRoomIsLeftAfterTheFifthPayout) {
    queueHands(7);
    countAutoExits();
    enterRoom();
    ASSERT_FALSE(IsSkipped());

    // The start countdown, then the ante round: the room's minimum ante goes out at 15 s, not before.
    ASSERT_NE(table->newCountDownView(), nullptr);
    run(1000);
    EXPECT_EQ(table->newCountDownView()->messageText(), VadedArurOdiduTableVw::START_CAPTION);
    run(13900);
    EXPECT_TRUE(requestsTo("/playnow/anteround").empty());
    ASSERT_NE(table->anteRoundPanel(), nullptr);
    run(100);
    auto antes = requestsTo("/playnow/anteround");
    ASSERT_EQ(antes.size(), 1u);
    EXPECT_NE(antes[0].find("ante=100 pp=0"), std::string::npos) << antes[0];
    EXPECT_EQ(table->dealerCloseCards().size(), 3u);
    EXPECT_EQ(table->playerCloseCards().size(), 3u);
    EXPECT_FALSE(table->greetingsShown());

    // The cards turn 3 s after the answer and the play round starts.
    run(2900);
    EXPECT_EQ(table->playerCloseCards().size(), 3u);
    EXPECT_EQ(table->playRoundPanel(), nullptr);
    run(100);
    EXPECT_TRUE(table->playerCloseCards().empty());
    EXPECT_EQ(faces(*table->cardContainerView(), "playerCard"),
              (std::vector<std::string>{"r_a", "r_k", "r_q"}));
    ASSERT_NE(table->playRoundPanel(), nullptr);

    // The play round times out 10 s later: one fold, counted.
    run(9900);
    EXPECT_TRUE(requestsTo("/playnow/playround").empty());
    run(100);
    auto plays = requestsTo("/playnow/playround");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_NE(plays[0].find("play=0"), std::string::npos) << plays[0];
    EXPECT_EQ(Constants::Fold_Count, 1);
    ASSERT_NE(table->settlementPopup(), nullptr);

    // Each later hand: the payout's 10 s, then straight into the ante round (no start countdown).
    for (int hand = 2; hand <= 5; ++hand) {
        run(10000);
        EXPECT_EQ(requestsTo("/playnow/startgame").size(), static_cast<size_t>(hand)) << "hand " << hand;
        ASSERT_NE(table->newCountDownView(), nullptr);
        run(1000);
        EXPECT_EQ(table->newCountDownView()->messageText(), VadedArurOdiduTableVw::ANTE_CAPTION);
        run(9000 + 3000 + 10000);
        EXPECT_EQ(Constants::Fold_Count, hand);
        EXPECT_EQ(*_autoExits, 0);
    }
    // The fifth hand's payout ends in the automatic exit, once, and no further game is asked for.
    run(9900);
    EXPECT_EQ(*_autoExits, 0);
    run(100);
    EXPECT_EQ(*_autoExits, 1);
    EXPECT_EQ(requestsTo("/playnow/startgame").size(), 5u);
    run(30000);
    EXPECT_EQ(*_autoExits, 1);
}

TEST_F(HandFlowTest, PlayResetsTheFoldCountAndTheFoldButtonLeavesIt) {
    queueHands(3);
    enterRoom();
    Constants::Fold_Count = 3;
    run(15000 + 3000);
    ASSERT_NE(table->playRoundPanel(), nullptr);
    press(table->playRoundPanel()->foldBtn());
    // Before the answer: the play bet reads 0 and three overlapping backs replace the cards.
    ASSERT_NE(table->playText(), nullptr);
    EXPECT_EQ(table->playText()->text(), "0");
    EXPECT_EQ(faces(*table->cardContainerView(), "playerCard").size(), 0u);
    EXPECT_EQ(table->cardContainerView()->numChildren(), 4);
    settle();
    EXPECT_EQ(Constants::Fold_Count, 3);
    run(10000 + 10000 + 3000);
    ASSERT_NE(table->playRoundPanel(), nullptr);
    press(table->playRoundPanel()->playBtn());
    settle();
    EXPECT_EQ(Constants::Fold_Count, 0);
}

TEST_F(HandFlowTest, ATableBuiltWithoutARoomCountsItsFirstTimeOutFromZero) {
    queueHands(2);
    enterRoom();
    Constants::Fold_Count = std::numeric_limits<double>::quiet_NaN();
    run(15000 + 3000 + 10000);
    EXPECT_EQ(Constants::Fold_Count, 1);
    run(10000);
    EXPECT_EQ(requestsTo("/playnow/startgame").size(), 2u);
}

TEST_F(HandFlowTest, APlayedHandShowsTheScriptedCardsAndTheServicesWinsAndTheLedgerMovesByTheirTotal) {
    // Three of a kind against a qualifying dealer: ante, play, pair plus and ante bonus all pay.
    decks->push("h7,d7,c7", "s12,h2,d4");
    queueHands(1);
    enterRoom();
    const int64_t before = serviceBalance();
    run(5000);
    ASSERT_NE(table->anteRoundPanel(), nullptr);
    table->anteRoundPanel()->pairPlusStepper()->setValue(100);
    press(table->anteRoundPanel()->submitButton());
    settle();
    EXPECT_EQ(table->matchAnte(), 100);
    EXPECT_EQ(table->pairPlusText()->text(), "100");
    EXPECT_NE(table->pairPlusChip(), nullptr);
    EXPECT_NE(table->anteChip(), nullptr);
    run(3000);
    EXPECT_EQ(faces(*table->cardContainerView(), "playerCard"),
              (std::vector<std::string>{"r_7", "r_7", "b_7"}));
    press(table->playRoundPanel()->playBtn());
    settle();

    EXPECT_EQ(faces(*table->cardContainerView(), "dealerCard"),
              (std::vector<std::string>{"b_q", "r_2", "r_4"}));
    ASSERT_NE(table->dealerStatus(), nullptr);
    EXPECT_EQ(table->dealerStatus()->text(), TextHandler::getInstance().getText("dealer.qualified"));
    ASSERT_NE(table->settlementPopup(), nullptr);
    const auto& wins = table->matchSettlement();
    ASSERT_EQ(wins.size(), 4u);
    const std::vector<std::string> expected{"100", "100", "3000", "400"};
    EXPECT_EQ(wins, expected);
    const double shown = table->settlementPopup()->totalChips;
    EXPECT_EQ(shown, 3600);
    EXPECT_EQ(serviceBalance() - before, static_cast<int64_t>(shown));
    EXPECT_EQ(user->chips, serviceBalance());
    // The bet area and the store button leave during the payout and come back with the next hand.
    EXPECT_EQ(table->symbolsOnTable(), nullptr);
    EXPECT_FALSE(table->storeButton()->visible());
    run(10000);
    EXPECT_NE(table->symbolsOnTable(), nullptr);
    EXPECT_TRUE(table->storeButton()->visible());
    EXPECT_EQ(table->settlementPopup(), nullptr);
    EXPECT_EQ(table->cardContainerView()->numChildren(), 1);
}

struct Threshold {
    int32_t chips;
    bool starts;
};

class NextHandThresholdTest : public HandFlowTest, public ::testing::WithParamInterface<Threshold> {};

TEST_P(NextHandThresholdTest, TwiceTheMinimumAnteStartsTheNextHandAndLessAsksForARefill) {
    queueHands(3);
    enterRoom();
    run(15000 + 3000 + 10000);
    ASSERT_NE(table->settlementPopup(), nullptr);
    user->chips = GetParam().chips;
    run(10000);
    EXPECT_EQ(requestsTo("/playnow/startgame").size(), GetParam().starts ? 2u : 1u);
    EXPECT_EQ(table->errorMsgPopup() != nullptr, !GetParam().starts);
    if (GetParam().starts) {
        EXPECT_NE(table->anteRoundPanel(), nullptr);
        EXPECT_TRUE(table->gameState);
    } else {
        EXPECT_TRUE(rt::PopUpManager::instance().isPopUp(table->errorMsgPopup().get()));
        EXPECT_FALSE(table->gameState);
    }
}

INSTANTIATE_TEST_SUITE_P(RoomOf100, NextHandThresholdTest,
                         ::testing::Values(Threshold{200, true}, Threshold{199, false}));

TEST_F(HandFlowTest, ClosingTheRefillStoreRunsTheNextHandCheckAgain) {
    queueHands(3);
    int cleanUps = 0;
    InGameStores::setChipsStoreBuilder([&cleanUps] { return testStore(&cleanUps); });
    enterRoom();
    run(15000 + 3000 + 10000);
    user->chips = 150;
    run(10000);
    ASSERT_NE(table->errorMsgPopup(), nullptr);
    press(table->errorMsgPopup()->okButton().get());
    EXPECT_EQ(table->errorMsgPopup(), nullptr);
    ASSERT_TRUE(table->chipsStore());
    EXPECT_FALSE(room->returnBtn->visible());

    user->chips = 5000;  // what a purchase leaves
    auto back = std::static_pointer_cast<rt::Button>(table->chipsStore().returnBtn);
    press(back.get());
    settle();
    EXPECT_FALSE(table->chipsStore());
    EXPECT_EQ(cleanUps, 1);
    EXPECT_TRUE(room->returnBtn->visible());
    EXPECT_EQ(requestsTo("/playnow/startgame").size(), 2u);
    EXPECT_NE(table->anteRoundPanel(), nullptr);
    EXPECT_TRUE(table->gameState);
}

class ShortAccountTest : public HandFlowTest {
protected:
    void configure(hcserver::ServiceSettings& settings) override { settings.startingChips = 250; }
};

TEST_F(ShortAccountTest, AStartGameTheServiceRefusesForTheAmountAsksForARefillWithTheServicesBalance) {
    queueHands(3);
    enterRoom();
    run(15000 + 3000 + 10000);
    ASSERT_EQ(serviceBalance(), 150);
    // A client that believes it has more still gets the service's word for it.
    user->chips = 1000;
    run(10000);
    EXPECT_EQ(requestsTo("/playnow/startgame").size(), 2u);
    ASSERT_NE(table->errorMsgPopup(), nullptr);
    EXPECT_EQ(table->errorMsgPopup()->body()->text().find(TextHandler::getInstance().getText("RefilChips")) !=
                  std::string::npos,
              true);
    EXPECT_EQ(user->chips, 150);
    EXPECT_EQ(table->anteRoundPanel(), nullptr);
}

// 250 chips, a folded hand: 150 left, short of the next hand. The refill popup is modal over the
// room's back button; closing its store without buying must still leave a way out by touch.
TEST_F(ShortAccountTest, ClosingTheRefillStoreUnboughtLeavesTheWayBackToTheLobby) {
    queueHands(3);
    InGameStores::setChipsStoreBuilder([] { return testStore(); });
    rt::ScopedConnections heard;
    int toLobby = 0;
    heard += GameProxySignals::getInstance().toLobbyOnGameExitSignal.add([&toLobby] { ++toLobby; });
    enterRoom();
    run(15000 + 3000 + 10000 + 10000);
    ASSERT_EQ(user->chips, 150);
    auto refill = table->errorMsgPopup();
    ASSERT_NE(refill, nullptr);
    EXPECT_NE(refill->body()->text().find(TextHandler::getInstance().getText("RefilChips")),
              std::string::npos);
    ASSERT_TRUE(refill->hasCancelButton());
    EXPECT_EQ(refill->okLabel(), "Buy Chips");
    EXPECT_EQ(refill->cancelLabel(), VadedArurOdiduTableVw::LEAVE_LABEL);

    // Buy Chips, then the store closed without a purchase: the hand cannot start, and the popup that
    // says so offers the way out again; nothing opens by itself.
    press(refill->okButton().get());
    ASSERT_TRUE(table->chipsStore());
    press(std::static_pointer_cast<rt::Button>(table->chipsStore().returnBtn).get());
    EXPECT_FALSE(table->chipsStore());
    EXPECT_EQ(requestsTo("/playnow/startgame").size(), 1u);
    auto again = table->errorMsgPopup();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(rt::PopUpManager::instance().isPopUp(again.get()));
    ASSERT_TRUE(again->hasCancelButton());
    run(30000);
    EXPECT_FALSE(table->chipsStore());
    EXPECT_EQ(table->errorMsgPopup(), again);
    EXPECT_EQ(toLobby, 0);

    press(again->cancelButton().get());
    EXPECT_EQ(toLobby, 1);
    EXPECT_EQ(table->errorMsgPopup(), nullptr);
    EXPECT_FALSE(table->chipsStore());
    EXPECT_EQ(rt::PopUpManager::instance().numPopUps(), 0u);
}

TEST_F(HandFlowTest, PlayWithNoChipsAsksForARefillAndPlayGoesOutOnceChipsAreBought) {
    queueHands(2);
    InGameStores::setChipsStoreBuilder([] { return testStore(); });
    enterRoom();
    run(15000 + 3000);
    ASSERT_NE(table->playRoundPanel(), nullptr);
    user->chips = 0;
    press(table->playRoundPanel()->playBtn());
    EXPECT_TRUE(requestsTo("/playnow/playround").empty());
    ASSERT_NE(table->errorMsgPopup(), nullptr);
    press(table->errorMsgPopup()->okButton().get());
    ASSERT_TRUE(table->chipsStore());

    // Closing the store goes back to the same hand: no next-hand check, Play can be pressed again.
    user->chips = 4900;
    press(std::static_pointer_cast<rt::Button>(table->chipsStore().returnBtn).get());
    EXPECT_TRUE(table->gameState);
    EXPECT_EQ(requestsTo("/playnow/startgame").size(), 1u);
    ASSERT_NE(table->playRoundPanel(), nullptr);
    press(table->playRoundPanel()->playBtn());
    settle();
    EXPECT_EQ(requestsTo("/playnow/playround").size(), 1u);
    EXPECT_NE(table->settlementPopup(), nullptr);
}

TEST_F(HandFlowTest, TheAnteAnswersBalanceIsThePlayersAndPlayNeedsItToCoverTheHandsAnte) {
    queueHands(2);
    enterRoom();
    run(5000);
    ASSERT_NE(table->anteRoundPanel(), nullptr);
    table->anteRoundPanel()->anteBetStepper()->increment();
    press(table->anteRoundPanel()->submitButton());
    settle();
    EXPECT_EQ(table->matchAnte(), 200);
    EXPECT_EQ(user->chips, serviceBalance());
    run(3000);
    ASSERT_NE(table->playRoundPanel(), nullptr);
    // A balance above 0 but short of the play bet.
    user->chips = 199;
    press(table->playRoundPanel()->playBtn());
    EXPECT_TRUE(requestsTo("/playnow/playround").empty());
    EXPECT_NE(table->errorMsgPopup(), nullptr);
    user->chips = 200;
    press(table->playRoundPanel()->playBtn());
    settle();
    EXPECT_EQ(requestsTo("/playnow/playround").size(), 1u);
    EXPECT_NE(table->settlementPopup(), nullptr);
}

TEST_F(HandFlowTest, AnAnteAnswerOfAnotherGameChangesNothingAtTheTable) {
    queueHands(2);
    enterRoom();
    run(5000);
    ASSERT_NE(table->anteRoundPanel(), nullptr);
    const int32_t before = user->chips;
    press(table->anteRoundPanel()->submitButton());
    // The client has moved on to another game before the answer is in.
    GameServerProxy::getInstance().setGameId(GameServerProxy::getInstance().gameId() + "0");
    settle();
    EXPECT_EQ(requestsTo("/playnow/anteround").size(), 1u);
    EXPECT_NE(serviceBalance(), before);  // the service took the ante; only the answer was dropped
    EXPECT_EQ(user->chips, before);
    EXPECT_TRUE(table->playerCards().empty());
    EXPECT_TRUE(table->playerCloseCards().empty());
    // The hand cannot go on without its own answer: it ends in the game error, not in a wait.
    ASSERT_NE(table->errorMsgPopup(), nullptr);
    EXPECT_FALSE(table->gameState);
    run(3000);
    EXPECT_EQ(table->playRoundPanel(), nullptr);
}

TEST_F(HandFlowTest, AStartGameThatFailsShowsTheGameErrorInsteadOfWaiting) {
    queueHands(3);
    enterRoom();
    run(15000 + 3000 + 10000);
    server->stop();
    run(10000);
    settle();
    ASSERT_NE(table->errorMsgPopup(), nullptr);
    EXPECT_FALSE(table->gameState);
    EXPECT_EQ(table->phaseTimer(), nullptr);
}

// The service goes away at a chosen moment of the hand; the round's request then gets no answer.
struct LostRound {
    const char* name;
    bool dealFirst;  // the ante round answered before the service goes
    std::function<void(HandFlowTest&)> send;
};

void PrintTo(const LostRound& lost, std::ostream* out) {
    *out << lost.name;
}

class LostRoundTest : public HandFlowTest, public ::testing::WithParamInterface<LostRound> {};

TEST_P(LostRoundTest, ARoundRequestThatGetsNoAnswerEndsInTheGameErrorAndTheLedgerHolds) {
    queueHands(3);
    rt::ScopedConnections heard;
    int toLobby = 0;
    heard += GameProxySignals::getInstance().toLobbyOnGameExitSignal.add([&toLobby] { ++toLobby; });
    enterRoom();
    const int64_t before = serviceBalance();
    run(5000);
    ASSERT_NE(table->anteRoundPanel(), nullptr);
    if (GetParam().dealFirst) {
        press(table->anteRoundPanel()->submitButton());
        settle();
        run(3000);
        ASSERT_NE(table->playRoundPanel(), nullptr);
    }
    server->stop();
    GetParam().send(*this);
    settle();

    auto popup = table->errorMsgPopup();
    ASSERT_NE(popup, nullptr) << "the hand waits with nothing to show";
    EXPECT_TRUE(rt::PopUpManager::instance().isPopUp(popup.get()));
    EXPECT_EQ(popup->body()->text(), TextHandler::getInstance().getText("gameerror"));
    EXPECT_FALSE(popup->hasCancelButton());
    EXPECT_FALSE(table->gameState);
    EXPECT_EQ(table->phaseTimer(), nullptr);
    run(30000);
    EXPECT_EQ(table->errorMsgPopup(), popup);
    EXPECT_EQ(toLobby, 0);
    press(popup->okButton().get());
    EXPECT_EQ(toLobby, 1);
    EXPECT_EQ(table->errorMsgPopup(), nullptr);

    // The service back: the hand it was left with is settled as a fold when the next game starts, and
    // the books hold whatever it had taken before it went.
    leaveRoom();
    startService();
    startGame();
    EXPECT_EQ(serviceBalance(), before - (GetParam().dealFirst ? 100 : 0));
    EXPECT_EQ(brokenLedgers(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    ServiceGone, LostRoundTest,
    ::testing::Values(LostRound{"Deal", false, [](HandFlowTest& hand) { hand.pressDeal(); }},
                      LostRound{"AnteTimeOut", false, [](HandFlowTest& hand) { hand.run(10000); }},
                      LostRound{"Play", true, [](HandFlowTest& hand) { hand.pressPlay(); }},
                      LostRound{"Fold", true, [](HandFlowTest& hand) { hand.pressFold(); }},
                      LostRound{"PlayTimeOut", true, [](HandFlowTest& hand) { hand.run(10000); }}),
    [](const auto& lost) { return std::string(lost.param.name); });

TEST_F(HandFlowTest, ThePausedAnteRoundRunsItsWholeDeadlineAfterTheResumeWhileTheCountdownGoesOn) {
    queueHands(2);
    InGameStores::setAccessoriesStoreBuilder([] { return testStore(); });
    enterRoom();
    run(5000 + 6000);
    ASSERT_NE(table->newCountDownView(), nullptr);
    EXPECT_EQ(table->newCountDownView()->numberText(), "4");
    press(table->storeButton());
    ASSERT_TRUE(table->accessoriesStore());
    EXPECT_FALSE(table->gameState);
    EXPECT_FALSE(room->returnBtn->visible());
    run(30000);
    EXPECT_TRUE(requestsTo("/playnow/anteround").empty());
    EXPECT_EQ(table->newCountDownView()->numberText(), "4");

    press(std::static_pointer_cast<rt::Button>(table->accessoriesStore().returnBtn).get());
    EXPECT_TRUE(table->gameState);
    EXPECT_TRUE(room->returnBtn->visible());
    run(900);
    EXPECT_EQ(table->newCountDownView()->numberText(), "4");
    run(100);
    EXPECT_EQ(table->newCountDownView()->numberText(), "3");
    run(3000);
    EXPECT_EQ(table->newCountDownView()->numberText(), "");
    run(5900);
    EXPECT_TRUE(requestsTo("/playnow/anteround").empty());
    run(100);
    EXPECT_EQ(requestsTo("/playnow/anteround").size(), 1u);
}

TEST_F(HandFlowTest, TheStoreOpenedDuringTheDealDoesNotHoldThePlayDeadline) {
    queueHands(2);
    InGameStores::setAccessoriesStoreBuilder([] { return testStore(); });
    enterRoom();
    run(15000 + 1000);
    press(table->storeButton());
    EXPECT_FALSE(table->gameState);
    run(2000);
    ASSERT_NE(table->playRoundPanel(), nullptr);
    run(9900);
    EXPECT_TRUE(requestsTo("/playnow/playround").empty());
    run(100);
    EXPECT_EQ(requestsTo("/playnow/playround").size(), 1u);
    EXPECT_EQ(Constants::Fold_Count, 1);
    // The payout's pause started under the store: it runs out without starting a hand...
    run(10000);
    EXPECT_EQ(requestsTo("/playnow/startgame").size(), 1u);
    // ...and closing the store gives it its whole 10 s again.
    press(std::static_pointer_cast<rt::Button>(table->accessoriesStore().returnBtn).get());
    run(9900);
    EXPECT_EQ(requestsTo("/playnow/startgame").size(), 1u);
    run(100);
    EXPECT_EQ(requestsTo("/playnow/startgame").size(), 2u);
}

// The store covers the table whole: the play panel and the payout that come while it is open stay
// beneath it.
TEST_F(HandFlowTest, WhatTheHandAddsUnderAnOpenStoreStaysBeneathIt) {
    queueHands(2);
    InGameStores::setAccessoriesStoreBuilder([] { return testStore(); });
    enterRoom();
    run(15000 + 1000);
    press(table->storeButton());
    const auto* store = table->accessoriesStore().view.get();
    ASSERT_NE(store, nullptr);
    run(2000);
    ASSERT_NE(table->playRoundPanel(), nullptr);
    EXPECT_EQ(table->getChildIndex(store), table->numChildren() - 1);
    run(10000);
    ASSERT_NE(table->settlementPopup(), nullptr);
    EXPECT_EQ(table->getChildIndex(store), table->numChildren() - 1);
}

// Whether the left table is still held somewhere (a screen not yet released) when its answer comes.
class LateAnswerTest : public HandFlowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LateAnswerTest, ALateAnswerReachesNoNewerTableButItsBalanceIsKept) {
    decks->push("h7,d7,c7", "s12,h2,d4");
    queueHands(2);
    enterRoom();
    run(5000);
    press(table->anteRoundPanel()->submitButton());
    settle();
    run(3000);
    const int32_t beforePlay = user->chips;
    // Play, and leave before the answer is in.
    auto old = table;
    press(table->playRoundPanel()->playBtn());
    leaveRoom();
    if (!GetParam()) old.reset();
    // The new room is up before the answer to the old one's Play can arrive.
    enterRoom(false);
    settle();
    loop().runFrame();
    settle();

    EXPECT_NE(user->chips, beforePlay);
    EXPECT_EQ(user->chips, serviceBalance());
    EXPECT_EQ(table->settlementPopup(), nullptr);
    EXPECT_EQ(table->dealerStatus(), nullptr);
    EXPECT_TRUE(table->matchSettlement().empty());
    ASSERT_NE(table->newCountDownView(), nullptr);
    run(1000);
    EXPECT_EQ(table->newCountDownView()->messageText(), VadedArurOdiduTableVw::START_CAPTION);
    // The new table's own hand runs as usual.
    run(14000);
    EXPECT_NE(table->anteRoundPanel(), nullptr);
    EXPECT_EQ(requestsTo("/playnow/anteround").size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(LeftTable, LateAnswerTest, ::testing::Values(false, true), [](const auto& held) {
    return held.param ? std::string("StillHeld") : std::string("Released");
});

TEST_F(HandFlowTest, DisposingTheTableStopsItsTimersAndTakesDownItsPopupsAndStores) {
    queueHands(2);
    int cleanUps = 0;
    InGameStores::setAccessoriesStoreBuilder([&cleanUps] { return testStore(&cleanUps); });
    enterRoom();
    run(5000);
    NewGameProxySignals::getInstance().sendGameErrorSignal("anything");
    ASSERT_NE(table->errorMsgPopup(), nullptr);
    auto popup = table->errorMsgPopup();
    press(table->storeButton());
    ASSERT_TRUE(table->accessoriesStore());
    auto keep = table;
    leaveRoom();

    EXPECT_FALSE(rt::PopUpManager::instance().isPopUp(popup.get()));
    EXPECT_FALSE(keep->accessoriesStore());
    EXPECT_EQ(cleanUps, 1);
    EXPECT_EQ(keep->phaseTimer(), nullptr);
    EXPECT_EQ(NewGameProxySignals::getInstance().startAnteTimer.numListeners(), 0u);
    EXPECT_EQ(NewGameProxySignals::getInstance().gameErrorSignal.numListeners(), 0u);
    run(30000);
    EXPECT_TRUE(requestsTo("/playnow/anteround").empty());
}

}  // namespace
}  // namespace tableflowtest
