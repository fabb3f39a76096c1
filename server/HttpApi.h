#pragma once
// The service's HTTP face: every path the game client calls, the connectivity probe and the
// picture paths, each reading its query variables through QueryReader and answering JSON (or PNG
// and text). A known path answers GET with HTTP 200 and status "ok" or "error", so the client always
// gets to read the answer; an unknown path answers 404. Only GET reaches a handler: HEAD of "/" gets
// the probe's headers, and every other method (HEAD of any other path included) answers 405 and
// changes nothing.
//
// handle() is safe to call from many threads at once; it carries no HTTP server of its own, so the
// server in front of it decides how connections are served.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "server/GameService.h"
#include "server/HttpMessage.h"
#include "server/PictureCache.h"
#include "server/QueryReader.h"

namespace hcserver {

class HttpApi {
public:
    HttpApi(GameService& service, bool logRequests);

    ServiceReply handle(const ServiceRequest& request);
    // Whether handle() answers this request without touching the database or drawing a picture
    // (the probe, an unknown path, a method other than GET), so it may run on an I/O thread.
    bool answersAtOnce(const ServiceRequest& request) const;

    // The route a path belongs to as the log names it, or "(unknown path)".
    std::string routeName(const std::string& path) const;

private:
    using JsonHandler = std::function<Json(const QueryReader&)>;
    enum class Kind { Json, Probe, ProfilePicture, Picture, Unknown };

    void get(const std::string& path, JsonHandler handler);
    void routeAccounts();
    void routeGame();
    void routeStores();
    void routeDormant();
    Kind kindOf(const std::string& path) const;

    ServiceReply answerJson(const JsonHandler& handler, QueryReader& q, std::string& status);
    ServiceReply answerPicture(const std::string& path, QueryReader& q);
    ServiceReply answerProfilePicture(const std::string& path);

    GameService& _service;
    bool _logRequests;
    std::map<std::string, JsonHandler> _routes;
    PictureCache _pictures;
};

}  // namespace hcserver
