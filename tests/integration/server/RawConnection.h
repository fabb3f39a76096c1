#pragma once
// A raw connection to the service, for what an HTTP client library would not send or would hide:
// requests in pieces, pipelined requests, answers read byte for byte. Every read has a safety net (a
// broken server must not hang a test; nothing here is measured).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>
#include <utility>

namespace hctest {

class RawConnection {
public:
    explicit RawConnection(int port) {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        timeval limit{10, 0};
        ::setsockopt(_fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<std::uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        _connected = ::connect(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }
    ~RawConnection() { ::close(_fd); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return _connected; }
    // False once the peer has closed (or reset) the connection.
    bool send(const std::string& bytes) {
        return ::send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // Everything up to the end of an answer's head, or what came before the connection closed.
    std::string readHead() {
        std::string answer;
        char buf[4096];
        while (answer.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(_fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            answer.append(buf, static_cast<size_t>(n));
        }
        return answer;
    }
    // One whole answer, head and body (by its Content-Length), or what came before the connection
    // closed; what follows it stays for the next call.
    std::string readAnswer() {
        size_t headEnd;
        while ((headEnd = _unread.find("\r\n\r\n")) == std::string::npos && fill()) {
        }
        if (headEnd == std::string::npos) return std::exchange(_unread, {});
        size_t length = 0;
        const size_t at = _unread.find("Content-Length: ");
        if (at != std::string::npos && at < headEnd) length = std::stoul(_unread.substr(at + 16));
        while (_unread.size() < headEnd + 4 + length && fill()) {
        }
        const size_t end = std::min(_unread.size(), headEnd + 4 + length);
        std::string answer = _unread.substr(0, end);
        _unread.erase(0, end);
        return answer;
    }
    // What has arrived so far, without waiting.
    std::string pending() {
        std::string got;
        char buf[4096];
        for (;;) {
            const ssize_t n = ::recv(_fd, buf, sizeof buf, MSG_DONTWAIT);
            if (n <= 0) break;
            got.append(buf, static_cast<size_t>(n));
        }
        return got;
    }
    // Whether the peer closes the connection (rather than the safety net running out).
    bool closedByPeer() {
        char buf[4096];
        for (;;) {
            const ssize_t n = ::recv(_fd, buf, sizeof buf, 0);
            if (n == 0) return true;
            if (n < 0) return errno == ECONNRESET;
        }
    }

private:
    bool fill() {
        char buf[16384];
        const ssize_t n = ::recv(_fd, buf, sizeof buf, 0);
        if (n <= 0) return false;
        _unread.append(buf, static_cast<size_t>(n));
        return true;
    }

    std::string _unread;  // read by readAnswer() but not yet answered
    int _fd = -1;
    bool _connected = false;
};

}  // namespace hctest
