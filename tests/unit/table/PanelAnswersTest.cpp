#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/AnteRoundPanel.h"
#include "controls/PlayRoundPanel.h"
#include "display/Button.h"
#include "display/Events.h"
#include "net/FakeHttpClient.h"
#include "signals/GameProxySignals.h"
#include "signals/NewGameProxySignals.h"
#include "unit/table/TableFixture.h"
#include "views/game/tableview/TableVw.h"

namespace {

class PanelAnswersTest : public tabletest::TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        if (IsSkipped()) return;
        auto& game = NewGameProxySignals::getInstance();
        connections += game.gameErrorSignal.add([this](const std::string& m) { errors.push_back(m); });
        connections +=
            game.playResponseSuccess.add([this](const std::vector<std::string>&,
                                                const std::vector<std::string>& w) { wins.push_back(w); });
        connections += game.anteResponseSuccess.add(
            [this](int32_t, int32_t, const std::string& c) { cards.push_back(c); });
        table = std::make_shared<TableVw>();
    }
    void TearDown() override {
        // A request keeps itself alive until it has an outcome: give every one of them one.
        for (size_t i : http.pendingIndices()) http.failIO(i);
        loop().advance(0);
        connections.disconnectAll();
        if (table) table->dispose();
        TableFixture::TearDown();
    }

    void press(rt::Button* button) { button->dispatchEventWith(rt::Events::TRIGGERED); }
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
    Constants::Fold_Count = 4;
    auto panel = std::make_shared<PlayRoundPanel>(table);
    press(panel->playBtn());
    EXPECT_EQ(http.size(), 0u);
    EXPECT_EQ(errors, (std::vector<std::string>{TextHandler::getInstance().getText("RefilChips")}));
    EXPECT_EQ(Constants::Fold_Count, 0);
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
        {R"({"status":"later"})", 1000, 0, {}},
        {"not json", 1000, 0, {}},
    };
    for (const auto& c : cases) {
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
    press(panel->foldBtn());
    answerLast(cases[0].answer);
    EXPECT_EQ(wins, (std::vector<std::vector<std::string>>{{"100", "0", "0", "0"}}));
}

TEST_F(PanelAnswersTest, AnAnswerAfterThePanelIsGoneStillWritesTheBalanceAndReachesNoTable) {
    signIn(1000);
    auto panel = std::make_shared<PlayRoundPanel>(table);
    press(panel->playBtn());
    panel->cleanUp();
    panel.reset();
    answerLast(
        R"({"status":"ok","chips":1200,"dcards":"s2,c7,d9","dqualify":"1","winante":100,"winplay":100,"winpp":0,"winantebonus":0})");
    EXPECT_EQ(user->chips, 1200);
    EXPECT_TRUE(wins.empty());
}

TEST_F(PanelAnswersTest, APanelOnADisposedTableAnswersNoLaterTimeOutOrSettlement) {
    auto panel = std::make_shared<PlayRoundPanel>(table);
    table->dispose();
    table = std::make_shared<TableVw>();
    auto next = std::make_shared<PlayRoundPanel>(table);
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
    const Case cases[] = {
        {R"({"status":"ok","ante":"100","pp":-5,"ucards":"d10,s1,h13"})", {"d10,s1,h13"}, {}},
        {R"({"status":"ok","ante":0,"ucards":"d10,s1,h13"})", {}, {AnteRoundPanel::OK_BUT_FAIL}},
        {R"({"status":"ok","ante":"","ucards":"d10,s1,h13"})", {}, {AnteRoundPanel::OK_BUT_FAIL}},
        {R"({"status":"ok","ante":null})", {}, {AnteRoundPanel::OK_BUT_FAIL}},
        {R"({"status":"ok"})", {}, {AnteRoundPanel::OK_BUT_FAIL}},
        {R"({"status":"error"})", {}, {AnteRoundPanel::RESULT_ERROR}},
        {R"({"status":"wait"})", {}, {}},
    };
    for (const auto& c : cases) {
        cards.clear();
        errors.clear();
        auto panel = std::make_shared<AnteRoundPanel>(table, 100);
        press(panel->submitButton());
        answerLast(c.answer);
        EXPECT_EQ(cards, c.cards) << c.answer;
        EXPECT_EQ(errors, c.errors) << c.answer;
        panel->cleanUp();
    }
}

}  // namespace
