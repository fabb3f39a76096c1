#pragma once
// The one log line written per request. Only query variables that carry no personal data show their
// values (ids, amounts, versions); the others (names, mail addresses, birthdays, external and device
// ids) show as "name=*". A path that is not a route of the service is not written at all, nor is the
// social id inside a picture path.
#include <httplib.h>

#include <set>
#include <string>

namespace hcserver {

class RequestLog {
public:
    explicit RequestLog(std::set<std::string> routes) : _routes(std::move(routes)) {}

    std::string line(const httplib::Request& request, const httplib::Response& response) const;
    std::string routeName(const std::string& path) const;

private:
    std::set<std::string> _routes;
};

}  // namespace hcserver
