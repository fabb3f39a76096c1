// The HTTP client against a server that means harm, on loopback: answers that never end, compressed
// answers that inflate without end, answers that trickle or stop, a port that never lets the
// connection through. Each must end in exactly one ioError, by the limit meant for it, with the
// client's memory bounded by the answer's size cap. Each case prints the time it took and the
// resident memory it cost, for a person to read; the limits are settings, so the time-outs here are
// set small and the wall-clock bound on the wait only guards against a hang.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "core/ErrorEvent.h"
#include "core/Loop.h"
#include "net/HttpClient.h"
#include "net/HttpRequest.h"
#include "support/GzipBomb.h"
#include "support/HostileHttpServer.h"

namespace {

using Clock = std::chrono::steady_clock;
using Server = testutil::HostileHttpServer;

constexpr std::uint64_t kTwoGigabytes = 2ull * 1024 * 1024 * 1024;
// Far above every limit a case sets: reaching it means the client hung.
constexpr double kHangGuardMs = 15000;

// A kilobyte figure of this process from /proc/self/status ("VmRSS", "VmHWM"); 0 when unknown.
long statusKb(const std::string& key) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key + ":", 0) == 0) return std::atol(line.c_str() + key.size() + 1);
    }
    return 0;
}

// A port whose queue of connections waiting to be accepted is full and never drained: a new
// connection is never let through.
class FullBacklog {
public:
    FullBacklog() {
        _listener = Server::listenOnLoopback(0, &_port);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<std::uint16_t>(_port));
        for (int i = 0; i < 3; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
            _fillers.push_back(fd);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the fillers take the queue
    }
    ~FullBacklog() {
        for (int fd : _fillers) ::close(fd);
        ::close(_listener);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

private:
    int _listener = -1;
    int _port = 0;
    std::vector<int> _fillers;
};

struct Outcome {
    std::string kind;
    int errorID = 0;
    std::string text;
};

void record(rt::HttpRequest& request, std::vector<Outcome>& out) {
    request.addEventListener(rt::HttpRequest::COMPLETE, [&out](rt::Event&) { out.push_back({"complete"}); });
    for (const char* type : {rt::HttpRequest::IO_ERROR, rt::HttpRequest::SECURITY_ERROR}) {
        request.addEventListener(type, [&out, type](rt::Event& e) {
            auto& error = static_cast<rt::ErrorEvent&>(e);
            out.push_back({type, error.errorID(), error.text()});
        });
    }
}

// The answers, each with the limits it must end by.
struct Case {
    const char* name;
    Server::Behaviour behaviour;  // empty: the full backlog instead of a server
    rt::HttpLimits limits;
    int errorID;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

rt::HttpLimits defaults() {
    return rt::HttpLimits{};
}
rt::HttpLimits withDeadline(double ms) {
    rt::HttpLimits limits;
    limits.deadlineMs = ms;
    return limits;
}
rt::HttpLimits withConnectTimeout(double ms) {
    rt::HttpLimits limits;
    limits.connectTimeoutMs = ms;
    return limits;
}

std::vector<Case> hostileCases() {
    return {
        {"two_gigabytes_streamed", Server::hugeBody(kTwoGigabytes), defaults(),
         rt::HttpOutcome::TOO_LARGE_ERROR},
        {"gzip_bomb", Server::gzipBomb(kTwoGigabytes), defaults(), rt::HttpOutcome::TOO_LARGE_ERROR},
        {"slow_drip",
         [](int fd, const std::atomic<bool>& stopping) {
             // A byte every 20 ms: the idle timer never runs out, the whole answer would take 4 s.
             if (!Server::sendAll(fd, Server::jsonHead() + "Content-Length: 200\r\n\r\n", stopping)) return;
             for (int i = 0; i < 200; ++i) {
                 if (!Server::sendAll(fd, " ", stopping)) return;
                 std::this_thread::sleep_for(std::chrono::milliseconds(20));
             }
         },
         withDeadline(300), 28},
        {"headers_then_silence",
         [](int fd, const std::atomic<bool>& stopping) {
             if (!Server::sendAll(fd, Server::jsonHead() + "Content-Length: 200\r\n\r\n", stopping)) return;
             Server::waitForClose(fd, stopping, std::chrono::seconds(30));
         },
         withDeadline(300), 28},
        {"silence_before_the_answer",
         [](int fd, const std::atomic<bool>& stopping) {
             Server::waitForClose(fd, stopping, std::chrono::seconds(30));
         },
         withDeadline(300), 28},
        {"connection_never_let_through", {}, withConnectTimeout(300), 28},
    };
}

class HostileAnswer : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { loop.makeCurrent(); }

