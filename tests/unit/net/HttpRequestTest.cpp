/*
 * Checks the life of an HttpRequest against FakeHttpClient, a transport that records each load and
 * is answered by hand. A load goes to the transport the request names, or else to the current one;
 * the test then answers by index, and the event arrives when the loop is next advanced. The gap
 * between answer and delivery is where most of the tests work, destroying requests, listeners or
 * transports inside it. The second fixture starts with no transport, to cover a missing one and
 * one that dies before its requests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ErrorEvent.h"
#include "core/Loop.h"
#include "core/Trace.h"
#include "net/FakeHttpClient.h"
#include "net/HttpRequest.h"

namespace {

// What a request dispatched, in order: "complete:<data>", "ioError:<id>:<text>", "securityError:<id>".
struct Recorder {
    std::vector<std::string> events;

    // The listeners keep the recorder's address, so it must neither move nor die while the request
    // can still dispatch. The request is taken from the event, which lets one recorder serve
    // several requests.
    void attach(rt::HttpRequest& request) {
        request.addEventListener(rt::HttpRequest::COMPLETE, [this](rt::Event& e) {
            events.push_back("complete:" + rt::HttpRequest::from(e)->data());
        });
        request.addEventListener(rt::HttpRequest::IO_ERROR, [this](rt::Event& e) {
            // An unchecked cast: it relies on error events being dispatched as ErrorEvent.
            auto& error = static_cast<rt::ErrorEvent&>(e);
            events.push_back("ioError:" + std::to_string(error.errorID()) + ":" + error.text());
        });
        request.addEventListener(rt::HttpRequest::SECURITY_ERROR, [this](rt::Event& e) {
            events.push_back("securityError:" + std::to_string(static_cast<rt::ErrorEvent&>(e).errorID()));
        });
    }
};

struct FakeHttp : ::testing::Test {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::Loop loop{clock};
    // Declared after the loop it is built on, so it is destroyed before it.
    rt::FakeHttpClient fake{loop};
    void SetUp() override { loop.makeCurrent(); }
    // Delivers what has been posted to the loop without moving the clock.
    void frame() { loop.advance(0); }
};

TEST_F(FakeHttp, RecordsTheFullUrlAndOrderedVariablesAndAnswersOnTheLoop) {
    EXPECT_EQ(rt::HttpTransport::current(), &fake);
    rt::HttpRequest request;
    Recorder rec;
    rec.attach(request);
    request.load("http://game.test/playnow/anteround", {{"uid", "7"}, {"gameid", "g 1"}, {"ante", "10"}});

    ASSERT_EQ(fake.size(), 1u);
    // The variables keep the order they were given in, and the space in "g 1" is escaped as %20.
    // The recorded variable below still reads "g 1".
    EXPECT_EQ(fake.last().url(), "http://game.test/playnow/anteround?uid=7&gameid=g%201&ante=10");
    EXPECT_EQ(fake.last().baseUrl(), "http://game.test/playnow/anteround");
    EXPECT_EQ(fake.last().variable("gameid"), "g 1");
    EXPECT_EQ(fake.last().variable("pp"), std::nullopt);
    ASSERT_EQ(fake.last().variables().size(), 3u);
    EXPECT_EQ(fake.last().variables().entries()[0].first, "uid");
    EXPECT_EQ(fake.findLast("/playnow/anteround"), 0u);
    EXPECT_EQ(request.url(), fake.last().url());
    EXPECT_TRUE(request.loading());

    ASSERT_TRUE(fake.respond(0, R"({"status":"ok"})"));
    EXPECT_TRUE(rec.events.empty());  // answers arrive on the loop, not inside the call
    frame();
    EXPECT_EQ(rec.events, (std::vector<std::string>{R"(complete:{"status":"ok"})"}));
    EXPECT_EQ(request.status(), 200);
    EXPECT_FALSE(request.loading());
    EXPECT_FALSE(fake.respond(0, "again"));  // one outcome per request
    frame();
    EXPECT_EQ(rec.events.size(), 1u);
}

TEST_F(FakeHttp, EachOutcomeIsExactlyOneEvent) {
    struct Case {
        const char* name;
        std::function<bool(rt::FakeHttpClient&)> answer;
        std::string event;
        int status;
    };
    // A 302 still completes, while 404 and 500 become I/O errors that carry the status as their
    // id. Failures without a response keep the transport's own code as the id and leave the status
    // at 0.
    const std::vector<Case> cases = {
        {"ok", [](auto& f) { return f.respond(0, "fine"); }, "complete:fine", 200},
        {"redirect status", [](auto& f) { return f.respond(0, "moved", 302); }, "complete:moved", 302},
        {"404", [](auto& f) { return f.respond(0, "nope", 404); }, "ioError:404:HTTP status 404", 404},
        {"500", [](auto& f) { return f.respond(0, "boom", 500); }, "ioError:500:HTTP status 500", 500},
        {"io", [](auto& f) { return f.failIO(0, 7, "Connection refused"); }, "ioError:7:Connection refused",
         0},
        {"tls", [](auto& f) { return f.failSecurity(0, 60); }, "securityError:60", 0},
    };
    for (const auto& c : cases) {
        // A new transport becomes the current one, so each case's request has index 0 and the
        // fixture's fake stays out of it.
        rt::FakeHttpClient local(loop);
        rt::HttpRequest request;
        Recorder rec;
        rec.attach(request);
        request.load("http://game.test/x");
        ASSERT_TRUE(c.answer(local)) << c.name;
        frame();
        // The second turn would bring out a duplicate event, if there were one.
        frame();
        EXPECT_EQ(rec.events, (std::vector<std::string>{c.event})) << c.name;
        EXPECT_EQ(request.status(), c.status) << c.name;
    }
}

TEST_F(FakeHttp, OwnerBoundListenerIsDroppedWhenTheOwnerIsGone) {
    auto owner = std::make_shared<int>(1);
    rt::HttpRequest request;
    int ownerCalls = 0;
    int plainCalls = 0;
    request.onComplete(owner, [&](rt::Event&) { ++ownerCalls; });
    request.addEventListener(rt::HttpRequest::COMPLETE, [&](rt::Event&) { ++plainCalls; });
    request.load("http://game.test/a");
    EXPECT_EQ(owner.use_count(), 1);  // the registration does not keep the owner alive
    // The owner goes after the load and before the answer. Its listener is skipped, while the
    // plain one on the same request still runs.
    owner.reset();
    fake.respond(0, "late");
    frame();
    EXPECT_EQ(ownerCalls, 0);
    EXPECT_EQ(plainCalls, 1);
}

struct Screen {
    // Shared, so that a test can go on reading the answers after the screen itself is gone.
    std::shared_ptr<std::vector<std::string>> seen = std::make_shared<std::vector<std::string>>();
    void onAnswer(rt::Event& e) { seen->push_back(rt::HttpRequest::from(e)->data()); }
    void onError(rt::ErrorEvent& e) { seen->push_back("error " + std::to_string(e.errorID())); }
};

TEST_F(FakeHttp, OwnerBoundMemberFunctionsRunOnlyWhileTheOwnerLives) {
    auto screen = std::make_shared<Screen>();
    rt::HttpRequest first;
    first.addEventListener(rt::HttpRequest::COMPLETE, screen, &Screen::onAnswer);
    first.addEventListener(rt::HttpRequest::IO_ERROR, screen, &Screen::onError);
    first.load("http://game.test/a");
    fake.respond(0, "one");
    frame();
    rt::HttpRequest second;
    second.addEventListener(rt::HttpRequest::IO_ERROR, screen, &Screen::onError);
    second.load("http://game.test/b");
    // Indices count the loads of the transport, not of the request: the first request took 0, so
    // this one is 1.
    fake.failIO(1, 6, "Could not resolve host");
    frame();
    auto seen = screen->seen;
    EXPECT_EQ(*seen, (std::vector<std::string>{"one", "error 6"}));

    rt::HttpRequest third;
    third.addEventListener(rt::HttpRequest::COMPLETE, screen, &Screen::onAnswer);
    third.load("http://game.test/c");
    screen.reset();  // the screen is gone before its answer
    fake.respond(2, "three");
    frame();
    EXPECT_EQ(*seen, (std::vector<std::string>{"one", "error 6"}));
}

TEST_F(FakeHttp, TwoRequestsInFlightAnsweredInReverseOrderEachGetTheirOwn) {
    rt::HttpRequest ante;
    rt::HttpRequest accessory;
    Recorder anteRec;
    Recorder accessoryRec;
    anteRec.attach(ante);
    accessoryRec.attach(accessory);
    ante.load("http://game.test/playnow/anteround");
    accessory.load("http://game.test/playnow/accessorypurchase");
    EXPECT_EQ(fake.pendingCount(), 2u);
    // Index 1 is the accessory request, loaded second. Answering it first shows that answers are
    // matched by request and not by order.
    fake.respond(1, "accessory answer");
    frame();
    EXPECT_EQ(accessoryRec.events, (std::vector<std::string>{"complete:accessory answer"}));
    EXPECT_TRUE(anteRec.events.empty());
    fake.respond(0, "ante answer");
    frame();
    EXPECT_EQ(anteRec.events, (std::vector<std::string>{"complete:ante answer"}));
    EXPECT_EQ(accessoryRec.events.size(), 1u);
}

TEST_F(FakeHttp, ARequestDestroyedInFlightCancelsItsTransfer) {
    auto counter = std::make_shared<int>(0);
    {
        rt::HttpRequest request;
        request.addEventListener(rt::HttpRequest::COMPLETE, [counter](rt::Event&) { ++*counter; });
        request.load("http://game.test/a");
        EXPECT_EQ(fake.activeTransfers(), 1u);
    }
    EXPECT_EQ(fake.activeTransfers(), 0u);
    // The transport keeps its record of a cancelled request, so the state can be read after the
    // request is gone.
    EXPECT_EQ(fake.request(0).state, rt::FakeHttpClient::State::Cancelled);
    EXPECT_FALSE(fake.respond(0, "too late"));

    // Answered, but destroyed before the answer was delivered.
    {
        rt::HttpRequest request;
        request.addEventListener(rt::HttpRequest::COMPLETE, [counter](rt::Event&) { ++*counter; });
        request.load("http://game.test/b");
        // This answer is accepted and posted, but the request dies at the end of the block, so the
        // next turn has nobody to deliver it to.
        fake.respond(1, "queued");
    }
    frame();
    EXPECT_EQ(*counter, 0);
    EXPECT_EQ(fake.activeTransfers(), 0u);
}

TEST_F(FakeHttp, ASharedRequestCompletesAfterItsLastReferenceIsReplaced) {
    // A client's one request field replaced by a newer request: the older one still completes.
    std::shared_ptr<rt::HttpRequest> myLoader = rt::HttpRequest::create();
    std::weak_ptr<rt::HttpRequest> older = myLoader;
    std::vector<std::string> answers;
    auto listen = [&](rt::HttpRequest& r) {
        r.addEventListener(rt::HttpRequest::COMPLETE,
                           [&](rt::Event& e) { answers.push_back(rt::HttpRequest::from(e)->data()); });
    };
    listen(*myLoader);
    myLoader->load("http://game.test/first");
    // This drops the last outside reference to the first request. One made by create() keeps
    // itself alive while it is in flight, unlike the requests on the stack in the test above.
    myLoader = rt::HttpRequest::create();
    listen(*myLoader);
    myLoader->load("http://game.test/second");
    EXPECT_FALSE(older.expired());
    fake.respond(0, "first");
    fake.respond(1, "second");
    frame();
    EXPECT_EQ(answers, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(older.expired());  // released once its outcome was dispatched

    // close() drops it without an event.
    auto closed = rt::HttpRequest::create();
    std::weak_ptr<rt::HttpRequest> weakClosed = closed;
    listen(*closed);
    closed->load("http://game.test/third");
    // Closing ends the request's hold on itself, so the reset below really destroys it.
    closed->close();
    closed.reset();
    EXPECT_TRUE(weakClosed.expired());
    EXPECT_EQ(fake.request(2).state, rt::FakeHttpClient::State::Cancelled);
}

TEST_F(FakeHttp, AListenerMayDestroyItsRequest) {
    auto request = std::make_unique<rt::HttpRequest>();
    int calls = 0;
    request->addEventListener(rt::HttpRequest::COMPLETE, [&](rt::Event&) {
        ++calls;
        // Destroys the request in the middle of its own dispatch. The second listener must then be
        // skipped, which leaves the count at 1.
        request.reset();
    });
    request->addEventListener(rt::HttpRequest::COMPLETE, [&](rt::Event&) { ++calls; });
    request->load("http://game.test/a");
    fake.respond(0, "x");
    frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(request, nullptr);
}

TEST_F(FakeHttp, AReloadDropsTheEarlierTransfer) {
    rt::HttpRequest request;
    Recorder rec;
    rec.attach(request);
    request.load("http://game.test/a");
    // Loading again cancels the first transfer and opens a new record, so the answer below goes to
    // index 1.
    request.load("http://game.test/b");
    EXPECT_EQ(fake.request(0).state, rt::FakeHttpClient::State::Cancelled);
    fake.respond(1, "b");
    frame();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"complete:b"}));
}

TEST_F(FakeHttp, ResponderAnswersEveryRequest) {
    fake.setResponder([](const rt::HttpTransfer& t) -> std::optional<rt::HttpOutcome> {
        // Returning nullopt leaves the request pending, to be answered by hand. That is why index
        // 1 is still listed at the end.
        if (t.url.find("/config/") == std::string::npos) return std::nullopt;
        return rt::HttpOutcome::response(200, std::string(R"({"status":"ok"})"));
    });
    rt::HttpRequest config;
    rt::HttpRequest other;
    Recorder configRec;
    Recorder otherRec;
    configRec.attach(config);
    otherRec.attach(other);
    config.load("https://cfg.test/config/VadedArurOdidu");
    other.load("http://game.test/playnow/startgame");
    // Even an answer the responder gives at once waits for the loop, so a listener does not run
    // inside load.
    EXPECT_TRUE(configRec.events.empty());
    frame();
    EXPECT_EQ(configRec.events, (std::vector<std::string>{R"(complete:{"status":"ok"})"}));
    EXPECT_TRUE(otherRec.events.empty());
    EXPECT_EQ(fake.pendingIndices(), (std::vector<size_t>{1}));
}

TEST_F(FakeHttp, TheLatestLivingTransportIsCurrent) {
    {
        rt::FakeHttpClient inner(loop);
        EXPECT_EQ(rt::HttpTransport::current(), &inner);
        fake.makeCurrent();
        EXPECT_EQ(rt::HttpTransport::current(), &fake);
        inner.makeCurrent();
    }
    // With the inner transport destroyed, the current one falls back to the fake that is still
    // alive.
    EXPECT_EQ(rt::HttpTransport::current(), &fake);

    // A request names its transport explicitly.
    rt::FakeHttpClient other(loop);
    // The transport made just above is now the current one, so a request that ignored its argument
    // would show up there.
    rt::HttpRequest request(&fake);
    request.load("http://game.test/a");
    EXPECT_EQ(fake.size(), 1u);
    EXPECT_EQ(other.size(), 0u);
}

// A loop of its own and no transport but those a test makes.
struct HttpRequestWithoutTransport : ::testing::Test {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::Loop loop{clock};
    void SetUp() override { loop.makeCurrent(); }
};

TEST_F(HttpRequestWithoutTransport, FailsWithAnIoErrorOnTheLoop) {
    // Also catches a transport that an earlier test left registered.
    ASSERT_EQ(rt::HttpTransport::current(), nullptr);
    rt::TraceCapture traces;
    rt::HttpRequest request;
    Recorder rec;
    rec.attach(request);
    request.load("http://game.test/a");
    EXPECT_TRUE(rec.events.empty());
    // The missing transport is reported like any other outcome, on the loop, so callers have one
    // order of events to deal with.
    loop.advance(0);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"ioError:2:No HTTP client is installed"}));
    EXPECT_TRUE(traces.contains("no HTTP client"));
}

TEST_F(HttpRequestWithoutTransport, ATransportDestroyedFirstIsNotCalled) {
    rt::HttpRequest answered;
    rt::HttpRequest unanswered;
    Recorder rec;
    rec.attach(answered);
    rec.attach(unanswered);
    auto fake = std::make_unique<rt::FakeHttpClient>(loop);
    answered.load("http://game.test/a");
    unanswered.load("http://game.test/b");
    fake->respond(0, "x");
    // One request is answered but not delivered and the other is still open. Both must stop
    // loading, and neither gets an event.
    fake.reset();
    loop.advance(0);  // the posted answer finds its transport gone
    EXPECT_TRUE(rec.events.empty());
    EXPECT_FALSE(answered.loading());
    EXPECT_FALSE(unanswered.loading());
}  // ~HttpRequest must not cancel through the freed transport

TEST_F(HttpRequestWithoutTransport, ADestroyedTransportReleasesTheRequestsThatKeepThemselves) {
    auto fake = std::make_unique<rt::FakeHttpClient>(loop);
    auto listenerState = std::make_shared<int>(0);
    std::weak_ptr<rt::HttpRequest> pending;
    std::weak_ptr<rt::HttpRequest> answered;
    {
        auto request = rt::HttpRequest::create();
        request->addEventListener(rt::HttpRequest::COMPLETE,
                                  [listenerState](rt::Event&) { ++*listenerState; });
        request->load("http://game.test/a");
        pending = request;
        auto other = rt::HttpRequest::create();
        other->addEventListener(rt::HttpRequest::COMPLETE, [listenerState](rt::Event&) { ++*listenerState; });
        other->load("http://game.test/b");
        answered = other;
    }
    // The block has let go of both requests, so what keeps this one alive is its own hold while in
    // flight.
    ASSERT_FALSE(pending.expired());  // kept alive for its answer
    fake->respond(1, "late");         // finished, but not yet delivered
    fake.reset();
    EXPECT_TRUE(pending.expired());
    EXPECT_TRUE(answered.expired());
    // Each listener held a copy, making three references in all. A count of one shows that both
    // listeners were destroyed along with their requests.
    EXPECT_EQ(listenerState.use_count(), 1);  // the listeners went with them
    loop.advance(0);
    EXPECT_EQ(*listenerState, 0);
}

TEST_F(HttpRequestWithoutTransport, ARequestReleasedWithItsTransportMayStartAnother) {
    rt::FakeHttpClient survivor(loop);
    auto dying = std::make_unique<rt::FakeHttpClient>(loop);
    // Whatever the release lets go of may send again: it must reach the transport that is still there.
    struct Resender {
        // Sends from a destructor, which here runs while a transport is being torn down.
        ~Resender() { again->load("http://game.test/again"); }
        std::shared_ptr<rt::HttpRequest> again;
    };
    auto resender = std::make_shared<Resender>();
    resender->again = rt::HttpRequest::create();
    auto request = rt::HttpRequest::create();
    request->addEventListener(rt::HttpRequest::COMPLETE, [resender](rt::Event&) {});
    request->load("http://game.test/a");
    // Now the listener alone holds the resender, and the request alone holds itself. Destroying
    // the transport frees the request, then its listener, then the resender, which loads again.
    resender.reset();
    request.reset();
    ASSERT_EQ(dying->size(), 1u);
    dying.reset();
    // The dying transport was the current one, so it must have stopped being current before it
    // released its requests. The new load picks its transport when it is sent and finds the
    // survivor.
    ASSERT_EQ(survivor.size(), 1u);
    EXPECT_EQ(survivor.last().url(), "http://game.test/again");
}

}  // namespace

namespace {

TEST_F(HttpRequestWithoutTransport, ANamedTransportThatIsGoneCountsAsNone) {
    rt::FakeHttpClient current(loop);
    auto named = std::make_unique<rt::FakeHttpClient>(loop);
    rt::HttpRequest request(named.get());
    // The request still remembers that it was given a transport, so it fails as if none were
    // installed, although another one is current.
    named.reset();
    Recorder rec;
    rec.attach(request);
    rt::TraceCapture traces;
    request.load("http://game.test/a");
    loop.advance(0);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"ioError:2:No HTTP client is installed"}));
    EXPECT_EQ(current.size(), 0u);  // not silently sent elsewhere
}

}  // namespace
