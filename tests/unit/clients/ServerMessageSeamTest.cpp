// The older start and ante flavours hand an "ok" answer to the server-message dispatcher.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ClientFixture.h"

namespace clienttest {
namespace {

class ServerMessageSeam : public ClientFixture {
protected:
    void SetUp() override {
        ClientFixture::SetUp();
        GameServerProxy::getInstance().setServerMessageInvoker(
            [this](const std::string& message, const rt::Json& answer) {
                // Keeps the message name with the answer's gameid, which is recorded as empty text
                // when the answer has none.
                invoked.emplace_back(message, rt::jsonTextOr(answer, "gameid"));
            });
    }
    void TearDown() override {
        // The invoker captures this fixture, while the proxy is a singleton that outlives it. Left
        // in place, a later answer would write into a destroyed object.
        GameServerProxy::getInstance().setServerMessageInvoker({});
        ClientFixture::TearDown();
    }

    std::vector<std::pair<std::string, std::string>> invoked;
};

TEST_F(ServerMessageSeam, OkAnswersInvokeTheirMessageAndOthersNothing) {
    auto& proxy = GameServerProxy::getInstance();
    proxy.callStartGameService("42");
    proxy.callSubmitAntePPvaluesService("42", "777", "100", "0");
    proxy.callStartGameService("42");
    proxy.callStartGameService("42");
    proxy.callSubmitPlayValuesService("42", "777", "1", "1", "0");
    // Answers are matched by the order of sending. Only 0 and 1 lead to a message: 2 has an error
    // status, 3 does not parse, and 4 is "ok" but belongs to the play request, which has no
    // message.
    http.respond(0, R"({"status":"ok","gameid":"9001"})");
    http.respond(1, R"({"status":"ok","ante":100})");
    http.respond(2, R"({"status":"error"})");
    http.respond(3, "not json");
    http.respond(4, R"({"status":"ok"})");
    deliver();
    using Calls = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(invoked, (Calls{{"roomjoinsuccess", "9001"}, {"anterecieved", ""}}));
}

TEST_F(ServerMessageSeam, WithoutADispatcherTheAnswerGoesNowhere) {
    GameServerProxy::getInstance().setServerMessageInvoker({});
    GameServerProxy::getInstance().callStartGameService("42");
    http.respond(0, R"({"status":"ok","gameid":"9001"})");
    deliver();
    EXPECT_TRUE(invoked.empty());
    // The streamed front() is evaluated only when the check fails, so it is not reached on an
    // empty list.
    EXPECT_TRUE(traces.lines().empty()) << traces.lines().front();
}

}  // namespace
}  // namespace clienttest
