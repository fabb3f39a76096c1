#pragma once
// A transport for unit tests: records every request and lets the test answer any pending one, in any
// order, with a text, an HTTP status, an ioError or a securityError. An answer larger than the
// request's size cap becomes the ioError the real client would end it with. Answers are delivered on the
// loop like real ones: run a frame (loop.advance(0) or loop.runFrame()) to see them.
//
// While it lives it is the current transport, so code under test that creates HttpRequest objects
// without naming a transport sends through it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/HttpTransport.h"

namespace rt {

class FakeHttpClient : public HttpTransport {
public:
    enum class State { Pending, Answered, Cancelled };

    struct Sent {
        TransferId id = 0;
        HttpTransfer transfer;
        State state = State::Pending;

        const std::string& url() const { return transfer.url; }
        const std::string& baseUrl() const { return transfer.baseUrl; }
        const UrlVariables& variables() const { return transfer.variables; }
        // The value of a query variable, or nullopt when the request did not send it.
        std::optional<std::string> variable(std::string_view name) const;
    };

    // Answers a request at once (still delivered on the loop) when it returns an outcome.
    using Responder = std::function<std::optional<HttpOutcome>(const HttpTransfer&)>;

    explicit FakeHttpClient(Loop& loop);

    // Every request in the order sent, whatever became of it.
    const std::vector<Sent>& requests() const { return _sent; }
    size_t size() const { return _sent.size(); }
    const Sent& request(size_t index) const { return _sent.at(index); }
    const Sent& last() const { return _sent.back(); }
    // Index of the latest request whose URL contains fragment (a path such as "/playnow/startgame").
    std::optional<size_t> findLast(std::string_view fragment) const;
    std::vector<size_t> pendingIndices() const;
    size_t pendingCount() const { return pendingIndices().size(); }

    // Each answers the request at index; false when it is not pending (answered, cancelled, unknown).
    bool respond(size_t index, std::string_view text, int status = 200);
    bool respondBytes(size_t index, std::vector<std::uint8_t> bytes, int status = 200);
    bool failIO(size_t index, int errorID = 7, std::string text = "Connection refused");
    bool failSecurity(size_t index, int errorID = 60, std::string text = "Certificate verification failed");
    bool answer(size_t index, HttpOutcome outcome);

    void setResponder(Responder responder) { _responder = std::move(responder); }

protected:
    void startTransfer(TransferId id, const HttpTransfer& transfer) override;
    void abortTransfer(TransferId id) override;

private:
    std::vector<Sent> _sent;
    Responder _responder;
};

}  // namespace rt
