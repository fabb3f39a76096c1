#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/ErrorEvent.h"
#include "core/Loop.h"
#include "net/HttpClient.h"
#include "net/HttpRequest.h"

namespace {

// Gates the slow handlers: each waits until the test opens its gate (or the server shuts down).
class Gates {
public:
    void open(const std::string& name) {
        std::lock_guard lock(_m);
        // The name stays in the set, so a gate opened before its handler arrives lets that handler
        // through at once.
        _open.insert(name);
        _cv.notify_all();
    }
    void openAll() {
        std::lock_guard lock(_m);
        // This is never reset: once set, later waits return immediately, whatever their name.
        _all = true;
        _cv.notify_all();
    }
    void wait(const std::string& name) {
        std::unique_lock lock(_m);
        // One condition variable serves all names, so each woken handler checks its own name
        // again. The result is ignored: after ten seconds the handler goes on and answers as if
        // its gate had opened.
        _cv.wait_for(lock, std::chrono::seconds(10), [&] { return _all || _open.count(name) > 0; });
    }

private:
    std::mutex _m;
    std::condition_variable _cv;
    std::set<std::string> _open;
    bool _all = false;
};

struct Outcome {
    std::string kind;  // "complete", "ioError", "securityError"
    // Stays 0, with an empty text, for "complete"; the error listeners fill in both.
    int errorID = 0;
    std::string text;
};

struct LoopbackHttp : ::testing::Test {
    rt::Loop loop;  // system clock: the transfers run in real time
    // Takes the loop by name, so the loop must be declared first; it is then also destroyed after
    // the client.
    rt::HttpClient client{loop};
    httplib::Server server;
    std::thread serverThread;
    Gates gates;
    int port = 0;

    void SetUp() override {
        loop.makeCurrent();
        server.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // The target is the undecoded path and query, so a test can compare the exact
            // percent-encoding that was sent.
            res.set_content(req.target, "text/plain");
        });
        server.Get("/param", [](const httplib::Request& req, httplib::Response& res) {
            // Unlike /echo, this returns the value after the server has decoded it.
            res.set_content(req.get_param_value("v"), "text/plain");
        });
        server.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
            // The explicit length 4 is needed: without it the string would end at the zero byte,
            // after "a".
            res.set_content(std::string("a\0b\xff", 4), "application/octet-stream");
        });
        server.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("boom", "text/plain");
        });
        server.Get("/wait", [this](const httplib::Request& req, httplib::Response& res) {
            std::string id = req.get_param_value("id");
            gates.wait(id);
            // The id in the answer lets a test tell which request it belongs to.
            res.set_content("answer-" + id, "text/plain");
        });
        // One request per connection, so that stopping the server never waits for an idle keep-alive.
        server.set_keep_alive_max_count(1);
        // The system picks a free port. It is known before the server thread starts, so url() can
        // use it from the first test step.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        // This call blocks until server.stop(), hence the separate thread.
        serverThread = std::thread([this] { server.listen_after_bind(); });
        // The socket already listens; this only lets the accept loop start before the first test step.
        for (int i = 0; i < 1000 && !server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    void TearDown() override {
        // Must come before stop() and join(): a handler still waiting at a gate, such as the one
        // for id "never", would hold up the shutdown until its ten seconds ran out.
        gates.openAll();
        server.stop();
        // The thread was never started if SetUp() gave up at the port check, and joining it then
        // would throw.
        if (serverThread.joinable()) serverThread.join();
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    // The listeners keep a reference to the vector, so it must outlive any event the request can
    // still raise.
    static void record(rt::HttpRequest& request, std::vector<Outcome>& out) {
        request.addEventListener(rt::HttpRequest::COMPLETE,
                                 [&out](rt::Event&) { out.push_back({"complete"}); });
        for (const char* type : {rt::HttpRequest::IO_ERROR, rt::HttpRequest::SECURITY_ERROR}) {
            // The type is captured by value because the loop variable is gone when the event
            // arrives. It becomes the outcome's kind, which the tests compare with "ioError" and
            // "securityError".
            request.addEventListener(type, [&out, type](rt::Event& e) {
                auto& error = static_cast<rt::ErrorEvent&>(e);
                out.push_back({type, error.errorID(), error.text()});
            });
        }
    }
};

// A port on which nothing listens: bound, then closed again.
int closedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system for a free port; getsockname() then reads back the one chosen.
    addr.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

TEST_F(LoopbackHttp, QueryVariablesAreEncodedInOrder) {
    rt::HttpRequest request;
    std::vector<Outcome> outcomes;
    record(request, outcomes);
    rt::UrlVariables vars;
    // "z" is set first so that sorting the names would show up as a wrong order.
    vars.set("z", "1")
        .set("name", "J\xC3\xA9r\xC3\xB4me \xE2\x82\xAC")
        .set("amp", "a&b=c?d/e#f")
        .set("plus", "1+1");
    vars.set("pct", "100%");
    // The URL already has a query, so the variables must be joined with "&" and not a second "?".
    request.load(url("/echo?first=0"), vars);
    EXPECT_TRUE(outcomes.empty());  // never inside load()
    ASSERT_TRUE(loop.runUntil([&] { return !outcomes.empty(); }));
    ASSERT_EQ(outcomes[0].kind, "complete");
    // Encoding works on UTF-8 bytes: "é" is C3 A9 and becomes %C3%A9. A blank becomes %20, and a
    // literal plus becomes %2B, so that it can't be read as a blank.
    EXPECT_EQ(request.data(),
              "/echo?first=0&z=1&name=J%C3%A9r%C3%B4me%20%E2%82%AC&amp=a%26b%3Dc%3Fd%2Fe%23f&plus=1%2B1&pct="
              "100%25");
    EXPECT_EQ(request.status(), 200);

    // The server decodes the same text the caller set.
    rt::HttpRequest param;
    std::vector<Outcome> paramOutcomes;
    record(param, paramOutcomes);
    param.load(url("/param"), {{"v", "J\xC3\xA9r\xC3\xB4me & co + 1"}});
    ASSERT_TRUE(loop.runUntil([&] { return !paramOutcomes.empty(); }));
    EXPECT_EQ(param.data(), "J\xC3\xA9r\xC3\xB4me & co + 1");
}

TEST_F(LoopbackHttp, AnswerAsTextAndBytes) {
    rt::HttpRequest request;
    std::vector<Outcome> outcomes;
    record(request, outcomes);
    request.load(url("/bytes"));
    ASSERT_TRUE(loop.runUntil([&] { return !outcomes.empty(); }));
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].kind, "complete");
    EXPECT_EQ(request.bytes(), (std::vector<std::uint8_t>{'a', 0, 'b', 0xff}));
    // The text form must keep all four bytes too, not end at the zero byte.
    EXPECT_EQ(request.data().size(), 4u);
}

