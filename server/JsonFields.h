#pragma once
// Builds a JSON object one field at a time, in the order given. An initializer list builds every
// field first as a two-element array and then copies it into the object, which costs the answers
// of every hand more than all the rest of building and writing them.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <utility>

namespace hcserver {

class JsonFields {
public:
    using Json = nlohmann::ordered_json;

    explicit JsonFields(size_t fields) : _json(Json::object()) {
        _json.get_ptr<Json::object_t*>()->reserve(fields);
    }

    // The key must not be in the object yet.
    template <typename Value>
    JsonFields& add(const char* key, Value&& value) {
        _json.get_ptr<Json::object_t*>()->emplace_back(key, std::forward<Value>(value));
        return *this;
    }

    Json take() { return std::move(_json); }

private:
    Json _json;
};

}  // namespace hcserver
