/*
 * Presses the buttons of the ante and play panels, answers their requests from a fake web and
 * checks what reaches the rest of the game. The fixture listens to the error, play and ante
 * signals and records what they carry, so each test compares those records, the player's balance
 * and the requests sent. A request gets its outcome in two steps: the fake client is told it, then
 * the loop is advanced to deliver it. The signals and the game id live in singletons shared by the
 * tests, so they are disconnected and reset after each one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/AnteRoundPanel.h"
#include "controls/PlayRoundPanel.h"
#include "data/MemorySecureStore.h"
#include "display/Button.h"
#include "display/Events.h"
#include "models/localstorage/LocalStorage.h"
#include "net/FakeHttpClient.h"
#include "signals/GameProxySignals.h"
#include "signals/GameServerProxy.h"
#include "signals/NewGameProxySignals.h"
#include "unit/table/TableFixture.h"
#include "views/game/tableview/TableVw.h"

namespace {

// A table in a hand whose ante the service accepted.
class TableWithAnte : public TableVw {
public:
    explicit TableWithAnte(int32_t ante) : _ante(ante) {}
    // The play panel compares the balance with this amount, so overriding it puts the table in a
    // hand with a known ante without playing the ante round.
    int32_t matchAnte() const override { return _ante; }

private:
    int32_t _ante;
};

class PanelAnswersTest : public tabletest::TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        // A skip in the base `SetUp` returns from that function alone, so it must be checked here.
        // `TearDown` still runs afterwards, which is why it tests `table` before using it.
        if (IsSkipped()) return;
        auto& game = NewGameProxySignals::getInstance();
        connections += game.gameErrorSignal.add([this](const std::string& m) { errors.push_back(m); });
        // Just the second list, the wins, is recorded; tests count its entries to see whether a
        // settlement was announced.
        connections +=
            game.playResponseSuccess.add([this](const std::vector<std::string>&,
                                                const std::vector<std::string>& w) { wins.push_back(w); });
        connections += game.anteResponseSuccess.add(
            [this](int32_t, int32_t, const std::string& c) { cards.push_back(c); });
        table = std::make_shared<TableVw>();
        LocalStorage::getInstance().setStore(std::make_shared<rt::MemorySecureStore>());
        // The game in play for every test here. Answers that carry another game id are measured
        // against this one.
        GameServerProxy::getInstance().setGameId("41");
    }
    void TearDown() override {
        // A request keeps itself alive until it has an outcome: give every one of them one.
        for (size_t i : http.pendingIndices()) http.failIO(i);
        // The outcomes are delivered on the loop, so it has to run before the listeners and the
        // table go away.
        loop().advance(0);
        // The listeners capture this fixture and the signals outlive it, so they are cut before
        // its members are destroyed.
        connections.disconnectAll();
        if (table) table->dispose();
        GameServerProxy::getInstance().setGameId("");
        TableFixture::TearDown();
    }

    // The button's listeners run inside this call, so a request or an error can be checked right
    // after it without a loop step.
    void press(rt::Button* button) { button->dispatchEventWith(rt::Events::TRIGGERED); }
    // Answers the newest request, whichever panel sent it. At least one must have been sent, since
    // the index is the size minus one.
    void answerLast(const std::string& json) {
        http.respond(http.size() - 1, json);
        loop().advance(0);
    }

    rt::FakeHttpClient http{loop()};
    std::shared_ptr<TableVw> table;
    rt::ScopedConnections connections;
    std::vector<std::string> errors;
    std::vector<std::vector<std::string>> wins;
    std::vector<std::string> cards;
};

TEST_F(PanelAnswersTest, PlayWithoutChipsAsksForARefillAndSendsNothing) {
    signIn(0);
    // Starts at a value other than 0 so that the reset by Play can be seen.
    Constants::Fold_Count = 4;
    auto panel = std::make_shared<PlayRoundPanel>(table);
    press(panel->playBtn());
    EXPECT_EQ(http.size(), 0u);
    EXPECT_EQ(errors, (std::vector<std::string>{TextHandler::getInstance().getText("RefilChips")}));
    EXPECT_EQ(Constants::Fold_Count, 0);
    // Both buttons stay usable because nothing was sent; the same panel has to accept a second
    // press once there are chips.
    EXPECT_TRUE(panel->playBtn()->enabled());
    EXPECT_TRUE(panel->foldBtn()->enabled());
    // After chips were bought, Play sends.
    user->chips = 500;
    press(panel->playBtn());
    ASSERT_EQ(http.size(), 1u);
    EXPECT_EQ(http.last().variable("play"), "1");
}

TEST_F(PanelAnswersTest, AnswersWithoutAUsableBalanceOrWithAnotherStatus) {
    struct Case {
        const char* answer;
        int32_t chipsAfter;
        size_t wins;
        std::vector<std::string> errors;
    };
    // The balance and the settlement are judged separately. With status "ok" the win is announced
    // even if the balance is missing, is not a number or, like 1e12, does not fit 32 bits, and the
    // old 1000 then stays. A fraction is cut off: 7300.5 becomes 7300.
    const Case cases[] = {
        {R"({"status":"ok","chips":"7300","dcards":"s2,c7,d9","dqualify":"0","winante":100,"winplay":0,"winpp":0,"winantebonus":0})",
         7300,
         1,
         {}},
        {R"({"status":"ok","dcards":"s2,c7,d9","dqualify":"0","winante":100,"winplay":0,"winpp":0,"winantebonus":0})",
         1000,
         1,
         {}},
        {R"({"status":"ok","chips":"lots","dcards":"s2,c7,d9"})", 1000, 1, {}},
        {R"({"status":"ok","chips":7300.5,"dcards":"s2,c7,d9"})", 7300, 1, {}},
        {R"({"status":"ok","chips":1e12,"dcards":"s2,c7,d9"})", 1000, 1, {}},
        {R"({"status":"error","chips":5})", 1000, 0, {PlayRoundPanel::RESULT_ERROR}},
        // An answer the hand cannot go on from ends the hand as a refusal does, not in waiting.
        {R"({"status":"later"})", 1000, 0, {PlayRoundPanel::UNKNOWN_ANSWER}},
        {R"({"chips":7300})", 1000, 0, {PlayRoundPanel::UNKNOWN_ANSWER}},
        {"not json", 1000, 0, {PlayRoundPanel::UNKNOWN_ANSWER}},
        {"[1,2]", 1000, 0, {PlayRoundPanel::UNKNOWN_ANSWER}},
        {"", 1000, 0, {PlayRoundPanel::UNKNOWN_ANSWER}},
    };
    for (const auto& c : cases) {
        // Every case starts again from 1000, so an unchanged balance can be told from one left by
        // the case before.
        signIn(1000);
        wins.clear();
        errors.clear();
        auto panel = std::make_shared<PlayRoundPanel>(table);
        press(panel->playBtn());
        answerLast(c.answer);
        EXPECT_EQ(user->chips, c.chipsAfter) << c.answer;
        EXPECT_EQ(wins.size(), c.wins) << c.answer;
        EXPECT_EQ(errors, c.errors) << c.answer;
        panel->cleanUp();
    }
    // The wins go on as the answer gave them, numbers as text.
    signIn(1000);
    wins.clear();
    auto panel = std::make_shared<PlayRoundPanel>(table);
    // Fold is pressed here, with the answer already used for Play, so both buttons are shown to
    // lead to the same settlement.
    press(panel->foldBtn());
    answerLast(cases[0].answer);
    EXPECT_EQ(wins, (std::vector<std::vector<std::string>>{{"100", "0", "0", "0"}}));
}

TEST_F(PanelAnswersTest, AnAnswerAfterThePanelIsGoneStillWritesTheBalanceAndReachesNoTable) {
    signIn(1000);
    // Stores the old balance of 1000 first, so the 1200 read back later must have been written by
    // the answer.
    LocalStorage::getInstance().setUserInfo(*user);
    auto panel = std::make_shared<PlayRoundPanel>(table);
    press(panel->playBtn());
    panel->cleanUp();
    // The test's last hold on the panel is dropped while its request is still waiting. The answer
    // must therefore be handled without needing the panel.
    panel.reset();
    answerLast(
        R"({"status":"ok","chips":1200,"dcards":"s2,c7,d9","dqualify":"1","winante":100,"winplay":100,"winpp":0,"winantebonus":0})");
    EXPECT_EQ(user->chips, 1200);
    // The stored player record follows, so a relaunch shows the service's balance.
    auto stored = LocalStorage::getInstance().getUserInfo();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->chips, 1200);
    // The balance belongs to the player and is taken, but the settlement belongs to a table that
    // is no longer listening for it.
    EXPECT_TRUE(wins.empty());
}

TEST_F(PanelAnswersTest, APanelOnADisposedTableAnswersNoLaterTimeOutOrSettlement) {
    auto panel = std::make_shared<PlayRoundPanel>(table);
    // The old panel is neither cleaned up nor released, so disposing the table must be enough to
    // stop it from hearing the time-out.
    table->dispose();
    table = std::make_shared<TableVw>();
    auto next = std::make_shared<PlayRoundPanel>(table);
    // The signal goes out to whoever is connected. One request in total shows that the new panel
    // sent its own and the old one stayed silent.
    NewGameProxySignals::getInstance().sendPlayRoundTimeOut();
    EXPECT_FALSE(panel->requestSent());
    EXPECT_TRUE(next->requestSent());
    EXPECT_EQ(http.size(), 1u);
}

TEST_F(PanelAnswersTest, AnteAnswersWithoutAnAnteAreFailures) {
    struct Case {
        const char* answer;
        std::vector<std::string> cards;
        std::vector<std::string> errors;
    };
    // An "ok" needs an ante above 0, as a number or as text such as "100". With 0, empty text,
    // null or no ante no cards are announced and the error is `OK_BUT_FAIL`. A negative `pp` does
    // not spoil the answer. The last case is valid JSON but not an object, so it counts as
    // unknown.
    const Case cases[] = {
        {R"({"status":"ok","ante":"100","pp":-5,"ucards":"d10,s1,h13"})", {"d10,s1,h13"}, {}},
        {R"({"status":"ok","ante":0,"ucards":"d10,s1,h13"})", {}, {AnteRoundPanel::OK_BUT_FAIL}},
        {R"({"status":"ok","ante":"","ucards":"d10,s1,h13"})", {}, {AnteRoundPanel::OK_BUT_FAIL}},
        {R"({"status":"ok","ante":null})", {}, {AnteRoundPanel::OK_BUT_FAIL}},
        {R"({"status":"ok"})", {}, {AnteRoundPanel::OK_BUT_FAIL}},
        {R"({"status":"error"})", {}, {AnteRoundPanel::RESULT_ERROR}},
        {R"({"status":"wait"})", {}, {AnteRoundPanel::UNKNOWN_ANSWER}},
        {"<html>busy</html>", {}, {AnteRoundPanel::UNKNOWN_ANSWER}},
        {R"("ok")", {}, {AnteRoundPanel::UNKNOWN_ANSWER}},
    };
    for (const auto& c : cases) {
        cards.clear();
        errors.clear();
        auto panel = std::make_shared<AnteRoundPanel>(table, 100);
        press(panel->submitButton());
        answerLast(c.answer);
        EXPECT_EQ(cards, c.cards) << c.answer;
        EXPECT_EQ(errors, c.errors) << c.answer;
        // Ends the panel before the next one is made on the same table.
        panel->cleanUp();
    }
}

// The request goes out and nothing will answer it: the connection is refused, TLS fails, or the
// service answers with an HTTP error. The hand does not wait for ever: it is a game error.
TEST_F(PanelAnswersTest, ARoundRequestThatGetsNoAnswerIsAGameError) {
    struct Way {
        const char* name;
        std::function<void(rt::FakeHttpClient&, size_t)> fail;
    };
    const Way ways[] = {
        {"refused", [](rt::FakeHttpClient& h, size_t i) { h.failIO(i); }},
        {"TLS", [](rt::FakeHttpClient& h, size_t i) { h.failSecurity(i); }},
        {"HTTP 503", [](rt::FakeHttpClient& h, size_t i) { h.respond(i, "busy", 503); }},
    };
    // Each round is a function and not a ready panel, because a panel is used up by its request
    // and every way of failing needs a new one. The common base type lets both kinds of panel be
    // returned.
    struct Round {
        const char* name;
        std::function<std::shared_ptr<TableControlPanel>()> send;
        std::string error;
    };
    const Round rounds[] = {
        {"Deal",
         [this] {
             auto panel = std::make_shared<AnteRoundPanel>(table, 100);
             press(panel->submitButton());
             return panel;
         },
         AnteRoundPanel::NO_ANSWER},
        {"ante time-out",
         [this] {
             auto panel = std::make_shared<AnteRoundPanel>(table, 100);
             // No button is pressed: the time-out by itself makes the panel send, and that request
             // can fail like the others.
             NewGameProxySignals::getInstance().sendAnteRoundTimeOut();
             return panel;
         },
         AnteRoundPanel::NO_ANSWER},
        {"Play",
         [this] {
             auto panel = std::make_shared<PlayRoundPanel>(table);
             press(panel->playBtn());
             return panel;
         },
         PlayRoundPanel::NO_ANSWER},
        {"Fold",
         [this] {
             auto panel = std::make_shared<PlayRoundPanel>(table);
             press(panel->foldBtn());
             return panel;
         },
         PlayRoundPanel::NO_ANSWER},
    };
    for (const auto& round : rounds) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(round.name) + ", " + way.name);
            signIn(1000);
            errors.clear();
            cards.clear();
            wins.clear();
            auto panel = round.send();
            // Shows that the round sent exactly one request and that none is left over from an
            // earlier turn, so the newest one is the one to fail.
            ASSERT_EQ(http.pendingCount(), 1u);
            way.fail(http, http.size() - 1);
            loop().advance(0);
            // The error depends on the panel and not on the kind of failure, and it is raised
            // once.
            EXPECT_EQ(errors, (std::vector<std::string>{round.error}));
            EXPECT_TRUE(cards.empty());
            EXPECT_TRUE(wins.empty());
            EXPECT_EQ(user->chips, 1000);
            panel->cleanUp();
        }
    }
}

// A failure or an answer that comes for a panel whose table has been left reaches no later table.
TEST_F(PanelAnswersTest, AFailureForALeftTableRaisesNoGameError) {
    auto ante = std::make_shared<AnteRoundPanel>(table, 100);
    press(ante->submitButton());
    auto play = std::make_shared<PlayRoundPanel>(table);
    press(play->playBtn());
    auto fold = std::make_shared<PlayRoundPanel>(table);
    press(fold->foldBtn());
    // Requests are numbered in the order they were sent: 0 for the ante, 1 for Play and 2 for
    // Fold. The calls below give each a different bad outcome.
    ASSERT_EQ(http.pendingCount(), 3u);
    // The panels are still held and were not cleaned up, so the disposal of their table is what
    // has to silence them.
    table->dispose();
    table = std::make_shared<TableVw>();
    http.failIO(0);
    http.respond(1, R"({"status":"error"})");
    http.respond(2, "not json");
    loop().advance(0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(PanelAnswersTest, PlayNeedsABalanceThatCoversTheHandsAnte) {
    // The ante is already off the balance, so a balance above 0 but short of the ante cannot pay the
    // play bet.
    table = std::make_shared<TableWithAnte>(300);
    // One chip short of the ante of 300. A check for a balance above 0 would let this through and
    // send the request.
    signIn(299);
    auto panel = std::make_shared<PlayRoundPanel>(table);
    press(panel->playBtn());
    EXPECT_EQ(http.size(), 0u);
    EXPECT_EQ(errors, (std::vector<std::string>{TextHandler::getInstance().getText("RefilChips")}));
    EXPECT_TRUE(panel->playBtn()->enabled());
    // Exactly the ante is enough, so the limit is included.
    user->chips = 300;
    press(panel->playBtn());
    ASSERT_EQ(http.size(), 1u);
    EXPECT_EQ(http.last().variable("play"), "1");
    // Still the one error from the first press; the accepted press adds none.
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(PanelAnswersTest, TheAnteAnswersBalanceBecomesThePlayersAndIsStored) {
    struct Case {
        const char* answer;
        int32_t chipsAfter;
    };
    const Case cases[] = {
        {R"({"status":"ok","ante":100,"pp":0,"ucards":"d10,s1,h13","chips":800})", 800},
        {R"({"status":"ok","ante":100,"pp":0,"ucards":"d10,s1,h13","chips":"750"})", 750},
        {R"({"status":"ok","ante":100,"pp":0,"ucards":"d10,s1,h13"})", 1000},
        {R"({"status":"ok","ante":100,"pp":0,"ucards":"d10,s1,h13","chips":"lots"})", 1000},
        {R"({"status":"ok","ante":100,"pp":0,"ucards":"d10,s1,h13","chips":null})", 1000},
    };
    for (const auto& c : cases) {
        signIn(1000);
        // Gives the stored record the old balance, so that the cases without a usable balance can
        // show it kept at 1000 and not merely absent.
        LocalStorage::getInstance().setUserInfo(*user);
        // No real balance is -1, so the check below also fails if the cards are never announced.
        int32_t chipsWhenCardsArrived = -1;
        rt::ScopedConnections heard;
        // Reads the balance at the moment the cards are announced. This fixes the order: the new
        // balance must be in place before listeners hear of the hand, or they would show the old
        // one.
        heard += NewGameProxySignals::getInstance().anteResponseSuccess.add(
            [&](int32_t, int32_t, const std::string&) { chipsWhenCardsArrived = user->chips; });
        auto panel = std::make_shared<AnteRoundPanel>(table, 100);
        press(panel->submitButton());
        answerLast(c.answer);
        EXPECT_EQ(chipsWhenCardsArrived, c.chipsAfter) << c.answer;
        EXPECT_EQ(user->chips, c.chipsAfter) << c.answer;
        auto stored = LocalStorage::getInstance().getUserInfo();
        ASSERT_TRUE(stored) << c.answer;
        EXPECT_EQ(stored->chips, c.chipsAfter) << c.answer;
        panel->cleanUp();
    }
}

TEST_F(PanelAnswersTest, AnAnswerOfAnotherGameIsDropped) {
    const char* anteAnswer =
        R"({"status":"ok","gameid":%s,"ante":100,"pp":0,"ucards":"d10,s1,h13","chips":800})";
    const char* playAnswer =
        R"({"status":"ok","gameid":%s,"chips":1200,"dcards":"s2,c7,d9","dqualify":"1","winante":100,"winplay":100,"winpp":0,"winantebonus":0})";
    struct Case {
        const char* gameId;  // as the answer carries it; null for none
        bool heard;
    };
    // The id counts the same as text or as a number, and an answer without one is accepted. With
    // game 41 in play, 40 is dropped in either form.
    const Case cases[] = {
        {R"("41")", true}, {"41", true}, {nullptr, true}, {R"("40")", false}, {"40", false}};
    // Fills the `%s` in the pattern, or takes the whole field out when there is no id. The id is
    // inserted as it stands, so the quotes in the cases decide whether it is text or a number.
    auto withGame = [](const char* format, const char* gameId) {
        std::string json = format;
        const auto at = json.find("\"gameid\":%s,");
        if (gameId) {
            // The name with its quotes and colon is 9 characters long, so the 2 characters of the
            // placeholder begin at `at + 9`.
            json.replace(at + 9, 2, gameId);
        } else {
            // Name, placeholder and comma make 9 + 2 + 1 = 12 characters; taking the comma as well
            // keeps the JSON valid.
            json.erase(at, 12);
        }
        return json;
    };
    for (const auto& c : cases) {
        const std::string ante = withGame(anteAnswer, c.gameId);
        const std::string play = withGame(playAnswer, c.gameId);
        cards.clear();
        wins.clear();
        errors.clear();
        signIn(1000);
        auto antePanel = std::make_shared<AnteRoundPanel>(table, 100);
        press(antePanel->submitButton());
        answerLast(ante);
        EXPECT_EQ(cards.size(), c.heard ? 1u : 0u) << ante;
        EXPECT_EQ(user->chips, c.heard ? 800 : 1000) << ante;
        // The hand that asked cannot go on without its answer: a game error, not a wait.
        EXPECT_EQ(errors, c.heard ? std::vector<std::string>{}
                                  : std::vector<std::string>{AnteRoundPanel::UNKNOWN_ANSWER})
            << ante;
        antePanel->cleanUp();
        // Drops the error of the ante half, so the play half below is judged on its own.
        errors.clear();

        signIn(1000);
        auto playPanel = std::make_shared<PlayRoundPanel>(table);
        press(playPanel->playBtn());
        answerLast(play);
        EXPECT_EQ(wins.size(), c.heard ? 1u : 0u) << play;
        EXPECT_EQ(user->chips, c.heard ? 1200 : 1000) << play;
        EXPECT_EQ(errors, c.heard ? std::vector<std::string>{}
                                  : std::vector<std::string>{PlayRoundPanel::UNKNOWN_ANSWER})
            << play;
        playPanel->cleanUp();
    }
    // A play answer of an earlier game arriving after its panel is gone writes no balance either.
    signIn(1000);
    auto panel = std::make_shared<PlayRoundPanel>(table);
    press(panel->playBtn());
    panel->cleanUp();
    panel.reset();
    // A late answer normally still updates the balance after its panel is gone. The id 40 against
    // the current 41 is what stops it here, so the game check must come before the balance is
    // written.
    answerLast(withGame(playAnswer, R"("40")"));
    EXPECT_EQ(user->chips, 1000);
}

}  // namespace
