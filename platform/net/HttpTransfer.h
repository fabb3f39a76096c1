#pragma once
// One GET as a transport receives it: the full URL to fetch, and the parts it was built from (which
// the fake client records for tests).
#include <string>

#include "net/UrlVariables.h"

namespace rt {

struct HttpTransfer {
    std::string url;      // base URL with the encoded query appended
    std::string baseUrl;  // as the caller gave it
    UrlVariables variables;
    double idleTimeoutMs = 60000;  // no data for this long ends the transfer with an ioError
};

}  // namespace rt