TEST_F(LoopbackHttp, EachFailureIsOneEventOfItsKind) {
    struct Case {
        const char* name;
        std::string url;
        double idleMs;
        std::string kind;
        int errorID;
    };
    const std::vector<Case> cases = {
        {"refused", "http://127.0.0.1:" + std::to_string(closedPort()) + "/", 60000, "ioError", 7},
        {"HTTP 500", url("/fail"), 60000, "ioError", 500},
        {"idle time-out", url("/wait?id=never"), 300, "ioError", 28},
        {"TLS to a plain port", "https://127.0.0.1:" + std::to_string(port) + "/echo", 60000, "securityError",
         35},
    };
    for (const auto& c : cases) {
        rt::HttpRequest request;
        rt::HttpLimits limits;
        limits.idleTimeoutMs = c.idleMs;
        request.setLimits(limits);
        std::vector<Outcome> outcomes;
        record(request, outcomes);
        request.load(c.url);
        ASSERT_TRUE(loop.runUntil([&] { return !outcomes.empty(); }, 10000)) << c.name;
        loop.runUntil([] { return false; }, 50);  // nothing else may follow
        ASSERT_EQ(outcomes.size(), 1u) << c.name;
        EXPECT_EQ(outcomes[0].kind, c.kind) << c.name << ": " << outcomes[0].text;
        EXPECT_EQ(outcomes[0].errorID, c.errorID) << c.name << ": " << outcomes[0].text;
        EXPECT_FALSE(outcomes[0].text.empty()) << c.name;
        EXPECT_EQ(client.activeTransfers(), 0u) << c.name;
    }
}

TEST_F(LoopbackHttp, TwoRequestsInFlightAnsweredInReverseOrder) {
    rt::HttpRequest first;
    rt::HttpRequest second;
    std::vector<std::string> order;
    first.addEventListener(rt::HttpRequest::COMPLETE, [&](rt::Event& e) {
        order.push_back("first:" + rt::HttpRequest::from(e)->data());
    });
    second.addEventListener(rt::HttpRequest::COMPLETE, [&](rt::Event& e) {
        order.push_back("second:" + rt::HttpRequest::from(e)->data());
    });
    first.load(url("/wait"), {{"id", "1"}});
    second.load(url("/wait"), {{"id", "2"}});
    loop.runUntil([] { return false; }, 100);  // both reach the server
    // The second gate opens while the first is still shut, and the first opens only after the
    // second answer was seen, so the order doesn't depend on timing.
    gates.open("2");
    ASSERT_TRUE(loop.runUntil([&] { return order.size() == 1; }));
    gates.open("1");
    ASSERT_TRUE(loop.runUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"second:answer-2", "first:answer-1"}));
}

