#include "server/HttpApi.h"

#include <cctype>

#include "server/RequestLog.h"
#include "server/ServiceError.h"

namespace hcserver {

namespace {

constexpr std::int64_t kMaxBet = 2147483647;  // the client's 32-bit integers
constexpr std::int64_t kMaxPictureSide = 1024;
constexpr std::int64_t kDefaultPictureSide = 100;
constexpr int kDefaultPictureFile = 128;
constexpr int kSocialLogin = 100;
constexpr int kGuestLogin = 201;
constexpr const char* kProbeText = "harrow-club-server: ok\n";
constexpr const char* kProfilePrefix = "/vadaduvoze/profilepic/";

// A refused operation still travels as HTTP 200, with the refusal in its "status"; an unknown path
// (404) and a wrong method (405) are what pass another code.
ServiceReply jsonReply(const Json& answer, int status = 200) {
    ServiceReply r;
    r.status = status;
    r.contentType = "application/json";
    // Invalid UTF-8 is replaced rather than refused: the strict default makes dump() throw, and
    // answerJson() calls this outside its try block.
    r.body = answer.dump(-1, ' ', false, Json::error_handler_t::replace);
    return r;
}

ServiceReply textReply(int status, const std::string& text) {
    ServiceReply r;
    r.status = status;
    r.contentType = "text/plain";
    r.body = text;
    return r;
}

std::string lower(std::string s) {
    // The cast to unsigned char matters: std::tolower is undefined for negative values other than
    // EOF, which a plain char above 127 may be.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// True for an empty string too; profileGender() rules that out by length beforehand.
bool isLetters(const std::string& s) {
    for (char c : s) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// "/vadaduvoze/profilepic/<1..16 letters>.jpg": the letters, else empty.
std::string profileGender(const std::string& path) {
    const std::string prefix = kProfilePrefix;
    // The 5 is one letter plus ".jpg", so the letters are never empty. For "male.jpg" after the
    // 23-character prefix, the path has 31 characters and 31 - 23 - 4 = 4 letters are cut out.
    if (path.rfind(prefix, 0) != 0 || path.size() < prefix.size() + 5) return {};
    if (path.compare(path.size() - 4, 4, ".jpg") != 0) return {};
    const std::string letters = path.substr(prefix.size(), path.size() - prefix.size() - 4);
    return letters.size() <= 16 && isLetters(letters) ? letters : std::string();
}

// "/<social id>/picture": the id, else empty.
std::string pictureId(const std::string& path) {
    const std::string suffix = "/picture";
    // The shortest match is a slash, one character and "/picture", 10 in all, so "//picture" with
    // 9 is turned away. "/12/picture" has 11 characters, and 11 - 8 - 1 = 2 are the id.
    if (path.size() <= suffix.size() + 1 || path[0] != '/') return {};
    if (path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0) return {};
    const std::string id = path.substr(1, path.size() - suffix.size() - 1);
    return GameService::isPictureId(id) ? id : std::string();
}

// A guest's device secret: 256 random bits as 64 hex digits.
bool isGuestSecret(const std::string& s) {
    if (s.size() != 64) return false;
    for (char c : s) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// A new guest registers with a name; the login path serves social logins and returning guests.
// Each carries its proof of who signs in: a guest the secret of its device, a social player the
// social network's access token.
LoginRequest readLogin(const QueryReader& q, bool newGuest) {
    LoginRequest r;
    r.registration = newGuest;
    r.externalId = q.text("externalid", 254);
    r.loginOption = static_cast<int>(q.amount("did", 999));
    if (newGuest) {
        if (r.loginOption != kGuestLogin) throw ServiceError("bad did");
        r.firstName = q.optionalText("name", 64);
    } else {
        if (r.loginOption != kSocialLogin && r.loginOption != kGuestLogin) throw ServiceError("bad did");
        r.firstName = q.optionalText("firstname", 64);
        // Checked like every variable, then dropped: the service has no use for a player's mail
        // address or birthday, so it neither stores nor logs them.
        q.optionalText("emailid", 254);
        q.optionalText("dob", 32);
    }
    r.gender = q.optionalText("gender", 32);
    if (r.loginOption == kSocialLogin) {
        r.accessToken = q.token("accesstoken", 1024);
    } else {
        r.guestSecret = q.token("guestsecret", 64);
        if (!isGuestSecret(r.guestSecret)) throw ServiceError("bad guestsecret");
    }
    return r;
}

// The player a request speaks for. A missing token is an empty one, which no account's token
// matches: the answer is the same as for a wrong one.
Credentials player(const QueryReader& q) {
    Credentials who;
    // Outside the try on purpose of the result: a ServiceError about uid reaches the client with
    // its own message, while one about the token is swallowed below.
    who.userId = q.id("uid");
    try {
        who.token = q.optionalToken("token", 64);
    } catch (const ServiceError&) {
        who.token.clear();
    }
    return who;
}

}  // namespace

HttpApi::HttpApi(GameService& service, bool logRequests) : _service(service), _logRequests(logRequests) {
    routeAccounts();
    routeGame();
    routeStores();
    routeDormant();
}

void HttpApi::get(const std::string& path, JsonHandler handler) {
    // Paths match exactly, and emplace() keeps the first handler when a path is registered twice.
    _routes.emplace(path, std::move(handler));
}

void HttpApi::routeAccounts() {
    get("/config/VadedArurOdidu", [this](const QueryReader& q, GameService::Done done) {
        Json answer = _service.configuration(q.text("version", 64), q.text("appid", 128));
        // The configuration does not pass through the writer, so `done` is called right here with
        // an answer that is already complete.
        done([answer = std::move(answer)] { return answer; });
    });
    get("/auth/login", [this](const QueryReader& q, GameService::Done done) {
        _service.login(readLogin(q, false), std::move(done));
    });
    // Named in the configuration for a returning guest; the client sends those to the login path,
    // and both behave alike.
    get("/auth/guestlogin", [this](const QueryReader& q, GameService::Done done) {
        _service.login(readLogin(q, false), std::move(done));
    });
    get("/auth/newguest", [this](const QueryReader& q, GameService::Done done) {
        _service.login(readLogin(q, true), std::move(done));
    });
    get("/pushnotify/regdeviceid", [this](const QueryReader& q, GameService::Done done) {
        Credentials who = player(q);
        std::string device = q.token("deviceid", 512);
        const std::int64_t from = q.amount("fromdevice", 9999);
        if (from != 1001 && from != 2001) throw ServiceError("bad fromdevice");
        _service.registerPush(std::move(who), std::move(device), static_cast<int>(from), std::move(done));
    });
}

void HttpApi::routeGame() {
    get("/playnow/startgame", [this](const QueryReader& q, GameService::Done done) {
        _service.startGame(player(q), std::move(done));
    });
    get("/playnow/anteround", [this](const QueryReader& q, GameService::Done done) {
        Credentials who = player(q);
        const std::int64_t game = q.id("gameid");
        const std::int64_t ante = q.amount("ante", kMaxBet);
        const std::int64_t pp = q.amount("pp", kMaxBet);
        _service.anteRound(std::move(who), game, ante, pp, std::move(done));
    });
    get("/playnow/playround", [this](const QueryReader& q, GameService::Done done) {
        Credentials who = player(q);
        const std::int64_t game = q.id("gameid");
        // With 1 as the upper limit, 1 plays the hand and 0 folds it.
        const bool play = q.amount("play", 1) == 1;
        _service.playRound(std::move(who), game, play, std::move(done));
    });
}

void HttpApi::routeStores() {
    // The client's chips (a price, a pack's size) is checked as a number but never used: amounts come
    // from the service's own catalogue.
    get("/playnow/accessorypurchase", [this](const QueryReader& q, GameService::Done done) {
        Credentials who = player(q);
        std::string item = q.token("item", 64);
        q.optionalAmount("chips", kMaxBet);
        _service.accessoryPurchase(std::move(who), std::move(item), std::move(done));
    });
    get("/auth/buychips", [this](const QueryReader& q, GameService::Done done) {
        Credentials who = player(q);
        std::string product = q.token("productid", 128);
        std::string trans = q.token("transid", 256);
        q.optionalAmount("chips", kMaxBet);
        _service.buyChips(std::move(who), std::move(product), std::move(trans), std::move(done));
    });
    // Each name serves as the last part of the path and as the kind given to the service. The
    // lambda copies only the pointer, which stays valid because it points to a string literal.
    for (const char* kind : {"likeus", "invitefriends", "refill", "downloadMV", "downloadBTP"}) {
        get(std::string("/freechips/") + kind, [this, kind](const QueryReader& q, GameService::Done done) {
            _service.freeChips(player(q), kind, std::move(done));
        });
    }
}

void HttpApi::routeDormant() {
    // Named by the configuration because the client keeps their addresses, but nothing in the
    // client calls them: they answer a plain refusal.
    for (const char* path : {"/config/adprovider", "/config/sfs", "/lobby/rooms", "/store/inventory",
                             "/store/pokerstores", "/store/passport"}) {
        get(path, [](const QueryReader&, GameService::Done done) {
            // Runs through answerJson() like the other routes, so the refusal is logged and sent
            // as HTTP 200, not as a 404.
            done([] { return GameService::error("not offered by this service"); });
        });
    }
}

// Looks at the path alone, not the method. The two picture patterns cannot both match, since one
// ends in ".jpg" and the other in "/picture". A profile picture with any letters counts as one
// here; answerProfilePicture() then refuses names other than male and female.
HttpApi::Kind HttpApi::kindOf(const std::string& path) const {
    if (path == "/") return Kind::Probe;
    if (_routes.count(path)) return Kind::Json;
    if (!profileGender(path).empty()) return Kind::ProfilePicture;
    if (!pictureId(path).empty()) return Kind::Picture;
    return Kind::Unknown;
}

// The name of a path for the log. A social id is replaced by a placeholder, and an unknown path,
// which may hold any text, is not repeated.
std::string HttpApi::routeName(const std::string& path) const {
    switch (kindOf(path)) {
        case Kind::Probe:
        case Kind::Json:
        case Kind::ProfilePicture:
            return path;
        case Kind::Picture:
            return "/{id}/picture";
        case Kind::Unknown:
            break;
    }
    return "(unknown path)";
}

void HttpApi::logLine(const std::string& method, const std::string& route, const QueryReader& q,
                      int httpStatus, const std::string& answerStatus) const {
    if (_logRequests) {
        _service.log(RequestLog::line(method, route, q.variables(), q.accepted(), httpStatus, answerStatus));
    }
}

void HttpApi::answerJson(const JsonHandler& handler, const std::shared_ptr<QueryReader>& q,
                         const std::string& method, const std::string& route, const Respond& respond) {
    // The reader lives on in the answer: the log line shows what it accepted.
    GameService::Done done = [this, q, method, route, respond](GameService::Answer answer) {
        respond([this, q, method, route, answer = std::move(answer)] {
            Json json;
            try {
                json = answer();
            } catch (const std::exception& e) {
                _service.log(std::string("harrow-club-server: internal error: ") + e.what());
                json = GameService::error("internal error");
            }
            ServiceReply reply = jsonReply(json);
            if (_logRequests) {
                const auto status = json.find("status");
                logLine(method, route, *q, reply.status,
                        status != json.end() && status->is_string() ? status->get<std::string>() : "");
            }
            return reply;
        });
    };
    try {
        handler(*q, done);
    } catch (const ServiceError& e) {
        done([message = std::string(e.what())] { return GameService::error(message); });
    } catch (const std::exception& e) {
        _service.log(std::string("harrow-club-server: internal error: ") + e.what());
        done([] { return GameService::error("internal error"); });
    }
}

std::optional<HttpApi::PictureOrder> HttpApi::pictureOrder(Kind kind, const std::string& path,
                                                           const QueryReader& q) {
    if (kind == Kind::ProfilePicture) {
        const std::string gender = lower(profileGender(path));
        if (gender != "male" && gender != "female") return std::nullopt;
        // The file name says .jpg because that is where the client looks; the bytes are PNG, which
        // its picture decoder recognises by content.
        const AvatarPainter::Colour disc =
            gender == "male" ? AvatarPainter::Colour{52, 96, 170} : AvatarPainter::Colour{176, 70, 120};
        return PictureOrder{"gender:" + gender, kDefaultPictureFile, kDefaultPictureFile, disc};
    }
    const auto w = q.optionalAmount("width", kMaxPictureSide).value_or(kDefaultPictureSide);
    const auto h = q.optionalAmount("height", kMaxPictureSide).value_or(kDefaultPictureSide);
    if (w == 0 || h == 0) throw ServiceError("bad size");
    const std::string id = pictureId(path);
    return PictureOrder{"id:" + id, static_cast<int>(w), static_cast<int>(h), AvatarPainter::colourFor(id)};
}

ServiceReply HttpApi::answerPicture(Kind kind, const std::string& path, QueryReader& q) {
    try {
        const auto order = pictureOrder(kind, path, q);
        if (!order) return textReply(404, "no such picture\n");
        ServiceReply r;
        r.contentType = "image/png";
        r.sharedBody = _pictures.picture(order->key, order->width, order->height, order->disc);
        return r;
    } catch (const ServiceError& e) {
        return textReply(400, std::string(e.what()) + "\n");
    }
}

HttpServer::Lane HttpApi::laneOf(const ServiceRequest& request) const {
    using Lane = HttpServer::Lane;
    if (request.method != "GET") return Lane::AtOnce;
    const auto [rawPath, query] = splitTarget(request.target);
    const std::string path = percentDecode(rawPath, false);
    const Kind kind = kindOf(path);
    if (kind == Kind::Picture || kind == Kind::ProfilePicture) {
        // Only a picture still to be drawn waits for the picture workers; one already drawn, or a
        // refusal, is answered at once.
        try {
            const auto order = pictureOrder(kind, path, QueryReader(parseQuery(query)));
            if (!order || _pictures.find(order->key, order->width, order->height)) return Lane::AtOnce;
        } catch (const ServiceError&) {
            return Lane::AtOnce;
        }
        return Lane::Long;
    }
    // A start draws its deck before it goes to the writer: at once from a shuffle, maybe not from
    // another source.
    return path == "/playnow/startgame" && !_service.decksComeAtOnce() ? Lane::Short : Lane::AtOnce;
}

void HttpApi::handle(const ServiceRequest& request, Respond respond) {
    const auto [rawPath, query] = splitTarget(request.target);
    const std::string path = percentDecode(rawPath, false);
    const Kind kind = kindOf(path);
    const std::string route = routeName(path);
    auto q = std::make_shared<QueryReader>(parseQuery(query));

    if (kind == Kind::Json && request.method == "GET") {
        answerJson(_routes.at(path), q, request.method, route, respond);
        return;
    }
    ServiceReply reply;
    if (kind == Kind::Unknown) {
        reply = jsonReply(GameService::error("unknown path"), 404);
    } else if (request.method == "GET") {
        if (kind == Kind::Probe) reply = textReply(200, kProbeText);
        if (kind == Kind::ProfilePicture || kind == Kind::Picture) reply = answerPicture(kind, path, *q);
    } else if (request.method == "HEAD" && kind == Kind::Probe) {
        // The probe's headers: the server in front sends them without the body.
        reply = textReply(200, kProbeText);
    } else {
        // Nothing but GET reaches a handler, so no other method can change anything.
        reply = jsonReply(GameService::error("method not allowed"), 405);
        reply.headers.emplace_back("Allow", kind == Kind::Probe ? "GET, HEAD" : "GET");
    }
    respond([this, reply = std::move(reply), q, method = request.method, route]() {
        logLine(method, route, *q, reply.status, "");
        return reply;
    });
}

}  // namespace hcserver
