#pragma once
// The HTTP transport of the program: libcurl's multi interface, driven by the loop. Every frame the
// client's poller advances the transfers without blocking and reports the finished ones; no threads.
//
// One client per loop: the application constructs it once beside its loop (the loop first, so the
// client is destroyed first) and it becomes the current transport (HttpTransport::current()) that
// requests use by default.
//
// Certificates and host names are always verified. Redirects are followed (http and https only).
// Each transfer keeps to its HttpLimits: libcurl enforces the connect time-out and the deadline, this
// client the idle time-out and the size cap.
//
// Outcomes: a TLS failure is a SecurityError, any other libcurl failure an IOError whose errorID is
// the libcurl error code; every time-out is an IOError with errorID 28 (operation timed out), an
// answer past its cap one with errorID 63; an answer with any HTTP status is a Response (HttpRequest
// treats a status >= 400 as an ioError).
#include <memory>
#include <string_view>
#include <vector>

#include "core/Signal.h"
#include "net/HttpTransport.h"

namespace rt {

class HttpClient : public HttpTransport {
public:
    explicit HttpClient(Loop& loop);
    ~HttpClient() override;

    // Whether a libcurl error code is a TLS failure (handshake, certificate, pinning).
    static bool isSecurityFailure(int curlCode);
    // The outcome of a transfer that libcurl finished with curlCode.
    static HttpOutcome outcomeOf(int curlCode, long httpStatus, std::vector<std::uint8_t> body,
                                 std::string_view errorText);

protected:
    void startTransfer(TransferId id, const HttpTransfer& transfer) override;
    void abortTransfer(TransferId id) override;

private:
    struct Impl;
    void poll();

    std::unique_ptr<Impl> _impl;
    ListenerId _poller = 0;
};

}  // namespace rt
