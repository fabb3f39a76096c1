#pragma once
// The one log line written per request. Only query variables that carry no personal data show their
// values (ids, amounts, versions), and only values the service accepted: a refused value may be
// anything a client sent, a mail address included, so it shows as "name=*" like the variables that
// carry personal data or proofs (names, mail addresses, birthdays, external and device ids, tokens,
// guest secrets and access tokens). A path that
// is not a route of the service is not written at all, nor is the social id inside a picture path.
#include <set>
#include <string>

#include "server/HttpMessage.h"

namespace hcserver {

class RequestLog {
public:
    // route: the path as the log names it ("/{id}/picture", "(unknown path)", ...). accepted: the
    // variables whose values passed their check. answerStatus: the JSON status, or empty.
    static std::string line(const std::string& method, const std::string& route, const QueryVariables& vars,
                            const std::set<std::string>& accepted, int httpStatus,
                            const std::string& answerStatus);
};

}  // namespace hcserver
