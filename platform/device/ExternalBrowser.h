#pragma once
// Requests to open a link in the external browser. They are recorded and traced here; the application
// shell, through the opener hook, does the opening.
#include <functional>
#include <string>
#include <vector>

namespace rt {

class ExternalBrowser {
public:
    using Opener = std::function<void(const std::string& url)>;

    void openUrl(const std::string& url);
    const std::vector<std::string>& requests() const { return _requests; }

    void setOpener(Opener opener) { _opener = std::move(opener); }

private:
    std::vector<std::string> _requests;
    Opener _opener;
};

}  // namespace rt
