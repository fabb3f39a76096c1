// Once the configuration has arrived, the game-round client's older requests reach the hubs through
// the server-message dispatcher that start-up wired in.
#include <gtest/gtest.h>

#include <filesystem>

#include "StartupFixture.h"
#include "app/VadadUvoze.h"
#include "core/Signal.h"
#include "data/PackageFile.h"
#include "signals/GameProxySignals.h"
#include "signals/GameServerProxy.h"
#include "unit/data/TempDir.h"

namespace {

class ServerMessageHook : public startup::StartupFixture {
protected:
    ServerMessageHook() {
        for (const std::string& file : {ConfigSettings::FILE_NAME, VadadUvoze::SPLASH_FILE}) {
            std::filesystem::create_directories((appDir.path() / file).parent_path());
            std::filesystem::copy_file(rt::PackageFile(file).nativePath(), appDir.path() / file);
        }
        rt::PackageFile::setApplicationDirectory(appDir.path());
        // An earlier start-up in this process may have wired the dispatcher already.
        GameServerProxy::getInstance().setServerMessageInvoker({});
    }
    ~ServerMessageHook() override {
        GameServerProxy::getInstance().setServerMessageInvoker({});
        rt::PackageFile::setApplicationDirectory({});
    }

    testutil::TempDir appDir;
};

TEST_F(ServerMessageHook, AnOkStartGameAnswerOfTheOlderRequestSendsRoomJoined) {
    int joined = 0;
    rt::ScopedConnections connections;
    connections += GameProxySignals::getInstance().roomJoinSiganl.add([&joined] { ++joined; });
    start(480, 800);

    // Before the configuration has arrived the dispatcher is not there yet.
    GameServerProxy::getInstance().callStartGameService("42");
    ASSERT_EQ(http.size(), 1u);
    http.respond(0, R"({"status":"ok","gameid":"9"})");
    loop.advance(0);
    EXPECT_EQ(joined, 0);

    announceContext();
    ASSERT_EQ(http.size(), 2u);
    http.respond(1, startup::kConfigAnswer);
    loop.advance(0);
    ASSERT_NE(main().context(), nullptr);
    GameServerProxy::getInstance().callStartGameService("42");
    ASSERT_EQ(http.size(), 3u);
    http.respond(2, R"({"status":"ok","gameid":"10"})");
    loop.advance(0);
    EXPECT_EQ(joined, 1);
}

}  // namespace
