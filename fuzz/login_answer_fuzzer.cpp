// The service's login answer as both login roads read it: the success rule, the player it names,
// the token it carries, and the cut of a first name to the length the social login sends.
#include <cstddef>
#include <cstdint>
#include <string>

#include "models/UserInfo.h"
#include "models/localstorage/RecordJson.h"
#include "net/Json.h"
#include "support/FuzzHarness.h"
#include "support/Utf8Check.h"
#include "viral/LoginAnswer.h"

namespace {

// UTF-16 units of well-formed UTF-8: one per character, two for one outside the basic plane.
size_t utf16Units(const std::string& text) {
    size_t units = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) == 0x80) continue;
        units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Harness::get();
    const std::string_view text = fuzz::asText(data, size);

    const std::string cut = LoginAnswer::cutFirstName(text);
    FUZZ_EXPECT(fuzz::isWellFormedUtf8(cut));
    FUZZ_EXPECT(utf16Units(cut) <= LoginAnswer::FIRST_NAME_UNITS);

    const auto answer = rt::parseJson(text);
    if (!answer) return 0;
    const bool success = LoginAnswer::isSuccess(*answer);
    if (success) FUZZ_EXPECT(LoginAnswer::status(*answer) == "ok");
    for (bool decodeExternalId : {false, true}) {
        const auto user = LoginAnswer::toUserInfo(*answer, decodeExternalId);
        if (!user) continue;
        if (success) FUZZ_EXPECT(user->userID > 0);
        applyLoginToken(*answer, *user);
    }
    return 0;
}
