#include "server/HttpServer.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <array>
#include <atomic>
#include <chrono>
#include <limits>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <vector>

namespace hcserver {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

std::string refusalJson(const std::string& message) {
    return R"({"status":"error","message":")" + message + R"("})";
}

// An answer the server gives on its own, before any handler: the head was too long or broken, a
// body came with it, or there are too many connections.
ServiceReply serverReply(int status, const std::string& message) {
    ServiceReply r;
    r.status = status;
    r.contentType = "application/json";
    r.body = refusalJson(message);
    return r;
}

}  // namespace

class HttpServer::Impl {
public:
    Impl(HttpServerLimits limits, Handler handler, LaneOf laneOf)
        : limits(limits),
          handler(std::move(handler)),
          laneOf(std::move(laneOf)),
          pool(static_cast<size_t>(std::max(1, limits.workers))),
          longPool(static_cast<size_t>(std::max(1, limits.longWorkers))),
          acceptor(asio::make_strand(ioc)),
          retryTimer(acceptor.get_executor()) {}

    class Session;

    void bind(const std::string& address, int port);
    void start();
    void accept();
    void refuse(tcp::socket socket);
    void stop();

    // Declared before the I/O context: a session still queued in it when it is destroyed unregisters
    // itself here.
    HttpServerLimits limits;
    Handler handler;
    LaneOf laneOf;
    std::atomic<size_t> open{0};
    std::mutex sessionsMutex;
    std::unordered_map<Session*, std::weak_ptr<Session>> sessions;
    std::atomic<bool> stopping{false};
    asio::thread_pool pool;
    asio::thread_pool longPool;

    asio::io_context ioc{std::max(1, limits.ioThreads)};
    tcp::acceptor acceptor;
    asio::steady_timer retryTimer;
    std::vector<std::thread> threads;
    std::once_flag stopOnce;
};

class HttpServer::Impl::Session : public std::enable_shared_from_this<Session> {
public:
    Session(Impl& server, tcp::socket socket)
        : _server(server), _stream(std::move(socket)), _buffer(server.limits.maxRequestHead + 1) {
        ++_server.open;
    }
    ~Session() {
        std::lock_guard lock(_server.sessionsMutex);
        _server.sessions.erase(this);
        --_server.open;
    }

    void start() {
        {
            std::lock_guard lock(_server.sessionsMutex);
            _server.sessions.emplace(this, weak_from_this());
        }
        // A new connection has the head timeout for its first request to arrive.
        asio::dispatch(_stream.get_executor(), [self = shared_from_this()] { self->readHead(); });
    }

    void close() {
        asio::post(_stream.get_executor(), [self = shared_from_this()] {
            beast::error_code ignored;
            self->_stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
            self->_stream.close();
        });
    }

private:
    // Between requests: wait for the first byte of the next one for the idle timeout.
    void awaitNext() {
        if (_buffer.size() > 0) return readHead();  // a pipelined request is already here
        _stream.expires_after(std::chrono::milliseconds(_server.limits.idleTimeoutMs));
        _stream.async_read_some(_buffer.prepare(512),
                                [self = shared_from_this()](beast::error_code ec, size_t n) {
                                    if (ec) return self->end();
                                    self->_buffer.commit(n);
                                    self->readHead();
                                });
    }

    void readHead() {
        _parser.emplace();
        _parser->header_limit(static_cast<std::uint32_t>(_server.limits.maxRequestHead));
        // No body is ever read, so the parser's own body limit would only turn the 413 of a large
        // declared body into a plain 400. (No limit at all is not "none" here: the parser compares
        // every length with it and finds them all too large.)
        _parser->body_limit(std::numeric_limits<std::uint64_t>::max());
        _stream.expires_after(std::chrono::milliseconds(_server.limits.headTimeoutMs));
        http::async_read_header(
            _stream, _buffer, *_parser,
            [self = shared_from_this()](beast::error_code ec, size_t) { self->onHead(ec); });
    }

    bool lineTooLong() const {
        // The parser takes the request line as soon as it is whole; until then it is what the
        // buffer begins with.
        const auto& head = _parser->get();
        if (!head.target().empty()) {
            return head.target().size() + head.method_string().size() + 10 > _server.limits.maxRequestLine;
        }
        const auto data = _buffer.data();
        const std::string_view text(static_cast<const char*>(data.data()), data.size());
        const size_t end = text.find("\r\n");
        return (end == std::string_view::npos ? text.size() : end) > _server.limits.maxRequestLine;
    }

