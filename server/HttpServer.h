#pragma once
// The service's HTTP/1.1 server, event-driven on Boost.Beast and Asio: a few I/O threads serve
// every connection, none is tied to one. A handler never blocks them: it answers at once or hands
// its work on and answers later from another thread; work that takes a little time on the calling
// thread runs on a pool of worker threads, and work that takes long on threads of its own, shared
// out among the connections, so that a flood of long work cannot hold up the short, nor one
// connection's long work everybody else's. So neither a slow client nor a slow request holds up
// anybody.
//
// Per connection: a request head must arrive within the head timeout once the connection is open or
// its first byte has come; between requests a kept-alive connection may stay silent for the idle
// timeout. A request line past its bound answers 414, a head past its bound 431, a request with a
// body 413, a broken one 400, and the connection closes after each of them. At the cap of open
// connections a new one closes the kept-alive connection idle the longest and is served; when every
// connection is busy it is answered 503 and closed.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "server/HttpMessage.h"

namespace hcserver {

struct HttpServerLimits {
    int ioThreads = 2;
    int workers = 4;
    int longWorkers = 4;
    int maxConnections = 4096;
    int headTimeoutMs = 10000;
    int idleTimeoutMs = 30000;
    size_t maxRequestLine = 4096;
    size_t maxRequestHead = 8192;
};

class HttpServer {
public:
    // Takes the builder of the reply once, from any thread; the builder runs on the connection's
    // I/O thread just before the reply is sent.
    using Respond = std::function<void(std::function<ServiceReply()>)>;
    using Handler = std::function<void(const ServiceRequest&, Respond)>;
    // Where a request's handler is called: on the I/O thread, on a worker, or on a worker for long work.
    enum class Lane { AtOnce, Short, Long };
    using LaneOf = std::function<Lane(const ServiceRequest&)>;

    // Binds address:port (0: a free port) and listens. Throws std::runtime_error when the address
    // cannot be bound. handler and laneOf are called from several threads at once, from serve() on.
    HttpServer(const std::string& address, int port, HttpServerLimits limits, Handler handler, LaneOf laneOf);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Starts accepting and serving. Once only.
    void serve();
    int port() const;
    // Connections open now (a refused one never counts).
    size_t openConnections() const;
    // Of those, the kept-alive ones waiting for their next request (the ones the cap may close).
    size_t idleConnections() const;
    // Idempotent. Stops accepting, closes every connection, lets the workers' work in flight finish,
    // then ends the threads. A reply handed in later is dropped.
    void stop();

private:
    class Impl;
    std::shared_ptr<Impl> _impl;
};

}  // namespace hcserver