TEST_F(LoopbackHttp, ARequestDestroyedInFlightIsCancelled) {
    int calls = 0;
    {
        rt::HttpRequest request;
        request.addEventListener(rt::HttpRequest::COMPLETE, [&](rt::Event&) { ++calls; });
        request.addEventListener(rt::HttpRequest::IO_ERROR, [&](rt::Event&) { ++calls; });
        request.load(url("/wait"), {{"id", "gone"}});
        loop.runUntil([] { return false; }, 50);
        // Proves that the transfer is really under way when the closing brace destroys the
        // request.
        EXPECT_EQ(client.activeTransfers(), 1u);
    }
    // Checked before the loop runs again: the destructor itself must have dropped the transfer.
    EXPECT_EQ(client.activeTransfers(), 0u);
    // Lets the held handler finish, so that a late answer gets its chance to reach a listener
    // wrongly.
    gates.open("gone");
    loop.runUntil([] { return false; }, 100);
    EXPECT_EQ(calls, 0);

    // The client goes on serving later requests.
    rt::HttpRequest next;
    std::vector<Outcome> outcomes;
    record(next, outcomes);
    next.load(url("/echo"));
    ASSERT_TRUE(loop.runUntil([&] { return !outcomes.empty(); }));
    EXPECT_EQ(outcomes[0].kind, "complete");
}

TEST_F(LoopbackHttp, AnAnswerForAVanishedOwnerIsDropped) {
    auto owner = std::make_shared<int>(0);
    rt::HttpRequest request;
    bool ownerCalled = false;
    bool done = false;
    request.onComplete(owner, [&](rt::Event&) { ownerCalled = true; });
    // A listener without an owner shows that the answer did arrive, so the silence of the other
    // one means something.
    request.addEventListener(rt::HttpRequest::COMPLETE, [&](rt::Event&) { done = true; });
    request.load(url("/echo"));
    // Drops the test's reference after load() but before the loop runs, while the answer is still
    // outstanding.
    owner.reset();
    ASSERT_TRUE(loop.runUntil([&] { return done; }));
    EXPECT_FALSE(ownerCalled);
}

TEST(HttpClientOutcome, MapsLibcurlResults) {
    struct Case {
        int curlCode;
        long status;
        rt::HttpOutcome::Kind kind;
    };
    // A 404 counts as a response here, although a request that meets a 500 reports an ioError:
    // this mapping judges the transfer, not the status.
    const std::vector<Case> cases = {
        {0, 200, rt::HttpOutcome::Kind::Response},     {0, 404, rt::HttpOutcome::Kind::Response},
        {6, 0, rt::HttpOutcome::Kind::IOError},         // unknown host
        {7, 0, rt::HttpOutcome::Kind::IOError},         // refused
        {28, 0, rt::HttpOutcome::Kind::IOError},        // timed out
        {52, 0, rt::HttpOutcome::Kind::IOError},        // empty reply
        {35, 0, rt::HttpOutcome::Kind::SecurityError},  // handshake
        {60, 0, rt::HttpOutcome::Kind::SecurityError},  // certificate not trusted
        {58, 0, rt::HttpOutcome::Kind::SecurityError},  // client certificate problem
        {90, 0, rt::HttpOutcome::Kind::SecurityError},  // pinned key mismatch
    };
    for (const auto& c : cases) {
        // The empty last argument stands for a missing detail text, which makes the function
        // supply its own.
        auto outcome = rt::HttpClient::outcomeOf(c.curlCode, c.status, {'x'}, "");
        EXPECT_EQ(outcome.kind, c.kind) << c.curlCode;
        if (c.kind == rt::HttpOutcome::Kind::Response) {
            EXPECT_EQ(outcome.status, c.status);
            EXPECT_EQ(outcome.body, (std::vector<std::uint8_t>{'x'}));
        } else {
            EXPECT_EQ(outcome.errorID, c.curlCode);
            EXPECT_FALSE(outcome.text.empty());  // libcurl's text when no detail was given
        }
    }
}

}  // namespace
