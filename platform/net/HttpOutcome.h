#pragma once
// How a transfer ended, as a transport reports it: an HTTP response (any status), a transport
// failure or a TLS failure. HttpRequest turns it into exactly one of its events.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

struct HttpOutcome {
    enum class Kind { Response, IOError, SecurityError };

    Kind kind = Kind::Response;
    int status = 0;  // the HTTP status of a response
    std::vector<std::uint8_t> body;
    int errorID = 0;  // failures only
    std::string text;

    static HttpOutcome response(int status, std::vector<std::uint8_t> body) {
        HttpOutcome o;
        o.status = status;
        o.body = std::move(body);
        return o;
    }
    static HttpOutcome response(int status, std::string_view text) {
        return response(status, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    static HttpOutcome ioError(int errorID, std::string text) {
        return failure(Kind::IOError, errorID, std::move(text));
    }
    static HttpOutcome securityError(int errorID, std::string text) {
        return failure(Kind::SecurityError, errorID, std::move(text));
    }
    // errorID of an answer that grew past its size cap (libcurl's "maximum file size exceeded").
    static constexpr int TOO_LARGE_ERROR = 63;
    static HttpOutcome tooLarge(std::size_t maxBytes) {
        return ioError(TOO_LARGE_ERROR, "The answer is larger than " + std::to_string(maxBytes) + " bytes");
    }

private:
    static HttpOutcome failure(Kind kind, int errorID, std::string text) {
        HttpOutcome o;
        o.kind = kind;
        o.errorID = errorID;
        o.text = std::move(text);
        return o;
    }
};

}  // namespace rt
