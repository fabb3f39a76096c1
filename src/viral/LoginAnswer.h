#pragma once
// What both login roads (the social network and the guest) do with the service's login answer: decode
// it, tell success from failure, turn it into the signed-in player and remember that player.
//
// A login succeeds only on a status of exactly "ok" with a user id above 0: a status that merely
// contains "ok" ("token_error") or an account-less answer would otherwise store a player with id 0,
// whom every later request would name.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/Json.h"

namespace rt {
class Event;
}
class LoginAttempt;
class UserInfo;

class LoginAnswer {
public:
    // The longest first name the social login sends, in UTF-16 units.
    static constexpr size_t FIRST_NAME_UNITS = 10;

    LoginAnswer() = delete;

    // The answer of a "complete" event as a JSON object; nullopt when it has no data or is not an
    // object.
    static std::optional<rt::Json> decode(const rt::Event& complete);
    // The answer of a running attempt; nullopt when the attempt has ended, or (failing it) when the
    // answer cannot be decoded.
    static std::optional<rt::Json> decodeFor(LoginAttempt& attempt, const rt::Event& complete);
    // The answer's status as text; empty when there is none.
    static std::string status(const rt::Json& answer);
    static bool isSuccess(const rt::Json& answer);

    // The player the answer names. Whole numbers that are missing or not numbers read 0, texts that are
    // missing read empty; decodeExternalId percent-decodes "extid" once.
    static std::shared_ptr<UserInfo> toUserInfo(const rt::Json& answer, bool decodeExternalId = false);

    // Counts the login in the stored profile and records the player's external id there (and, for a
    // guest, guestId as the guest's own id), copies the count into the player, stores the player and
    // makes them the signed-in player.
    static void remember(const std::shared_ptr<UserInfo>& user, const std::optional<std::string>& guestId);

    // At most maxUnits UTF-16 units of a UTF-8 text, cut between characters: a character outside the
    // basic plane counts two units and is left out whole rather than split. Ill-formed bytes are dropped.
    static std::string cutFirstName(std::string_view name, size_t maxUnits = FIRST_NAME_UNITS);
};
