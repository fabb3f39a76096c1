/*
 * Answers each HTTP request on loopback with the same short text. One pending accept re-arms
 * itself and hands each new socket to a session, which alternates between one read and one write
 * until an error or a request that ends keep-alive. No list of sessions exists: the pending
 * handler's shared pointer is what keeps a session alive.
 */
#include "BareServer.h"

#include <pthread.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <string>
#include <thread>
#include <vector>

namespace bench {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

// As long as the service's probe text.
const std::string kText = "harrow-club-server: ok\n";

class Session : public std::enable_shared_from_this<Session> {
public:
    explicit Session(tcp::socket socket) : _socket(std::move(socket)) {}

    void read() {
        // Starts from an empty message, so header fields of the previous request don't carry over.
        _request = {};
        http::async_read(_socket, _buffer, _request,
                         [self = shared_from_this()](beast::error_code ec, size_t) {
                             if (ec) return;
                             self->answer();
                         });
    }

private:
    void answer() {
        _response = http::response<http::string_body>(http::status::ok, _request.version());
        _response.set(http::field::content_type, "text/plain");
        _response.keep_alive(_request.keep_alive());
        _response.body() = kText;
        // Sets Content-Length from the body, 23 bytes here; the benchmark's client finds the end
        // of an answer by it.
        _response.prepare_payload();
        http::async_write(_socket, _response, [self = shared_from_this()](beast::error_code ec, size_t) {
            if (ec || !self->_response.keep_alive()) return;
            self->read();
        });
    }

    tcp::socket _socket;
    // Kept between reads, since a read may take in bytes of the next request.
    beast::flat_buffer _buffer;
    http::request<http::empty_body> _request;
    http::response<http::string_body> _response;
};

}  // namespace

class BareServer::Impl {
public:
    explicit Impl(int ioThreads) : ioc(ioThreads), acceptor(asio::make_strand(ioc)) {
        const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
        acceptor.open(endpoint.protocol());
        acceptor.bind(endpoint);
        acceptor.listen(asio::socket_base::max_listen_connections);
        // Queued before the threads start: run() returns at once when the context has no work.
        accept();
        for (int i = 0; i < ioThreads; ++i) {
            threads.emplace_back([this] {
                pthread_setname_np(pthread_self(), "bare-io");
                ioc.run();
            });
        }
    }
    ~Impl() {
        // Drops waiting handlers without running them, so open connections can't hold up the
        // joins.
        ioc.stop();
        for (auto& t : threads) t.join();
    }

    void accept() {
        // Each connection gets its own strand, so its handlers never overlap whatever the thread
        // count.
        acceptor.async_accept(asio::make_strand(ioc), [this](beast::error_code ec, tcp::socket socket) {
            if (ec) return;
            socket.set_option(tcp::no_delay(true), ec);
            std::make_shared<Session>(std::move(socket))->read();
            accept();
        });
    }

    asio::io_context ioc;
    tcp::acceptor acceptor;
    std::vector<std::thread> threads;
};

BareServer::BareServer(int ioThreads) : _impl(std::make_unique<Impl>(ioThreads)) {}

BareServer::~BareServer() = default;

int BareServer::port() const {
    // Port 0 was bound, so the system's choice is read back here.
    return _impl->acceptor.local_endpoint().port();
}

}  // namespace bench
