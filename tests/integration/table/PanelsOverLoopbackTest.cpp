/*
 * Drives the ante and play panels as a player or a turn timer would and follows each action to the
 * service and back. Button events and time-out signals go in; the service's request log, the
 * signals recorded in Heard and the user's balance show what came out. A hand has a fixed order:
 * anteRound scripts the cards, signs a guest in and starts the game, deal sends the ante, and only
 * then can a play panel act. Answers arrive while the loop runs, so a test has to wait before it
 * reads them.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/AnteRoundPanel.h"
#include "controls/PlayRoundPanel.h"
#include "display/Button.h"
#include "display/Events.h"
#include "integration/table/ServiceFixture.h"
#include "signals/GameProxySignals.h"
#include "signals/NewGameProxySignals.h"
#include "ui/NumericStepper.h"
#include "views/game/tableview/TableVw.h"

namespace {

using Variables = std::map<std::string, std::string>;

// What reaches the hubs while a test runs.
struct Heard {
    // These are counts and not flags, so that a signal sent twice is noticed.
    int removeTurnTimer = 0;
    int folds = 0;
    int settlements = 0;
    std::vector<std::string> errors;
    // Empty until the answer comes, which is what awaitAnte looks for; a test that deals twice has
    // to reset it. The same holds for play and awaitPlay.
    std::optional<std::tuple<int32_t, int32_t, std::string>> ante;
    std::optional<std::pair<std::vector<std::string>, std::vector<std::string>>> play;
    // Stays at -1 until a play answer has been heard.
    int32_t chipsWhenPlayArrived = -1;
    rt::ScopedConnections connections;
};

class PanelsOverLoopbackTest : public tabletest::ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        if (IsSkipped()) return;
        auto& game = NewGameProxySignals::getInstance();
        auto& table = GameProxySignals::getInstance();
        // The handlers capture this, so their connections are kept in Heard and cut in TearDown
        // before the fixture goes away.
        heard.connections += table.removeTurnTimerSignal.add([this] { ++heard.removeTurnTimer; });
        heard.connections += table.matchsettlementSignal.add([this] { ++heard.settlements; });
        heard.connections += game.playerFoldSignal.add([this] { ++heard.folds; });
        heard.connections +=
            game.gameErrorSignal.add([this](const std::string& m) { heard.errors.push_back(m); });
        heard.connections +=
            game.anteResponseSuccess.add([this](int32_t ante, int32_t pp, const std::string& cards) {
                heard.ante = std::make_tuple(ante, pp, cards);
            });
        heard.connections += game.playResponseSuccess.add(
            [this](const std::vector<std::string>& dealer, const std::vector<std::string>& wins) {
                heard.play = std::make_pair(dealer, wins);
                // The balance is read inside the handler, because a look after the wait could not
                // tell whether it was written before or after the signal.
                heard.chipsWhenPlayArrived = MainModel::getInstance().userInfo->chips;
            });
        tableVw = std::make_shared<TableVw>();
        stage().addChild(tableVw);
    }

    void TearDown() override {
        // The connections are cut first, so nothing the table does while it is disposed is
        // counted.
        heard.connections.disconnectAll();
        if (tableVw) tableVw->dispose();
        ServiceFixture::TearDown();
    }

    // A hand dealt with the scripted cards: a guest in a game with an ante panel on the table.
    std::shared_ptr<AnteRoundPanel> anteRound(const char* playerCards, const char* dealerCards) {
        // The cards are scripted before the game begins, so that the hand is dealt from them and
        // not from a random deck.
        decks->push(playerCards, dealerCards);
        // The mail carries the test's name, so each test has its own guest. A test that calls this
        // twice asks for the same mail again.
        signInGuest(std::string("ada.") + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                    "@example.com");
        startGame();
        return std::make_shared<AnteRoundPanel>(tableVw, 100);
    }

    void awaitAnte() {
        // An error ends the wait too, so a refusal does not cost the full ten seconds. The caller
        // must therefore check which of the two came. Errors are not cleared between rounds, so an
        // old one would end a later wait at once.
        EXPECT_TRUE(loop().runUntil([&] { return heard.ante.has_value() || !heard.errors.empty(); },
                                    tabletest::kWaitMs));
    }
    void awaitPlay() {
        EXPECT_TRUE(loop().runUntil([&] { return heard.play.has_value() || !heard.errors.empty(); },
                                    tabletest::kWaitMs));
    }

    // Deals with the bets the steppers show and waits for the cards.
    void deal(AnteRoundPanel& panel) {
        // The event is sent straight to the button, without a touch on the screen.
        panel.submitButton()->dispatchEventWith(rt::Events::TRIGGERED);
        awaitAnte();
    }

    Variables lastLogged(const std::string& path) {
        const auto all = logged(path);
        // With nothing logged this gives an empty map, so a comparison with the expected variables
        // fails with a readable difference.
        return all.empty() ? Variables{} : all.back();
    }

    Heard heard;
    std::shared_ptr<TableVw> tableVw;
};

TEST_F(PanelsOverLoopbackTest, DealSendsTheChosenBetsAndTheCardsReachTheTable) {
    auto panel = anteRound("h1,h13,h12", "s2,c7,d9");
    // One step takes the ante from the minimum of 100 to 200, and one step brings the pair plus to
    // 100.
    panel->anteBetStepper()->increment();
    panel->pairPlusStepper()->increment();
    deal(*panel);

    EXPECT_EQ(heard.removeTurnTimer, 1);
    const Variables sent = lastLogged("/playnow/anteround");
    // The whole map is compared, so an extra variable fails as well as a missing one. The
    // service's log shows the token only as "*".
    EXPECT_EQ(sent, (Variables{{"uid", std::to_string(user->userID)},
                               {"gameid", GameServerProxy::getInstance().gameId()},
                               {"ante", "200"},
                               {"pp", "100"},
                               {"token", "*"}}));
    ASSERT_TRUE(heard.ante.has_value());
    EXPECT_EQ(*heard.ante, std::make_tuple(200, 100, std::string("h1,h13,h12")));
    EXPECT_TRUE(heard.errors.empty());
    EXPECT_EQ(panel->tcpPlayerObj().playerId, user->userID);
    // The controls slide out and go.
    EXPECT_FALSE(panel->submitButton()->enabled());
    // The container exists until the slide has finished; 250 ms is enough for it to be gone.
    loop().advance(250);
    EXPECT_EQ(panel->_panelContainer, nullptr);
}

TEST_F(PanelsOverLoopbackTest, TheAnteTimeOutSendsTheRoomMinimumAndNoPairPlusWhateverTheSteppersShow) {
    auto panel = anteRound("d2,c9,h5", "s12,c13,d1");
    // Both steppers are raised so that the request would differ if the time-out read them: it must
    // send 100 and 0, not 200 and 100.
    panel->anteBetStepper()->increment();
    panel->pairPlusStepper()->increment();
    NewGameProxySignals::getInstance().sendAnteRoundTimeOut();
    awaitAnte();
    // A time-out leaves the turn timer signal unsent, whereas a press on the deal button sends it
    // once.
    EXPECT_EQ(heard.removeTurnTimer, 0);
    const Variables sent = lastLogged("/playnow/anteround");
    EXPECT_EQ(sent.at("ante"), "100");
    EXPECT_EQ(sent.at("pp"), "0");
    ASSERT_TRUE(heard.ante.has_value());
    EXPECT_EQ(*heard.ante, std::make_tuple(100, 0, std::string("d2,c9,h5")));
    // A second time-out reaches no panel: still one request.
    NewGameProxySignals::getInstance().sendAnteRoundTimeOut();
    // The condition is never true, so the loop simply runs for 200 ms, time enough for a wrongly
    // sent second request to reach the log.
    loop().runUntil([] { return false; }, 200);
    EXPECT_EQ(logged("/playnow/anteround").size(), 1u);
}

TEST_F(PanelsOverLoopbackTest, PlaySendsPlayOneAndTheWinsAndNewBalanceReachTheTable) {
    auto panel = anteRound("h1,h13,h12", "s2,c7,d9");
    panel->pairPlusStepper()->increment();
    deal(*panel);
    const int32_t before = user->chips;
    // A value other than zero is set first so that the reset by the play button can be seen.
    Constants::Fold_Count = 3;
    auto play = std::make_shared<PlayRoundPanel>(tableVw);
    play->playBtn()->dispatchEventWith(rt::Events::TRIGGERED);
    // The count and both buttons change within the press itself, before the service has answered.
    EXPECT_EQ(Constants::Fold_Count, 0);
    EXPECT_FALSE(play->playBtn()->enabled());
    EXPECT_FALSE(play->foldBtn()->enabled());
    awaitPlay();

    const Variables sent = lastLogged("/playnow/playround");
    EXPECT_EQ(sent, (Variables{{"uid", std::to_string(user->userID)},
                               {"gameid", GameServerProxy::getInstance().gameId()},
                               {"play", "1"},
                               {"token", "*"}}));
    ASSERT_TRUE(heard.play.has_value());
    // Ace-king-queen of hearts against a dealer who does not qualify: the ante is paid, the play bet
    // pushes, the straight flush pays 40 to 1 on the pair plus and 5 to 1 as ante bonus.
    EXPECT_EQ(heard.play->first, (std::vector<std::string>{"s2,c7,d9", "0"}));
    EXPECT_EQ(heard.play->second, (std::vector<std::string>{"100", "0", "4000", "500"}));
    // The balance changed by exactly the four wins, and was written before the table heard them.
    EXPECT_EQ(heard.chipsWhenPlayArrived, before + 100 + 0 + 4000 + 500);
    EXPECT_EQ(user->chips, heard.chipsWhenPlayArrived);
    EXPECT_EQ(heard.settlements, 1);
    // One signal came from the deal button and one from the play button.
    EXPECT_EQ(heard.removeTurnTimer, 2);
    EXPECT_EQ(heard.folds, 0);
    // The settlement slides the panel out; a later time-out sends nothing.
    NewGameProxySignals::getInstance().sendPlayRoundTimeOut();
    loop().advance(1100);
    EXPECT_EQ(play->_panelContainer, nullptr);
    EXPECT_EQ(logged("/playnow/playround").size(), 1u);
}

TEST_F(PanelsOverLoopbackTest, FoldAndThePlayTimeOutSendPlayZeroOnceWithTheFoldSignal) {
    // Both ways of giving up the hand run through the same checks. The records in Heard outlive a
    // pass, so they are cleared at the start of each.
    for (const bool byTimeOut : {false, true}) {
        SCOPED_TRACE(byTimeOut ? "time-out" : "Fold");
        heard.ante.reset();
        heard.play.reset();
        heard.folds = heard.removeTurnTimer = heard.settlements = 0;
        auto panel = anteRound(byTimeOut ? "d2,c9,h5" : "c2,c9,h5", "s12,c13,d1");
        panel->pairPlusStepper()->increment();
        deal(*panel);
        // The deal has just counted one, so the counter starts again to measure the fold alone.
        heard.removeTurnTimer = 0;
        const int32_t before = user->chips;

        auto play = std::make_shared<PlayRoundPanel>(tableVw);
        loop().advance(1000);  // slid in
        if (byTimeOut) {
            NewGameProxySignals::getInstance().sendPlayRoundTimeOut();
        } else {
            play->foldBtn()->dispatchEventWith(rt::Events::TRIGGERED);
        }
        // Either way both buttons are off at once and a second press or time-out sends nothing.
        EXPECT_FALSE(play->playBtn()->enabled());
        EXPECT_FALSE(play->foldBtn()->enabled());
        // Events sent directly still arrive at a disabled button, so these lines test that the
        // panel itself ignores a second decision.
        play->foldBtn()->dispatchEventWith(rt::Events::TRIGGERED);
        play->playBtn()->dispatchEventWith(rt::Events::TRIGGERED);
        NewGameProxySignals::getInstance().sendPlayRoundTimeOut();
        // Checked before the wait: the fold is announced at once and does not depend on the
        // service's answer.
        EXPECT_EQ(heard.folds, 1);
        EXPECT_EQ(heard.removeTurnTimer, 1);
        awaitPlay();

        const auto sent = logged("/playnow/playround");
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back().at("play"), "0");
        ASSERT_TRUE(heard.play.has_value());
        EXPECT_EQ(heard.play->first.at(0), "s12,c13,d1");
        // A fold loses the ante and the pair plus and wins nothing else.
        EXPECT_EQ(heard.play->second, (std::vector<std::string>{"-100", "0", "-100", "0"}));
        // The ante and the pair plus cost 100 each, and the play bet was never made, so -100 + 0 -
        // 100 + 0 = -200.
        EXPECT_EQ(user->chips, before - 200);
        EXPECT_EQ(heard.settlements, 1);
        loop().advance(1100);
        EXPECT_EQ(play->_panelContainer, nullptr);
        // Cleaning up both panels keeps those of the first pass from reacting to the signals of
        // the second.
        play->cleanUp();
        panel->cleanUp();
    }
    // One request for each pass, although three further attempts were made after each fold.
    EXPECT_EQ(logged("/playnow/playround").size(), 2u);
}

TEST_F(PanelsOverLoopbackTest, ARefusedAnteBecomesAGameErrorAndNoCards) {
    decks->push("h1,h13,h12", "s2,c7,d9");
    signInGuest("ada.refused@example.com");
    startGame();
    signIn(100000);  // the panel offers more than the service's balance holds
    // The id is taken back from the proxy, where signInGuest left it, so that the request still
    // names the guest the service knows.
    user->userID = std::stoi(GameServerProxy::getInstance().userId());
    auto panel = std::make_shared<AnteRoundPanel>(tableVw, 100);
    // The highest ante the panel allows follows from the local balance of 100000, which the
    // service does not share.
    panel->anteBetStepper()->setValue(panel->anteBetStepper()->maximum());
    deal(*panel);
    EXPECT_FALSE(heard.ante.has_value());
    // Comparing the whole list also checks that the error is reported once, with the panel's own
    // text.
    EXPECT_EQ(heard.errors, (std::vector<std::string>{AnteRoundPanel::RESULT_ERROR}));
}

}  // namespace
