/*
 * Keeps each started transfer in a list whose positions are the indices tests answer by, and moves
 * an entry from Pending to Answered or Cancelled. The answering methods build an HttpOutcome and
 * meet in answer(), which checks the state, applies the size cap and hands the result to the base
 * transport through finish(). Entries are not erased, so an index stays valid as long as the
 * client.
 */
#include "net/FakeHttpClient.h"

#include <utility>

namespace rt {

std::optional<std::string> FakeHttpClient::Sent::variable(std::string_view name) const {
    const std::string* value = transfer.variables.get(name);
    if (!value) return std::nullopt;
    return *value;
}

FakeHttpClient::FakeHttpClient(Loop& loop) : HttpTransport(loop) {}

std::optional<size_t> FakeHttpClient::findLast(std::string_view fragment) const {
    // The test comes before the decrement: i runs from size - 1 down to 0, and an empty list ends
    // at once without wrapping.
    for (size_t i = _sent.size(); i-- > 0;) {
        if (_sent[i].transfer.url.find(fragment) != std::string::npos) return i;
    }
    return std::nullopt;
}

std::vector<size_t> FakeHttpClient::pendingIndices() const {
    std::vector<size_t> indices;
    for (size_t i = 0; i < _sent.size(); ++i) {
        if (_sent[i].state == State::Pending) indices.push_back(i);
    }
    return indices;
}

bool FakeHttpClient::respond(size_t index, std::string_view text, int status) {
    return answer(index, HttpOutcome::response(status, text));
}

bool FakeHttpClient::respondBytes(size_t index, std::vector<std::uint8_t> bytes, int status) {
    return answer(index, HttpOutcome::response(status, std::move(bytes)));
}

bool FakeHttpClient::failIO(size_t index, int errorID, std::string text) {
    return answer(index, HttpOutcome::ioError(errorID, std::move(text)));
}

bool FakeHttpClient::failSecurity(size_t index, int errorID, std::string text) {
    return answer(index, HttpOutcome::securityError(errorID, std::move(text)));
}

bool FakeHttpClient::answer(size_t index, HttpOutcome outcome) {
    if (index >= _sent.size() || _sent[index].state != State::Pending) return false;
    _sent[index].state = State::Answered;
    // As the real client would end it: an answer past the request's cap never reaches the caller.
    const std::size_t cap = _sent[index].transfer.limits.maxBytes;
    // A body exactly at the cap passes: with a cap of 10, 10 bytes stay a response and 11 become
    // tooLarge.
    if (outcome.kind == HttpOutcome::Kind::Response && outcome.body.size() > cap)
        outcome = HttpOutcome::tooLarge(cap);
    finish(_sent[index].id, std::move(outcome));
    return true;
}

void FakeHttpClient::startTransfer(TransferId id, const HttpTransfer& transfer) {
    _sent.push_back(Sent{id, transfer, State::Pending});
    if (!_responder) return;
    // An empty optional leaves the entry Pending for the test to answer.
    if (auto outcome = _responder(transfer)) answer(_sent.size() - 1, std::move(*outcome));
}

void FakeHttpClient::abortTransfer(TransferId id) {
    for (auto& s : _sent) {
        if (s.id == id && s.state == State::Pending) s.state = State::Cancelled;
    }
}

}  // namespace rt
