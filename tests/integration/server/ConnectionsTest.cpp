// How the service holds connections: slow and oversized heads, bodies, idle and capped connections,
// and work that never holds up the threads serving the connections.
#include <condition_variable>
#include <cstdio>
#include <thread>

#include "RawConnection.h"
#include "ServiceTestSupport.h"

namespace hctest {
namespace {

std::string statusLine(const std::string& answer) {
    return answer.substr(0, answer.find("\r\n"));
}

class ConnectionsTest : public ServiceTest {
protected:
    void SetUp() override {
        settings.headTimeoutMs = 300;
        settings.keepAliveMs = 300;
        ServiceTest::SetUp();
    }

    bool probeAnswers() { return client->get("/").httpStatus == 200; }
};

TEST_F(ConnectionsTest, ASlowHeadIsCutOffWhileOthersAreServed) {
    RawConnection slow(server->port());
    ASSERT_TRUE(slow.connected());
    ASSERT_TRUE(slow.send("GET /playnow/startgame?uid=1 HTTP/1.1\r\n"));
    // One byte of a header at a time, each well within any idle time, never finishing the head;
    // meanwhile every probe is answered. The trickle stops once the server has answered.
    std::string answer;
    for (int i = 0; i < 200 && answer.empty(); ++i) {
        if (!slow.send("X")) break;
        EXPECT_TRUE(probeAnswers());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        answer = slow.pending();
    }
    EXPECT_EQ(answer, "");
    EXPECT_TRUE(slow.closedByPeer());
    EXPECT_TRUE(probeAnswers());
}

TEST_F(ConnectionsTest, OversizedLinesAndHeadsAndBodiesAreRefusedAndTheConnectionClosed) {
    struct Case {
        std::string name, bytes, status;
    };
    const std::vector<Case> cases{
        {"long line", "GET /?" + std::string(5000, 'a') + " HTTP/1.1\r\nHost: x\r\n\r\n",
         "HTTP/1.1 414 URI Too Long"},
        {"line without end", "GET /" + std::string(20000, 'a'), "HTTP/1.1 414 URI Too Long"},
        {"many headers",
         "GET / HTTP/1.1\r\n" + std::string(200, 'h').insert(0, "X-A: ") + "\r\n" +
             [] {
                 std::string h;
                 for (int i = 0; i < 100; ++i)
                     h += "X-" + std::to_string(i) + ": " + std::string(100, 'v') + "\r\n";
                 return h;
             }() +
             "\r\n",
         "HTTP/1.1 431 Request Header Fields Too Large"},
        {"one huge header", "GET / HTTP/1.1\r\nX-Big: " + std::string(256 * 1024, 'b') + "\r\n\r\n",
         "HTTP/1.1 431 Request Header Fields Too Large"},
        {"a body", "GET /freechips/refill?uid=1 HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\nhello",
         "HTTP/1.1 413 Payload Too Large"},
        {"a chunked body",
         "GET / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n",
         "HTTP/1.1 413 Payload Too Large"},
        // Only the head comes: the size a body declares is enough to refuse it, however large.
        {"a body of 1 MiB and a byte", "GET / HTTP/1.1\r\nHost: x\r\nContent-Length: 1048577\r\n\r\n",
         "HTTP/1.1 413 Payload Too Large"},
        {"a body of 4 GiB", "GET / HTTP/1.1\r\nHost: x\r\nContent-Length: 4294967296\r\n\r\n",
         "HTTP/1.1 413 Payload Too Large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawConnection conn(server->port());
        conn.send(c.bytes);
        const std::string answer = conn.readHead();
        EXPECT_EQ(statusLine(answer), c.status);
        EXPECT_NE(answer.find("Connection: close"), std::string::npos) << answer;
        EXPECT_TRUE(conn.closedByPeer());
    }
    EXPECT_TRUE(probeAnswers());
}

// Resident memory of this process (the service runs in it), in KB.
long residentKb() {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, f)) {
        if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1) break;
    }
    std::fclose(f);
    return kb;
}