    void onHead(beast::error_code ec) {
        if (ec == http::error::header_limit || ec == http::error::buffer_overflow) {
            return finish(lineTooLong() ? serverReply(414, "request line too long")
                                        : serverReply(431, "request head too large"),
                          false, 11);
        }
        // A head that did not come in time has had its connection closed by the timeout itself.
        if (ec == beast::error::timeout || ec == http::error::end_of_stream || ec == asio::error::eof ||
            ec == asio::error::connection_reset || ec == asio::error::operation_aborted) {
            return end();
        }
        if (ec) return finish(serverReply(400, "bad request"), false, 11);

        const auto& head = _parser->get();
        const int version = static_cast<int>(head.version());
        std::string target(head.target());
        if (target.size() + head.method_string().size() + 10 > _server.limits.maxRequestLine) {
            return finish(serverReply(414, "request line too long"), false, version);
        }
        if (_parser->chunked() || (_parser->content_length() && *_parser->content_length() > 0)) {
            // No path of the service takes a body; reading one only to drop it would let a client
            // hold the connection and the memory for as long as it likes.
            return finish(serverReply(413, "request bodies are not accepted"), false, version);
        }
        ServiceRequest request{std::string(head.method_string()), std::move(target)};
        const bool keepAlive = head.keep_alive();
        const bool headOnly = head.method() == http::verb::head;
        _stream.expires_never();

        // The reply may come from any thread; it is built and sent on this connection's strand.
        Respond respond = [self = shared_from_this(), keepAlive, version,
                           headOnly](std::function<ServiceReply()> build) {
            asio::post(self->_stream.get_executor(),
                       [self, build = std::move(build), keepAlive, version, headOnly] {
                           ServiceReply reply;
                           try {
                               reply = build();
                           } catch (...) {
                               reply = serverReply(500, "internal error");
                           }
                           self->finish(std::move(reply), keepAlive, version, headOnly);
                       });
        };
        const Lane lane = _server.laneOf(request);
        if (lane == Lane::AtOnce) return call(request, std::move(respond));
        asio::post(lane == Lane::Long ? _server.longPool : _server.pool,
                   [self = shared_from_this(), request = std::move(request),
                    respond = std::move(respond)]() mutable { self->call(request, std::move(respond)); });
    }

    void call(const ServiceRequest& request, Respond respond) {
        try {
            _server.handler(request, respond);
        } catch (...) {
            respond([] { return serverReply(500, "internal error"); });
        }
    }

    void finish(ServiceReply reply, bool keepAlive, int version, bool headOnly = false) {
        auto res = std::make_shared<http::response<http::string_body>>(
            static_cast<http::status>(reply.status), version);
        if (!reply.contentType.empty()) res->set(http::field::content_type, reply.contentType);
        for (const auto& [name, value] : reply.headers) res->set(name, value);
        res->keep_alive(keepAlive && !_server.stopping);
        res->content_length(reply.body.size());
        // The answer to HEAD is the answer's head: its length says what GET would send.
        if (!headOnly) res->body() = std::move(reply.body);
        _stream.expires_after(std::chrono::milliseconds(_server.limits.headTimeoutMs));
        const bool refusal = reply.status >= 400 && !res->keep_alive();
        http::async_write(_stream, *res,
                          [self = shared_from_this(), res, refusal](beast::error_code ec, size_t) {
                              if (ec) return self->end();
                              if (refusal) return self->lingerThenClose();
                              if (!res->keep_alive()) return self->end();
                              self->awaitNext();
                          });
    }

    // After a refusal the client may still be sending (the rest of an oversized head, a body).
    // Closing with its bytes unread would reset the connection and could destroy the refusal
    // before the client reads it, so what still comes is read and dropped, for a bounded time and
    // amount, before the connection closes.
    void lingerThenClose() {
        beast::error_code ignored;
        _stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
        _stream.expires_after(std::chrono::milliseconds(kLingerMs));
        drain();
    }

    void drain() {
        _stream.async_read_some(asio::buffer(_scratch),
                                [self = shared_from_this()](beast::error_code ec, size_t n) {
                                    self->_drained += n;
                                    if (ec || self->_drained > kLingerBytes) return self->end();
                                    self->drain();
                                });
    }

    void end() {
        beast::error_code ignored;
        _stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
        _stream.close();
    }

