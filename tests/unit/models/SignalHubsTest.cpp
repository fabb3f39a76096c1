/*
 * Checks the signal hubs and the main model as process-wide single objects, then the way a
 * dispatch method passes its arguments on to the listeners of its signal. Since the hubs outlive
 * every test, a listener left behind would be called by later tests with references to dead
 * locals. Tests that subscribe therefore collect their connections in a scope object declared
 * after the data the listeners write to. Results are mostly gathered as texts, so that one vector
 * comparison covers values, order and number of calls.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Signal.h"
#include "core/Trace.h"
#include "models/MainModel.h"
#include "signals/GameProxySignals.h"
#include "signals/NewGameProxySignals.h"
#include "signals/ProxySignals.h"

namespace {

// Puts a comma before a part once the output holds some text, so {"50", "50", "0", "5"} becomes
// "50,50,0,5". The test is on the output and not on the position: empty parts at the front leave
// no comma.
std::string join(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : ",") + p;
    return out;
}

// A stream with default settings drops trailing zeros, so 2500.0 gives "2500" and 300.5 gives
// "300.5", where std::to_string would give "2500.000000". It keeps six significant digits, which
// is enough for the amounts used here.
std::string num(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Addresses are compared, not contents: two equal copies would fail.
TEST(SignalHubs, GetInstanceAlwaysAnswersTheSameObject) {
    EXPECT_EQ(&NewGameProxySignals::getInstance(), &NewGameProxySignals::getInstance());
    EXPECT_EQ(&GameProxySignals::getInstance(), &GameProxySignals::getInstance());
    EXPECT_EQ(&ProxySignals::getInstance(), &ProxySignals::getInstance());
    EXPECT_EQ(&MainModel::getInstance(), &MainModel::getInstance());
}

TEST(SignalHubs, ConstructionOutsideGetInstanceFailsNamingTheClass) {
    // The construction is wrapped in a function because the classes differ in type; the loop below
    // can then treat them alike and build the expected message from the name.
    struct Case {
        std::string className;
        std::function<void()> construct;
    };
    const std::vector<Case> cases = {
        {"MainModel", [] { MainModel m(nullptr); }},
        {"NewGameProxySignals", [] { NewGameProxySignals h(nullptr); }},
        {"GameProxySignals", [] { GameProxySignals h(nullptr); }},
        {"ProxySignals", [] { ProxySignals h(nullptr); }},
    };
    for (const auto& c : cases) {
        try {
            c.construct();
            // Reached when no exception came. ADD_FAILURE records the failure without leaving the
            // loop, so the remaining classes are still tried.
            ADD_FAILURE() << c.className << " was constructed";
        } catch (const std::logic_error& e) {
            // The whole text is compared, so each class has to pass its own name into the message.
            // An exception that is not a logic_error is not caught here and fails the test as a
            // whole.
            EXPECT_EQ(std::string(e.what()), "Cannot create instance of singleton class " + c.className +
                                                 ", use getInstance() instead");
        }
    }
}

TEST(SignalHubs, RefusedModelLeavesNoListenerBehind) {
    auto& hub = GameProxySignals::getInstance();
    // The shared model is created first, so that whatever it subscribes on its own creation is
    // already part of the count taken next.
    MainModel::getInstance();
    const size_t before = hub.updateUserAccountSignal.numListeners();
    EXPECT_THROW(MainModel m(nullptr), std::logic_error);
    // An unchanged count means the constructor threw before subscribing, or took its subscription
    // back. A listener left behind would point at an object that was never completed.
    EXPECT_EQ(hub.updateUserAccountSignal.numListeners(), before);
    hub.accountupdated(10, 1);  // would call into the refused object if it had subscribed
}

TEST(SignalHubs, DispatchMethodsForwardTheirValuesInOrder) {
    auto& game = NewGameProxySignals::getInstance();
    auto& proxy = GameProxySignals::getInstance();
    auto& login = ProxySignals::getInstance();
    std::vector<std::string> got;
    // Declared after got and so destroyed before it. The listeners hold got by reference while the
    // hubs live on, hence the connections have to end first.
    rt::ScopedConnections scope;

    scope +=
        game.roomSelectedSignal.add([&](const std::string& dealer, const std::string& room, double minAnte) {
            got.push_back("room " + dealer + "|" + room + "|" + num(minAnte));
        });
    scope += game.anteResponseSuccess.add([&](int32_t ante, int32_t pairPlus, const std::string& cards) {
        got.push_back("ante " + std::to_string(ante) + "|" + std::to_string(pairPlus) + "|" + cards);
    });
    scope += game.playResponseSuccess.add(
        [&](const std::vector<std::string>& dealerInfo, const std::vector<std::string>& settlement) {
            got.push_back("play " + join(dealerInfo) + "|" + join(settlement));
        });
    scope += game.accessoriPurchaseSignal.add(
        [&](const std::string& item, double cost) { got.push_back("accessory " + item + "|" + num(cost)); });
    scope += game.startAnteTimer.add([&](int32_t state, int32_t totalTime) {
        got.push_back("anteTimer " + std::to_string(state) + "|" + std::to_string(totalTime));
    });
    scope +=
        proxy.admMsgSignal.add([&](int32_t playerId, const std::string& title, const std::string& message) {
            got.push_back("adm " + std::to_string(playerId) + "|" + title + "|" + message);
        });
    scope +=
        proxy.sideShowInitiatedSignal.add([&](int32_t inviter, int32_t invitee, const std::string& kind) {
            got.push_back("side " + std::to_string(inviter) + "|" + std::to_string(invitee) + "|" + kind);
        });
    scope += proxy.buyInSignal.add([&](int32_t amount) { got.push_back("buyIn " + std::to_string(amount)); });
    scope += login.usedProductSignal.add([&](int32_t user, int32_t seat, int32_t sku) {
        got.push_back("used " + std::to_string(user) + "|" + std::to_string(seat) + "|" +
                      std::to_string(sku));
    });
    scope += login.facebookFriendsReceivedSignal.add(
        [&](const std::vector<FacebookFriend>& poker, const std::vector<FacebookFriend>& nonPoker) {
            // at(0) throws on an empty list, so a dispatch that lost its friends fails clearly
            // instead of reading past the end.
            got.push_back("friends " + poker.at(0).name + ":" + poker.at(0).id + "|" + nonPoker.at(0).name +
                          ":" + nonPoker.at(0).id);
        });
    scope += login.nextViewSignal.add([&](const ScreenClass& screen) { got.push_back("next " + screen); });

    game.sendRoomSelectedSignal("Marla", "Grand Hall", 2500);
    game.sendAnteSuccessResponse(50, 10, "d1,c12,h13");
    game.sendPlaySuccessResponse({"s2,s3,s4", "true"}, {"50", "50", "0", "5"});
    game.sendAccessoryPurchaseSignal("lamp", 300.5);
    game.startAnteTime(1, 10);
    proxy.admMsg(7, "Notice", "Tables close soon");
    proxy.sideShowInitiatedMessage(4, 5, "side");
    // Takes no argument, yet the listener receives an amount: the 15 expected below as "buyIn 15"
    // is supplied by the hub.
    proxy.buyinamount();
    login.onUsedProductSignal(1, 2, 3);
    // The two lists have the same type, so different names and ids are needed to show that they
    // are not exchanged on the way.
    login.onFacebookFriendsReceivedSignal({{"Ann", "101"}}, {{"Bob", "202"}});
    login.nextView("LobbyScreen");

    // One line per dispatch, in the order of the calls above. A missing entry, a doubled one or
    // one that was delivered later would break the comparison, which also proves that listeners
    // run inside the dispatch call.
    EXPECT_EQ(got, (std::vector<std::string>{
                       "room Marla|Grand Hall|2500",
                       "ante 50|10|d1,c12,h13",
                       "play s2,s3,s4,true|50,50,0,5",
                       "accessory lamp|300.5",
                       "anteTimer 1|10",
                       "adm 7|Notice|Tables close soon",
                       "side 4|5|side",
                       "buyIn 15",
                       "used 1|2|3",
                       "friends Ann:101|Bob:202",
                       "next LobbyScreen",
                   }));
}

TEST(SignalHubs, ObjectValuesReachTheListenerUnchanged) {
    auto& proxy = GameProxySignals::getInstance();
    auto& login = ProxySignals::getInstance();
    rt::ScopedConnections scope;
    // Keeps the address of what the listener was given. It may be used only while the invitation
    // below is alive, which holds until the end of the test.
    const Invitation* seenInvitation = nullptr;
    std::shared_ptr<UserInfo> seenUser;
    scope += proxy.sfsInvitationSignal.add([&](const Invitation& i) { seenInvitation = &i; });
    scope += login.fbLoginSuccess.add([&](const std::shared_ptr<UserInfo>& u) { seenUser = u; });

    Invitation invitation{42};
    auto user = std::make_shared<UserInfo>("ext", 5, "Ann");
    proxy.sfsinvitation(invitation);
    login.onFbLoginSuccess(user);
    // Equal addresses show that the very object was passed by reference; a copy with the same 42
    // inside would fail.
    EXPECT_EQ(seenInvitation, &invitation);
    // Shared pointers compare by address, so this too asks for the same object and not for an
    // equal user.
    EXPECT_EQ(seenUser, user);
}

// Stands in for a table screen with member functions as listeners. The hub knows a listener by the
// pair of object and method, which is what makes removal and the check for duplicates possible; a
// lambda has no such identity to look up.
struct TableListener {
    NewGameProxySignals& hub = NewGameProxySignals::getInstance();
    std::vector<std::string> calls;

    void onRoom(const std::string& dealer, const std::string&, double) { calls.push_back(dealer); }
    // Once per hand: it removes itself and the next hand adds it again.
    void onAnte(int32_t ante, int32_t, const std::string&) {
        calls.push_back("ante " + std::to_string(ante));
        // Runs while the hub is still going through its listeners, so the signal has to cope with
        // its list changing in the middle of a dispatch.
        hub.anteResponseSuccess.remove(this, &TableListener::onAnte);
    }
};

TEST(SignalHubs, ListenerAddedTwiceRunsOncePerDispatch) {
    TableListener table;
    // Comes after table so that the connections are gone before the object they call.
    rt::ScopedConnections scope;
    scope += table.hub.roomSelectedSignal.add(&table, &TableListener::onRoom);
    scope += table.hub.roomSelectedSignal.add(&table, &TableListener::onRoom);
    // The second add of the same object and method did not make a second registration. The count
    // also relies on no other test having left a listener on this shared hub.
    EXPECT_EQ(table.hub.roomSelectedSignal.numListeners(), 1u);

    table.hub.sendRoomSelectedSignal("Don", "Tazmere's Lair", 100);
    EXPECT_EQ(table.calls, (std::vector<std::string>{"Don"}));
}

TEST(SignalHubs, OneShotListenerMissesLaterDispatchesUntilAddedAgain) {
    TableListener table;
    std::vector<std::string> others;
    rt::ScopedConnections scope;
    scope += table.hub.anteResponseSuccess.add(&table, &TableListener::onAnte);
    // Registered after the one-shot listener: still called by the dispatch in which it removes itself.
    scope += table.hub.anteResponseSuccess.add(
        [&](int32_t ante, int32_t, const std::string&) { others.push_back(std::to_string(ante)); });

    table.hub.sendAnteSuccessResponse(100, 0, "d1,d2,d3");
    table.hub.sendAnteSuccessResponse(200, 0, "d1,d2,d3");
    // The dispatch with 100 reached the listener and removed it, so the one with 200 went past it.
    // The lambda below heard both.
    EXPECT_EQ(table.calls, (std::vector<std::string>{"ante 100"}));
    EXPECT_EQ(others, (std::vector<std::string>{"100", "200"}));

    // The earlier connection in scope belongs to a registration that is already gone; adding again
    // has to make a live one despite it.
    scope += table.hub.anteResponseSuccess.add(&table, &TableListener::onAnte);  // the next hand
    table.hub.sendAnteSuccessResponse(300, 0, "d1,d2,d3");
    EXPECT_EQ(table.calls, (std::vector<std::string>{"ante 100", "ante 300"}));
}

TEST(SignalHubs, DispatchWithoutListenersDoesNothing) {
    auto& proxy = GameProxySignals::getInstance();
    auto& login = ProxySignals::getInstance();
    // The counts are checked first because the hubs are shared by the whole program run: with a
    // leftover listener the silence tested below would mean nothing.
    EXPECT_EQ(proxy.roomJoinSiganl.numListeners(), 0u);
    EXPECT_EQ(proxy.timerStoppedSignal.numListeners(), 0u);
    EXPECT_EQ(login.inAppPurchaseReadySignal.numListeners(), 0u);

    // Opened just before the dispatches, so that a complaint about missing listeners would be
    // caught as a trace line.
    rt::TraceCapture capture;
    proxy.roomJoined();
    proxy.timerStopped();
    login.onInAppPurchaseReadySignal({});
    EXPECT_TRUE(capture.lines().empty());
}

}  // namespace