// Megabytes of header sent at the service (never held by the sender as a whole): it answers 431
// after its bound and drops the rest, so its memory stays where it was.
TEST_F(ConnectionsTest, HeadersOfManyMegabytesLeaveTheMemoryAlone) {
    const long before = residentKb();
    const std::string chunk(64 * 1024, 'h');
    for (int c = 0; c < 4; ++c) {
        RawConnection conn(server->port());
        conn.send("GET / HTTP/1.1\r\nX-Flood: ");
        for (int i = 0; i < 16 * 8 && conn.send(chunk); ++i) {
        }  // 8 MB, or until the service has closed the connection
        EXPECT_EQ(statusLine(conn.readHead()), "HTTP/1.1 431 Request Header Fields Too Large");
    }
    EXPECT_TRUE(probeAnswers());
#ifndef __SANITIZE_ADDRESS__
    // AddressSanitizer keeps freed blocks in quarantine, so resident size says nothing there.
    EXPECT_LT(residentKb() - before, 16 * 1024) << "KB grown";
#else
    (void)before;
#endif
}

TEST_F(ConnectionsTest, AnIdleKeptAliveConnectionIsClosedAfterItsTime) {
    RawConnection conn(server->port());
    conn.send("GET / HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(statusLine(conn.readHead()), "HTTP/1.1 200 OK");
    // Nothing more is sent: the server closes the connection once the idle time has passed.
    EXPECT_TRUE(conn.closedByPeer());
    client.reset();  // its own kept-alive connection goes too
    for (int i = 0; i < 400 && server->openConnections() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(server->openConnections(), 0u);
}

}  // namespace

// With many connections open and idle, a player still plays. At the cap, the connection idle the
// longest makes room for a new one; only when every connection is busy is a new one refused, with a
// clear answer.
class ManyConnectionsTest : public ServiceTest {
protected:
    void SetUp() override {
        settings.maxConnections = 300;
        // Only the cap closes connections here: a slow machine (a sanitizer build) takes longer than
        // the usual head time to open them all.
        settings.headTimeoutMs = 120000;
        settings.keepAliveMs = 120000;
        ServiceTest::SetUp();
    }

    std::unique_ptr<RawConnection> idleConnection() {
        auto c = std::make_unique<RawConnection>(server->port());
        c->send("GET / HTTP/1.1\r\nHost: x\r\n\r\n");
        EXPECT_EQ(statusLine(c->readHead()), "HTTP/1.1 200 OK");
        return c;
    }
    // A connection in the middle of sending its request: busy, and kept until its head's time.
    std::unique_ptr<RawConnection> busyConnection() {
        auto c = std::make_unique<RawConnection>(server->port());
        c->send("GET / HTTP/1.1\r\nHost: x\r\n");
        return c;
    }
    // The client has its answer a moment before the service marks the connection idle.
    void waitForIdle(size_t n) {
        for (int i = 0; i < 2000 && server->idleConnections() != n; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_EQ(server->idleConnections(), n);
    }
    void waitForOpen(size_t n) {
        for (int i = 0; i < 2000 && server->openConnections() != n; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_EQ(server->openConnections(), n);
    }
};

TEST_F(ManyConnectionsTest, IdleConnectionsHoldUpNobodyAndTheLongestIdleMakesRoomAtTheCap) {
    const auto uid = client->newGuest("busy@x.org");  // the player's own connection counts too
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < 290; ++i) {
        // Half of them made a request and now sit on their kept-alive connection.
        if (i % 2 == 0) {
            idle.push_back(idleConnection());
        } else {
            idle.push_back(std::make_unique<RawConnection>(server->port()));
            ASSERT_TRUE(idle.back()->connected());
        }
    }
    for (int h = 0; h < 10; ++h) {
        deck->push("c2,d5,h9", "s12,h8,d3");
        const std::string game = client->startGame(uid);
        ASSERT_TRUE(client->ante(uid, game, 100, 0).ok());
        ASSERT_TRUE(client->play(uid, game, false).ok());
    }
    // Up to the cap with kept-alive connections that made a request.
    while (server->openConnections() < 300) idle.push_back(idleConnection());
    ASSERT_EQ(server->openConnections(), 300u);

    // Newcomers are served; each time, the connection idle the longest is closed for them: those
    // that made their request first (the ones that never sent one are busy with their first head).
    std::vector<std::unique_ptr<RawConnection>> newcomers;
    for (int i = 0; i < 3; ++i) {
        newcomers.push_back(idleConnection());
        EXPECT_TRUE(idle[static_cast<size_t>(2 * i)]->closedByPeer()) << i;
    }
    waitForOpen(300);
    // The others were left alone.
    idle.back()->send("GET / HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(statusLine(idle.back()->readHead()), "HTTP/1.1 200 OK");
}

TEST_F(ManyConnectionsTest, WhenEveryConnectionIsBusyANewOneIsRefusedClearly) {
    client.reset();
    server.reset();
    settings.maxConnections = 8;
    start();
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < 8; ++i) idle.push_back(idleConnection());
    waitForIdle(8);
    // Each busy newcomer takes the place of an idle connection, until every place is busy. (Which
    // idle one goes first is the service's own reading of when each fell idle, a matter of
    // microseconds here; the longest idle going first is the test above.)
    std::vector<std::unique_ptr<RawConnection>> busy;
    for (int i = 0; i < 8; ++i) busy.push_back(busyConnection());
    for (size_t i = 0; i < idle.size(); ++i) EXPECT_TRUE(idle[i]->closedByPeer()) << i;
    waitForOpen(8);

    RawConnection refused(server->port());
    const std::string answer = refused.readHead();
    EXPECT_EQ(statusLine(answer), "HTTP/1.1 503 Service Unavailable") << answer;
    EXPECT_NE(answer.find("Retry-After: 1"), std::string::npos) << answer;
    EXPECT_TRUE(refused.closedByPeer());

    // A busy connection finishes its request and is answered; idle now, it makes room for the next.
    busy[0]->send("\r\n");
    EXPECT_EQ(statusLine(busy[0]->readHead()), "HTTP/1.1 200 OK");
    auto next = idleConnection();
    EXPECT_TRUE(busy[0]->closedByPeer());
}

namespace {

// A deck source that holds every shuffle until it is let go: work that takes its time.
class HeldDeckSource : public hcserver::DeckSource {
public:
    std::vector<hcserver::Card> nextDeck() override {
        std::unique_lock lock(_mutex);
        ++_waiting;
        _changed.notify_all();
        _changed.wait(lock, [this] { return _released; });
        return hcserver::Card::fullDeck();
    }
    void waitForWaiting(int n) {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [&] { return _waiting >= n; });
    }
    void release() {
        std::lock_guard lock(_mutex);
        _released = true;
        _changed.notify_all();
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    int _waiting = 0;
    bool _released = false;
};

}  // namespace

TEST(ServiceThreads, WorkThatTakesItsTimeHoldsUpNoConnection) {
    auto held = std::make_shared<HeldDeckSource>();
    hcserver::ServiceSettings s;
    s.threads = 1;  // one thread serves every connection
    s.workers = 4;
    s.logRequests = false;
    s.deckSource = held;
    auto server = hcserver::EmbeddedServer::start(s);
    ServiceClient setup(server->baseUrl());
    const auto a = setup.newGuest("a@x.org");
    const auto b = setup.newGuest("b@x.org");

    std::vector<std::thread> players;
    std::vector<Reply> started(2);
    for (int i = 0; i < 2; ++i) {
        players.emplace_back([&, i] {
            ServiceClient c(server->baseUrl());
            const auto uid = i == 0 ? a : b;
            c.remember(uid, setup.tokenOf(uid));
            started[i] = c.get("/playnow/startgame", {{"uid", std::to_string(uid)}});
        });
    }
    held->waitForWaiting(2);
    // Both starts are stuck in their work; the one serving thread still answers everybody else.
    ServiceClient other(server->baseUrl());
    EXPECT_EQ(other.get("/").httpStatus, 200);
    EXPECT_TRUE(
        other
            .get("/config/VadedArurOdidu", {{"version", "Version 2.1.3"}, {"appid", "casino.vadedarurodidu"}})
            .ok());
    EXPECT_TRUE(other.get("/auth/newguest", {{"externalid", "c@x.org"}, {"did", "201"}}).ok());
    held->release();
    for (auto& t : players) t.join();
    EXPECT_TRUE(started[0].ok()) << started[0].body;
    EXPECT_TRUE(started[1].ok()) << started[1].body;
}

}  // namespace hctest
