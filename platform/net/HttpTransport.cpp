#include "net/HttpTransport.h"

#include <algorithm>
#include <vector>

#include "core/Loop.h"

namespace rt {
namespace {
// Living transports of this thread in construction (or makeCurrent) order; the last one is current.
thread_local std::vector<HttpTransport*> transports;
}  // namespace

HttpTransport::HttpTransport(Loop& loop)
    : _loop(loop), _state(std::make_shared<State>()), _self(std::make_shared<HttpTransport*>(this)) {
    transports.push_back(this);
}

HttpTransport::~HttpTransport() {
    std::erase(transports, this);
    _state->pending.clear();
}

HttpTransport* HttpTransport::current() {
    return transports.empty() ? nullptr : transports.back();
}

void HttpTransport::makeCurrent() {
    std::erase(transports, this);
    transports.push_back(this);
}

HttpTransport::TransferId HttpTransport::send(HttpTransfer transfer, Completion done) {
    TransferId id = _nextId++;
    _state->pending[id] = Pending{std::move(done)};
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
