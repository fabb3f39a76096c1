// Joining a room from the lobby: the start-game answer as the screen mediators read it, answered
// with anything (a status, a transport failure, or after the join was given up). Whatever arrives,
// one join ends in exactly one outcome -- the room is shown (with the answer's game), the refill
// popup, or a failed join with the game-error popup -- and a join given up ends in none. The balance is never
// the join's to change.
//
// The input: the answer as a string, then from the end one byte for how it is answered and one for
// the room's minimum ante.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "app/Constants.h"
#include "core/Event.h"
#include "events/NavigationEvent.h"
#include "models/MainModel.h"
#include "models/UserInfo.h"
#include "net/Json.h"
#include "signals/GameProxySignals.h"
#include "signals/GameServerProxy.h"
#include "support/AnswerFacts.h"
#include "support/GameStage.h"
#include "ui/PopUpManager.h"
#include "views/mediators/AbstractBaseMediator.h"
#include "views/popup/GenericPopup.h"

namespace {

// The lobby's side of a mediator: it joins and hears how the join ended.
class Joiner : public AbstractBaseMediator {
public:
    Joiner() {
        Dispatcher = std::make_shared<rt::EventDispatcher>();
        Dispatcher->addEventListener(NavigationEvent::CHANGE_VIEW, [this](rt::Event&) { ++navigations; });
    }
    using AbstractBaseMediator::cancelJoin;
    using AbstractBaseMediator::joinRoom;

    int failures = 0;
    int navigations = 0;

protected:
    void onJoinFailed() override { ++failures; }
};

enum class Answer { Ok, ServerError, Transport, GivenUp };

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& stage = fuzz::GameStage::get();
    stage.beginInput(1000);
    auto& http = stage.harness().http();
    FuzzedDataProvider input(data, size);
    const std::string text = input.ConsumeRandomLengthString(4096);
    static const Answer kAnswers[] = {Answer::Ok, Answer::Ok,          Answer::Ok,        Answer::Ok,
                                      Answer::Ok, Answer::ServerError, Answer::Transport, Answer::GivenUp};
    const Answer how = input.PickValueInArray(kAnswers);
    const double minAnte = input.PickValueInArray({100, 500, 2500});
    GameServerProxy::getInstance().setGameId("");

    int joined = 0;
    rt::ScopedConnections connections;
    connections += GameProxySignals::getInstance().roomJoinSiganl.add([&joined] { ++joined; });
    {
        Joiner lobby;
        lobby.joinRoom("dealer001", "room1", minAnte);
        FUZZ_EXPECT(lobby.isJoining() && http.size() == 1);
        if (how == Answer::GivenUp) lobby.cancelJoin();
        if (how == Answer::Transport) {
            http.failIO(0);
        } else {
            http.respond(0, text, how == Answer::ServerError ? 500 : 200);
        }
        stage.harness().frames(2);

        FUZZ_EXPECT(MainModel::getInstance().userInfo->chips == 1000);
        FUZZ_EXPECT(!lobby.isJoining());
        const bool refill = lobby.refillPopup() != nullptr;
        const bool gameError = lobby.gameErrorPopup() != nullptr;
        FUZZ_EXPECT(joined == lobby.navigations);
        FUZZ_EXPECT(rt::PopUpManager::instance().numPopUps() == (refill ? 1u : 0u) + (gameError ? 1u : 0u));
        if (how == Answer::GivenUp) {
            FUZZ_EXPECT(joined + lobby.failures == 0 && !refill && !gameError);
        } else {
            FUZZ_EXPECT(joined + (refill ? 1 : 0) + lobby.failures == 1);
            if (gameError) FUZZ_EXPECT(lobby.failures == 1);
            // Every join that ends without a game or the refill popup tells the player.
            if (lobby.failures == 1) FUZZ_EXPECT(gameError);
            const auto facts = fuzz::readAnswer(text, "");
            if (joined == 1) {
                FUZZ_EXPECT(how == Answer::Ok && facts.status == "ok");
                const auto answer = rt::parseJson(text);
                FUZZ_EXPECT(answer &&
                            GameServerProxy::getInstance().gameId() == rt::jsonTextOr(*answer, "gameid"));
            }
            if (refill)
                FUZZ_EXPECT(how == Answer::Ok && facts.status == "error" && facts.chips &&
                            *facts.chips < 2 * minAnte);
        }
    }
    // The mediator's popups go with it.
    FUZZ_EXPECT(rt::PopUpManager::instance().numPopUps() == 0);
    stage.endInput();
    GameServerProxy::getInstance().myLoader.reset();
    return 0;
}
