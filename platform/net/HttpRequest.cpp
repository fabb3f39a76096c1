/*
 * Carries one GET at a time from load() to a single event. load() resets the previous answer,
 * picks a transport and hands it two callbacks: deliver() for an outcome and abandon() for a
 * transport that goes away. Two things guard the lifetime: _self keeps a shared request alive
 * while in flight, and _generation lets late callbacks notice that the request was reloaded,
 * closed or destroyed.
 */
#include "net/HttpRequest.h"

#include "core/Loop.h"
#include "core/Trace.h"

namespace rt {

// The flag outlives the transport, so load() can tell a named one that is gone from none named,
// and does not fall back to the current one.
HttpRequest::HttpRequest(HttpTransport* transport) : _namedTransport(transport != nullptr) {
    if (transport) _transport = transport->handle();
}

std::shared_ptr<HttpRequest> HttpRequest::create(HttpTransport* transport) {
    return std::make_shared<HttpRequest>(transport);
}

HttpRequest::~HttpRequest() {
    cancelTransfer();
}

HttpRequest* HttpRequest::from(const Event& event) {
    return dynamic_cast<HttpRequest*>(event.target());
}

void HttpRequest::cancelTransfer() {
    // Outdates the callbacks that captured the earlier number.
    ++*_generation;
    _loading = false;
    if (_transfer == 0) return;
    auto id = _transfer;
    _transfer = 0;
    // The handle is weak: a transport already destroyed is skipped.
    if (auto handle = _usedTransport.lock()) (*handle)->cancel(id);
}

void HttpRequest::close() {
    cancelTransfer();
    _self.reset();  // may destroy this request: nothing after it
}

void HttpRequest::load(std::string_view url, const UrlVariables& variables) {
    auto keep = std::move(_self);  // a reload must not let the request die halfway through
    cancelTransfer();
    _bytes.clear();
    _status = 0;
    _url = variables.appendTo(url);
    _loading = true;
    // Null when no shared_ptr owns the request; such a request does not keep itself alive.
    _self = weak_from_this().lock();

    HttpTransport* transport = HttpTransport::current();
    if (_namedTransport) {
        auto named = _transport.lock();
        transport = named ? *named : nullptr;
    }
    if (!transport) {
        failWithoutTransport(std::string(url));
        return;
    }
    _usedTransport = transport->handle();
    HttpTransfer transfer{_url, std::string(url), variables, _limits};
    std::weak_ptr<std::uint64_t> generation = _generation;
    // Read after cancelTransfer() has bumped it, so it matches until the next load, close or
    // delivery-free cancel.
    const std::uint64_t expected = *_generation;
    _transfer = transport->send(
        std::move(transfer), [this](HttpOutcome outcome) { deliver(std::move(outcome)); },
        [this, generation, expected] {
            // Locking comes before any use of this, which may already be dangling.
            auto g = generation.lock();  // gone with the request
            if (g && *g == expected) abandon();
        });
}

void HttpRequest::abandon() {
    // The transport went away with this transfer: no outcome will come, so nothing waits for one.
    _transfer = 0;
    _loading = false;
    _self.reset();  // may destroy this request: nothing after it
}

void HttpRequest::failWithoutTransport(const std::string& url) {
    trace("HttpRequest: no HTTP client is installed for " + url, TraceLevel::Error);
    Loop* loop = Loop::current();
    if (!loop) {
        _loading = false;
        _self.reset();
        return;
    }
    std::weak_ptr<std::uint64_t> generation = _generation;
    std::uint64_t expected = *_generation;
    // Posted so that the error, like a real outcome, is not dispatched inside load().
    loop->post([this, generation, expected] {
        auto g = generation.lock();  // gone with the request
        if (!g || *g != expected) return;
        deliver(HttpOutcome::ioError(NO_TRANSPORT_ERROR, "No HTTP client is installed"));
    });
}

void HttpRequest::deliver(HttpOutcome outcome) {
    // Held until the dispatch has returned: a listener may drop the last outside reference.
    auto keep = std::move(_self);
    // State is settled before dispatching, so a listener can read the answer or call load() again
    // on this request.
    _transfer = 0;
    _loading = false;
    _status = outcome.status;
    _bytes = std::move(outcome.body);
    if (outcome.kind == HttpOutcome::Kind::SecurityError) {
        ErrorEvent event(SECURITY_ERROR, outcome.errorID, outcome.text);
        dispatchEvent(event);
        return;
    }
    if (outcome.kind == HttpOutcome::Kind::IOError) {
        ErrorEvent event(IO_ERROR, outcome.errorID, outcome.text);
        dispatchEvent(event);
        return;
    }
    // Status and body stay readable: a 404 gives an ioError with errorID 404, and bytes() still
    // holds the page sent with it.
    if (outcome.status >= 400) {
        ErrorEvent event(IO_ERROR, outcome.status, "HTTP status " + std::to_string(outcome.status));
        dispatchEvent(event);
        return;
    }
    Event event(COMPLETE);
    dispatchEvent(event);
}

}  // namespace rt
