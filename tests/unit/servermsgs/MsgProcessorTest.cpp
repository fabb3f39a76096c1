// The match service's messages reach their handlers and the hubs' signals through the registry.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "controls/poker/servermsgs/handlers/GameEntryHandler.h"
#include "controls/poker/servermsgs/handlers/LobbyHandler.h"
#include "controls/poker/servermsgs/handlers/MatchPlayHandler.h"
#include "controls/poker/servermsgs/handlers/MsgProcessor.h"
#include "core/Signal.h"
#include "net/Json.h"
#include "signals/GameProxySignals.h"
#include "signals/ProxySignals.h"

namespace {

// The comma depends on out already holding text, so an empty first part would lose its separator.
// The recorder's string values always carry their quotes, which keeps admMsg(0,'','') intact.
std::string join(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : ",") + p;
    return out;
}

// Records every hub signal the handlers send, as "signal(values)".
class HubRecorder {
public:
    // The hubs are process-wide singletons, so the recorder hears signals from any sender while it
    // is connected. The label given to watch is what the tests compare, and it need not match the
    // member's name: removecountDownSignal is recorded as removeCountDownTimer.
    HubRecorder() {
        auto& g = GameProxySignals::getInstance();
        auto& p = ProxySignals::getInstance();
        watch(g.admMsgSignal, "admMsg");
        watch(g.roomJoinSiganl, "roomJoined");
        watch(g.buyinfailureSignal, "buyinfailure");
        watch(g.userexitroomSignal, "userexitroom");
        watch(g.countDownTimerSignal, "countdownTimerStart");
        watch(g.matchoverSignal, "matchover");
        watch(g.toLobbyOnGameExitSignal, "toLobbyOnGameExit");
        watch(g.tcpAnteSignal, "tcpAnte");
        watch(g.shuffleanddealSignal, "shuffleanddeal");
        watch(g.removecountDownSignal, "removeCountDownTimer");
        watch(g.roundendedSignal, "roundended");
        watch(g.cardstrengthSignal, "cardstrength");
        watch(g.buypowerupSignal, "buypowerup");
        watch(g.sideShowInitiatedSignal, "sideShowInitiatedMessage");
        watch(g.sideShowRejectedSignal, "sideshowRejected");
        watch(g.reentrySignal, "reentry");
        watch(g.publicMsgReceived, "onPublicChatReceived");
        watch(g.notifyTcpPlaySignal, "notifyForPlay");
        watch(g.playRecievedSignal, "playRecieved");
        watch(g.dealerQualifiedSignal, "dealerQualified");
        watch(g.dealerNotQualifiedSignal, "dealerNotQualified");
        watch(g.matchsettlementSignal, "matchsettlement");
        // The invitation's content is a std::any, which text() cannot print, so this signal gets a
        // slot of its own. The pointer form of any_cast returns null for empty content or another
        // type instead of throwing, and that is recorded as "none".
        _connections += g.sfsInvitationSignal.add([this](const Invitation& i) {
            const auto* json = std::any_cast<rt::Json>(&i.content);
            calls.push_back("sfsinvitation(" + (json ? json->dump() : std::string("none")) + ")");
        });
        watch(p.usedProductSignal, "onUsedProductSignal");
        watch(p.notificationReceivedSignal, "onNotification");
    }

    std::vector<std::string> calls;

private:
    // Numbers are written bare and strings in single quotes, so a 7 sent as text would show as '7'
    // and fail the comparison.
    static std::string text(int32_t v) { return std::to_string(v); }
    static std::string text(const std::string& v) { return "'" + v + "'"; }

    // Deduces the argument types from the signal and turns each value into text, so one template
    // serves signals of any arity. The name is captured by copy because the slot outlives this
    // call. A signal without arguments gives an empty list and is recorded as, for example,
    // "roomJoined()".
    template <class... Args>
    void watch(rt::Signal<Args...>& signal, std::string name) {
        _connections += signal.add(
            [this, name](Args... values) { calls.push_back(name + "(" + join({text(values)...}) + ")"); });
    }

