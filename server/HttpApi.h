#pragma once
// The service's HTTP face: every path the game client calls, the connectivity probe and the
// picture paths, each reading its query variables through QueryReader and answering JSON (or PNG
// and text). A known path answers GET with HTTP 200 and status "ok" or "error", so the client always
// gets to read the answer; an unknown path answers 404. Only GET reaches a handler: HEAD of "/" gets
// the probe's headers, and every other method (HEAD of any other path included) answers 405 and
// changes nothing.
//
// handle() is safe to call from many threads at once and never waits: it validates the request and
// hands its work to the game service, whose answer comes back through respond. It carries no HTTP
// server of its own, so the server in front of it decides how connections are served.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "server/GameService.h"
#include "server/HttpMessage.h"
#include "server/HttpServer.h"
#include "server/PictureCache.h"
#include "server/QueryReader.h"

namespace hcserver {

class HttpApi {
public:
    HttpApi(GameService& service, bool logRequests);

    // Takes the builder of the reply, exactly once, from any thread; whoever sends the reply runs it
    // (it builds the JSON text and writes the log line).
    using Respond = std::function<void(std::function<ServiceReply()>)>;

    void handle(const ServiceRequest& request, Respond respond);
    // How long handle() works on the calling thread: shuffling a deck a little (Short), drawing a
    // picture long (Long), anything else hardly at all (AtOnce, fit for a thread serving connections).
    HttpServer::Lane laneOf(const ServiceRequest& request) const;

    // The route a path belongs to as the log names it, or "(unknown path)".
    std::string routeName(const std::string& path) const;

private:
    // Reads and checks the variables (throwing ServiceError), then hands the work on with done.
    using JsonHandler = std::function<void(const QueryReader&, GameService::Done)>;
    enum class Kind { Json, Probe, ProfilePicture, Picture, Unknown };

    void get(const std::string& path, JsonHandler handler);
    void routeAccounts();
    void routeGame();
    void routeStores();
    void routeDormant();
    Kind kindOf(const std::string& path) const;

    void answerJson(const JsonHandler& handler, const std::shared_ptr<QueryReader>& q,
                    const std::string& method, const std::string& route, const Respond& respond);
    // What decides a picture's bytes: the cache's key, the size, the disc's colour.
    struct PictureOrder {
        std::string key;
        int width, height;
        AvatarPainter::Colour disc;
    };
    // The picture a path and its variables name; none for a default picture of no known gender.
    // Throws ServiceError for a bad size.
    static std::optional<PictureOrder> pictureOrder(Kind kind, const std::string& path, const QueryReader& q);
    ServiceReply answerPicture(Kind kind, const std::string& path, QueryReader& q);
    void logLine(const std::string& method, const std::string& route, const QueryReader& q, int httpStatus,
                 const std::string& answerStatus) const;

    GameService& _service;
    bool _logRequests;
    std::map<std::string, JsonHandler> _routes;
    PictureCache _pictures;
};

}  // namespace hcserver
