#pragma once
// What carries HTTP requests: the libcurl client (HttpClient) in the program, FakeHttpClient in unit
// tests. Requests that name no transport use the thread's current one.
//
// Contract, enforced here for every implementation: the completion of send() runs on the transport's
// loop as a posted task -- never inside send() -- at most once, and never after cancel() of that
// transfer or after the transport is gone. A transport destroyed with transfers still pending calls
// each one's abandoned hook instead (so its sender can let go of what it kept alive for the answer),
// after it has stopped being current and its handle has emptied. A transport must not outlive its loop.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "core/LiveRegistry.h"
#include "net/HttpOutcome.h"
#include "net/HttpTransfer.h"

namespace rt {

class Loop;

class HttpTransport {
public:
    using TransferId = std::uint64_t;
    using Completion = std::function<void(HttpOutcome)>;
    using Abandoned = std::function<void()>;

    explicit HttpTransport(Loop& loop);
    virtual ~HttpTransport();
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    // The transport that requests use by default on this thread: the one most recently constructed
    // or made current that still exists, or nullptr. The application owns one HttpClient for its
    // loop; a FakeHttpClient constructed in a test takes over until it is destroyed.
    static HttpTransport* current();
    void makeCurrent();

    Loop& loop() const { return _loop; }

    TransferId send(HttpTransfer transfer, Completion done, Abandoned abandoned = {});
    // Drops the transfer: its completion will not run. Unknown or finished ids are ignored.
    void cancel(TransferId id);
    // Transfers sent and not yet delivered or cancelled.
    size_t activeTransfers() const;

    // Empties when this transport is destroyed, so a request never calls into a freed transport.
    std::weak_ptr<HttpTransport*> handle() const { return _self; }

protected:
    virtual void startTransfer(TransferId id, const HttpTransfer& transfer) = 0;
    // Called by cancel() for a transfer that has not finished yet.
    virtual void abortTransfer(TransferId id) = 0;
    // Reports the end of a transfer; delivered on the loop later. Only the first report counts.
    void finish(TransferId id, HttpOutcome outcome);
    bool isUnfinished(TransferId id) const;

private:
    struct Pending {
        Completion done;
        Abandoned abandoned;
        bool finished = false;
    };
    struct State {
        std::map<TransferId, Pending> pending;
    };

    Loop& _loop;
    LiveRegistry<HttpTransport>::Link _registration{*this};
    std::shared_ptr<State> _state;
    std::shared_ptr<HttpTransport*> _self;
    TransferId _nextId = 1;
};

}  // namespace rt
