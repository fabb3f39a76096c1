#include "net/HttpTransport.h"

#include <type_traits>
#include <utility>

#include "core/Loop.h"

namespace rt {
namespace {
// Living transports of this thread in construction (or makeCurrent) order; the newest is current.
// Nothing to destroy: a transport owned by a static may go after this thread's other statics.
constinit thread_local LiveRegistry<HttpTransport> transports;
static_assert(std::is_trivially_destructible_v<LiveRegistry<HttpTransport>>);
}  // namespace

HttpTransport::HttpTransport(Loop& loop)
    : _loop(loop), _state(std::make_shared<State>()), _self(std::make_shared<HttpTransport*>(this)) {
    transports.append(_registration);
}

HttpTransport::~HttpTransport() {
    // Whoever the abandoned hooks release may send again or cancel: by then this transport is
    // neither current nor reachable through its handle.
    transports.remove(_registration);
    _self.reset();
    auto pending = std::move(_state->pending);
    _state->pending.clear();
    for (auto& [id, p] : pending) {
        p.done = nullptr;
        if (auto abandoned = std::exchange(p.abandoned, nullptr)) abandoned();
    }
}

HttpTransport* HttpTransport::current() {
    return transports.newest();
}

void HttpTransport::makeCurrent() {
    transports.append(_registration);
}

HttpTransport::TransferId HttpTransport::send(HttpTransfer transfer, Completion done, Abandoned abandoned) {
    TransferId id = _nextId++;
    _state->pending[id] = Pending{std::move(done), std::move(abandoned)};
    startTransfer(id, transfer);
    return id;
}

void HttpTransport::cancel(TransferId id) {
    auto it = _state->pending.find(id);
    if (it == _state->pending.end()) return;
    bool unfinished = !it->second.finished;
    _state->pending.erase(it);
    if (unfinished) abortTransfer(id);
}

size_t HttpTransport::activeTransfers() const {
    return _state->pending.size();
}

bool HttpTransport::isUnfinished(TransferId id) const {
    auto it = _state->pending.find(id);
    return it != _state->pending.end() && !it->second.finished;
}

void HttpTransport::finish(TransferId id, HttpOutcome outcome) {
    auto it = _state->pending.find(id);
    if (it == _state->pending.end() || it->second.finished) return;
    it->second.finished = true;
    std::weak_ptr<State> state = _state;
    _loop.post([state, id, outcome = std::move(outcome)]() mutable {
        auto s = state.lock();
        if (!s) return;
        auto found = s->pending.find(id);
        if (found == s->pending.end()) return;
        auto done = std::move(found->second.done);
        s->pending.erase(found);
        if (done) done(std::move(outcome));
    });
}

}  // namespace rt
