#pragma once
// The query variables of a request, in the order they were set. Names and values are UTF-8 text;
// they are percent-encoded only when the query string is built.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

class UrlVariables {
public:
    using Entry = std::pair<std::string, std::string>;

    UrlVariables() = default;
    UrlVariables(std::initializer_list<Entry> entries);

    // Sets a variable: a name already present keeps its place and takes the new value, a new name
    // goes last.
    UrlVariables& set(std::string name, std::string value);
    UrlVariables& set(std::string name, std::int64_t value);
    // Appends another variable of the same name (repeated names are sent in order).
    UrlVariables& add(std::string name, std::string value);
    bool remove(std::string_view name);

    // The value of the first variable of that name, or nullptr.
    const std::string* get(std::string_view name) const;
    const std::vector<Entry>& entries() const { return _entries; }
    bool empty() const { return _entries.empty(); }
    size_t size() const { return _entries.size(); }

    // "name=value&..." with every name and value percent-encoded as UTF-8.
    std::string toQueryString() const;
    // The URL with the query string appended: after "?" when the URL has no query yet, after "&" when
    // it has one, and before a "#fragment". Without variables the URL is returned unchanged.
    std::string appendTo(std::string_view url) const;

private:
    std::vector<Entry> _entries;
};

}  // namespace rt