    // The slots capture this, so they must not outlive the recorder. Being declared after calls,
    // the connections are destroyed before the vector that the slots write to.
    rt::ScopedConnections _connections;
};

// The parse result is dereferenced at once, so callers must pass well-formed JSON. The root may be
// something other than an object, as the "[1,2]" case below uses.
ServerMessage message(const char* json) {
    return ServerMessage(*rt::parseJson(json));
}

struct Case {
    const char* name;
    const char* params;
    const char* expected;  // the one signal sent, or "" for none
};

TEST(MsgProcessor, EveryMessageReachesItsHubSignalWithTheValuesItCarries) {
    // A signal may carry fewer fields than its message, or carry them in another order:
    // cardstrength drops the seat, playrecieved passes on just the player id, and productused
    // sends player, seat and sku although the JSON begins with the seat.
    const Case cases[] = {
        {"admmsg", R"({"playerid":7,"title":"Hi","message":"Be nice"})", "admMsg(7,'Hi','Be nice')"},
        {"pelko", "{}", ""},
        {"roomjoinsuccess", "{}", "roomJoined()"},
        {"buyinerror", "{}", "buyinfailure()"},
        {"userexitroom", "{}", "userexitroom()"},
        {"countdown", R"({"CountdownState":2,"Tick":9})", "countdownTimerStart(2,9)"},
        {"matchover", "{}", "matchover()"},
        {"tolobbyongameexit", "{}", "toLobbyOnGameExit()"},
        {"RoomCreationFailed", "{}", ""},
        {"roomlost", "{}", ""},
        {"publicMessageReceived", "{}", ""},
        {"tcpante", R"({"ante":100,"timer":10})", "tcpAnte(100,10)"},
        {"shuffleanddeal", "{}", "shuffleanddeal()"},
        {"stopcountdown", "{}", "removeCountDownTimer()"},
        {"matchstarted", R"({"seatId":1,"timeout":5})", ""},
        {"anterecieved", R"({"ante":5})", ""},
        {"roundended", R"({"potvalue":450})", "roundended(450)"},
        {"cardstrength", R"({"playerid":3,"seatid":4,"cardstrength":6})", "cardstrength(3,6)"},
        {"buypowerup", R"({"productid":12})", "buypowerup(12)"},
        {"sideshowinitiated", R"({"InviterSeatID":1,"InviteeSeatID":2,"InviteType":"ask","betamount":50})",
         "sideShowInitiatedMessage(1,2,'ask')"},
        {"sideshowrejected", R"({"invitor":1,"Loser":2})", "sideshowRejected(1,2)"},
        {"sideshowresults", R"({"Winner":{"WinnerSeatID":1},"Loser":{"LoserSeatID":2}})", ""},
        {"sfsinvitation", R"({"invitation":{"room":"r1"}})", R"(sfsinvitation({"room":"r1"}))"},
        {"matchresults", R"({"timer":5})", ""},
        {"reentry", R"({"playerid":8})", "reentry(8)"},
        {"publicchat", R"({"Name":"Ann","Message":"gl"})", "onPublicChatReceived('Ann','gl')"},
        {"tcpplay", R"({"timer":10})", "notifyForPlay(10)"},
        {"playrecieved", R"({"bet":20,"playerid":5,"seatid":1,"wallet":900})", "playRecieved(5)"},
        {"dealerqualified", R"({"cardstrength":3})", "dealerQualified(3)"},
        {"dealernotqualified", "{}", "dealerNotQualified()"},
        {"tcpcards", "{}", ""},
        {"productused", R"({"seatid":2,"skuid":44,"playerid":77})", "onUsedProductSignal(77,2,44)"},
        {"onnotification", "{}", "onNotification()"},
        {"UserInfo", "{}", ""},
        {"attrewardupdated", "{}", ""},
    };
    auto& processor = MsgProcessor::getInstance();
    for (const auto& c : cases) {
        // A recorder for each case keeps the calls of one message apart from those of the next.
        HubRecorder hubs;
        // The result is 0 here and also for an unknown name further down, so it does not show
        // whether a handler ran. The recorded calls do.
        EXPECT_EQ(processor.invoke(c.name, message(c.params)), 0) << c.name;
        std::vector<std::string> expected;
        // An empty string leaves the expected list empty, so a message that should send nothing
        // fails if it sends anything.
        if (*c.expected) expected.emplace_back(c.expected);
        EXPECT_EQ(hubs.calls, expected) << c.name;
    }
}

