// Wired to the game-round client, an "ok" start-game answer of the older request flavour reaches the
// room-joined signal through the dispatcher.
#include <gtest/gtest.h>

#include "controls/poker/servermsgs/handlers/MsgProcessor.h"
#include "signals/GameProxySignals.h"
#include "unit/clients/ClientFixture.h"

namespace {

class ProxySeam : public clienttest::ClientFixture {
protected:
    void TearDown() override {
        GameServerProxy::getInstance().setServerMessageInvoker({});
        ClientFixture::TearDown();
    }
};

TEST_F(ProxySeam, AnOkStartGameAnswerSendsRoomJoined) {
    MsgProcessor::getInstance().connectTo(GameServerProxy::getInstance());
    int joined = 0;
    rt::ScopedConnections connections;
    connections += GameProxySignals::getInstance().roomJoinSiganl.add([&joined] { ++joined; });
    auto& proxy = GameServerProxy::getInstance();
    proxy.callStartGameService("42");
    proxy.callStartGameService("42");
    http.respond(0, R"({"status":"ok","gameid":"9001"})");
    http.respond(1, R"({"status":"error"})");
    deliver();
    EXPECT_EQ(joined, 1);
}

}  // namespace
