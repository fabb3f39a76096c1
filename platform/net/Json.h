#pragma once
// Lenient JSON access over nlohmann::json that never throws into a handler.
//
// Conversions of a value (the key overloads read a member of an object; a missing member, or a value
// that is not an object, gives nullopt):
// - jsonText: a string as it is; a whole number as "42"; another number in its shortest form
//   ("2.5", "1e+21"); a bool as "true"/"false"; null, arrays and objects give nullopt.
// - jsonInt32 / jsonInt64: a whole number, or text holding one ("42", " -7 ", "42.0"), within the
//   type's range; fractions, out-of-range values, non-numeric text and other kinds give nullopt.
// - jsonDouble: a number, or text holding a finite one.
// - jsonBool: a bool, a number (0 is false), or the text "true"/"false"/"1"/"0".
// - jsonMember / jsonIndex / jsonArray / jsonObject: pointers into the document, nullptr when absent
//   or of the wrong kind; valid while the document lives.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rt {

using Json = nlohmann::json;

// Arrays and objects nest at most this deep in a parsed document. Copying, comparing and writing a
// document recurse once per level, so a deeper one (a few hundred kilobytes of "[") would exhaust
// the stack; no answer or file of the game comes near.
inline constexpr int kMaxJsonDepth = 256;

// The parsed document, or nullopt for empty or malformed text and for text nested deeper than
// kMaxJsonDepth.
std::optional<Json> parseJson(std::string_view text);

const Json* jsonMember(const Json& object, std::string_view key);
const Json* jsonIndex(const Json& array, size_t index);
const Json* jsonArray(const Json& object, std::string_view key);
const Json* jsonObject(const Json& object, std::string_view key);

std::optional<std::string> jsonText(const Json& value);
std::optional<std::string> jsonText(const Json& object, std::string_view key);
// jsonText, or fallback when there is none.
std::string jsonTextOr(const Json& object, std::string_view key, std::string_view fallback = {});

std::optional<std::int32_t> jsonInt32(const Json& value);
std::optional<std::int32_t> jsonInt32(const Json& object, std::string_view key);
std::optional<std::int64_t> jsonInt64(const Json& value);
std::optional<std::int64_t> jsonInt64(const Json& object, std::string_view key);
std::optional<double> jsonDouble(const Json& value);
std::optional<double> jsonDouble(const Json& object, std::string_view key);
std::optional<bool> jsonBool(const Json& value);
std::optional<bool> jsonBool(const Json& object, std::string_view key);

}  // namespace rt
