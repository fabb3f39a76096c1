#pragma once
// How long a request may take and how large its answer may grow: every request carries one set,
// these defaults unless its caller needs others. Passing any of them ends the request in an ioError.
#include <cstddef>

namespace rt {

struct HttpLimits {
    static constexpr double DEFAULT_CONNECT_TIMEOUT_MS = 10000;
    static constexpr double DEFAULT_IDLE_TIMEOUT_MS = 60000;
    static constexpr double DEFAULT_DEADLINE_MS = 30000;
    // Ample for the web service's answers, which are small JSON documents.
    static constexpr std::size_t DEFAULT_MAX_BYTES = 4 * 1024 * 1024;

    // Until the connection stands (name look-up included).
    double connectTimeoutMs = DEFAULT_CONNECT_TIMEOUT_MS;
    // No byte received for this long.
    double idleTimeoutMs = DEFAULT_IDLE_TIMEOUT_MS;
    // The whole request, from its start to the answer's last byte, however steadily the bytes come.
    double deadlineMs = DEFAULT_DEADLINE_MS;
    // The answer's body, counted as the caller would receive it: after any content decoding.
    std::size_t maxBytes = DEFAULT_MAX_BYTES;
};

}  // namespace rt
