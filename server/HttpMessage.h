#pragma once
// One request as the service sees it, whichever HTTP server carried it, and the answer to it. The
// target stays raw (path and query exactly as sent) so that the service reads its variables itself:
// HTTP libraries merge or drop repeated pairs, and a repeated variable must be seen to be refused.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hcserver {

struct ServiceRequest {
    std::string method;  // as sent: "GET", "HEAD", ...
    std::string target;  // "/path?query", undecoded
};

struct ServiceReply {
    int status = 200;
    std::string contentType;
    std::string body;
    // Instead of body: bytes kept elsewhere (a cached picture), sent as they are without a copy.
    std::shared_ptr<const std::string> sharedBody;
    std::vector<std::pair<std::string, std::string>> headers;  // besides the content type and length
};

// The decoded variables of a query string, in the order sent, repeats kept.
using QueryVariables = std::vector<std::pair<std::string, std::string>>;

// Splits a target into its path and its query (without the '?').
std::pair<std::string, std::string> splitTarget(const std::string& target);
// Decodes "%XX" (either case) and, in a query, '+' as a blank. A '%' not followed by two hex digits
// stays as it is: the value is then judged by the check of its variable.
std::string percentDecode(const std::string& text, bool plusIsBlank);
// name=value pairs split on '&'; an empty pair is skipped, a pair without '=' has an empty value.
QueryVariables parseQuery(const std::string& query);

}  // namespace hcserver