    static constexpr int kLingerMs = 2000;
    static constexpr size_t kLingerBytes = 4 * 1024 * 1024;

    Impl& _server;
    beast::tcp_stream _stream;
    std::array<char, 4096> _scratch{};
    size_t _drained = 0;
    beast::flat_buffer _buffer;
    std::optional<http::request_parser<http::empty_body>> _parser;
};

void HttpServer::Impl::bind(const std::string& address, int port) {
    beast::error_code ec;
    auto ip = asio::ip::make_address(address, ec);
    if (ec) {
        tcp::resolver resolver(ioc);
        auto found = resolver.resolve(address, std::to_string(port), ec);
        if (ec || found.empty()) throw std::runtime_error("cannot listen on " + address);
        ip = found.begin()->endpoint().address();
    }
    const tcp::endpoint endpoint(ip, static_cast<unsigned short>(port));
    acceptor.open(endpoint.protocol(), ec);
    // Only SO_REUSEADDR: with SO_REUSEPORT a second service on the same port would silently share
    // its requests instead of failing to start.
    if (!ec) acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) acceptor.bind(endpoint, ec);
    if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) throw std::runtime_error("cannot listen on " + address + ": " + ec.message());
}

void HttpServer::Impl::start() {
    accept();
    const int n = std::max(1, limits.ioThreads);
    for (int i = 0; i < n; ++i) threads.emplace_back([this] { ioc.run(); });
}

void HttpServer::Impl::accept() {
    acceptor.async_accept(asio::make_strand(ioc), [this](beast::error_code ec, tcp::socket socket) {
        if (stopping || !acceptor.is_open()) return;
        if (ec) {
            // Out of descriptors, say: try again shortly instead of spinning.
            retryTimer.expires_after(std::chrono::milliseconds(50));
            retryTimer.async_wait([this](beast::error_code) {
                if (!stopping) accept();
            });
            return;
        }
        // Answers go out as several writes; without this, Nagle's algorithm meets the peer's
        // delayed acknowledgement and every answer waits some 40 ms.
        socket.set_option(tcp::no_delay(true), ec);
        if (open.load() >= static_cast<size_t>(limits.maxConnections)) {
            refuse(std::move(socket));
        } else {
            std::make_shared<Session>(*this, std::move(socket))->start();
        }
        accept();
    });
}

void HttpServer::Impl::refuse(tcp::socket socket) {
    const std::string body = refusalJson("too many connections");
    auto text = std::make_shared<std::string>(
        "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\nContent-Length: " +
        std::to_string(body.size()) + "\r\nRetry-After: 1\r\nConnection: close\r\n\r\n" + body);
    auto stream = std::make_shared<beast::tcp_stream>(std::move(socket));
    stream->expires_after(std::chrono::seconds(2));
    asio::async_write(*stream, asio::buffer(*text), [stream, text](beast::error_code, size_t) {
        beast::error_code ignored;
        stream->socket().shutdown(tcp::socket::shutdown_send, ignored);
        stream->close();
    });
}

void HttpServer::Impl::stop() {
    std::call_once(stopOnce, [this] {
        stopping = true;
        asio::post(acceptor.get_executor(), [this] {
            beast::error_code ignored;
            acceptor.close(ignored);
            retryTimer.cancel();
        });
        std::vector<std::shared_ptr<Session>> live;
        {
            std::lock_guard lock(sessionsMutex);
            for (auto& [raw, weak] : sessions) {
                if (auto s = weak.lock()) live.push_back(std::move(s));
            }
        }
        for (auto& s : live) s->close();
        live.clear();
        // Work already handed to a worker finishes (its answer is written, logged and committed).
        pool.join();
        longPool.join();
        ioc.stop();
        for (auto& t : threads) t.join();
    });
}

HttpServer::HttpServer(const std::string& address, int port, HttpServerLimits limits, Handler handler,
                       LaneOf laneOf)
    : _impl(std::make_shared<Impl>(limits, std::move(handler), std::move(laneOf))) {
    _impl->bind(address, port);
}

void HttpServer::serve() {
    _impl->start();
}

HttpServer::~HttpServer() {
    stop();
}

int HttpServer::port() const {
    beast::error_code ec;
    auto endpoint = _impl->acceptor.local_endpoint(ec);
    return ec ? -1 : endpoint.port();
}

size_t HttpServer::openConnections() const {
    return _impl->open.load();
}

void HttpServer::stop() {
    _impl->stop();
}

}  // namespace hcserver