TEST(MsgProcessor, TheRegistryHoldsFortyFourNamesAndALaterHandlerWins) {
    auto& processor = MsgProcessor::getInstance();
    // This counts distinct names, so adding or removing a registered name means changing the
    // number here.
    EXPECT_EQ(processor.numRegistered(), 44u);
    // The casts check which handler class finally owns a name, which matters when more than one
    // handler registers it.
    EXPECT_NE(dynamic_cast<const LobbyHandler*>(processor.handlerFor("admmsg")), nullptr);
    EXPECT_NE(dynamic_cast<const LobbyHandler*>(processor.handlerFor("pelko")), nullptr);
    EXPECT_NE(dynamic_cast<const MatchPlayHandler*>(processor.handlerFor("matchresults")), nullptr);
    EXPECT_NE(dynamic_cast<const GameEntryHandler*>(processor.handlerFor("roomlost")), nullptr);
    // Names are matched exactly.
    EXPECT_FALSE(processor.isRegistered("AdmMsg"));
    EXPECT_FALSE(processor.isRegistered("processPiggyBack"));
}

TEST(MsgProcessor, AnUnknownNameChangesNothing) {
    HubRecorder hubs;
    EXPECT_EQ(MsgProcessor::getInstance().invoke("nosuchmessage", message(R"({"playerid":1})")), 0);
    EXPECT_EQ(MsgProcessor::getInstance().invoke(""), 0);
    EXPECT_TRUE(hubs.calls.empty());
}

// The handlers still run and still send their signals, with defaults in place of unusable fields.
// Nothing is converted: 1.5 becomes 0 rather than 1, and the number 5 as a title becomes an empty
// string. An array root has no named fields, so publicchat sends two empty strings.
TEST(MsgProcessor, MissingOrIllTypedFieldsReadAsZeroOrEmpty) {
    auto& processor = MsgProcessor::getInstance();
    HubRecorder hubs;
    processor.invoke("admmsg");
    processor.invoke("admmsg", message(R"({"playerid":"x","title":5,"message":null})"));
    processor.invoke("countdown", message(R"({"CountdownState":[1],"Tick":{"a":1}})"));
    processor.invoke("sideshowinitiated", message(R"({"InviterSeatID":1.5,"InviteType":true})"));
    processor.invoke("sfsinvitation");
    processor.invoke("publicchat", message("[1,2]"));
    EXPECT_EQ(hubs.calls,
              (std::vector<std::string>{"admMsg(0,'','')", "admMsg(0,'','')", "countdownTimerStart(0,0)",
                                        "sideShowInitiatedMessage(0,0,'')", "sfsinvitation(none)",
                                        "onPublicChatReceived('','')"}));
}

TEST(MsgProcessor, LongValuesArePassedOnAs32BitIntegers) {
    HubRecorder hubs;
    // 4294967301 is 2^32 + 5, so keeping the low 32 bits leaves 5.
    MsgProcessor::getInstance().invoke("reentry", message(R"({"playerid":4294967301})"));
    EXPECT_EQ(hubs.calls, (std::vector<std::string>{"reentry(5)"}));
}

TEST(MsgProcessor, ConstructingItOutsideGetInstanceFails) {
    try {
        // The null argument stands where getInstance() passes its own, and the constructor answers
        // with std::logic_error. FAIL() is reached only if nothing was thrown.
        MsgProcessor other(nullptr);
        FAIL() << "constructed";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(),
                     "Cannot create instance of MsgProcessor singleton class, use getInstance() instead");
    }
}

}  // namespace
