// One hand at the real table, with the service's answers of it made by the fuzzer: the charge of an
// accessory bought during the start countdown, the ante round's answer (to Deal or to the ante
// time-out), the play round's (to Play, Fold or the play time-out) and the next hand's start-game
// answer, each answered with a status, a transport failure or only after the player has left the
// room. Whatever they hold:
// - the balance moves only to the integer part of a finite number the answer carried;
// - an answer ends its request in at most one outcome, the start-game answer in exactly one (the
//   ante round begins, or one game error), and an error popup comes only with a game error;
// - an answer of another game moves nothing (the table takes it as a game error); one arriving after
//   the room is gone opens nothing;
// - a round answer that fails, cannot be read or is refused ends in one game error: the table never
//   stops waiting with no panel, countdown or popup;
// - an accessory stands on the table only once the service has charged for it; any other outcome of
//   its charge leaves the store button and says so in a popup, which holds the hand until closed.
//
// The input: the ante, play, start-game and accessory answers as strings, then from the end one byte
// each for Deal (or the time-out), Play / Fold / the time-out, how the ante, play and start-game
// requests are answered, whether an accessory is bought and how its charge is answered.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "app/Constants.h"
#include "controls/AnteRoundPanel.h"
#include "controls/PlayRoundPanel.h"
#include "display/Button.h"
#include "display/Events.h"
#include "models/MainModel.h"
#include "models/UserInfo.h"
#include "signals/GameProxySignals.h"
#include "signals/GameServerProxy.h"
#include "signals/NewGameProxySignals.h"
#include "support/AnswerFacts.h"
#include "support/GameStage.h"
#include "ui/PopUpManager.h"
#include "views/game/GameRoomVw.h"
#include "views/game/tableview/VadedArurOdiduTableVw.h"
#include "views/popup/GenericPopup.h"

namespace {

const std::string kGame = "41";

// What the hubs heard since the last look.
struct Heard {
    int anteOk = 0, playOk = 0, errors = 0, anteRounds = 0;
    int outcomes() const { return anteOk + playOk + errors; }
};

enum class Answer { Ok, ServerError, Transport, AfterLeaving };

struct Hand {
    fuzz::GameStage& stage = fuzz::GameStage::get();
    rt::FakeHttpClient& http = stage.harness().http();
    std::shared_ptr<GameRoomVw> room;
    std::shared_ptr<VadedArurOdiduTableVw> table;
    Heard heard;
    rt::ScopedConnections connections;

    Hand() {
        auto& game = NewGameProxySignals::getInstance();
        connections +=
            game.anteResponseSuccess.add([this](int32_t, int32_t, const std::string&) { ++heard.anteOk; });
        connections += game.playResponseSuccess.add(
            [this](const std::vector<std::string>&, const std::vector<std::string>&) { ++heard.playOk; });
        connections += game.gameErrorSignal.add([this](const std::string&) { ++heard.errors; });
        connections += game.startAnteTimer.add([this](int32_t, int32_t) { ++heard.anteRounds; });
    }
    ~Hand() { leaveRoom(); }

    void enterRoom() {
        room = std::make_shared<GameRoomVw>();
        stage.stage().addChild(room);
        room->postConstruct();
        table = std::dynamic_pointer_cast<VadedArurOdiduTableVw>(room->_tableView);
        FUZZ_EXPECT(table != nullptr);
    }

    // What the room's mediator does when the player leaves.
    void leaveRoom() {
        if (!room) return;
        if (room->_tableView) room->_tableView->dispose();
        room->_tableView.reset();
        room->removeFromParent();
        room.reset();
        table.reset();
        stage.harness().frames(1);
    }

    // Runs the game's time in frames until done() holds; false when it never did.
    template <class Done>
    bool runUntil(Done done, double maxMs) {
        for (double ms = 0; ms < maxMs && !done(); ms += 500) stage.harness().loop().advance(500);
        return done();
    }

    std::optional<size_t> pending(const std::string& path) const {
        auto index = http.findLast(path);
        if (!index || http.request(*index).state != rt::FakeHttpClient::State::Pending) return std::nullopt;
        return index;
    }

