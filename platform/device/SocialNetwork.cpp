/*
 * Calls from the game pass a support check, are logged, and get their outcome from the config
 * through the deferred calls, so listeners hear of it as an event on the loop. Sign-in and the
 * share, mail and tweet sheets may first wait on a hook of the shell, while dialogs and graph
 * requests go straight to the timer. The session flag changes only as the login or logout event
 * goes out, and graph answers and access tokens depend on that flag. The signer is settled in the
 * constructor, before a token can be asked for.
 */
#include "device/SocialNetwork.h"

#include <chrono>
#include <sstream>
#include <system_error>
#include <utility>

#include "core/Trace.h"
#include "device/ConfigReader.h"
#include "device/SocialEvent.h"

namespace rt {
namespace {

void say(const std::string& line) {
    trace("[social] " + line);
}

SocialPerson person(std::string id, std::string first, std::string last, std::string gender, bool installed) {
    SocialPerson p;
    p.id = std::move(id);
    p.firstName = first;
    p.name = first + " " + last;
    p.gender = std::move(gender);
    p.installed = installed;
    return p;
}

// Empty parts are dropped and nothing is trimmed: "12,,34," gives "12" and "34", while "12, 34"
// keeps the space before 34.
std::vector<std::string> splitIds(const std::string& text) {
    std::vector<std::string> ids;
    std::stringstream in(text);
    std::string id;
    while (std::getline(in, id, ',')) {
        if (!id.empty()) ids.push_back(id);
    }
    return ids;
}

}  // namespace

SocialNetwork::Config SocialNetwork::Config::defaults() {
    Config c;
    c.profile = person("100004200000001", "Robin", "Ashdown", "male", true);
    c.profile.email = "robin.ashdown@example.com";
    c.profile.birthday = "04/12/1990";
    c.friends = {
        person("100004200000002", "Alice", "Marsh", "female", false),
        person("100004200000003", "Bertram", "Hale", "male", false),
        person("100004200000004", "Clara", "Voss", "female", false),
        person("100004200000005", "Dmitri", "Lund", "male", true),
    };
    return c;
}

SocialNetwork::Config SocialNetwork::Config::fromConfig(const ConfigReader& r) {
    // The built-in defaults serve as the fallback of each read below, so a device file needs to
    // name only what differs. The signer stays unset here; resolveSigner settles it.
    Config c = defaults();
    c.supported = r.boolean("supported", c.supported);
    c.networkSupported = r.boolean("networkSupported", c.networkSupported);
    c.sessionOpen = r.boolean("sessionOpen", c.sessionOpen);
    c.login = r.choice("login", c.login, {"ask", "success", "cancel", "fail"});
    c.graphFails = r.choice("graph", "success", {"success", "fail"}) == "fail";
    c.dialogResult = r.choice("dialog", c.dialogResult, {"finished", "cancelled", "failed"});
    c.delayMs = r.number("delayMs", c.delayMs);
    c.signingKey = r.text("signingKey", c.signingKey);
    auto share = r.section("share");
    c.shareAvailable = share.boolean("available", c.shareAvailable);
    c.shareResult = share.choice("result", c.shareResult, {"ask", "shared", "cancelled", "finished"});
    auto mail = r.section("mail");
    c.mailAvailable = mail.boolean("available", c.mailAvailable);
    c.mailResult = mail.choice("result", c.mailResult, {"ask", "sent", "saved", "cancelled", "failed"});
    auto tweet = r.section("tweet");
    c.tweetAvailable = tweet.boolean("available", c.tweetAvailable);
    c.tweetResult = tweet.choice("result", c.tweetResult, {"ask", "finished", "cancelled"});
    if (r.has("profile")) c.profile = SocialPerson::fromConfig(r.section("profile"));
    if (r.has("friends")) {
        // A given list replaces the built-in friends as a whole, so an empty list leaves a player
        // without friends.
        c.friends.clear();
        const auto& list = r.array("friends");
        for (size_t i = 0; i < list.size(); ++i) {
            c.friends.push_back(SocialPerson::fromConfig(ConfigReader(list[i], r.path() + ".friends")));
        }
    }
    return c;
}

SocialNetwork::SocialNetwork(Loop& loop) : SocialNetwork(loop, Config::defaults()) {}

// _sessionOpen is read from the member _config, not from the parameter, which has been moved from
// by then; this needs _config to stay declared before _sessionOpen.
SocialNetwork::SocialNetwork(Loop& loop, Config config)
    : _config(std::move(config)), _later(loop), _sessionOpen(_config.sessionOpen) {
    // No data directory is passed, so no key file is read or made here. A caller that wants the
    // key kept between runs must call resolveSigner with its directory first; the signer set there
    // is then kept.
    resolveSigner(_config, {});
}

void SocialNetwork::resolveSigner(Config& config, const std::filesystem::path& dataDir) {
    if (config.signer) return;
    if (!config.signingKey.empty()) {
        if (auto given = SocialTokenSigner::fromSeedText(config.signingKey)) {
            config.signer = std::make_shared<const SocialTokenSigner>(*given);
            return;
        }
        // An unusable key does not end the search: the key file is tried next, then a key of this
        // run.
        say("the device file's signing key is not 64 hex digits; it is not used");
    }
    if (!dataDir.empty()) {
        // The error code keeps these calls from throwing; whether the directory can be used shows
        // when the key file is loaded. Only a directory made here is restricted to its owner, and
        // an existing one keeps its permissions.
        std::error_code ec;
        if (!std::filesystem::exists(dataDir, ec)) {
            std::filesystem::create_directories(dataDir, ec);
            std::filesystem::permissions(dataDir, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, ec);
        }
        if (auto kept = SocialTokenSigner::fromKeyFile(dataDir)) {
            config.signer = std::make_shared<const SocialTokenSigner>(*kept);
            return;
        }
    }
    say("signing with a key of this run only");
    config.signer = std::make_shared<const SocialTokenSigner>(SocialTokenSigner::makeRandom());
}

// Counts from the set clock, or the system's: at 1000000 with a lifetime of 3600 the token expires
// at 1003600. The signer is used without a check, so code that changes config() must leave one in
// place.
std::string SocialNetwork::accessToken() const {
    if (!_config.supported || !_sessionOpen) return {};
    const std::int64_t now = _epochSeconds ? _epochSeconds()
                                           : std::chrono::duration_cast<std::chrono::seconds>(
                                                 std::chrono::system_clock::now().time_since_epoch())
                                                 .count();
    return _config.signer->issue(_config.profile.id, now + _config.tokenLifetimeS);
}

// A refused call is only logged. No event follows, so a listener on an unsupported device gets no
// answer at all.
bool SocialNetwork::usable(const char* what) const {
    if (!_config.supported) {
        say(std::string(what) + " ignored: no social-network extension on this device");
        return false;
    }
    return true;
}

void SocialNetwork::answerLater(SocialEvent event) {
    _later.after(_config.delayMs, [this, event = std::move(event)]() mutable {
        // The flag changes just before the dispatch, so a listener already sees the new state and
        // can ask for the token or the graph from its handler. Until then a logout that was asked
        // for leaves the session open.
        if (event.type() == SocialEvent::LOGGED_IN) _sessionOpen = true;
        if (event.type() == SocialEvent::LOGGED_OUT) _sessionOpen = false;
        dispatchEvent(event);
    });
}

void SocialNetwork::init(const std::string& appId, const std::string& extra) {
    (void)extra;
    if (!usable("init")) return;
    _appId = appId;
    _initialized = true;
    say("initialised for application " + appId);
}

void SocialNetwork::openSessionWithReadPermissions(const std::string& permissions) {
    if (!usable("login")) return;
    _permissions = permissions;
    say("login asked with read permissions " + permissions);
    if (!_initialized || !isNetworkSupported()) {
        SocialEvent failed(SocialEvent::LOGIN_FAILED);
        failed.error = _initialized ? "the network's service is not available" : "not initialised";
        answerLater(std::move(failed));
        return;
    }
    // An open session is confirmed without showing the sheet again.
    if (_sessionOpen) {
        answerLater(SocialEvent(SocialEvent::LOGGED_IN));
        return;
    }
    if (_sheetHook) {
        if (_sheetUp) return;  // the sheet that is up answers this sign-in too
        // The flag and the number are set before the hook runs, so a shell that answers from
        // inside the hook is heard.
        _sheetUp = true;
        const int sheet = ++_sheets;
        say("sign-in sheet shown");
        _sheetHook(true);
        if (_config.login == "ask") return;
        _later.after(_config.delayMs, [this, sheet] {
            // The number ties the timer to this showing. If sheet 3 is answered by hand and sheet
            // 4 comes up, the timer of sheet 3 finds another number and does nothing.
            if (_sheetUp && _sheets == sheet) answerSignIn(_config.login);
        });
        return;
    }
    if (_config.login == "ask") {
        say("no sign-in sheet to ask the player on: the sign-in is cancelled");
        answerLogin("cancel");
        return;
    }
    answerLogin(_config.login);
}

void SocialNetwork::answerSignIn(const std::string& answer) {
    if (!_sheetUp) return;
    // Cleared before the hook is called, so a second answer given from there is ignored. The login
    // event takes a further delayMs: with 200, a sheet that answers itself closes at 200 ms and
    // the event comes at about 400 ms.
    _sheetUp = false;
    say("sign-in sheet answered: " + answer);
    if (_sheetHook) _sheetHook(false);
    answerLogin(answer);
}

void SocialNetwork::answerLogin(const std::string& answer) {
    if (answer == "success") {
        answerLater(SocialEvent(SocialEvent::LOGGED_IN));
        return;
    }
    if (answer == "cancel") {
        answerLater(SocialEvent(SocialEvent::LOGIN_CANCELLED));
        return;
    }
    SocialEvent failed(SocialEvent::LOGIN_FAILED);
    failed.error = "login refused";
    answerLater(std::move(failed));
}

void SocialNetwork::closeSession() {
    if (!usable("logout")) return;
    say("logout");
    answerLater(SocialEvent(SocialEvent::LOGGED_OUT));
}

void SocialNetwork::requestGraph(const std::string& path, const std::map<std::string, std::string>& params) {
    (void)params;
    if (!usable("graph request")) return;
    say("graph request " + path);
    _later.after(_config.delayMs, [this, path] { answerGraph(path); });
}

void SocialNetwork::answerGraph(const std::string& path) {
    // The session is checked when the answer is due, not when the request was made, so a request
    // sent during a pending login succeeds if the session has opened by then. Without a session
    // that error is the one reported, even when graphFails is set.
    if (!_sessionOpen || _config.graphFails) {
        SocialEvent failed(SocialEvent::GRAPH_FAILED);
        failed.graphPath = path;
        failed.error = _sessionOpen ? "graph request failed" : "no open session";
        dispatchEvent(failed);
        return;
    }
    SocialEvent answer(SocialEvent::GRAPH_RESPONSE);
    answer.graphPath = path;
    if (path == "me") {
        answer.people = std::vector<SocialPerson>{_config.profile};
        answer.rawAnswer = _config.profile.toJson().dump();
    } else if (path == "me/friends") {
        answer.people = _config.friends;
        nlohmann::json data = nlohmann::json::array();
        for (const auto& f : _config.friends) data.push_back(f.toJson());
        answer.rawAnswer = nlohmann::json{{"data", data}}.dump();
    } else {
        answer.rawAnswer = "{}";
    }
    dispatchEvent(answer);
}

void SocialNetwork::dialog(const std::string& type, const std::map<std::string, std::string>& params) {
    if (!usable("dialog")) return;
    // Recorded before the outcome is known, so dialogs that fail or are cancelled are listed too.
    _requests.push_back(Request{type, params});
    say("dialog " + type);
    // Type and params are captured by value because the caller's strings may be gone when the
    // timer fires.
    _later.after(_config.delayMs, [this, type, params] { finishDialog(type, params); });
}

void SocialNetwork::finishDialog(const std::string& type, const std::map<std::string, std::string>& params) {
    if (!isDialogAvailable()) {
        SocialEvent failed(SocialEvent::DIALOG_FAILED);
        failed.dialogType = type;
        failed.error = "dialogs are not available";
        dispatchEvent(failed);
        return;
    }
    if (_config.dialogResult != "finished") {
        SocialEvent done(_config.dialogResult == "cancelled" ? SocialEvent::DIALOG_CANCELLED
                                                             : SocialEvent::DIALOG_FAILED);
        done.dialogType = type;
        if (_config.dialogResult == "failed") done.error = "dialog failed";
        dispatchEvent(done);
        return;
    }
    SocialEvent done(SocialEvent::DIALOG_FINISHED);
    done.dialogType = type;
    if (type == "apprequests") {
        // Addressed invites go to the ids named; an open one to every friend who lacks the game.
        std::vector<std::string> ids;
        auto to = params.find("to");
        // The presence of "to" decides, not its content: an empty "to" invites nobody and gives no
        // result data. With the built-in friends an open invite gives to[0] to to[2], since the
        // fourth friend has the game.
        if (to != params.end()) {
            ids = splitIds(to->second);
        } else {
            for (const auto& f : _config.friends) {
                if (!f.installed) ids.push_back(f.id);
            }
        }
        for (size_t i = 0; i < ids.size(); ++i)
            done.resultData.emplace_back("to[" + std::to_string(i) + "]", ids[i]);
    } else {
        // Posts are numbered from 1 for the life of this object, so profile "42" gets "42_1", then
        // "42_2".
        done.resultData.emplace_back("post_id", _config.profile.id + "_" + std::to_string(++_posts));
    }
    dispatchEvent(done);
}

void SocialNetwork::share(const std::string& subject, const std::string& message) {
    if (!usable("share")) return;
    // An unavailable sheet is neither recorded nor answered with an event; the mail and tweet
    // calls do the same.
    if (!_config.shareAvailable) {
        say("share sheet not available");
        return;
    }
    openSheet(Request{"share", {{"subject", subject}, {"message", message}}}, _config.shareResult);
}

void SocialNetwork::composeMail(const std::string& subject, const std::string& recipients,
                                const std::string& body, bool html) {
    if (!usable("mail")) return;
    if (!_config.mailAvailable) {
        say("mail composer not available");
        return;
    }
    openSheet(Request{"mail",
                      {{"subject", subject},
                       {"recipients", recipients},
                       {"body", body},
                       {"html", html ? "true" : "false"}}},
              _config.mailResult);
}

void SocialNetwork::tweet(const std::string& text) {
    if (!usable("tweet")) return;
    if (!_config.tweetAvailable) {
        say("tweet sheet not available");
        return;
    }
    openSheet(Request{"tweet", {{"text", text}}}, _config.tweetResult);
}

// Each request is recorded, then either finished at once for lack of a hook or shown. The result
// is a configured one, or "ask" to leave the sheet up until answerSheet is called.
void SocialNetwork::openSheet(Request request, const std::string& result) {
    _requests.push_back(request);
    say(request.kind + " sheet" +
        (request.params.count("subject") ? ": " + request.params.at("subject") : ""));
    if (!_sheetsHook) {
        // Nobody to ask: a sheet that would wait for the player is cancelled.
        finishSheet(request.kind, result == "ask" ? "cancelled" : result);
        return;
    }
    // The replaced sheet still gets its cancelled event. The hook is not called with null in
    // between; it goes straight from the old request to the new one.
    if (_openSheet) finishSheet(_openSheet->kind, "cancelled");  // one sheet at a time, as on a phone
    _openSheet = request;
    const int sheet = ++_sheets;
    // The pointer leads into _openSheet, so the shell may use it only until the sheet is answered
    // or replaced.
    _sheetsHook(&*_openSheet);
    if (result == "ask") return;
    _later.after(_config.delayMs, [this, sheet, result] {
        // The number keeps a late timer from answering a newer sheet with the older one's result.
        if (_openSheet && _sheets == sheet) answerSheet(result);
    });
}

void SocialNetwork::answerSheet(const std::string& result) {
    if (!_openSheet) return;
    // The kind is copied first because the reset destroys the request. The reset comes before the
    // hook, so the shell finds no open sheet when it is told of the closing.
    const std::string kind = _openSheet->kind;
    _openSheet.reset();
    say(kind + " sheet answered: " + result);
    if (_sheetsHook) _sheetsHook(nullptr);
    finishSheet(kind, result);
}

// A result that the kind does not know counts as cancelled: "failed" gives MAIL_FAILED for mail
// but SHARE_CANCELLED for a share.
void SocialNetwork::finishSheet(const std::string& kind, const std::string& r) {
    if (kind == "share") {
        answerLater(SocialEvent(r == "shared"     ? SocialEvent::SHARE_SHARED
                                : r == "finished" ? SocialEvent::SHARE_FINISHED
                                                  : SocialEvent::SHARE_CANCELLED));
    } else if (kind == "mail") {
        answerLater(SocialEvent(r == "sent"     ? SocialEvent::MAIL_SENT
                                : r == "saved"  ? SocialEvent::MAIL_SAVED
                                : r == "failed" ? SocialEvent::MAIL_FAILED
                                                : SocialEvent::MAIL_CANCELLED));
    } else {
        answerLater(
            SocialEvent(r == "finished" ? SocialEvent::TWEET_FINISHED : SocialEvent::TWEET_CANCELLED));
    }
}

}  // namespace rt
