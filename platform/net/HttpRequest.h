#pragma once
// One HTTP GET and its answer. load() sends the URL with its query variables through a transport;
// later, on the loop, the request dispatches exactly one of:
//   "complete"      the answer arrived with a status below 400: data()/bytes(), status();
//   "ioError"       (ErrorEvent) transport failure, refused connection, unknown host, a status of
//                   400 or more (errorID = the status), or a limit of limits() passed: the connect
//                   time-out, the idle time-out or the deadline (errorID 28), or the answer grew past
//                   its size cap (errorID 63; the part received is dropped);
//   "securityError" (ErrorEvent) a TLS failure.
// Never inside load().
//
// Lifetime: a request destroyed while in flight cancels its transfer; nothing is called afterwards.
// A request made with create() keeps itself alive until its outcome has been dispatched, so a client
// may replace its only reference with a newer request and the older one still completes. When the
// transport is destroyed first, the request stops loading without any event and lets go of itself
// (and so of its listeners) unless someone else still holds it. Listeners registered with an owner's
// weak or shared pointer are skipped once the owner is gone.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/ErrorEvent.h"
#include "core/Event.h"
#include "net/HttpLimits.h"
#include "net/HttpOutcome.h"
#include "net/HttpTransport.h"
#include "net/UrlVariables.h"

namespace rt {

class HttpRequest : public EventDispatcher, public std::enable_shared_from_this<HttpRequest> {
public:
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* IO_ERROR = ErrorEvent::IO_ERROR;
    static constexpr const char* SECURITY_ERROR = ErrorEvent::SECURITY_ERROR;
    // errorID of the ioError when no transport is installed.
    static constexpr int NO_TRANSPORT_ERROR = 2;

    // Without a transport the request uses HttpTransport::current() at load() time. A named
    // transport that has been destroyed counts as none.
    explicit HttpRequest(HttpTransport* transport = nullptr);
    static std::shared_ptr<HttpRequest> create(HttpTransport* transport = nullptr);
    ~HttpRequest() override;

    // Starts the GET; a transfer this request still had in flight is dropped silently first.
    void load(std::string_view url, const UrlVariables& variables = {});
    // Drops the transfer in flight, if any: no event follows.
    void close();
    bool loading() const { return _loading; }

    // The full URL of the last load(), query included.
    const std::string& url() const { return _url; }
    // The answer as text (the bytes as they came, normally UTF-8) and as bytes.
    std::string data() const { return std::string(_bytes.begin(), _bytes.end()); }
    const std::vector<std::uint8_t>& bytes() const { return _bytes; }
    // The HTTP status of the answer, also when it led to an ioError; 0 when there was none.
    int status() const { return _status; }

    // The time-outs and the size cap of the next load(); HttpLimits holds the defaults.
    const HttpLimits& limits() const { return _limits; }
    void setLimits(const HttpLimits& limits) { _limits = limits; }

    // The request an event came from (its target), or nullptr.
    static HttpRequest* from(const Event& event);

    using EventDispatcher::addEventListener;
    // A listener bound to an owner's lifetime: the owner is not kept alive, and once it is gone the
    // listener is skipped (an answer for it is dropped). removeEventListenersOf(owner.get()) works too.
    template <class T>
    ListenerId addEventListener(const std::string& type, std::weak_ptr<T> owner, Listener fn) {
        const void* key = owner.lock().get();
        return EventDispatcher::addEventListener(
            type,
            [owner = std::move(owner), fn = std::move(fn)](Event& e) {
                if (auto alive = owner.lock()) fn(e);
            },
            key);
    }
    template <class T>
    ListenerId addEventListener(const std::string& type, const std::shared_ptr<T>& owner, Listener fn) {
        return addEventListener(type, std::weak_ptr<T>(owner), std::move(fn));
    }
    template <class T, class E>
    ListenerId addEventListener(const std::string& type, const std::shared_ptr<T>& owner,
                                void (T::*method)(E&)) {
        static_assert(std::is_base_of_v<Event, E>);
        std::weak_ptr<T> weak = owner;
        return addEventListener(type, weak, [weak, method](Event& e) {
            auto alive = weak.lock();
            auto* typed = dynamic_cast<E*>(&e);
            if (alive && typed) (alive.get()->*method)(*typed);
        });
    }
    template <class T>
    ListenerId onComplete(std::weak_ptr<T> owner, Listener fn) {
        return addEventListener(COMPLETE, std::move(owner), std::move(fn));
    }
    template <class T>
    ListenerId onComplete(const std::shared_ptr<T>& owner, Listener fn) {
        return addEventListener(COMPLETE, std::weak_ptr<T>(owner), std::move(fn));
    }

protected:
    std::shared_ptr<const void> lifeline() override { return weak_from_this().lock(); }

private:
    void deliver(HttpOutcome outcome);
    void abandon();
    void cancelTransfer();
    void failWithoutTransport(const std::string& url);

    bool _namedTransport = false;
    std::weak_ptr<HttpTransport*> _transport;      // the one named at construction
    std::weak_ptr<HttpTransport*> _usedTransport;  // the one carrying the transfer in flight
    HttpTransport::TransferId _transfer = 0;
    std::shared_ptr<HttpRequest> _self;  // set while in flight for requests made with create()
    std::shared_ptr<std::uint64_t> _generation = std::make_shared<std::uint64_t>(0);  // bumped per load/close
    bool _loading = false;
    std::string _url;
    std::vector<std::uint8_t> _bytes;
    int _status = 0;
    HttpLimits _limits;
};

}  // namespace rt
