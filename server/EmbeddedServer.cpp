#include "server/EmbeddedServer.h"

#include <sys/resource.h>

#include <csignal>
#include <stdexcept>

#include "server/GameService.h"
#include "server/HttpApi.h"
#include "server/HttpServer.h"

namespace hcserver {

namespace {

// Writing to a client that has gone away raises SIGPIPE, which by default ends the process; the
// write's error is handled where it happens instead. A handler the program installed is kept.
void ignoreBrokenPipes() {
    struct sigaction current {};
    if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
        std::signal(SIGPIPE, SIG_IGN);
    }
}

// Every open connection is a descriptor: let the process use as many as the system allows it.
void raiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

std::string urlOf(const std::string& host, int port) {
    const bool v6 = host.find(':') != std::string::npos;
    return "http://" + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

std::string withoutTrailingSlash(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

}  // namespace

EmbeddedServer::EmbeddedServer(ServiceSettings settings) {
    ignoreBrokenPipes();
    raiseDescriptorLimit();
    HttpServerLimits limits;
    limits.ioThreads = settings.threads;
    limits.workers = settings.workers;
    limits.longWorkers = settings.pictureWorkers;
    limits.maxConnections = settings.maxConnections;
    limits.headTimeoutMs = settings.headTimeoutMs;
    limits.idleTimeoutMs = settings.keepAliveMs;
    limits.maxRequestLine = settings.maxRequestLine;
    limits.maxRequestHead = settings.maxRequestHead;

    // The service needs the base URL, which needs the port: the server binds first and serves only
    // once the API is in place (connections made before wait in the listen backlog).
    _http = std::make_unique<HttpServer>(
        settings.bindAddress, settings.port, limits,
        [this](const ServiceRequest& r, HttpServer::Respond respond) { _api->handle(r, std::move(respond)); },
        [this](const ServiceRequest& r) { return _api->laneOf(r); });
    _port = _http->port();
    if (_port <= 0) throw std::runtime_error("cannot listen on " + settings.bindAddress);
    _baseUrl = settings.publicBaseUrl.empty() ? urlOf(settings.bindAddress, _port)
                                              : withoutTrailingSlash(settings.publicBaseUrl);
    _service = std::make_unique<GameService>(settings, _baseUrl);
    _api = std::make_unique<HttpApi>(*_service, settings.logRequests);
    _http->serve();
}

std::unique_ptr<EmbeddedServer> EmbeddedServer::start(ServiceSettings settings) {
    return std::make_unique<EmbeddedServer>(std::move(settings));
}

EmbeddedServer::~EmbeddedServer() {
    stop();
}

bool EmbeddedServer::running() const {
    return _http != nullptr;
}

size_t EmbeddedServer::openConnections() const {
    return _http ? _http->openConnections() : 0;
}

size_t EmbeddedServer::idleConnections() const {
    return _http ? _http->idleConnections() : 0;
}

void EmbeddedServer::stop() {
    if (!_http) return;
    _http->stop();
    // The service answers what is still queued; those replies go to the stopped server, which drops
    // them, so it is destroyed last.
    _service.reset();
    _api.reset();
    _http.reset();
}

}  // namespace hcserver
