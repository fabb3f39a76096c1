#pragma once
// The service running in this process: it binds its port, serves on background threads and stops
// cleanly (requests in flight finish, the database is closed) in stop() or its destructor. The game
// client starts one on a free loopback port as its default service; tests start one per case.
#include <memory>
#include <string>

#include "server/ServiceSettings.h"

namespace hcserver {

class GameService;
class HttpApi;
class HttpServer;

class EmbeddedServer {
public:
    // Opens the database, binds settings.bindAddress:settings.port (0: a free port) and starts
    // serving. Throws std::runtime_error when the database cannot be opened or the port not bound.
    explicit EmbeddedServer(ServiceSettings settings);
    ~EmbeddedServer();
    EmbeddedServer(const EmbeddedServer&) = delete;
    EmbeddedServer& operator=(const EmbeddedServer&) = delete;

    static std::unique_ptr<EmbeddedServer> start(ServiceSettings settings);

    // "http://127.0.0.1:PORT" (or the settings' public base URL), without a trailing slash.
    const std::string& baseUrl() const { return _baseUrl; }
    int port() const { return _port; }
    bool running() const;
    // Connections open now.
    size_t openConnections() const;
    // Of those, the kept-alive ones waiting for their next request.
    size_t idleConnections() const;
    // Idempotent. Stops accepting, lets requests in flight finish, then closes the database.
    void stop();

private:
    std::unique_ptr<GameService> _service;
    std::unique_ptr<HttpApi> _api;
    std::unique_ptr<HttpServer> _http;
    std::string _baseUrl;
    int _port = 0;
};

}  // namespace hcserver
