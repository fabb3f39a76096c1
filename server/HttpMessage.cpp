/*
 * Takes a raw request target apart: splitTarget cuts off the query, parseQuery cuts that into
 * pairs, and percentDecode turns each name and value into plain bytes. Decoding comes after the
 * cutting, so an encoded '&' or '=' (%26, %3D) stays inside its value. Malformed input raises no
 * error.
 */
#include "server/HttpMessage.h"

namespace hcserver {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::pair<std::string, std::string> splitTarget(const std::string& target) {
    const size_t q = target.find('?');
    if (q == std::string::npos) return {target, {}};
    return {target.substr(0, q), target.substr(q + 1)};
}

std::string percentDecode(const std::string& text, bool plusIsBlank) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            const int hi = i + 1 < text.size() ? hexValue(text[i + 1]) : -1;
            const int lo = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
            // Both digits must be valid: "%4a" gives 4 * 16 + 10 = 74, 'J', while "%4" at the end
            // of the text is kept as two characters.
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += (plusIsBlank && c == '+') ? ' ' : c;
    }
    return out;
}

QueryVariables parseQuery(const std::string& query) {
    QueryVariables vars;
    size_t start = 0;
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        const std::string pair = query.substr(start, end - start);
        if (!pair.empty()) {
            // Only the first '=' separates, so "a=b=c" gives the value "b=c".
            const size_t eq = pair.find('=');
            if (eq == std::string::npos) {
                vars.emplace_back(percentDecode(pair, true), std::string());
            } else {
                vars.emplace_back(percentDecode(pair.substr(0, eq), true),
                                  percentDecode(pair.substr(eq + 1), true));
            }
        }
        // Goes past query.size() once no '&' is left, which ends the loop.
        start = end + 1;
    }
    return vars;
}

}  // namespace hcserver
