// Values marked for decoding are percent-decoded once before they are sent; the others go as given.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ClientFixture.h"
#include "app/Constants.h"
#include "services/FbDetails.h"
#include "services/WebServiceInterface.h"

namespace clienttest {
namespace {

// One request and one variable to look up in it: send makes the service call with the callback it
// is given, and expected is the variable's value as the HTTP client received it.
struct DecodeCase {
    std::string name;
    std::function<void(ServiceCallback)> send;
    std::string variable;
    std::string expected;
};

using PercentDecoding = ClientFixture;

TEST_F(PercentDecoding, MarkedValuesAreDecodedOnceAndTheOthersSentAsGiven) {
    auto& proxy = GameServerProxy::getInstance();
    auto& web = WebServiceInterface::getInstance();
    const std::vector<DecodeCase> cases = {
        // Decoded once: "%2541" becomes "%41", not "A".
        {"ante gameid",
         [&](ServiceCallback cb) {
             // Goes through the shared proxy, because the game id is taken from there and not from
             // the call's arguments.
             proxy.setGameId("g%2541");
             proxy.anteRoundService("1", "0", cb);
         },
         "gameid", "g%41"},
        {"ante ante", [&](ServiceCallback cb) { proxy.anteRoundService("2%30%30", "0", cb); }, "ante", "200"},
        {"ante pp", [&](ServiceCallback cb) { proxy.anteRoundService("200", "%35%30", cb); }, "pp", "50"},
        {"play gameid",
         [&](ServiceCallback cb) {
             // %20 is a space, so the id is sent as "7 7".
             proxy.setGameId("7%207");
             proxy.playRoundService("1", cb);
         },
         "gameid", "7 7"},
        {"play play", [&](ServiceCallback cb) { proxy.playRoundService("%31", cb); }, "play", "1"},
        {"guest externalid",
         [&](ServiceCallback cb) {
             // %40 is the at sign. The case after this one uses the non-standard %uXXXX form:
             // %u00e9 is U+00E9, which is the two bytes C3 A9 in UTF-8.
             web.getLoginExternalService("https://l.test/", "ada%40example.com", "", cb);
         },
         "externalid", "ada@example.com"},
        {"guest externalid %u",
         [&](ServiceCallback cb) { web.getLoginExternalService("https://l.test/", "%u00e9", "", cb); },
         "externalid", "\xC3\xA9"},
        // Sent as they are.
        {"ante uid",
         [&](ServiceCallback cb) {
             // %32 is the digit 2, so decoding by mistake would show up as 42.
             proxy.setUserId("4%32");
             proxy.anteRoundService("1", "0", cb);
         },
         "uid", "4%32"},
        {"accessory item", [&](ServiceCallback cb) { proxy.accessoryPurchaseService("hat%20one", 10, cb); },
         "item", "hat%20one"},
        {"buychips transid", [&](ServiceCallback cb) { proxy.buyChipsService("p", "1", "GPA%2E1", cb); },
         "transid", "GPA%2E1"},
        {"facebook externalid",
         [&](ServiceCallback cb) {
             // Same variable as in the guest cases, but this call leaves it alone; decoded it
             // would read "10 00".
             web.getLoginExternalServiceForFb("https://l.test/",
                                              FbDetails{"10%2000", "A", "a@b.c", "", "male"}, cb);
         },
         "externalid", "10%2000"},
    };
    for (const auto& c : cases) {
        // Some cases overwrite these ids in the singleton, so both are reset before each case to
        // keep the order of cases irrelevant.
        proxy.setUserId("42");
        proxy.setGameId("777");
        c.send(recorder(owner, heard));
        // Looks at the request as sent; no answer is delivered, so the callback's record plays no
        // part.
        EXPECT_EQ(http.last().variable(c.variable), c.expected) << c.name;
    }
}

// A percent sign with nothing after it and one followed by non-hex letters both leave the value as
// it was, with no error and nothing dropped.
TEST_F(PercentDecoding, AMalformedSequenceIsSentUnchanged) {
    GameServerProxy::getInstance().anteRoundService("100%", "%zz", recorder(owner, heard));
    EXPECT_EQ(http.last().variable("ante"), "100%");
    EXPECT_EQ(http.last().variable("pp"), "%zz");
}

}  // namespace
}  // namespace clienttest
