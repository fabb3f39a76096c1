/*
 * Exercises rt::Signal through visible effects: listeners push strings or bump counters, and the
 * tests compare those after a dispatch. Registrations come in three forms: an object with a member
 * function, a free callable known by the connection that add returns, and a callable tied to an
 * owner pointer. Several tests change the listeners, or destroy the signal, from inside a running
 * dispatch, and so fix what that dispatch still has to call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Signal.h"
#include "core/Trace.h"

namespace {

struct Listener {
    std::vector<std::string> calls;
    void onValue(int v, const std::string& s) { calls.push_back(std::to_string(v) + s); }
    void other(int, const std::string&) { calls.push_back("other"); }
};

TEST(Signal, OwnerAndMethodIsOneRegistration) {
    rt::Signal<int, const std::string&> sig;
    Listener a, b;
    sig.add(&a, &Listener::onValue);
    // The object and the method together form the identity, so this repeat adds nothing and the
    // four calls leave three listeners.
    sig.add(&a, &Listener::onValue);
    sig.add(&b, &Listener::onValue);
    sig.add(&a, &Listener::other);
    EXPECT_EQ(sig.numListeners(), 3u);
    sig.dispatch(7, "x");
    EXPECT_EQ(a.calls, (std::vector<std::string>{"7x", "other"}));
    EXPECT_EQ(b.calls, (std::vector<std::string>{"7x"}));

    sig.remove(&a, &Listener::onValue);
    sig.remove(&a, &Listener::onValue);  // not registered any more: nothing happens
    EXPECT_EQ(sig.numListeners(), 2u);
    sig.removeAll();
    EXPECT_EQ(sig.numListeners(), 0u);
    sig.dispatch(1, "y");  // no listeners: nothing
    EXPECT_EQ(a.calls.size(), 2u);
}

TEST(Signal, TokensIdentifyFreeCallables) {
    rt::Signal<> sig;
    int n = 0;
    auto c1 = sig.add([&] { ++n; });
    auto c2 = sig.add([&] { n += 10; });
    EXPECT_NE(c1.id(), c2.id());
    sig.dispatch();
    EXPECT_EQ(n, 11);
    sig.remove(c1);
    EXPECT_FALSE(c1.connected());
    EXPECT_TRUE(c2.connected());
    sig.dispatch();
    // Only the second callable is left, so 11 grows by 10.
    EXPECT_EQ(n, 21);
}

TEST(Signal, RemovalDuringDispatchDoesNotDisturbTheRest) {
    rt::Signal<> sig;
    std::vector<std::string> order;
    // Declared ahead of the lambdas, which capture them by reference and read them only once
    // dispatch runs, when both are filled in.
    rt::Connection self, victim;
    self = sig.add([&] {
        order.push_back("self");
        sig.remove(self);
    });
    sig.add([&] {
        order.push_back("remover");
        victim.disconnect();
    });
    victim = sig.add([&] { order.push_back("victim"); });
    sig.add([&] { order.push_back("last"); });
    sig.dispatch();
    // "victim" comes after "remover" in the order, so it is cut off before its turn and must be
    // skipped in this same dispatch.
    EXPECT_EQ(order, (std::vector<std::string>{"self", "remover", "last"}));
    order.clear();
    sig.dispatch();
    EXPECT_EQ(order, (std::vector<std::string>{"remover", "last"}));
}

TEST(Signal, AddedDuringDispatchRunsFromTheNextOne) {
    rt::Signal<> sig;
    int late = 0;
    bool added = false;
    sig.add([&] {
        if (!added) {
            added = true;
            sig.add([&] { ++late; });
        }
    });
    sig.dispatch();
    EXPECT_EQ(late, 0);
    sig.dispatch();
    EXPECT_EQ(late, 1);
}

TEST(Signal, ScopedConnectionsDisconnectWithTheirOwner) {
    rt::Signal<int> sig;
    int total = 0;
    {
        rt::ScopedConnections scope;
        scope += sig.add([&](int v) { total += v; });
        scope += sig.add([&](int v) { total += 2 * v; });
        // Both listeners get 1 and add 1 + 2 = 3.
        sig.dispatch(1);
        EXPECT_EQ(total, 3);
    }
    EXPECT_EQ(sig.numListeners(), 0u);
    sig.dispatch(5);
    EXPECT_EQ(total, 3);

    // A connection that outlives its signal is harmless.
    rt::ScopedConnections late;
    {
        rt::Signal<> gone;
        late += gone.add([] {});
    }
    late.disconnectAll();
}

TEST(Signal, AThrowingListenerIsTracedAndTheOthersRun) {
    // Has to exist before the dispatch to collect the trace of the exception.
    rt::TraceCapture capture;
    rt::Signal<> sig;
    int after = 0;
    sig.add([] { throw std::runtime_error("boom"); });
    sig.add([&] { ++after; });
    sig.dispatch();
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(capture.contains("boom"));
}

TEST(Signal, ListenerMayDestroyTheSignal) {
    auto sig = std::make_unique<rt::Signal<>>();
    int calls = 0;
    sig->add([&] {
        ++calls;
        // The signal goes away while its own dispatch is running, yet the second listener must
        // still be called, which makes 2.
        sig.reset();
    });
    sig->add([&] { ++calls; });
    sig->dispatch();
    EXPECT_EQ(calls, 2);
}

TEST(Signal, RemoveOwnerDropsItsCallables) {
    rt::Signal<> sig;
    int owner = 0, n = 0;
    sig.add(&owner, [&] { ++n; });
    sig.add(&owner, [&] { ++n; });
    sig.add([&] { n += 100; });
    // One call drops both callables under this owner; the one added without an owner stays and
    // adds 100.
    sig.removeOwner(&owner);
    sig.dispatch();
    EXPECT_EQ(n, 100);
}

}  // namespace
