#pragma once
// The simulated social-network extension: login with read permissions giving a configured profile, the
// friends list, logout, the request and feed dialogs, and the device's share sheet, mail composer and
// tweet sheet. Every outcome is configured (device file or tests) and arrives as a SocialEvent later on
// the loop; dialogs and sheets are also recorded, in order, for tests and the automation driver.
//
// Graph paths answered: "me" (the profile) and "me/friends" (the friends, each with its installed flag);
// any other path answers "{}" without people. Graph requests need an open session.
//
// A sign-in is asked on the device's own sign-in sheet when the shell has attached one (the sheet
// hook): the sheet stays up until it is answered -- by the player ("ask"), or by itself after delayMs
// as the configured login says. Without a sheet a login answers as configured; "ask" is then
// cancelled, since nobody can be asked. The share sheet, the mail composer and the tweet sheet go the
// same way through the sheets hook, one at a time, with their results ("ask" waits for the player).
//
// An open session has an access token: the network's signature of the profile's id and an expiry
// (SocialTokenSigner), which a game service checks with the network's public key.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Event.h"
#include "device/DeferredCalls.h"
#include "device/SocialPerson.h"
#include "device/SocialTokenSigner.h"

namespace rt {

class ConfigReader;
class Loop;
class SocialEvent;

class SocialNetwork : public EventDispatcher {
public:
    struct Config {
        bool supported = true;          // the extension exists on this device
        bool networkSupported = true;   // the extension can reach the network's own service
        bool sessionOpen = false;       // a session is already open at start
        std::string login = "success";  // "ask", "success", "cancel" or "fail"
        bool graphFails = false;
        std::string dialogResult = "finished";  // "finished", "cancelled" or "failed"
        bool shareAvailable = true;
        std::string shareResult = "shared";  // "ask", "shared", "cancelled" or "finished"
        bool mailAvailable = true;
        std::string mailResult = "sent";  // "ask", "sent", "saved", "cancelled" or "failed"
        bool tweetAvailable = true;
        std::string tweetResult = "finished";  // "ask", "finished" or "cancelled"
        double delayMs = 0;                    // how long the network takes to answer
        SocialPerson profile;
        std::vector<SocialPerson> friends;
        // The seed of the network's signing key as 64 hex digits, from the device file; empty: the key
        // of the data directory's key file (see resolveSigner).
        std::string signingKey;
        // How long an access token counts, in seconds.
        std::int64_t tokenLifetimeS = 3600;
        // The key the network signs with, once resolved.
        std::shared_ptr<const SocialTokenSigner> signer;

        // A player with three friends who do not have the game and one who does.
        static Config defaults();
        static Config fromConfig(const ConfigReader& reader);
    };

    // A dialog or sheet the game asked for: kind "apprequests", "feed" (dialog types), "share", "mail" or
    // "tweet", with its texts.
    struct Request {
        std::string kind;
        std::map<std::string, std::string> params;
    };

    explicit SocialNetwork(Loop& loop);
    // A config whose signer is not resolved yet gets the key of its signingKey, else one of this run.
    SocialNetwork(Loop& loop, Config config);

    // Settles the signer of a config: its signingKey when that is a seed, else the key file in
    // dataDir (made there on first use), else a key of this run only (no dataDir, or the file
    // cannot be used). A signer already set is kept.
    static void resolveSigner(Config& config, const std::filesystem::path& dataDir);
    // The public key a service must trust to take this network's access tokens.
    std::string publicKey() const { return _config.signer->publicKeyText(); }
    // The access token of the open session, for the profile's id and expiring tokenLifetimeS from
    // now; empty without an open session.
    std::string accessToken() const;
    // Unix seconds, for the tokens' expiry; the system's clock unless a test sets one.
    void setClock(std::function<std::int64_t()> epochSeconds) { _epochSeconds = std::move(epochSeconds); }

    bool isSupported() const { return _config.supported; }
    bool isNetworkSupported() const { return _config.supported && _config.networkSupported; }
    void init(const std::string& appId, const std::string& extra = {});
    bool isInitialized() const { return _initialized; }
    const std::string& appId() const { return _appId; }

    bool isSessionOpen() const { return _sessionOpen; }
    void openSessionWithReadPermissions(const std::string& permissions);
    const std::string& requestedPermissions() const { return _permissions; }
    void closeSession();

    // The shell's sign-in sheet: called with true when a sign-in is asked on it, false when answered.
    using SheetHook = std::function<void(bool visible)>;
    void setSignInSheetHook(SheetHook hook) { _sheetHook = std::move(hook); }
    bool isSignInSheetUp() const { return _sheetUp; }
    // The answer to the sheet that is up: "success", "cancel" or "fail" (anything else fails).
    void answerSignIn(const std::string& answer);

    void requestGraph(const std::string& path, const std::map<std::string, std::string>& params = {});
    // The request and feed dialogs need the network's own service; unavailable, a dialog fails.
    bool isDialogAvailable() const { return isNetworkSupported(); }
    void dialog(const std::string& type, const std::map<std::string, std::string>& params);

    bool isShareAvailable() const { return _config.supported && _config.shareAvailable; }
    void share(const std::string& subject, const std::string& message);
    bool isMailAvailable() const { return _config.supported && _config.mailAvailable; }
    void composeMail(const std::string& subject, const std::string& recipients, const std::string& body,
                     bool html = false);
    bool isTweetAvailable() const { return _config.supported && _config.tweetAvailable; }
    void tweet(const std::string& text);

    // The shell's share, mail and tweet sheets: called with the request when one opens, with null
    // when it is answered.
    using SheetsHook = std::function<void(const Request* open)>;
    void setSheetsHook(SheetsHook hook) { _sheetsHook = std::move(hook); }
    const std::optional<Request>& openSheetRequest() const { return _openSheet; }
    // The answer to the open sheet, a result of its kind ("shared", "sent", "finished", "cancelled"...).
    void answerSheet(const std::string& result);

    const std::vector<Request>& requests() const { return _requests; }
    Config& config() { return _config; }
    const Config& config() const { return _config; }

private:
    bool usable(const char* what) const;
    void answerLater(SocialEvent event);
    void answerGraph(const std::string& path);
    void finishDialog(const std::string& type, const std::map<std::string, std::string>& params);

    void answerLogin(const std::string& answer);
    void openSheet(Request request, const std::string& result);
    void finishSheet(const std::string& kind, const std::string& result);

    Config _config;
    DeferredCalls _later;
    SheetHook _sheetHook;
    SheetsHook _sheetsHook;
    std::optional<Request> _openSheet;
    bool _sheetUp = false;
    int _sheets = 0;
    std::vector<Request> _requests;
    std::string _appId;
    std::string _permissions;
    bool _initialized = false;
    bool _sessionOpen = false;
    int _posts = 0;
    std::function<std::int64_t()> _epochSeconds;
};

}  // namespace rt
