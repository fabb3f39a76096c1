#pragma once
// Reads and checks the query variables of one request. Integers are decimal digits only (no sign,
// no blanks, no fraction); texts are bounded in length and must be UTF-8 without control
// characters; a variable given twice is refused. A failed check throws ServiceError naming the
// variable, never its value.
#include <httplib.h>

#include <cstdint>
#include <optional>
#include <string>

namespace hcserver {

class QueryReader {
public:
    explicit QueryReader(const httplib::Request& request) : _request(request) {}

    // A required positive id.
    std::int64_t id(const std::string& name) const;
    // A required whole number from 0 to max.
    std::int64_t amount(const std::string& name, std::int64_t max) const;
    std::optional<std::int64_t> optionalAmount(const std::string& name, std::int64_t max) const;
    // A required non-empty text of at most maxBytes bytes.
    std::string text(const std::string& name, size_t maxBytes) const;
    // As text, but absent gives the empty text.
    std::string optionalText(const std::string& name, size_t maxBytes) const;
    // A required text of printable ASCII without blanks (ids of the store and of devices).
    std::string token(const std::string& name, size_t maxBytes) const;

    static bool isDigits(const std::string& s);
    static bool isCleanUtf8(const std::string& s);

private:
    std::optional<std::string> raw(const std::string& name) const;

    const httplib::Request& _request;
};

}  // namespace hcserver
