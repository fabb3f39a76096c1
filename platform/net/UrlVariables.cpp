/*
 * Keeps query variables as a plain list of pairs, searched from the front, and turns them into an
 * encoded query string. set replaces the first match while add permits repeats, so get sees only
 * the first of several and remove takes them all.
 */
#include "net/UrlVariables.h"

#include <algorithm>

#include "net/PercentEncoding.h"

namespace rt {

UrlVariables::UrlVariables(std::initializer_list<Entry> entries) {
    for (const auto& e : entries) set(e.first, e.second);
}

UrlVariables& UrlVariables::set(std::string name, std::string value) {
    auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.first == name; });
    if (it != _entries.end()) {
        // Only the first match changes: with a=1 and a=2 stored, setting a to 3 leaves a=3 and
        // a=2.
        it->second = std::move(value);
        return *this;
    }
    _entries.emplace_back(std::move(name), std::move(value));
    return *this;
}

UrlVariables& UrlVariables::set(std::string name, std::int64_t value) {
    return set(std::move(name), std::to_string(value));
}

UrlVariables& UrlVariables::add(std::string name, std::string value) {
    _entries.emplace_back(std::move(name), std::move(value));
    return *this;
}

bool UrlVariables::remove(std::string_view name) {
    return std::erase_if(_entries, [&](const Entry& e) { return e.first == name; }) > 0;
}

const std::string* UrlVariables::get(std::string_view name) const {
    for (const auto& e : _entries) {
        // The pointer leads into the list, so a later change to the variables may leave it
        // dangling.
        if (e.first == name) return &e.second;
    }
    return nullptr;
}

std::string UrlVariables::toQueryString() const {
    std::string query;
    for (const auto& [name, value] : _entries) {
        if (!query.empty()) query += '&';
        query += percentEncode(name);
        query += '=';
        query += percentEncode(value);
    }
    return query;
}

std::string UrlVariables::appendTo(std::string_view url) const {
    if (_entries.empty()) return std::string(url);
    size_t hash = url.find('#');
    std::string_view base = url.substr(0, hash);
    std::string_view fragment = hash == std::string_view::npos ? std::string_view{} : url.substr(hash);
    std::string out(base);
    if (base.find('?') == std::string_view::npos) {
        out += '?';
    } else if (out.back() != '?' && out.back() != '&') {
        out += '&';
    }
    out += toQueryString();
    out += fragment;
    return out;
}

}  // namespace rt
