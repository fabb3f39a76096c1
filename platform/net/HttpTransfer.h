#pragma once
// One GET as a transport receives it: the full URL to fetch, and the parts it was built from (which
// the fake client records for tests).
#include <string>

#include "net/HttpLimits.h"
#include "net/UrlVariables.h"

namespace rt {

struct HttpTransfer {
    std::string url;      // base URL with the encoded query appended
    std::string baseUrl;  // as the caller gave it
    UrlVariables variables;
    HttpLimits limits;
};

}  // namespace rt