    // Answers the request; returns what the hubs heard because of it.
    Heard answer(size_t index, const std::string& text, Answer how) {
        heard = Heard{};
        if (how == Answer::AfterLeaving) leaveRoom();
        if (how == Answer::Transport) {
            http.failIO(index);
        } else {
            http.respond(index, text, how == Answer::ServerError ? 500 : 200);
        }
        stage.harness().frames(2);
        return heard;
    }
};

Answer pickAnswer(FuzzedDataProvider& input) {
    // Mostly answered: the outcome that reads the answer is the one worth the time.
    static const Answer kAnswers[] = {Answer::Ok,        Answer::Ok,          Answer::Ok,
                                      Answer::Ok,        Answer::Ok,          Answer::ServerError,
                                      Answer::Transport, Answer::AfterLeaving};
    return input.PickValueInArray(kAnswers);
}

int32_t chips() {
    const auto& user = MainModel::getInstance().userInfo;
    return user ? user->chips : 0;
}

// The checks every answer of the hand gets.
// A start-game answer names the new game; the round answers name the game they were for.
void expectAnswered(const Hand& hand, const Heard& heard, const std::string& text, Answer how, int32_t before,
                    size_t popupsBefore, bool namesItsGame = true) {
    const auto facts = fuzz::readAnswer(text, kGame);
    const bool read = how == Answer::Ok || how == Answer::AfterLeaving;
    FUZZ_EXPECT(fuzz::balanceFollows(facts, before, chips()));
    if (!read) FUZZ_EXPECT(chips() == before);
    FUZZ_EXPECT(heard.outcomes() <= 1);
    if (namesItsGame && facts.otherGame) FUZZ_EXPECT(chips() == before && heard.anteOk + heard.playOk == 0);
    const size_t popups = rt::PopUpManager::instance().numPopUps();
    if (popups > popupsBefore) FUZZ_EXPECT(heard.errors == 1 && hand.table != nullptr);
    if (how == Answer::AfterLeaving) FUZZ_EXPECT(popups == 0);
}

// False when the player left the room for the answer.
bool buyAccessoryAnswered(Hand& hand, const std::string& text, Answer how) {
    NewGameProxySignals::getInstance().sendAccessoryPurchaseSignal("cigar", 200);
    const auto charge = hand.pending(GameServerProxy::ACCESSORY_PURCHASE_PATH);
    FUZZ_EXPECT(charge.has_value() && hand.table->accessoryButton() == nullptr);
    const int32_t before = chips();
    const Heard heard = hand.answer(*charge, text, how);
    const auto facts = fuzz::readAnswer(text, kGame);
    FUZZ_EXPECT(fuzz::balanceFollows(facts, before, chips()));
    FUZZ_EXPECT(heard.outcomes() == 0);
    const size_t popups = rt::PopUpManager::instance().numPopUps();
    if (how == Answer::AfterLeaving) {
        FUZZ_EXPECT(popups == 0);
        return false;
    }
    if (how != Answer::Ok) FUZZ_EXPECT(chips() == before);
    const bool charged = how == Answer::Ok && facts.status == "ok";
    FUZZ_EXPECT((hand.table->accessoryButton() != nullptr) == charged);
    FUZZ_EXPECT(hand.table->storeButton()->visible() == !charged);
    FUZZ_EXPECT(popups == (charged ? 0u : 1u));
    if (!charged) {
        FUZZ_EXPECT(hand.table->accessoryFailedPopup() != nullptr);
        hand.table->accessoryFailedPopup()->okButton()->dispatchEventWith(rt::Events::TRIGGERED);
        hand.stage.harness().frames(1);
        FUZZ_EXPECT(rt::PopUpManager::instance().numPopUps() == 0);
    }
    return true;
}

void playHand(FuzzedDataProvider& input) {
    Hand hand;
    const std::string anteText = input.ConsumeRandomLengthString(4096);
    const std::string playText = input.ConsumeRandomLengthString(4096);
    const std::string startText = input.ConsumeRandomLengthString(4096);
    const std::string accessoryText = input.ConsumeRandomLengthString(1024);
    const bool pressDeal = input.ConsumeBool();
    const int playChoice = input.ConsumeIntegralInRange(0, 2);  // Play, Fold, the time-out
    const Answer anteHow = pickAnswer(input);
    const Answer playHow = pickAnswer(input);
    const Answer startHow = pickAnswer(input);
    const bool buyAccessory = input.ConsumeBool();
    const Answer accessoryHow = pickAnswer(input);

    hand.enterRoom();
    if (buyAccessory && !buyAccessoryAnswered(hand, accessoryText, accessoryHow)) return;
    // The start countdown, then the ante round.
    FUZZ_EXPECT(hand.runUntil([&] { return hand.table->anteRoundPanel() != nullptr; }, 7000));
    if (pressDeal) hand.table->anteRoundPanel()->submitButton()->dispatchEventWith(rt::Events::TRIGGERED);
    auto ante = hand.pending(GameServerProxy::ANTE_ROUND_PATH);
    if (!ante) {
        FUZZ_EXPECT(
            hand.runUntil([&] { return hand.pending(GameServerProxy::ANTE_ROUND_PATH).has_value(); }, 11000));
        ante = hand.pending(GameServerProxy::ANTE_ROUND_PATH);
    }
    int32_t before = chips();
    Heard heard = hand.answer(*ante, anteText, anteHow);
    expectAnswered(hand, heard, anteText, anteHow, before, 0);
    if (hand.table) FUZZ_EXPECT(heard.anteOk + heard.errors == 1);
    if (!hand.table || heard.anteOk == 0) return;

    // The cards turn up after the reveal delay and the play round begins.
    if (!hand.runUntil([&] { return hand.table->playRoundPanel() != nullptr; }, 5000)) return;
    auto* panel = hand.table->playRoundPanel().get();
    if (playChoice == 0) panel->playBtn()->dispatchEventWith(rt::Events::TRIGGERED);
    if (playChoice == 1) panel->foldBtn()->dispatchEventWith(rt::Events::TRIGGERED);
    if (playChoice == 2) hand.runUntil([&] { return panel->requestSent(); }, 11000);
    const auto play = hand.pending(GameServerProxy::PLAY_ROUND_PATH);
    if (!play) return;  // Play without the chips for it asks for a refill and sends nothing
    before = chips();
    const size_t popups = rt::PopUpManager::instance().numPopUps();
    heard = hand.answer(*play, playText, playHow);
    expectAnswered(hand, heard, playText, playHow, before, popups);
    if (hand.table) FUZZ_EXPECT(heard.playOk + heard.errors == 1);
    if (!hand.table || heard.playOk == 0) return;

    // The payout, then the next hand's check: a game from the service, or a refill when chips are short.
    hand.runUntil(
        [&] { return hand.pending(GameServerProxy::START_GAME_PATH).has_value() || hand.heard.errors > 0; },
        20000);
    const auto start = hand.pending(GameServerProxy::START_GAME_PATH);
    if (!start) {
        // Short of the room's chips for the next hand: the table asks for a refill, once.
        FUZZ_EXPECT(hand.heard.errors == 1 && hand.heard.anteRounds == 0);
        FUZZ_EXPECT(chips() / 2.0 < Constants::roomMinAnte);
        FUZZ_EXPECT(rt::PopUpManager::instance().numPopUps() == 1);
        return;
    }
    before = chips();
    const size_t popupsNow = rt::PopUpManager::instance().numPopUps();
    heard = hand.answer(*start, startText, startHow);
    expectAnswered(hand, heard, startText, startHow, before, popupsNow, false);
    if (startHow == Answer::AfterLeaving) {
        FUZZ_EXPECT(heard.outcomes() == 0 && heard.anteRounds == 0);
        return;
    }
    // The next hand begins, or the table says why not: one of the two, once.
    FUZZ_EXPECT(heard.anteRounds + heard.errors == 1);
    const auto facts = fuzz::readAnswer(startText, kGame);
    if (heard.anteRounds == 1) FUZZ_EXPECT(startHow == Answer::Ok && facts.status == "ok");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& stage = fuzz::GameStage::get();
    stage.beginInput(1000);
    Constants::roomMinAnte = 100;
    Constants::Fold_Count = 0;
    GameServerProxy::getInstance().setGameId(kGame);
    FuzzedDataProvider input(data, size);
    playHand(input);
    stage.endInput();
    GameServerProxy::getInstance().myLoader.reset();
    return 0;
}
