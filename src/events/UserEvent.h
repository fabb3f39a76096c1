#pragma once
// An event about the signed-in player's account.
#include <any>
#include <string>

#include "core/Event.h"

class UserEvent : public rt::Event {
public:
    static inline const std::string USER_ACCOUNT_UPDATED = "useraccountupdated";
    static inline const std::string DESTIONATION_SELECTION = "destionationSelection";

    explicit UserEvent(std::string type, std::any info = {}, bool bubbles = false);

    // For USER_ACCOUNT_UPDATED: a std::map<std::string, std::string> whose "type" names what changed,
    // "chips" or "gold".
    std::any Info;
};
