#pragma once
// The events of the social-network service. Which fields are filled depends on the type: graph events
// carry the path (and, for answers, the raw text and, for profile and friends answers, the people);
// dialog events carry the dialog type (and, when finished, its result data); failures carry an error.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Event.h"
#include "device/SocialPerson.h"

namespace rt {

class SocialEvent : public Event {
public:
    static constexpr const char* LOGGED_IN = "loggedIn";
    static constexpr const char* LOGGED_OUT = "loggedOut";
    static constexpr const char* LOGIN_CANCELLED = "loginCancelled";
    static constexpr const char* LOGIN_FAILED = "loginFailed";
    static constexpr const char* DIALOG_FINISHED = "dialogFinished";
    static constexpr const char* DIALOG_CANCELLED = "dialogCancelled";
    static constexpr const char* DIALOG_FAILED = "dialogFailed";
    static constexpr const char* GRAPH_RESPONSE = "graphResponse";
    static constexpr const char* GRAPH_FAILED = "graphRequestFailed";
    static constexpr const char* SHARE_SHARED = "shareShared";
    static constexpr const char* SHARE_CANCELLED = "shareCancelled";
    static constexpr const char* SHARE_FINISHED = "shareFinished";
    static constexpr const char* MAIL_SENT = "mailSent";
    static constexpr const char* MAIL_SAVED = "mailSaved";
    static constexpr const char* MAIL_CANCELLED = "mailCancelled";
    static constexpr const char* MAIL_FAILED = "mailFailed";
    static constexpr const char* TWEET_FINISHED = "tweetFinished";
    static constexpr const char* TWEET_CANCELLED = "tweetCancelled";

    explicit SocialEvent(std::string type) : Event(std::move(type)) {}

    std::string graphPath;
    std::string rawAnswer;
    std::optional<std::vector<SocialPerson>> people;
    std::string dialogType;
    // Key and value pairs in the order the dialog gave them; an invite gives the invited ids.
    std::vector<std::pair<std::string, std::string>> resultData;
    std::string error;
};

}  // namespace rt
