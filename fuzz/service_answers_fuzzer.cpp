// The answers of the game web service to every request of its three clients (table, free chips,
// logins and push registration), delivered through the fake transport with any status, or as a
// transport or TLS failure: each request ends in one outcome, the caller's callback hears a
// successful answer exactly as it came, and answers of the older table requests that carry
// "status":"ok" reach the server-message dispatcher.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "app/ConfigSettings.h"
#include "net/HttpRequest.h"
#include "services/FreeChipsService.h"
#include "services/WebServiceInterface.h"
#include "signals/GameServerProxy.h"
#include "support/FuzzHarness.h"

namespace {

// Picks one request and one outcome from the fuzz input, sends the request, plays the outcome back
// and checks who heard it. requests() wraps the service calls in closures of one shape, so the
// entry point can choose by index and hand over the same two callbacks. Those callbacks and the
// dispatcher hook write into one static Heard, cleared at the start of an input and checked after
// the loop has run. The checks depend on a sender's position in the list as well as on the status.
struct Heard {
    // Counts rather than flags, so a callback that runs twice shows as 2 and breaks the
    // at-most-one check.
    int completes = 0, failures = 0, dispatched = 0;
    std::string data;
};

using Send = std::function<void(ServiceCallback complete, ServiceCallback failure)>;

// The order is part of the contract: positions 5 to 7 and the last one ignore both callbacks, and
// the entry point tests for those positions by number. The closures outlive this call, so login is
// captured by copy, while the references name the singletons themselves.
std::vector<Send> requests() {
    auto& table = GameServerProxy::getInstance();
    auto& chips = FreeChipsService::getInstance();
    auto& web = WebServiceInterface::getInstance();
    const std::string login = "http://127.0.0.1:9/auth/login";
    return {
        [&](ServiceCallback c, ServiceCallback) { table.startNewGameService(c); },
        [&](ServiceCallback c, ServiceCallback) { table.anteRoundService("100", "%32%30", c); },
        [&](ServiceCallback c, ServiceCallback) { table.playRoundService("1", c); },
        [&](ServiceCallback c, ServiceCallback) { table.accessoryPurchaseService("cigar", 250, c); },
        [&](ServiceCallback c, ServiceCallback) { table.buyChipsService("chips_1", "20000", "GPA.1", c); },
        [&](ServiceCallback, ServiceCallback) { table.callStartGameService("7"); },
        [&](ServiceCallback, ServiceCallback) { table.callSubmitAntePPvaluesService("7", "g", "100", "0"); },
        [&](ServiceCallback, ServiceCallback) { table.callSubmitPlayValuesService("7", "g", "1", "1", "0"); },
        [&](ServiceCallback c, ServiceCallback) { chips.likeUsService(c); },
        [&](ServiceCallback c, ServiceCallback) { chips.downloadMVService(c); },
        [&](ServiceCallback c, ServiceCallback) { chips.inviteFaceBookFriendsService(c); },
        [&](ServiceCallback c, ServiceCallback) { chips.downloadBTService(c); },
        [&](ServiceCallback c, ServiceCallback) { chips.refilChipsService(c); },
        [&, login](ServiceCallback c, ServiceCallback f) {
            web.getLoginExternalService(login, "a%40b.c", std::string(64, 'a'), c, true, f);
        },
        [&, login](ServiceCallback c, ServiceCallback f) {
            web.getLoginExternalServiceForFb(
                login, FbDetails{"fb1", "Ann", "a@b.c", "01/02/1990", "female", "token"}, c, f);
        },
        [&](ServiceCallback c, ServiceCallback) {
            web.getConfigExternalService("http://127.0.0.1:9/config", "2.1.3", c);
        },
        [&](ServiceCallback, ServiceCallback) {
            web.updatePushDeviceId("http://127.0.0.1:9/push", "device", 7);
        },
    };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& harness = fuzz::Harness::get();
    harness.beginInput();
    // Built on the first input only, with the host set before any request can be sent.
    static const std::vector<Send> sends = [] {
        ConfigSettings::getInstance().setValue(ConfigSettings::GAME_SERVICE_HOST, "127.0.0.1:9");
        return requests();
    }();
    // Static because the hook set below stays installed after this function returns; the reset
    // keeps one input's counts out of the next.
    static Heard heard;
    heard = Heard{};
    GameServerProxy::getInstance().setServerMessageInvoker([](const std::string&, const rt::Json& answer) {
        ++heard.dispatched;
        FUZZ_EXPECT(rt::jsonTextOr(answer, "status") == "ok");
    });

    FuzzedDataProvider input(data, size);
    // The provider takes numbers from the end of the data: with 17 senders, a last byte of 18
    // gives 18 % 17 = 1, the ante round. Empty input gives sender 0, status 200 and an empty body.
    size_t which = input.ConsumeIntegralInRange<size_t>(0, sends.size() - 1);
    static const int kStatuses[] = {200, 201, 204, 301, 400, 404, 500, 503, 0, -1};
    int status = input.PickValueInArray(kStatuses);
    std::vector<std::uint8_t> body = input.ConsumeRemainingBytes<std::uint8_t>();

    auto owner = std::make_shared<int>(0);
    ServiceCallback complete(owner, [](rt::Event& event) {
        ++heard.completes;
        if (const auto* request = rt::HttpRequest::from(event)) heard.data = request->data();
    });
    ServiceCallback failure(owner, [](rt::Event&) { ++heard.failures; });
    auto& http = harness.http();
    sends[which](complete, failure);
    FUZZ_EXPECT(http.size() == 1 && heard.completes == 0);

    // A 301 counts as success here; the markers 0 and -1 fall below 200 and so count as failures.
    bool success = status >= 200 && status < 400;
    if (status == 0) {
        http.failIO(0);
    } else if (status == -1) {
        http.failSecurity(0);
    } else {
        http.respondBytes(0, body, status);
    }
    harness.frames(2);
    // The older table requests and the push registration answer no caller.
    bool answersCaller = (which < 5 || which > 7) && which != sends.size() - 1;
    if (success && answersCaller) FUZZ_EXPECT(heard.completes == 1);
    if (!answersCaller) FUZZ_EXPECT(heard.completes == 0);
    // Failures are only bounded, since just the two login senders pass the failure callback on.
    FUZZ_EXPECT(heard.completes <= 1 && heard.failures <= 1 && heard.dispatched <= 1);
    if (success && heard.completes == 1) FUZZ_EXPECT(heard.data == std::string(body.begin(), body.end()));
    if (!success) FUZZ_EXPECT(heard.dispatched == 0);
    return 0;
}
