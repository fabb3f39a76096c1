#include "server/HttpServer.h"

#include <pthread.h>

#include <boost/asio/dispatch.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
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

#include "server/FairWorkQueue.h"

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

// Steady time in nanoseconds: what the connections' deadlines are kept in.
std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int64_t msToNs(int ms) {
    return static_cast<std::int64_t>(ms) * 1'000'000;
}

// The status line and headers of an answer. Written by hand: every answer is a status, a type, a
// length and a few headers of the service's own, which needs none of a general serializer's work.
std::string answerHead(const ServiceReply& reply, size_t bodySize, int version, bool keepAlive) {
    std::string head;
    head.reserve(160);
    head += version == 10 ? "HTTP/1.0 " : "HTTP/1.1 ";
    head += std::to_string(reply.status);
    head += ' ';
    const auto reason = http::obsolete_reason(static_cast<http::status>(reply.status));
    head.append(reason.data(), reason.size());
    head += "\r\n";
    if (!reply.contentType.empty()) {
        head += "Content-Type: ";
        head += reply.contentType;
        head += "\r\n";
    }
    for (const auto& [name, value] : reply.headers) {
        head += name;
        head += ": ";
        head += value;
        head += "\r\n";
    }
    // HTTP/1.1 keeps a connection unless told otherwise, HTTP/1.0 closes it unless told otherwise.
    if (version == 10 && keepAlive) head += "Connection: keep-alive\r\n";
    if (version != 10 && !keepAlive) head += "Connection: close\r\n";
    head += "Content-Length: ";
    head += std::to_string(bodySize);
    head += "\r\n\r\n";
    return head;
}

}  // namespace

class HttpServer::Impl {
public:
    Impl(HttpServerLimits limits, Handler handler, LaneOf laneOf)
        : limits(limits),
          handler(std::move(handler)),
          laneOf(std::move(laneOf)),
          pool(static_cast<size_t>(std::max(1, limits.workers))),
          longWork(limits.longWorkers),
          acceptor(asio::make_strand(ioc)),
          retryTimer(acceptor.get_executor()),
          sweepTimer(acceptor.get_executor()) {}

    class Session;

    void bind(const std::string& address, int port);
    void start();
    void accept();
    // Closes the kept-alive connection that has been idle longest, to make room for a new one;
    // false when every connection is busy.
    bool evictLongestIdle();
    void refuse(tcp::socket socket);
    // Closes the connections whose deadline has passed, then waits for the next sweep.
    void sweep();
    void stop();

    // Declared before the I/O context: a session still queued in it when it is destroyed unregisters
    // itself here.
    HttpServerLimits limits;
    Handler handler;
    LaneOf laneOf;
    // Sessions open and not evicted.
    std::atomic<size_t> open{0};
    std::mutex sessionsMutex;
    std::unordered_map<Session*, std::weak_ptr<Session>> sessions;
    std::atomic<bool> stopping{false};
    asio::thread_pool pool;
    FairWorkQueue longWork;

    asio::io_context ioc{std::max(1, limits.ioThreads)};
    tcp::acceptor acceptor;
    asio::steady_timer retryTimer;
    asio::steady_timer sweepTimer;
    std::vector<std::thread> threads;
    std::once_flag stopOnce;
};

// One connection. Its handlers run on its strand; the deadline and the idle mark are also read by
// the acceptor's sweeps and evictions, hence atomic. Time limits are deadlines that the sweep
// checks, not a timer per operation: a request then costs no timer to set and cancel.
class HttpServer::Impl::Session : public std::enable_shared_from_this<Session> {
public:
    Session(Impl& server, tcp::socket socket)
        : _server(server), _socket(std::move(socket)), _buffer(server.limits.maxRequestHead + 1) {
        ++_server.open;
    }
    ~Session() {
        std::lock_guard lock(_server.sessionsMutex);
        _server.sessions.erase(this);
        if (!_evicted.load()) --_server.open;
    }

    void start() {
        {
            std::lock_guard lock(_server.sessionsMutex);
            _server.sessions.emplace(this, weak_from_this());
        }
        // A new connection has the head timeout for its first request to arrive.
        asio::dispatch(_socket.get_executor(), [self = shared_from_this()] { self->readHead(); });
    }

    // From any thread: closes the connection on its strand.
    void close() {
        asio::post(_socket.get_executor(), [self = shared_from_this()] { self->closeNow(); });
    }

    // Whether the connection's time limit has passed; read by the sweep from any thread.
    bool expired(std::int64_t now) const {
        const std::int64_t d = _deadline.load(std::memory_order_relaxed);
        return d != 0 && d <= now;
    }
    // From the sweep: closes the connection on its strand if its limit has still passed by then (it
    // may have moved on meanwhile).
    void closeIfExpired() {
        asio::post(_socket.get_executor(), [self = shared_from_this()] {
            if (self->expired(nowNs())) self->closeNow();
        });
    }

