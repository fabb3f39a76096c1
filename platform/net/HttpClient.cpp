/*
 * Runs HTTP transfers on one libcurl multi handle that a loop poller advances. startTransfer()
 * configures an easy handle and files it under its id; poll() lets libcurl work, during which
 * onBody() and onHeader() fill the transfer, then reaps what finished and ends what went quiet. A
 * transfer leaves the map through take(), which also detaches its handle, before its outcome goes
 * to finish(). Destroying the client drops the remaining transfers without an outcome from here.
 */
#include "net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <string>

#include "core/Loop.h"
#include "core/Trace.h"

namespace rt {
namespace {

using SteadyClock = std::chrono::steady_clock;

void globalInitOnce() {
    // Global set-up has to precede the other libcurl calls; the flag keeps it to one run per
    // process however many clients are built.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A limit in whole milliseconds as libcurl takes it; 0 (or less) is none.
long wholeMs(double ms) {
    // Written as a negation so that NaN also counts as no limit.
    if (!(ms > 0)) return 0;
    // The range test keeps lround away from values a long cannot hold. A limit of 0.3 would round
    // to 0 and be lost, so it becomes 1.
    return ms >= static_cast<double>(std::numeric_limits<long>::max()) ? std::numeric_limits<long>::max()
                                                                       : std::max(1L, std::lround(ms));
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

}  // namespace

struct HttpClient::Impl {
    // Held by unique_ptr because its address must stay fixed: libcurl keeps raw pointers to it and
    // to its error buffer while the transfer runs.
    struct Transfer {
        TransferId id = 0;
        std::unique_ptr<CURL, EasyDeleter> easy;
        std::vector<std::uint8_t> body;
        SteadyClock::time_point lastActivity = SteadyClock::now();
        double idleTimeoutMs = HttpLimits::DEFAULT_IDLE_TIMEOUT_MS;
        std::size_t maxBytes = HttpLimits::DEFAULT_MAX_BYTES;
        bool tooLarge = false;
        char error[CURL_ERROR_SIZE] = {};
    };

    std::unique_ptr<CURLM, MultiDeleter> multi{curl_multi_init()};
    std::map<TransferId, std::unique_ptr<Transfer>> transfers;

    ~Impl() {
        // libcurl wants each easy handle detached before it is cleaned up, and the multi handle
        // cleaned up last.
        for (auto& [id, t] : transfers) curl_multi_remove_handle(multi.get(), t->easy.get());
        transfers.clear();
    }

    TransferId idOf(CURL* easy) const {
        for (const auto& [id, t] : transfers) {
            if (t->easy.get() == easy) return id;
        }
        return 0;
    }

    // Ownership passes to the caller, and the easy handle is cleaned up when the returned pointer
    // dies. An unknown id gives null, so aborting a transfer already reaped does nothing.
    std::unique_ptr<Transfer> take(TransferId id) {
        auto it = transfers.find(id);
        if (it == transfers.end()) return nullptr;
        auto t = std::move(it->second);
        transfers.erase(it);
        curl_multi_remove_handle(multi.get(), t->easy.get());
        return t;
    }

    // libcurl hands over the body decoded, so the cap counts what the caller would receive: a small
    // compressed answer cannot inflate past it.
    static size_t onBody(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        size_t n = size * count;
        // Subtracting avoids the overflow that adding n to the size could cause, and cannot wrap
        // because the body never exceeds the cap. With a cap of 100 and 90 bytes held, 10 more are
        // taken and 11 stop the transfer.
        if (n > t->maxBytes - t->body.size()) {
            t->tooLarge = true;
            std::vector<std::uint8_t>().swap(t->body);  // given back now, not when the transfer is reaped
            return 0;                                   // any short count stops the transfer
        }
        t->body.insert(t->body.end(), data, data + n);
        t->lastActivity = SteadyClock::now();
        return n;
    }

    // Headers only restart the idle clock. The full count must be returned, or libcurl would fail
    // the transfer.
    static size_t onHeader(char*, size_t size, size_t count, void* user) {
        static_cast<Transfer*>(user)->lastActivity = SteadyClock::now();
        return size * count;
    }
};

HttpClient::HttpClient(Loop& loop) : HttpTransport(loop) {
    globalInitOnce();
    _impl = std::make_unique<Impl>();
    // The client still exists after this; startTransfer() then ends each request with an ioError.
    if (!_impl->multi) trace("HttpClient: the HTTP client could not be initialised", TraceLevel::Error);
    _poller = loop.addPoller([this] { poll(); });
}

HttpClient::~HttpClient() {
    // The poller captures this and uses _impl, so it goes before _impl does.
    loop().removePoller(_poller);
    _impl.reset();
}

// Splits failures by event: 60 (certificate verification) is true, while 7 (could not connect) is
// false and stays an ioError.
bool HttpClient::isSecurityFailure(int curlCode) {
    switch (static_cast<CURLcode>(curlCode)) {
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_USE_SSL_FAILED:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CLIENTCERT:
            return true;
        default:
            return false;
    }
}

HttpOutcome HttpClient::outcomeOf(int curlCode, long httpStatus, std::vector<std::uint8_t> body,
                                  std::string_view errorText) {
    // CURLE_OK means only that the exchange completed: a 404 is a response here too.
    if (curlCode == CURLE_OK) return HttpOutcome::response(static_cast<int>(httpStatus), std::move(body));
    std::string text =
        errorText.empty() ? curl_easy_strerror(static_cast<CURLcode>(curlCode)) : std::string(errorText);
    if (isSecurityFailure(curlCode)) return HttpOutcome::securityError(curlCode, std::move(text));
    return HttpOutcome::ioError(curlCode, std::move(text));
}

void HttpClient::startTransfer(TransferId id, const HttpTransfer& transfer) {
    auto t = std::make_unique<Impl::Transfer>();
    t->id = id;
    t->idleTimeoutMs = transfer.limits.idleTimeoutMs;
    t->maxBytes = transfer.limits.maxBytes;
    t->easy.reset(curl_easy_init());
    CURL* easy = t->easy.get();
    // Leaving early lets t clean up the easy handle, if there is one.
    if (!_impl->multi || !easy) {
        finish(id, HttpOutcome::ioError(CURLE_FAILED_INIT, "The HTTP client could not start the request"));
        return;
    }
    curl_easy_setopt(easy, CURLOPT_URL, transfer.url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    // Keeps libcurl from using signals for its time-outs, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Other schemes, such as file:, are refused both in the URL and in a redirect.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // gzip alone: the service's JSON shrinks with it, pictures are compressed already.
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip");
    // curl_easy_setopt is variadic and reads a long here, so a double passed directly would be
    // misread.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, wholeMs(transfer.limits.connectTimeoutMs));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, wholeMs(transfer.limits.deadlineMs));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "harrow-club");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Impl::onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, t.get());
    if (curl_multi_add_handle(_impl->multi.get(), easy) != CURLM_OK) {
        finish(id, HttpOutcome::ioError(CURLE_FAILED_INIT, "The HTTP client could not start the request"));
        return;
    }
    // Filed only once added, so every entry in the map is attached to the multi handle, as take()
    // and ~Impl() expect.
    _impl->transfers[id] = std::move(t);
}

void HttpClient::abortTransfer(TransferId id) {
    _impl->take(id);
}

void HttpClient::poll() {
    if (_impl->transfers.empty()) return;
    int running = 0;
    // Returns without waiting for the network; the body and header callbacks run inside this call.
    curl_multi_perform(_impl->multi.get(), &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(_impl->multi.get(), &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        // The message does not survive removing its handle: read it first.
        CURL* easy = msg->easy_handle;
        CURLcode code = msg->data.result;
        TransferId done = _impl->idOf(easy);
        if (done == 0) continue;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        auto t = _impl->take(done);
        // Checked before the code, because libcurl reports the short count from onBody() as a
        // write error (23), which would hide the real reason.
        if (t->tooLarge) {
            finish(done, HttpOutcome::tooLarge(t->maxBytes));
            continue;
        }
        // The error buffer is empty when libcurl wrote no detail; outcomeOf() then uses the
        // general text for the code.
        finish(done, outcomeOf(code, status, std::move(t->body), t->error));
    }
    auto now = SteadyClock::now();
    // Ids are collected first because take() erases from the map being walked.
    std::vector<TransferId> idle;
    for (auto& [id, t] : _impl->transfers) {
        double quietMs = std::chrono::duration<double, std::milli>(now - t->lastActivity).count();
        // Zero or less turns the idle limit off. Data read by this frame's curl_multi_perform has
        // already restarted the clock. With the default limits the 30000 ms deadline comes before
        // the 60000 ms idle limit, which matters once the deadline is longer or off.
        if (t->idleTimeoutMs > 0 && quietMs > t->idleTimeoutMs) idle.push_back(id);
    }
    for (TransferId id : idle) {
        auto t = _impl->take(id);
        finish(id,
               HttpOutcome::ioError(CURLE_OPERATION_TIMEDOUT,
                                    "No data received for " +
                                        std::to_string(static_cast<long long>(t->idleTimeoutMs)) + " ms"));
    }
}

}  // namespace rt
