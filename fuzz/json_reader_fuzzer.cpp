// The lenient JSON reader: any bytes parse to a document or to nothing, and every getter answers any
// value of the document without throwing.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "net/Json.h"
#include "support/FuzzHarness.h"

namespace {

// Every getter on one value, and on each member of an object under its own key and under keys the
// game asks answers for.
void readValue(const rt::Json& value) {
    auto i32 = rt::jsonInt32(value);
    auto i64 = rt::jsonInt64(value);
    if (i32) FUZZ_EXPECT(i64 && *i64 == *i32);
    (void)rt::jsonDouble(value);
    (void)rt::jsonBool(value);
    auto text = rt::jsonText(value);
    if (value.is_string()) FUZZ_EXPECT(text && *text == value.get_ref<const std::string&>());
    if (!value.is_object()) return;
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string& key = it.key();
        FUZZ_EXPECT(rt::jsonMember(value, key) != nullptr);
        (void)rt::jsonText(value, key);
        (void)rt::jsonTextOr(value, key, "fallback");
        (void)rt::jsonInt32(value, key);
        (void)rt::jsonInt64(value, key);
        (void)rt::jsonDouble(value, key);
        (void)rt::jsonBool(value, key);
        (void)rt::jsonArray(value, key);
        (void)rt::jsonObject(value, key);
    }
    for (const char* key : {"status", "chips", "gameid", "AppConfigInfo", "userid"}) {
        (void)rt::jsonText(value, key);
        (void)rt::jsonInt64(value, key);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Harness::get();
    auto document = rt::parseJson(fuzz::asText(data, size));
    if (!document) return 0;
    // Walked without recursion: nesting as deep as the parser allows must not exhaust the stack here.
    std::vector<const rt::Json*> pending{&*document};
    size_t visited = 0;
    while (!pending.empty() && visited < 10000) {
        const rt::Json* value = pending.back();
        pending.pop_back();
        ++visited;
        readValue(*value);
        if (value->is_array()) {
            for (size_t i = 0; i < value->size(); ++i) pending.push_back(rt::jsonIndex(*value, i));
            FUZZ_EXPECT(rt::jsonIndex(*value, value->size()) == nullptr);
        } else if (value->is_object()) {
            for (const auto& member : *value) pending.push_back(&member);
        }
    }
    return 0;
}