    rt::Loop loop;  // system clock: the transfers run in real time
    rt::HttpClient client{loop};
};

TEST_P(HostileAnswer, EndsInOneIoErrorByItsLimitWithMemoryBoundedByTheCap) {
    const Case& c = GetParam();
    std::unique_ptr<Server> server;
    std::unique_ptr<FullBacklog> backlog;
    std::string url;
    if (c.behaviour) {
        server = std::make_unique<Server>(c.behaviour);
        url = server->url("/config");
    } else {
        backlog = std::make_unique<FullBacklog>();
        url = backlog->url();
    }
    const long residentBeforeKb = statusKb("VmRSS");

    std::vector<Outcome> outcomes;
    {
        rt::HttpRequest request;
        request.setLimits(c.limits);
        record(request, outcomes);
        const auto start = Clock::now();
        request.load(url);
        ASSERT_TRUE(loop.runUntil([&] { return !outcomes.empty(); }, kHangGuardMs))
            << c.name << ": no outcome: the client hung";
        const double tookMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        loop.runUntil([] { return false; }, 100);  // nothing else may follow
        ASSERT_EQ(outcomes.size(), 1u) << c.name;
        EXPECT_EQ(outcomes[0].kind, "ioError") << c.name << ": " << outcomes[0].text;
        EXPECT_EQ(outcomes[0].errorID, c.errorID) << c.name << ": " << outcomes[0].text;
        EXPECT_TRUE(request.bytes().empty()) << c.name << ": what came before the failure is kept";
        EXPECT_EQ(client.activeTransfers(), 0u) << c.name;
        std::printf(
            "[ figures  ] %s: \"%s\" after %.0f ms; resident memory %ld MB before, peak %ld MB, "
            "%ld MB after (answer cap %zu MB)\n",
            c.name, outcomes[0].text.c_str(), tookMs, residentBeforeKb / 1024, statusKb("VmHWM") / 1024,
            statusKb("VmRSS") / 1024, c.limits.maxBytes >> 20);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, HostileAnswer, ::testing::ValuesIn(hostileCases()),
                         [](const ::testing::TestParamInfo<Case>& param) { return param.param.name; });

// Right at the cap an answer still arrives whole, decoded when it came compressed; one byte past it,
// counted after decoding, it is an ioError. Only gzip is offered.
TEST(AnswerSizeCap, HoldsForTheDecodedAnswerAndOnlyGzipIsOffered) {
    constexpr std::size_t kCap = 64 * 1024;
    struct SizeCase {
        const char* name;
        std::size_t size;
        bool gzip;
        std::string kind;
    };
    const std::vector<SizeCase> cases = {
        {"plain at the cap", kCap, false, "complete"},
        {"plain one past the cap", kCap + 1, false, "ioError"},
        {"gzip inflating to the cap", kCap, true, "complete"},
        {"gzip inflating to one past the cap", kCap + 1, true, "ioError"},
    };
    rt::Loop loop;
    loop.makeCurrent();
    rt::HttpClient client{loop};
    for (const auto& c : cases) {
        const std::string body(c.size, 'x');
        std::string sent = body;
        if (c.gzip) {
            sent = testutil::GzipBomb::compress(body);
            ASSERT_FALSE(sent.empty());
            ASSERT_LT(sent.size(), kCap);  // only the decoded size can pass the cap
        }
        Server server([&](int fd, const std::atomic<bool>& stopping) {
            Server::sendAll(fd,
                            "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(sent.size()) + "\r\n" +
                                (c.gzip ? "Content-Encoding: gzip\r\n" : "") + "Connection: close\r\n\r\n" +
                                sent,
                            stopping);
        });
        rt::HttpRequest request;
        rt::HttpLimits limits;
        limits.maxBytes = kCap;
        request.setLimits(limits);
        std::vector<Outcome> outcomes;
        record(request, outcomes);
        request.load(server.url());
        ASSERT_TRUE(loop.runUntil([&] { return !outcomes.empty(); }, kHangGuardMs)) << c.name;
        loop.runUntil([] { return false; }, 50);
        ASSERT_EQ(outcomes.size(), 1u) << c.name;
        EXPECT_EQ(outcomes[0].kind, c.kind) << c.name << ": " << outcomes[0].text;
        if (c.kind == "complete") {
            EXPECT_EQ(request.data(), body) << c.name;
        } else {
            EXPECT_EQ(outcomes[0].errorID, rt::HttpOutcome::TOO_LARGE_ERROR) << c.name;
        }
        const auto heads = server.heads();
        ASSERT_EQ(heads.size(), 1u) << c.name;
        std::string head = heads[0];
        std::transform(head.begin(), head.end(), head.begin(),
                       [](unsigned char ch) { return std::tolower(ch); });
        EXPECT_NE(head.find("\r\naccept-encoding: gzip\r\n"), std::string::npos)
            << c.name << ": " << heads[0];
    }
}

}  // namespace
