#pragma once
// The service's HTTP face: every path the game client calls, the connectivity probe and the
// picture paths, each reading its query variables through QueryReader and answering JSON (or PNG
// and text). A known path answers HTTP 200 with status "ok" or "error", so the client always gets
// to read the answer; an unknown path answers 404.
#include <httplib.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "server/GameService.h"
#include "server/QueryReader.h"
#include "server/RequestLog.h"

namespace hcserver {

class HttpApi {
public:
    HttpApi(httplib::Server& server, GameService& service, bool logRequests);

private:
    using JsonHandler = std::function<Json(const QueryReader&)>;

    void get(const std::string& path, JsonHandler handler);
    void routeAccounts();
    void routeGame();
    void routeStores();
    void routePictures();
    void routeProbeAndDormant();
    void installLoggingAndErrors(bool logRequests);

    httplib::Server& _server;
    GameService& _service;
    std::set<std::string> _routes;
    std::unique_ptr<RequestLog> _log;
};

}  // namespace hcserver
