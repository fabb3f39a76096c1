#include "server/HttpApi.h"

#include <cctype>

#include "server/AvatarPainter.h"
#include "server/PngWriter.h"
#include "server/ServiceError.h"

namespace hcserver {

namespace {

constexpr std::int64_t kMaxBet = 2147483647;  // the client's 32-bit integers
constexpr std::int64_t kMaxPictureSide = 1024;
constexpr std::int64_t kDefaultPictureSide = 100;
constexpr int kDefaultPictureFile = 128;
constexpr int kSocialLogin = 100;
constexpr int kGuestLogin = 201;

void sendJson(httplib::Response& res, const Json& answer) {
    res.set_content(answer.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
}

void sendPng(httplib::Response& res, int width, int height, AvatarPainter::Colour disc) {
    const AvatarPainter::Colour figure{240, 236, 228};
    res.set_content(PngWriter::encode(width, height, AvatarPainter::paint(width, height, disc, figure)),
                    "image/png");
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A new guest registers with a name; the login path serves social logins and returning guests.
LoginRequest readLogin(const QueryReader& q, bool newGuest) {
    LoginRequest r;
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
    return r;
}

}  // namespace

HttpApi::HttpApi(httplib::Server& server, GameService& service, bool logRequests)
    : _server(server), _service(service) {
    routeAccounts();
    routeGame();
    routeStores();
    routeProbeAndDormant();
    routePictures();
    installLoggingAndErrors(logRequests);
}

void HttpApi::get(const std::string& path, JsonHandler handler) {
    _routes.insert(path);
    _server.Get(path,
                [this, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
                    try {
                        sendJson(res, handler(QueryReader(req)));
                    } catch (const ServiceError& e) {
                        sendJson(res, GameService::error(e.what()));
                    } catch (const std::exception& e) {
                        _service.log(std::string("harrow-club-server: internal error: ") + e.what());
                        sendJson(res, GameService::error("internal error"));
                    }
                });
}

void HttpApi::routeAccounts() {
    get("/config/VadedArurOdidu", [this](const QueryReader& q) {
        return _service.configuration(q.text("version", 64), q.text("appid", 128));
    });
    get("/auth/login", [this](const QueryReader& q) { return _service.login(readLogin(q, false)); });
    // Named in the configuration for a returning guest; the client sends those to the login path,
    // and both behave alike.
    get("/auth/guestlogin", [this](const QueryReader& q) { return _service.login(readLogin(q, false)); });
    get("/auth/newguest", [this](const QueryReader& q) { return _service.login(readLogin(q, true)); });
    get("/pushnotify/regdeviceid", [this](const QueryReader& q) {
        const std::int64_t uid = q.id("uid");
        const std::string device = q.token("deviceid", 512);
        const std::int64_t from = q.amount("fromdevice", 9999);
        if (from != 1001 && from != 2001) throw ServiceError("bad fromdevice");
        return _service.registerPush(uid, device, static_cast<int>(from));
    });
}

void HttpApi::routeGame() {
    get("/playnow/startgame", [this](const QueryReader& q) { return _service.startGame(q.id("uid")); });
    get("/playnow/anteround", [this](const QueryReader& q) {
        return _service.anteRound(q.id("uid"), q.id("gameid"), q.amount("ante", kMaxBet),
                                  q.amount("pp", kMaxBet));
    });
    get("/playnow/playround", [this](const QueryReader& q) {
        return _service.playRound(q.id("uid"), q.id("gameid"), q.amount("play", 1) == 1);
    });
}

void HttpApi::routeStores() {
    // The client's chips (a price, a pack's size) is checked as a number but never used: amounts come
    // from the service's own catalogue.
    get("/playnow/accessorypurchase", [this](const QueryReader& q) {
        const std::int64_t uid = q.id("uid");
        const std::string item = q.token("item", 64);
        q.optionalAmount("chips", kMaxBet);
        return _service.accessoryPurchase(uid, item);
    });
    get("/auth/buychips", [this](const QueryReader& q) {
        const std::int64_t uid = q.id("uid");
        const std::string product = q.token("productid", 128);
        const std::string trans = q.token("transid", 256);
        q.optionalAmount("chips", kMaxBet);
        return _service.buyChips(uid, product, trans);
    });
    for (const char* kind : {"likeus", "invitefriends", "refill", "downloadMV", "downloadBTP"}) {
        get(std::string("/freechips/") + kind,
            [this, kind](const QueryReader& q) { return _service.freeChips(q.id("uid"), kind); });
    }
}

void HttpApi::routeProbeAndDormant() {
    _routes.insert("/");
    _server.Get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("harrow-club-server: ok\n", "text/plain");
    });
    // Named by the configuration because the client keeps their addresses, but nothing in the
    // client calls them: they answer a plain refusal.
    for (const char* path : {"/config/adprovider", "/config/sfs", "/lobby/rooms", "/store/inventory",
                             "/store/pokerstores", "/store/passport"}) {
        get(path, [](const QueryReader&) { return GameService::error("not offered by this service"); });
    }
}

void HttpApi::routePictures() {
    _server.Get(R"(/vadaduvoze/profilepic/([A-Za-z]{1,16})\.jpg)",
                [](const httplib::Request& req, httplib::Response& res) {
                    const std::string gender = lower(req.matches[1]);
                    if (gender != "male" && gender != "female") {
                        res.status = 404;
                        return;
                    }
                    // The file name says .jpg because that is where the client looks; the bytes are
                    // PNG, which its picture decoder recognises by content.
                    const AvatarPainter::Colour disc = gender == "male" ? AvatarPainter::Colour{52, 96, 170}
                                                                        : AvatarPainter::Colour{176, 70, 120};
                    sendPng(res, kDefaultPictureFile, kDefaultPictureFile, disc);
                });
    _server.Get(
        R"(/([A-Za-z0-9._-]{1,64})/picture)", [](const httplib::Request& req, httplib::Response& res) {
            try {
                QueryReader q(req);
                const auto w = q.optionalAmount("width", kMaxPictureSide).value_or(kDefaultPictureSide);
                const auto h = q.optionalAmount("height", kMaxPictureSide).value_or(kDefaultPictureSide);
                if (w == 0 || h == 0) throw ServiceError("bad size");
                sendPng(res, static_cast<int>(w), static_cast<int>(h),
                        AvatarPainter::colourFor(req.matches[1].str()));
            } catch (const ServiceError& e) {
                res.status = 400;
                res.set_content(std::string(e.what()) + "\n", "text/plain");
            }
        });
}

void HttpApi::installLoggingAndErrors(bool logRequests) {
    _log = std::make_unique<RequestLog>(_routes);
    _server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return;
        const std::string message = res.status == 404 ? "unknown path" : "bad request";
        sendJson(res, GameService::error(message));
    });
    _server.set_exception_handler(
        [this](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
            _service.log("harrow-club-server: internal error");
            res.status = 500;
            sendJson(res, GameService::error("internal error"));
        });
    if (!logRequests) return;
    _server.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        _service.log(_log->line(req, res));
    });
}

}  // namespace hcserver
