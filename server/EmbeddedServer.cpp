#include "server/EmbeddedServer.h"

#include <httplib.h>

#include <sys/socket.h>
#include <chrono>

#include <csignal>
#include <stdexcept>

#include "server/GameService.h"
#include "server/HttpApi.h"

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
    _http = std::make_unique<httplib::Server>();
    const size_t threads = static_cast<size_t>(std::max(2, settings.threads));
    _http->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    // Answers go out as several writes; without this, Nagle's algorithm meets the peer's delayed
    // acknowledgement and every answer waits some 40 ms.
    _http->set_tcp_nodelay(true);
    _http->set_keep_alive_timeout(settings.keepAliveSeconds);
    // The game client keeps its connection open for many requests; closing it every few requests
    // would only add handshakes.
    _http->set_keep_alive_max_count(1000);
    _http->set_payload_max_length(64 * 1024);
    // Only SO_REUSEADDR: the library's default also sets SO_REUSEPORT, with which a second service
    // on the same port would silently share its requests instead of failing to start.
    _http->set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });

    _port = settings.port == 0
                ? _http->bind_to_any_port(settings.bindAddress)
                : (_http->bind_to_port(settings.bindAddress, settings.port) ? settings.port : -1);
    if (_port <= 0) throw std::runtime_error("cannot listen on " + settings.bindAddress);
    _baseUrl = settings.publicBaseUrl.empty() ? urlOf(settings.bindAddress, _port)
                                              : withoutTrailingSlash(settings.publicBaseUrl);

    _service = std::make_unique<GameService>(settings, _baseUrl);
    _api = std::make_unique<HttpApi>(*_service, settings.logRequests);
    auto forward = [this](const httplib::Request& req, httplib::Response& res) {
        const ServiceReply reply = _api->handle(ServiceRequest{req.method, req.target});
        res.status = reply.status;
        for (const auto& [name, value] : reply.headers) res.set_header(name, value);
        res.set_content(reply.body, reply.contentType);
    };
    _http->Get(".*", forward);  // HEAD arrives here too, and HttpApi tells them apart
    _http->Post(".*", forward);
    _http->Put(".*", forward);
    _http->Patch(".*", forward);
    _http->Delete(".*", forward);
    _http->Options(".*", forward);
    _http->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return;
        res.set_content(GameService::error(res.status == 404 ? "unknown path" : "bad request").dump(),
                        "application/json");
    });

    _thread = std::thread([this] {
        _http->listen_after_bind();
        _listenEnded = true;
    });
    // stop() only takes effect once the accept loop runs; connections made before that wait in the
    // listen backlog, so callers may use baseUrl() at once.
    while (!_http->is_running() && !_listenEnded) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::unique_ptr<EmbeddedServer> EmbeddedServer::start(ServiceSettings settings) {
    return std::make_unique<EmbeddedServer>(std::move(settings));
}

EmbeddedServer::~EmbeddedServer() {
    stop();
}

bool EmbeddedServer::running() const {
    return _http && _http->is_running();
}

void EmbeddedServer::stop() {
    if (!_thread.joinable()) return;
    _http->stop();
    _thread.join();
    _api.reset();
    _service.reset();
}

}  // namespace hcserver