    // Since when the connection has been waiting, idle, for its next request; 0 when it is busy.
    std::int64_t idleSince() const { return _idleSince.load(); }
    // Takes the connection's place for a new one if it is still idle since then: it no longer
    // counts as open and closes.
    bool evict(std::int64_t since) {
        if (!_idleSince.compare_exchange_strong(since, 0)) return false;  // it has a request now
        _evicted = true;
        --_server.open;
        close();
        return true;
    }

private:
    void setDeadline(int ms) { _deadline.store(nowNs() + msToNs(ms), std::memory_order_relaxed); }
    void clearDeadline() { _deadline.store(0, std::memory_order_relaxed); }

    // Between requests: wait for the first byte of the next one for the idle timeout.
    void awaitNext() {
        if (_buffer.size() > 0) return readHead();  // a pipelined request is already here
        const std::int64_t now = nowNs();
        _deadline.store(now + msToNs(_server.limits.idleTimeoutMs), std::memory_order_relaxed);
        _idleSince.store(now);
        _socket.async_read_some(_buffer.prepare(512),
                                [self = shared_from_this()](beast::error_code ec, size_t n) {
                                    // Whoever clears the mark first decides: the acceptor, which then has
                                    // taken the place for a new connection, or the request.
                                    if (self->_idleSince.exchange(0) == 0) return self->closeNow();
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
        setDeadline(_server.limits.headTimeoutMs);
        http::async_read_header(
            _socket, _buffer, *_parser,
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
        // A head that did not come in time has had its connection closed by the sweep.
        if (_closed) return;
        if (ec == http::error::header_limit || ec == http::error::buffer_overflow) {
            return finish(lineTooLong() ? serverReply(414, "request line too long")
                                        : serverReply(431, "request head too large"),
                          false, 11);
        }
        if (ec == http::error::end_of_stream || ec == asio::error::eof ||
            ec == asio::error::connection_reset || ec == asio::error::operation_aborted) {
            return end();
        }
        if (ec) return finish(serverReply(400, "bad request"), false, 11);

        const auto& head = _parser->get();
        const int version = static_cast<int>(head.version());
        if (head.target().size() + head.method_string().size() + 10 > _server.limits.maxRequestLine) {
            return finish(serverReply(414, "request line too long"), false, version);
        }
        if (_parser->chunked() || (_parser->content_length() && *_parser->content_length() > 0)) {
            // No path of the service takes a body; reading one only to drop it would let a client
            // hold the connection and the memory for as long as it likes.
            return finish(serverReply(413, "request bodies are not accepted"), false, version);
        }
        ServiceRequest request{std::string(head.method_string()), std::string(head.target())};
        _keepAlive = head.keep_alive();
        _version = version;
        _headOnly = head.method() == http::verb::head;
        clearDeadline();

        // The reply may come from any thread; it is built and sent on this connection's strand (at
        // once when it comes on the strand itself).
        Respond respond = [self = shared_from_this()](std::function<ServiceReply()> build) {
            asio::dispatch(self->_socket.get_executor(), [self, build = std::move(build)] {
                ServiceReply reply;
                try {
                    reply = build();
                } catch (...) {
                    reply = serverReply(500, "internal error");
                }
                self->finish(std::move(reply), self->_keepAlive, self->_version, self->_headOnly);
            });
        };
        const Lane lane = _server.laneOf(request);
        if (lane == Lane::AtOnce) return call(request, std::move(respond));
        if (lane == Lane::Long) {
            if (!_longServed) _longServed = std::make_shared<FairWorkQueue::Account>();
            return _server.longWork.push(
                _longServed,
                [self = shared_from_this(), request = std::move(request),
                 respond = std::move(respond)]() mutable { self->call(request, std::move(respond)); });
        }
        asio::post(_server.pool,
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
        if (_closed) return;
        const bool keep = keepAlive && !_server.stopping;
        _sharedBody = std::move(reply.sharedBody);
        const std::string& body = _sharedBody ? *_sharedBody : reply.body;
        _head = answerHead(reply, body.size(), version, keep);
        // The answer to HEAD is the answer's head: its length says what GET would send.
        _body = headOnly || _sharedBody ? std::string() : std::move(reply.body);
        if (headOnly) _sharedBody.reset();
        setDeadline(_server.limits.headTimeoutMs);
        const bool refusal = reply.status >= 400 && !keep;
        const std::string& sent = _sharedBody ? *_sharedBody : _body;
        const std::array<asio::const_buffer, 2> buffers{asio::buffer(_head), asio::buffer(sent)};
        asio::async_write(_socket, buffers,
                          [self = shared_from_this(), refusal, keep](beast::error_code ec, size_t) {
                              if (ec) return self->end();
                              if (refusal) return self->lingerThenClose();
                              if (!keep) return self->end();
                              self->awaitNext();
                          });
    }

    // After a refusal the client may still be sending (the rest of an oversized head, a body).
    // Closing with its bytes unread would reset the connection and could destroy the refusal
    // before the client reads it, so what still comes is read and dropped, for a bounded time and
    // amount, before the connection closes.
    void lingerThenClose() {
        beast::error_code ignored;
        _socket.shutdown(tcp::socket::shutdown_send, ignored);
        setDeadline(kLingerMs);
        drain();
    }

    void drain() {
        _socket.async_read_some(asio::buffer(_scratch),
                                [self = shared_from_this()](beast::error_code ec, size_t n) {
                                    self->_drained += n;
                                    if (ec || self->_drained > kLingerBytes) return self->end();
                                    self->drain();
                                });
    }

    void end() {
        if (_closed) return;
        beast::error_code ignored;
        _socket.shutdown(tcp::socket::shutdown_send, ignored);
        closeNow();
    }

    void closeNow() {
        if (_closed) return;
        _closed = true;
        clearDeadline();
        beast::error_code ignored;
        _socket.shutdown(tcp::socket::shutdown_both, ignored);
        _socket.close(ignored);
    }

    static constexpr int kLingerMs = 2000;
    static constexpr size_t kLingerBytes = 4 * 1024 * 1024;

    Impl& _server;
    tcp::socket _socket;
    std::atomic<std::int64_t> _deadline{0};
    std::atomic<std::int64_t> _idleSince{0};
    std::atomic<bool> _evicted{false};
    bool _closed = false;
    // The request being answered.
    bool _keepAlive = false;
    int _version = 11;
    bool _headOnly = false;
    // The answer being written.
    std::string _head;
    std::string _body;
    std::shared_ptr<const std::string> _sharedBody;
    std::shared_ptr<FairWorkQueue::Account> _longServed;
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
    asio::dispatch(sweepTimer.get_executor(), [this] { sweep(); });
    const int n = std::max(1, limits.ioThreads);
    for (int i = 0; i < n; ++i) {
        threads.emplace_back([this] {
            pthread_setname_np(pthread_self(), "hc-io");  // so that profiles tell the threads apart
            ioc.run();
        });
    }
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
        if (open.load() >= static_cast<size_t>(limits.maxConnections) && !evictLongestIdle()) {
            refuse(std::move(socket));
        } else {
            std::make_shared<Session>(*this, std::move(socket))->start();
        }
        accept();
    });
}

bool HttpServer::Impl::evictLongestIdle() {
    // A few tries: the one found may take a request just before it is closed.
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::shared_ptr<Session> longest;
        std::int64_t since = 0;
        {
            std::lock_guard lock(sessionsMutex);
            for (auto& [raw, weak] : sessions) {
                const std::int64_t s = raw->idleSince();
                if (s == 0 || (since != 0 && s >= since)) continue;
                if (auto locked = weak.lock()) {
                    longest = std::move(locked);
                    since = s;
                }
            }
        }
        if (!longest) return false;
        if (longest->evict(since)) return true;
    }
    return false;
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

void HttpServer::Impl::sweep() {
    if (stopping) return;
    std::vector<std::shared_ptr<Session>> late;
    const std::int64_t now = nowNs();
    {
        std::lock_guard lock(sessionsMutex);
        for (auto& [raw, weak] : sessions) {
            if (!raw->expired(now)) continue;
            if (auto s = weak.lock()) late.push_back(std::move(s));
        }
    }
    for (auto& s : late) s->closeIfExpired();
    late.clear();  // outside the lock: the last reference may go here
    // Often enough that no limit is overrun by more than an eighth of it.
    const int period = std::clamp(std::min(limits.headTimeoutMs, limits.idleTimeoutMs) / 8, 5, 1000);
    sweepTimer.expires_after(std::chrono::milliseconds(period));
    sweepTimer.async_wait([this](beast::error_code ec) {
        if (!ec) sweep();
    });
}

void HttpServer::Impl::stop() {
    std::call_once(stopOnce, [this] {
        stopping = true;
        asio::post(acceptor.get_executor(), [this] {
            beast::error_code ignored;
            acceptor.close(ignored);
            retryTimer.cancel();
            sweepTimer.cancel();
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
        // Work already handed to a worker finishes (its answer is written, logged and committed);
        // pictures not started yet are dropped, as their connections are closing.
        pool.join();
        longWork.stop();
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

size_t HttpServer::idleConnections() const {
    std::lock_guard lock(_impl->sessionsMutex);
    size_t idle = 0;
    for (const auto& [raw, weak] : _impl->sessions) {
        if (raw->idleSince() != 0) ++idle;
    }
    return idle;
}

void HttpServer::stop() {
    _impl->stop();
}

}  // namespace hcserver
