#pragma once
// A small HTTP server that means harm, on 127.0.0.1: one listening socket and one thread that serves
// one connection after the other with a behaviour -- it reads the request's head, then does as told
// (answers without end, trickles, falls silent...). Every behaviour must end by itself: the peer going
// away, a bound of its own, or the server stopping (the destructor stops and joins).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/GzipBomb.h"

namespace testutil {

class HostileHttpServer {
public:
    using Behaviour = std::function<void(int fd, const std::atomic<bool>& stopping)>;

    explicit HostileHttpServer(Behaviour behaviour) : _behaviour(std::move(behaviour)) {
        _listener = listenOnLoopback(8, &_port);
        _thread = std::thread([this] { serve(); });
    }
    ~HostileHttpServer() {
        _stopping = true;
        _thread.join();
        ::close(_listener);
    }
    HostileHttpServer(const HostileHttpServer&) = delete;
    HostileHttpServer& operator=(const HostileHttpServer&) = delete;

    std::string url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    // The heads of the requests received, in order.
    std::vector<std::string> heads() const {
        std::lock_guard lock(_mutex);
        return _heads;
    }

    // A socket listening on a free port of 127.0.0.1 with the given queue of pending connections.
    static int listenOnLoopback(int backlog, int* port) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd, backlog);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        *port = ntohs(addr.sin_port);
        return fd;
    }

    // Sends all of data unless the peer has gone or the server stops; false then.
    static bool sendAll(int fd, const std::string& data, const std::atomic<bool>& stopping) {
        const char* at = data.data();
        size_t left = data.size();
        while (left > 0) {
            if (stopping) return false;
            const ssize_t n = ::send(fd, at, left, MSG_NOSIGNAL);
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
                continue;  // send time-out
            if (n <= 0) return false;
            at += n;
            left -= static_cast<size_t>(n);
        }
        return true;
    }

    // Waits until the peer closes the connection, the server stops or the time is up.
    static void waitForClose(int fd, const std::atomic<bool>& stopping, std::chrono::milliseconds most) {
        const auto end = std::chrono::steady_clock::now() + most;
        char buffer[256];
        while (!stopping && std::chrono::steady_clock::now() < end) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0 && ::recv(fd, buffer, sizeof buffer, 0) <= 0) return;
        }
    }

    // A JSON answer that declares `bytes` and sends them, as long as the peer takes them.
    static Behaviour hugeBody(std::uint64_t bytes) {
        return [bytes](int fd, const std::atomic<bool>& stopping) {
            if (!sendAll(fd, jsonHead() + "Content-Length: " + std::to_string(bytes) + "\r\n\r\n", stopping))
                return;
            const std::string chunk(1 << 16, ' ');
            for (std::uint64_t sent = 0; sent < bytes; sent += chunk.size()) {
                if (!sendAll(fd, chunk, stopping)) return;
            }
        };
    }
    // A gzip-encoded JSON answer that inflates to about `inflatedBytes` from a thousandth of that.
    static Behaviour gzipBomb(std::uint64_t inflatedBytes) {
        return [inflatedBytes](int fd, const std::atomic<bool>& stopping) {
            static const GzipBomb bomb;
            if (!sendAll(fd, jsonHead() + "Content-Encoding: gzip\r\nConnection: close\r\n\r\n" + bomb.header,
                         stopping))
                return;
            for (std::uint64_t blocks = 0; GzipBomb::inflated(blocks) < inflatedBytes; ++blocks) {
                if (!sendAll(fd, bomb.block, stopping)) return;
            }
        };
    }
    static std::string jsonHead() { return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"; }

private:
    void serve() {
        while (!_stopping) {
            pollfd p{_listener, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const int fd = ::accept(_listener, nullptr, nullptr);
            if (fd < 0) continue;
            // A peer that stops reading cannot hold a send, and so the server, for ever.
            timeval oneSecond{1, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &oneSecond, sizeof oneSecond);
            if (readHead(fd)) _behaviour(fd, _stopping);
            ::close(fd);
        }
    }

    bool readHead(int fd) {
        std::string head;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        char buffer[1024];
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536 &&
               std::chrono::steady_clock::now() < end) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return false;
            head.append(buffer, static_cast<size_t>(n));
        }
        std::lock_guard lock(_mutex);
        _heads.push_back(head);
        return true;
    }

    Behaviour _behaviour;
    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stopping{false};
    mutable std::mutex _mutex;
    std::vector<std::string> _heads;
    std::thread _thread;
};

}  // namespace testutil
