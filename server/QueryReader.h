#pragma once
// Reads and checks the query variables of one request. Integers are decimal digits only (no sign,
// no blanks, no fraction); texts are bounded in length and must be well-formed UTF-8 without control
// characters; a variable given twice is refused, even with the same value. A failed check throws
// ServiceError naming the variable, never its value. The reader remembers which variables passed
// their check, so that the log shows no value the service refused.
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "server/HttpMessage.h"

namespace hcserver {

class QueryReader {
public:
    explicit QueryReader(QueryVariables variables) : _variables(std::move(variables)) {}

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
    // As token, but absent gives the empty text.
    std::string optionalToken(const std::string& name, size_t maxBytes) const;

    const QueryVariables& variables() const { return _variables; }
    // The names whose values passed their check.
    const std::set<std::string>& accepted() const { return _accepted; }

    static bool isDigits(const std::string& s);
    // Exactly the well-formed UTF-8 byte sequences of the Unicode standard (no overlong forms, no
    // surrogates, nothing past U+10FFFF), without ASCII control characters.
    static bool isCleanUtf8(const std::string& s);

private:
    std::optional<std::string> raw(const std::string& name) const;
    void accept(const std::string& name) const { _accepted.insert(name); }

    QueryVariables _variables;
    mutable std::set<std::string> _accepted;
};

}  // namespace hcserver
