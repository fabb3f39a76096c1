#include "server/QueryReader.h"

#include "server/ServiceError.h"

namespace hcserver {

namespace {
constexpr size_t kMaxDigits = 18;  // below the int64 limit, so parsing cannot overflow
}

std::optional<std::string> QueryReader::raw(const std::string& name) const {
    const size_t count = _request.get_param_value_count(name);
    if (count == 0) return std::nullopt;
    if (count > 1) throw ServiceError("repeated " + name);
    return _request.get_param_value(name);
}

bool QueryReader::isDigits(const std::string& s) {
    if (s.empty() || s.size() > kMaxDigits) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

bool QueryReader::isCleanUtf8(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == 0x7F) return false;
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > s.size()) return false;
        // Overlong two-byte forms and code points past U+10FFFF.
        if (len == 2 && c < 0xC2) return false;
        if (len == 4 && c > 0xF4) return false;
        for (size_t k = 1; k < len; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        }
        i += len;
    }
    return true;
}

std::int64_t QueryReader::id(const std::string& name) const {
    const std::int64_t v = amount(name, INT64_MAX);
    if (v <= 0) throw ServiceError("bad " + name);
    return v;
}

std::optional<std::int64_t> QueryReader::optionalAmount(const std::string& name, std::int64_t max) const {
    auto value = raw(name);
    if (!value) return std::nullopt;
    if (!isDigits(*value)) throw ServiceError("bad " + name);
    const std::int64_t v = std::stoll(*value);
    if (v > max) throw ServiceError("bad " + name);
    return v;
}

std::int64_t QueryReader::amount(const std::string& name, std::int64_t max) const {
    auto v = optionalAmount(name, max);
    if (!v) throw ServiceError("missing " + name);
    return *v;
}

std::string QueryReader::optionalText(const std::string& name, size_t maxBytes) const {
    auto value = raw(name);
    if (!value) return {};
    if (value->size() > maxBytes || !isCleanUtf8(*value)) throw ServiceError("bad " + name);
    return *value;
}

std::string QueryReader::text(const std::string& name, size_t maxBytes) const {
    if (!raw(name)) throw ServiceError("missing " + name);
    std::string value = optionalText(name, maxBytes);
    if (value.empty()) throw ServiceError("bad " + name);
    return value;
}

std::string QueryReader::token(const std::string& name, size_t maxBytes) const {
    std::string value = text(name, maxBytes);
    for (char c : value) {
        if (c <= 0x20 || c >= 0x7F) throw ServiceError("bad " + name);
    }
    return value;
}

}  // namespace hcserver
