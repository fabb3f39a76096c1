#pragma once
// The stored form of the device records: JSON objects whose members carry the records' field names.
// Decoding is forgiving because the items outlive the code that wrote them: a member that is missing,
// or of a kind that cannot stand for the field, leaves the field at its constructor default; numbers
// written as numeric text and booleans written as 0/1 are taken (the lenient getters of net/Json.h).
#include "models/UserInfo.h"
#include "models/localstorage/FreeChipsSettings.h"
#include "models/localstorage/LocalUserProfile.h"
#include "models/localstorage/UserSettings.h"
#include "net/Json.h"

rt::Json toJson(const LocalUserProfile& profile);
rt::Json toJson(const UserSettings& settings);
rt::Json toJson(const FreeChipsSettings& flags);
// Every field of the record that can be set (not the external id, the notifications or the pictures).
rt::Json toJson(const UserInfo& user);

// Each rebuilds the record through its constructor from a JSON object (any other value gives the
// defaults).
LocalUserProfile profileFromJson(const rt::Json& object);
// minBuyIn is not rebuilt: the constructor has no argument for it, so it reads back as 0.
UserSettings settingsFromJson(const rt::Json& object);
FreeChipsSettings freeChipsFromJson(const rt::Json& object);
// Only the user id, first name, chips, gold, gender, daily-bonus fields, challenge level, device id
// and login token come back; the external id is empty, power-ups are 0 and the rest keep the constructor's values.
// The login token comes back too.
UserInfo userInfoFromJson(const rt::Json& object);

// Copies the `token` of a login answer onto the player built from that answer; an answer without a
// text token leaves the player without one.
void applyLoginToken(const rt::Json& loginAnswer, UserInfo& user);
