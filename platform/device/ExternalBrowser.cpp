/*
 * Records each non-empty address, then traces it, then hands it to the opener if one is set.
 */
#include "device/ExternalBrowser.h"

#include "core/Trace.h"

namespace rt {

void ExternalBrowser::openUrl(const std::string& url) {
    if (url.empty()) {
        trace("[browser] ignored a request without an address");
        return;
    }
    _requests.push_back(url);
    trace("[browser] open " + url);
    if (_opener) _opener(url);
}

}  // namespace rt
